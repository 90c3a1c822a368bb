// The script-callable methods of the physics classes: the engine ("PhysicsEngine"), every joint
// kind and contacts, rigid bodies, mass properties, every force kind and force containers. They
// are bound into the script engine's main state when it starts.
//
// Conventions: arguments are read by position; an entry that needs k arguments does nothing and
// returns no result when the call has fewer, except that an entry demanding a number raises a
// script error without one. Handles and ids are numbers truncated toward zero. Points and
// vectors are tables with "X" and "Y"; booleans are returned as the numbers 1 and 0; objects as
// their script objects, nil for none.

#include "Lua_Binding.h"
#include "Lua_Values.h"
#include "Physics_Contact.h"
#include "Physics_Engine.h"
#include "Physics_Force.h"
#include "Physics_Forces.h"
#include "Physics_Joint.h"
#include "Physics_MassProperties.h"
#include "Physics_RigidBody.h"

namespace {

using Math::Point2D;
using Math::Vector2D;
using Physics2D::Contact;
using Physics2D::Force;
using Physics2D::Forces;
using Physics2D::Joint;
using Physics2D::MassProperties;
using Physics2D::PhysicsEngine;
using Physics2D::RigidBody;

// These are the class names under which each method table is bound, and against which object
// arguments are tested.
const char* const kEngineName = "PhysicsEngine";
const char* const kBodyName = "RigidBody";
const char* const kMassName = "MassProperties";
const char* const kForcesName = "Forces";
const char* const kContactName = "Contact";
// Each joint kind, and "Contact" last, receives the joint method table. CheckJoint accepts an
// object of any of these names, trying them in this order.
const char* const kJointNames[] = {"Joint",      "JointNail",  "JointHinge",        "JointSpring",
                                   "JointSlider", "JointFixed", "JointAngularMotor", "Contact"};
// All force kinds share one method table, and CheckForce accepts an object of any of these names.
const char* const kForceNames[] = {"Force", "ConstantForce", "GravityForce", "DragForce"};

// This counts every value on the stack, nil included, so a nil argument passes this check and then
// meets the typed check that reads it.
bool HasArguments(lua_State* state, int count) { return lua_gettop(state) >= count; }

// LuaCheckNumber raises on a non-number. The double is then narrowed to float, so 0.1, for
// example, becomes the nearest float.
float CheckFloat(lua_State* state, int index) { return static_cast<float>(LuaCheckNumber(state, index)); }

// This returns the number of results pushed, always 1, so that a binding can return the helper's
// value directly as its result count.
int PushBool(lua_State* state, bool value) {
    lua_pushnumber(state, value ? 1.0 : 0.0);
    return 1;
}

int PushNumber(lua_State* state, double value) {
    lua_pushnumber(state, value);
    return 1;
}

// The object's own script object, or nil.
int PushObject(lua_State* state, Core::Object* object) {
    // A return of 0 from PushToLua means nothing was pushed, so nil is pushed instead and the
    // entry still yields exactly one value.
    if (object == nullptr || object->PushToLua(state) == 0) lua_pushnil(state);
    return 1;
}

int PushPoint(lua_State* state, const Point2D& point) {
    LuaPushPoint2D(state, point.x, point.y);
    return 1;
}

int PushVector(lua_State* state, const Vector2D& vector) {
    LuaPushVector2D(state, vector.x, vector.y);
    return 1;
}

// A table from "CreateMatrix" (a plain table when the global fails or gives none) with the
// fields "Ma<row><column>".
int PushMatrix(lua_State* state, const Math::Matrix3x3& matrix) {
    // The fields are in row-major order: m[i] goes to "Ma" followed by i / 3 and i % 3. For
    // example, m[5] goes to "Ma12".
    static const char* const kFields[9] = {"Ma00", "Ma01", "Ma02", "Ma10", "Ma11", "Ma12", "Ma20", "Ma21", "Ma22"};
    lua_Number values[9] = {};
    for (int i = 0; i < 9; ++i) values[i] = matrix.m[i];
    // The table LuaNewTableFrom makes stays on the stack as the one result, and the nine numbers
    // are set on it.
    LuaSetNumberFields(state, LuaNewTableFrom(state, "CreateMatrix"), kFields, values, 9);
    return 1;
}

// Sets "X" and "Y" of the table at index (raw: a script's table cannot turn it into a call).
void FillTable(lua_State* state, int index, const Vector2D& value) {
    // If the argument is not a table, the stack is left untouched and the caller still returns its
    // boolean.
    if (!lua_istable(state, index)) return;
    lua_pushstring(state, "X");
    lua_pushnumber(state, value.x);
    // lua_rawset pops the key and the value, so the stack is back to its earlier height before the
    // "Y" pair is pushed.
    lua_rawset(state, index);
    lua_pushstring(state, "Y");
    lua_pushnumber(state, value.y);
    lua_rawset(state, index);
}

// An object argument of any of the named classes; anything else raises.
template <typename T, std::size_t N>
T* CheckObjectOf(lua_State* state, int index, const char* const (&names)[N], const char* expected) {
    // The names are tested in order, and the object is cast as soon as one matches.
    for (const char* const name : names) {
        if (void* const address = LuaTestObject(state, index, name)) return LuaCastObject<T>(state, address);
    }
    // This point is reached only when no name matched. The message names the base class rather
    // than each kind that was tried.
    LuaArgumentError(state, index, expected);
    return nullptr;
}

// Body and mass arguments must carry exactly their one class name, unlike joints and forces, which
// accept any of their kinds.
RigidBody* CheckBody(lua_State* state, int index) { return LuaCheckObject<RigidBody>(state, index, kBodyName); }
MassProperties* CheckMass(lua_State* state, int index) {
    return LuaCheckObject<MassProperties>(state, index, kMassName);
}
Joint* CheckJoint(lua_State* state, int index) { return CheckObjectOf<Joint>(state, index, kJointNames, "Joint"); }
Force* CheckForce(lua_State* state, int index) { return CheckObjectOf<Force>(state, index, kForceNames, "Force"); }

// The empty entries: listed, no effect, no result.
template <typename T>
int Nothing(T*, lua_State*) {
    // Each class gets its own instantiation, so the function type matches the row type of that
    // class's method table.
    return 0;
}

// ---- PhysicsEngine ----

int EngineAddRigidBody(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    RigidBody* const body = CheckBody(state, 1);
    // The number that AddRigidBody returns is handed back to the script unchanged.
    return PushNumber(state, engine->AddRigidBody(body));
}

int EngineRemoveRigidBody(PhysicsEngine* engine, lua_State* state) {
    // This entry has no argument-count guard, so a missing or non-number handle raises through
    // LuaCheckInteger instead of being ignored.
    engine->RemoveRigidBody(LuaCheckInteger(state, 1));
    return 0;
}

int EngineAddJoint(PhysicsEngine* engine, lua_State* state) {
    // The arguments are the first body's handle, the second body's handle, and then a joint of any
    // kind.
    if (!HasArguments(state, 3)) return 0;
    const int body1 = LuaCheckInteger(state, 1);
    const int body2 = LuaCheckInteger(state, 2);
    Joint* const joint = CheckJoint(state, 3);
    Joint* const added = engine->AddJoint(body1, body2, joint);
    // A joint the engine refuses gives nil. An accepted joint is pushed under the base name
    // "Joint", whatever its own kind is.
    if (added == nullptr) return PushObject(state, nullptr);
    return LuaPushObject(state, static_cast<Core::Object*>(added), "Joint");
}

int EngineRemoveJoint(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    engine->RemoveJoint(CheckJoint(state, 1));
    return 0;
}

int EngineAddContact(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 3)) return 0;
    const int body1 = LuaCheckInteger(state, 1);
    const int body2 = LuaCheckInteger(state, 2);
    // Unlike AddJoint, this entry accepts only an object named exactly "Contact", and its result,
    // nil included, goes through PushObject.
    Contact* const contact = LuaCheckObject<Contact>(state, 3, kContactName);
    Contact* const added = engine->AddContact(body1, body2, contact);
    return PushObject(state, added);
}

int EngineRemoveContact(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    engine->RemoveContact(LuaCheckObject<Contact>(state, 1, kContactName));
    return 0;
}

int EngineGetRigidBody(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const int index = LuaCheckInteger(state, 1);
    // Get() yields the raw pointer from the value GetRigidBody returns, and a null pointer becomes
    // nil.
    return PushObject(state, engine->GetRigidBody(index).Get());
}

// Key i holds the body of handle i; freed handles have no entry.
int EngineGetRigidBodyList(PhysicsEngine* engine, lua_State* state) {
    const PhysicsEngine::BodyTable& bodies = engine->GetRigidBodyList();
    // The table reserves one array slot per entry of the body table, with empty entries counted.
    lua_createtable(state, static_cast<int>(bodies.size()), 0);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // Entry i becomes key i + 1, so the body at position 0 is key 1. Empty entries are
        // skipped, which leaves gaps where ipairs stops.
        if (!bodies[i]) continue;
        bodies[i]->PushToLua(state);
        // lua_rawseti pops the pushed object into the key, which leaves the new table on top for
        // the next round.
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int EngineSetMassProperties(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    const int index = LuaCheckInteger(state, 1);
    // The second argument must be a MassProperties object. The entry returns only the engine's
    // answer, as 1 or 0.
    return PushBool(state, engine->SetMassProperties(index, *CheckMass(state, 2)));
}

int EngineGetMassProperties(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    const int index = LuaCheckInteger(state, 1);
    // Like SetMassProperties, this takes a handle and a MassProperties object that the script
    // already holds, and it returns only the engine's boolean.
    return PushBool(state, engine->GetMassProperties(index, *CheckMass(state, 2)));
}

int EngineSetRigidBodyOrientation(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    const int index = LuaCheckInteger(state, 1);
    return PushBool(state, engine->SetRigidBodyOrientation(index, CheckFloat(state, 2)));
}

int EngineSetRigidBodyVelocity(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    const int index = LuaCheckInteger(state, 1);
    // The handle is checked, but the vector table is read by LuaToVector2D without a type check.
    return PushBool(state, engine->SetRigidBodyVelocity(index, LuaToVector2D(state, 2)));
}

int EngineGetRigidBodyVelocity(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    Vector2D velocity;
    const bool found = engine->GetRigidBodyVelocity(LuaCheckInteger(state, 1), velocity);
    // The script passes a table to receive X and Y, and it is written only when the body was
    // found. For example, calling GetRigidBodyVelocity(3, v) with no body 3 returns 0 and leaves v
    // unchanged.
    if (found) FillTable(state, 2, velocity);
    return PushBool(state, found);
}

int EngineSetRigidBodyAngularVelocity(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    const int index = LuaCheckInteger(state, 1);
    return PushBool(state, engine->SetRigidBodyAngularVelocity(index, CheckFloat(state, 2)));
}

int EngineGetRigidBodyCenterOfMass(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    Point2D center;
    const bool found = engine->GetRigidBodyCenterOfMass(LuaCheckInteger(state, 1), center);
    // The center-of-mass query follows the same out-table pattern as the velocity query: the table
    // is filled only when the result is 1.
    if (found) FillTable(state, 2, center);
    return PushBool(state, found);
}

int EngineRemoveRigidBodyForce(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    const int index = LuaCheckInteger(state, 1);
    // The first argument is the body's handle and the second is a force id. Both are read as
    // integers, and the engine's answer comes back as 1 or 0.
    return PushBool(state, engine->RemoveRigidBodyForce(index, LuaCheckInteger(state, 2)));
}

int EngineRemoveAllRigidBodyForces(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    return PushBool(state, engine->RemoveAllRigidBodyForces(LuaCheckInteger(state, 1)));
}

// One wrapper serves both passes: it hands the float argument unchanged to the chosen member and
// returns nothing.
template <void (PhysicsEngine::*Pass)(float)>
int EnginePass(PhysicsEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    (engine->*Pass)(CheckFloat(state, 1));
    return 0;
}

int EngineReset(PhysicsEngine* engine, lua_State*) {
    engine->Reset();
    return 0;
}

// These are static getters, so the receiver and any arguments are ignored.
template <float (*Value)()>
int EngineValue(PhysicsEngine*, lua_State* state) {
    return PushNumber(state, Value());
}

int EngineSetMaximumSimulationStep(PhysicsEngine*, lua_State* state) {
    // This is a static member, so the value applies to the class as a whole and not just to the
    // receiver. A missing number raises.
    PhysicsEngine::SetMaximumSimulationStep(CheckFloat(state, 1));
    return 0;
}

// A negative count would turn into billions of sweeps per pass: it is refused.
int EngineSetAccuracy(PhysicsEngine* engine, lua_State* state) {
    const int iterations = LuaCheckInteger(state, 1);
    // A count of zero is accepted, while -1 is refused before the unsigned cast. The value
    // LuaArgumentError returns becomes the entry's result count.
    if (iterations < 0) return LuaArgumentError(state, 1, "non-negative number");
    engine->SetAccuracy(static_cast<unsigned>(iterations));
    return 0;
}

int EngineGetAccuracy(PhysicsEngine* engine, lua_State* state) { return PushNumber(state, engine->GetAccuracy()); }

int EngineSetScale(PhysicsEngine*, lua_State* state) {
    // This is also static, so the scale applies to the class rather than to one engine.
    PhysicsEngine::SetScale(CheckFloat(state, 1));
    return 0;
}

int EngineGetStaticBody(PhysicsEngine*, lua_State* state) { return PushObject(state, PhysicsEngine::GetStaticBody()); }

// Each row pairs a script name with its handler, and the null row ends the table. Names mapped to
// Nothing accept any arguments and return nothing.
const LuaMethodRow<PhysicsEngine> kEngineMethods[] = {
    {"AddRigidBody", &EngineAddRigidBody},
    {"CloneRigidBody", &Nothing<PhysicsEngine>},
    {"RemoveRigidBody", &EngineRemoveRigidBody},
    {"AddJoint", &EngineAddJoint},
    {"RemoveJoint", &EngineRemoveJoint},
    {"AddContact", &EngineAddContact},
    {"RemoveContact", &EngineRemoveContact},
    {"GetRigidBody", &EngineGetRigidBody},
    {"GetRigidBodyList", &EngineGetRigidBodyList},
    {"SetMassProperties", &EngineSetMassProperties},
    {"GetMassProperties", &EngineGetMassProperties},
    {"SetRigidBodyOrientation", &EngineSetRigidBodyOrientation},
    {"GetRigidBodyOrientation", &Nothing<PhysicsEngine>},
    {"SetRigidBodyVelocity", &EngineSetRigidBodyVelocity},
    {"GetRigidBodyVelocity", &EngineGetRigidBodyVelocity},
    {"SetRigidBodyAngularVelocity", &EngineSetRigidBodyAngularVelocity},
    {"GetRigidBodyAngularVelocity", &Nothing<PhysicsEngine>},
    {"GetRigidBodyCenterOfMass", &EngineGetRigidBodyCenterOfMass},
    {"AddRigidBodyForce", &Nothing<PhysicsEngine>},
    {"RemoveRigidBodyForce", &EngineRemoveRigidBodyForce},
    {"RemoveAllRigidBodyForces", &EngineRemoveAllRigidBodyForces},
    {"Update", &EnginePass<&PhysicsEngine::Update>},
    {"PostCollisionUpdate", &EnginePass<&PhysicsEngine::PostCollisionUpdate>},
    {"SetContactListUpdate", &Nothing<PhysicsEngine>},
    {"SetContactListUpdateData", &Nothing<PhysicsEngine>},
    {"GetContactListUpdateData", &Nothing<PhysicsEngine>},
    {"Reset", &EngineReset},
    {"GetPlusInfinity", &EngineValue<&PhysicsEngine::GetPlusInfinity>},
    {"GetMinusInfinity", &EngineValue<&PhysicsEngine::GetMinusInfinity>},
    {"GetSimulationStep", &EngineValue<&PhysicsEngine::GetSimulationStep>},
    {"GetSimulationInverseStep", &EngineValue<&PhysicsEngine::GetSimulationInverseStep>},
    {"SetMaximumSimulationStep", &EngineSetMaximumSimulationStep},
    {"GetMaximumSimulationStep", &EngineValue<&PhysicsEngine::GetMaximumSimulationStep>},
    {"SetAccuracy", &EngineSetAccuracy},
    {"GetAccuracy", &EngineGetAccuracy},
    {"SetScale", &EngineSetScale},
    {"GetScale", &EngineValue<&PhysicsEngine::GetScale>},
    {"GetEpsilon", &EngineValue<&PhysicsEngine::GetEpsilon>},
    {"GetStaticBody", &EngineGetStaticBody},
    {nullptr, nullptr},
};

// ---- Joints and contacts ----

int JointSetActive(Joint* joint, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    // Any nonzero number activates the joint, so 0.5 and -1 both do, while 0 deactivates it. A
    // non-number raises.
    joint->SetActive(LuaCheckNumber(state, 1) != 0.0);
    return 0;
}

// "IsLimit" is the same entry: it reports the active flag.
int JointIsActive(Joint* joint, lua_State* state) { return PushBool(state, joint->IsActive()); }

int JointGetBody1(Joint* joint, lua_State* state) { return PushObject(state, joint->GetBody1()); }
int JointGetBody2(Joint* joint, lua_State* state) { return PushObject(state, joint->GetBody2()); }

// This table serves every name in kJointNames, Contact included.
const LuaMethodRow<Joint> kJointMethods[] = {
    {"SetActive", &JointSetActive}, {"IsActive", &JointIsActive}, {"IsLimit", &JointIsActive},
    {"GetBody1", &JointGetBody1},   {"GetBody2", &JointGetBody2}, {nullptr, nullptr},
};

// ---- RigidBody ----

int BodySetMassProperties(RigidBody* body, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    body->SetMassProperties(*CheckMass(state, 1));
    return 0;
}

// A copy the script owns.
int BodyGetMassProperties(RigidBody* body, lua_State* state) {
    // LuaPushOwnedObject ties the new copy to its script object. The release for this class name
    // is ReleaseMass, which is bound in BindPhysicsTables.
    return LuaPushOwnedObject(state, CORE_NEW MassProperties(body->GetMassProperties()), kMassName);
}

int BodySetVelocity(RigidBody* body, lua_State* state) {
    // A missing or non-table argument is ignored without raising, and SetPosition below behaves
    // the same way.
    if (lua_istable(state, 1)) body->SetVelocity(LuaToVector2D(state, 1));
    return 0;
}

int BodyGetVelocity(RigidBody* body, lua_State* state) { return PushVector(state, body->GetVelocity()); }

int BodySetAngularVelocity(RigidBody* body, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    body->SetAngularVelocity(CheckFloat(state, 1));
    return 0;
}

int BodyGetAngularVelocity(RigidBody* body, lua_State* state) { return PushNumber(state, body->GetAngularVelocity()); }

int BodySetPosition(RigidBody* body, lua_State* state) {
    if (lua_istable(state, 1)) body->SetPosition(LuaToPoint2D(state, 1));
    return 0;
}

int BodyGetPosition(RigidBody* body, lua_State* state) { return PushPoint(state, body->GetPosition()); }

int BodySetOrientation(RigidBody* body, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    body->SetOrientation(CheckFloat(state, 1));
    return 0;
}

int BodyGetOrientation(RigidBody* body, lua_State* state) { return PushNumber(state, body->GetOrientation()); }

// One wrapper serves the three matrix getters, and each matrix is copied field by field into a new
// table by PushMatrix.
template <const Math::Matrix3x3& (RigidBody::*Matrix)() const>
int BodyGetMatrix(RigidBody* body, lua_State* state) {
    return PushMatrix(state, (body->*Matrix)());
}

int BodyGetCenterOfMass(RigidBody* body, lua_State* state) { return PushPoint(state, body->GetCenterOfMass()); }

int BodyAddForce(RigidBody* body, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    Force* const force = CheckForce(state, 1);
    // The force may be of any kind in kForceNames, and the number that AddForce returns goes back
    // to the script.
    return PushNumber(state, body->AddForce(force));
}

int BodyRemoveForce(RigidBody* body, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    // The id is read as an integer and passed to RemoveForce, whose success comes back as 1 or 0.
    return PushBool(state, body->RemoveForce(LuaCheckInteger(state, 1)));
}

// This entry reads no arguments.
int BodyRemoveAllForces(RigidBody* body, lua_State* state) { return PushBool(state, body->RemoveAllForces()); }

const LuaMethodRow<RigidBody> kBodyMethods[] = {
    {"SetMassProperties", &BodySetMassProperties},
    {"GetMassProperties", &BodyGetMassProperties},
    {"SetVelocity", &BodySetVelocity},
    {"GetVelocity", &BodyGetVelocity},
    {"SetAngularVelocity", &BodySetAngularVelocity},
    {"GetAngularVelocity", &BodyGetAngularVelocity},
    {"SetPosition", &BodySetPosition},
    {"GetPosition", &BodyGetPosition},
    {"SetOrientation", &BodySetOrientation},
    {"GetOrientation", &BodyGetOrientation},
    {"GetMatrix", &BodyGetMatrix<&RigidBody::GetMatrix>},
    {"GetRotationMatrix", &BodyGetMatrix<&RigidBody::GetRotationMatrix>},
    {"GetInverseMatrix", &BodyGetMatrix<&RigidBody::GetInverseMatrix>},
    {"GetCenterOfMass", &BodyGetCenterOfMass},
    {"SetData", &Nothing<RigidBody>},
    {"GetData", &Nothing<RigidBody>},
    {"AddForce", &BodyAddForce},
    {"RemoveForce", &BodyRemoveForce},
    {"RemoveAllForces", &BodyRemoveAllForces},
    {nullptr, nullptr},
};

// ---- MassProperties ----

template <void (MassProperties::*Set)(float)>
int MassSet(MassProperties* mass, lua_State* state) {
    // One setter wrapper serves both mass and inertia: it takes a single float, and a missing
    // argument does nothing.
    if (!HasArguments(state, 1)) return 0;
    (mass->*Set)(CheckFloat(state, 1));
    return 0;
}

template <float (MassProperties::*Get)() const>
int MassGet(MassProperties* mass, lua_State* state) {
    return PushNumber(state, (mass->*Get)());
}

int MassSetCenterOfMass(MassProperties* mass, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    // Unlike BodySetPosition, there is no table test here, so whatever is at index 1 goes straight
    // to LuaToPoint2D.
    mass->SetCenterOfMass(LuaToPoint2D(state, 1));
    return 0;
}

int MassGetCenterOfMass(MassProperties* mass, lua_State* state) { return PushPoint(state, mass->GetCenterOfMass()); }

const LuaMethodRow<MassProperties> kMassMethods[] = {
    {"SetMass", &MassSet<&MassProperties::SetMass>},
    {"GetMass", &MassGet<&MassProperties::GetMass>},
    {"GetInverseMass", &MassGet<&MassProperties::GetInverseMass>},
    {"SetInertia", &MassSet<&MassProperties::SetInertia>},
    {"GetInertia", &MassGet<&MassProperties::GetInertia>},
    {"GetInverseInertia", &MassGet<&MassProperties::GetInverseInertia>},
    {"SetCenterOfMass", &MassSetCenterOfMass},
    {"GetCenterOfMass", &MassGetCenterOfMass},
    {nullptr, nullptr},
};

// This is the release callback bound only for "MassProperties", the one class whose script objects
// this file creates.
void ReleaseMass(void* mass) { delete static_cast<MassProperties*>(mass); }

// ---- Forces ----

int ForceInitialize(Force* force, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    // The entry is exposed under the name "Initialize", and what it does is attach the force to a
    // checked RigidBody through SetBody.
    force->SetBody(CheckBody(state, 1));
    return 0;
}

int ForceEvaluate(Force* force, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    force->Evaluate(CheckFloat(state, 1));
    return 0;
}

int ForceUpdate(Force* force, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    force->Update(CheckFloat(state, 1));
    return 0;
}

int ForceSetPosition(Force* force, lua_State* state) {
    // A non-table argument is ignored, as in BodySetPosition.
    if (lua_istable(state, 1)) force->SetPosition(LuaToPoint2D(state, 1));
    return 0;
}

int ForceGetPosition(Force* force, lua_State* state) { return PushPoint(state, force->GetPosition()); }
int ForceGetVector(Force* force, lua_State* state) { return PushVector(state, force->GetVector()); }
int ForceGetBody(Force* force, lua_State* state) { return PushObject(state, force->GetBody()); }
int ForceGetTime(Force* force, lua_State* state) { return PushNumber(state, force->GetTime()); }

int ForceSetTimeToLive(Force* force, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    // The time to live is read as a float through CheckFloat, so a non-number raises.
    force->SetTimeToLive(CheckFloat(state, 1));
    return 0;
}

int ForceGetTimeToLive(Force* force, lua_State* state) { return PushNumber(state, force->GetTimeToLive()); }
int ForceGetEvaluatedForce(Force* force, lua_State* state) { return PushVector(state, force->GetEvaluatedForce()); }
int ForceGetEvaluatedTorque(Force* force, lua_State* state) { return PushNumber(state, force->GetEvaluatedTorque()); }

const LuaMethodRow<Force> kForceMethods[] = {
    {"Initialize", &ForceInitialize},
    {"Evaluate", &ForceEvaluate},
    {"Update", &ForceUpdate},
    {"SetPosition", &ForceSetPosition},
    {"GetPosition", &ForceGetPosition},
    {"GetVector", &ForceGetVector},
    {"GetBody", &ForceGetBody},
    {"GetTime", &ForceGetTime},
    {"SetTimeToLive", &ForceSetTimeToLive},
    {"GetTimeToLive", &ForceGetTimeToLive},
    {"GetEvaluatedForce", &ForceGetEvaluatedForce},
    {"GetEvaluatedTorque", &ForceGetEvaluatedTorque},
    {nullptr, nullptr},
};

int ForcesSetBody(Forces* forces, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    // The script's "SetBody" and "GetBody" map onto the container's owner.
    forces->SetOwner(CheckBody(state, 1));
    return 0;
}

int ForcesGetBody(Forces* forces, lua_State* state) { return PushObject(state, forces->GetOwner()); }

int ForcesAddForce(Forces* forces, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    Force* const force = CheckForce(state, 1);
    return PushNumber(state, forces->Add(force));
}

int ForcesRemoveForce(Forces* forces, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const int id = LuaCheckInteger(state, 1);
    // A negative id is refused with 0 before the unsigned cast, which would otherwise turn -1 into
    // 4294967295. In that case Remove is never called.
    return PushBool(state, id >= 0 && forces->Remove(static_cast<std::uint32_t>(id)));
}

int ForcesRemoveAllForces(Forces* forces, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    return PushBool(state, forces->RemoveAll());
}

const LuaMethodRow<Forces> kForcesMethods[] = {
    {"SetBody", &ForcesSetBody},
    {"GetBody", &ForcesGetBody},
    {"AddForce", &ForcesAddForce},
    {"RemoveForce", &ForcesRemoveForce},
    {"RemoveAllForces", &ForcesRemoveAllForces},
    {"UpdateForces", &Nothing<Forces>},
    {nullptr, nullptr},
};

// The engine, body, mass and force-container tables are each bound under one name, while joints
// and forces are bound under each of their kind names.
void BindPhysicsTables(lua_State* state) {
    LuaBindMethods(state, kEngineName, kEngineMethods);
    for (const char* const name : kJointNames) LuaBindMethods(state, name, kJointMethods);
    LuaBindMethods(state, kBodyName, kBodyMethods);
    LuaBindMethods(state, kMassName, kMassMethods);
    // Only MassProperties gets a release callback here, matching the owned copies that
    // BodyGetMassProperties pushes.
    LuaBindRelease(state, kMassName, &ReleaseMass);
    for (const char* const name : kForceNames) LuaBindMethods(state, name, kForceMethods);
    LuaBindMethods(state, kForcesName, kForcesMethods);
}

} // namespace

// LUA_REGISTER_BINDING hands BindPhysicsTables to the script engine, which calls it with its
// state.
LUA_REGISTER_BINDING(&BindPhysicsTables);
