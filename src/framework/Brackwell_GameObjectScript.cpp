// The script side of every game object: running its script file, the script values it writes
// into and reads from a network message, and its table of script-callable methods
// ("GameObject"), whose rows every game-object kind takes as well.

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Network.h"
#include "Collision_CollisionResults.h"
#include "Collision_DynamicObject.h"
#include "Collision_Engine.h"
#include "Collision_ScriptObjects.h"
#include "Collision_ScriptResults.h"
#include "Core_File.h"
#include "Internal_FrameworkServices.h"
#include "Internal_ScriptBindings.h"
#include "Lua_ScriptEngine.h"
#include "Lua_Values.h"
#include "Physics_Engine.h"
#include "Physics_Force.h"
#include "Physics_MassProperties.h"

#include <cmath>
#include <cstring>

namespace Brackwell {

// ---- running the script ----

void GameObject::RunScript(bool skipConstructor) {
    // The name comes from the object's own record, a script or a peer: it is taken only below
    // the scripts folder.
    if (!Internal::RunScriptFile(script, sharedScript, this, scriptName)) return;
    // scriptLoaded is set only after RunScriptFile succeeds, so a failed run leaves the flag as it
    // was and runs no hook.
    scriptLoaded = true;
    // The "Constructor" hook runs unless the caller asks to skip it; NetworkSyncReceive passes
    // true when it starts a copy's script late, while Load and NetworkLoad pass false.
    if (!skipConstructor) script->CallHook("Constructor");
}

// Finishes the script of an object made by copying another. It only does anything when the copy
// has a script state and its scriptCloned flag is set.
void GameObject::StartClonedScript(const GameObject& source) {
    // A copy without its own script state, or one not marked as cloned, gets neither the chunk run
    // nor the "OnClone" hook.
    if (script == nullptr || !scriptCloned) return;
    // Pushed again now that the copy is complete, so "self" has the copy's own class.
    script->SetSelf(this);
    // The chunk runs only when the copy's state has not started. It takes the source's script when
    // there is one, and otherwise the chunk shared by every object running the same file. When
    // neither exists, nothing is run, but "OnClone" is still attempted.
    if (script->IsNotStarted()) {
        const LuaScript* const from = source.script != nullptr ? source.script : sharedScript;
        if (from != nullptr) script->RunCompiled(from);
    }
    // "OnClone" runs after the chunk, so the hook sees the copy's globals already set up and gets
    // the source as its argument.
    CallOnClone(source);
}

// Calls the "OnClone" hook with the object the copy was made from. It does nothing under the same
// two conditions as StartClonedScript.
void GameObject::CallOnClone(const GameObject& source) {
    if (script == nullptr || !scriptCloned) return;
    // The hook call takes a non-const pointer, so the source's constness is cast away here. The
    // hook is handed the object but nothing in this method writes to it.
    script->CallHookWithObject("OnClone", const_cast<GameObject*>(&source));
}

namespace Internal {

// ---- script values ----

namespace {

// Each value in a network message is written as one of these tags, then its payload. Nil, light
// userdata, function and userdata carry no payload.
const char* const kTagNil = "nil";
const char* const kTagBool = "tbool";
const char* const kTagLightData = "tldata";
const char* const kTagNumber = "tnum";
const char* const kTagString = "string";
const char* const kTagTable = "ttable";
const char* const kTagFunction = "tfun";
const char* const kTagUserData = "tuser";

// Describes a table class that can cross the wire. className is matched against the table's
// "className" field. creator names the constructor used to rebuild the table. The first count
// entries of fields are the number fields, written in that order as doubles.
struct ValueShape {
    const char* className;
    const char* creator;
    const char* fields[4];
    int count;
};

// Any table whose "className" is not in this list is sent as its tag and name only, and the reader
// pushes nothing for it.
const ValueShape kShapes[] = {
    {"Point2D", "CreatePoint", {"X", "Y", nullptr, nullptr}, 2},
    {"Vector2D", "CreateVector", {"X", "Y", nullptr, nullptr}, 2},
    {"Color", "CreateColor", {"R", "G", "B", "A"}, 4},
};

// This is a linear search with exact, case-sensitive matching. The empty text matches no shape, so
// it returns null.
const ValueShape* FindShape(const char* className) {
    for (const ValueShape& shape : kShapes) {
        if (std::strcmp(shape.className, className) == 0) return &shape;
    }
    return nullptr;
}

// The table's "className" when it is a string, else the empty text (a pointer into the value,
// valid while the table holds it: the table is read raw and the value popped right away, so
// the caller reads it before anything else runs).
void PushClassName(lua_State* state, int table) {
    // A raw get skips any __index metamethod. A class name inherited through a metatable therefore
    // reads as the empty text.
    lua_pushstring(state, "className");
    lua_rawget(state, table);
    if (lua_type(state, -1) != LUA_TSTRING) {
        lua_pop(state, 1);
        lua_pushstring(state, "");
    }
}

// Writes the length as a 32-bit count, then the bytes. Empty text writes the zero count alone.
void WriteText(Core::File* file, const char* text, std::size_t length) {
    file->WriteValue(static_cast<std::int32_t>(length));
    if (length > 0) file->Write(text, static_cast<int>(length));
}

void WriteTag(Core::File* file, const char* tag) { WriteText(file, tag, std::strlen(tag)); }

} // namespace

// Writes every stack value from index first to the top as one counted list of entries. A value
// that cannot be rebuilt still gets a tag, so the entries stay in order for the reader.
void WriteScriptValues(lua_State* state, int first, Core::File* file) {
    // The top is taken before anything is pushed, so the class names pushed during both passes
    // never count as arguments.
    const int top = lua_gettop(state);
    // Each pass pushes at most one temporary at a time (a class name or a field), so four slots
    // leave room to spare.
    lua_checkstack(state, 4);
    // Every coordinate is checked before anything is written, so a bad table leaves the message
    // as it was.
    int count = 0;
    // The first pass only counts entries and checks the number fields of the known shapes. For
    // example, with first 2 and the stack (self, 3, "a", thread, {className="Color"}), the count
    // is 3 and the Color's R, G, B and A are checked.
    for (int index = first; index <= top; ++index) {
        const int type = lua_type(state, index);
        if (type == LUA_TTHREAD) continue; // no entry, and so not counted either
        ++count;
        if (type != LUA_TTABLE) continue;
        PushClassName(state, index);
        // PushClassName always leaves a string on top, so lua_tostring never yields null here and
        // FindShape can compare it.
        const ValueShape* const shape = FindShape(lua_tostring(state, -1));
        lua_pop(state, 1);
        if (shape == nullptr) continue;
        for (int f = 0; f < shape->count; ++f) LuaReadNumberField(state, index, shape->fields[f], shape->className);
    }
    // The count goes out before any entry, so the reader can check it against the bytes left
    // before it pushes anything.
    file->WriteValue(static_cast<std::int32_t>(count));
    for (int index = first; index <= top; ++index) {
        switch (lua_type(state, index)) {
        case LUA_TNIL: WriteTag(file, kTagNil); break;
        case LUA_TBOOLEAN:
            WriteTag(file, kTagBool);
            // A boolean is sent as one byte, 1 or 0.
            file->WriteValue(static_cast<std::uint8_t>(lua_toboolean(state, index) != 0 ? 1 : 0));
            break;
        // Light userdata, functions and userdata cannot be rebuilt on another peer, so only their
        // tags are sent, as placeholders.
        case LUA_TLIGHTUSERDATA: WriteTag(file, kTagLightData); break;
        case LUA_TNUMBER:
            WriteTag(file, kTagNumber);
            // Every Lua number travels as a double, whatever the build's lua_Number is.
            file->WriteValue(static_cast<double>(lua_tonumber(state, index)));
            break;
        case LUA_TSTRING: {
            std::size_t length = 0;
            // Taking the length from lua_tolstring keeps embedded zero bytes; strlen would cut the
            // string at the first one.
            const char* const text = lua_tolstring(state, index, &length);
            WriteTag(file, kTagString);
            WriteText(file, text, length);
            break;
        }
        case LUA_TTABLE: {
            WriteTag(file, kTagTable);
            // A table's class name is written even when no shape matches, including as empty text.
            // The reader consumes it and skips the table.
            PushClassName(state, index);
            std::size_t length = 0;
            const char* const name = lua_tolstring(state, -1, &length);
            WriteText(file, name, length);
            const ValueShape* const shape = FindShape(name);
            lua_pop(state, 1);
            if (shape == nullptr) break;
            for (int f = 0; f < shape->count; ++f) {
                lua_getfield(state, index, shape->fields[f]);
                // The first pass has already checked these fields, so each lua_tonumber here reads
                // a number that passed that check.
                file->WriteValue(static_cast<double>(lua_tonumber(state, -1)));
                lua_pop(state, 1);
            }
            break;
        }
        case LUA_TFUNCTION: WriteTag(file, kTagFunction); break;
        case LUA_TUSERDATA: WriteTag(file, kTagUserData); break;
        // Only threads reach this case. They were left out of the count, so writing nothing keeps
        // the count and the entries in step.
        default: break;
        }
    }
}

namespace {

// Reads one value's entry and pushes what it rebuilds; false when the stream ran out or holds
// something else than an entry.
bool ReadOneValue(lua_State* state, Core::File* file, int& pushed) {
    Core::String tag;
    *file >> tag;
    if (file->Failed()) return false;
    // Each branch reads only the payload its tag was given in WriteScriptValues, and pushes at
    // most one value.
    if (tag == kTagString) {
        Core::String text;
        *file >> text;
        if (file->Failed()) return false;
        lua_pushlstring(state, text.data(), text.size());
        ++pushed;
    } else if (tag == kTagNil) {
        lua_pushnil(state);
        ++pushed;
    } else if (tag == kTagBool) {
        std::uint8_t value = 0;
        // A short stream makes ReadValue return false, and the whole read stops there.
        if (!file->ReadValue(value)) return false;
        lua_pushboolean(state, value != 0 ? 1 : 0);
        ++pushed;
    } else if (tag == kTagNumber) {
        double value = 0.0;
        if (!file->ReadValue(value)) return false;
        lua_pushnumber(state, value);
        ++pushed;
    } else if (tag == kTagTable) {
        Core::String className;
        *file >> className;
        if (file->Failed()) return false;
        const ValueShape* const shape = FindShape(className.c_str());
        // An unknown class is not an error. Its name has been consumed and it has no fields, so
        // the next entry reads from the right place, but nothing is pushed and the result has
        // fewer values than the count.
        if (shape == nullptr) return true;
        // Unused slots stay zero. For example, a Point2D fills values[0] and values[1] from X and
        // Y.
        lua_Number values[4] = {0.0, 0.0, 0.0, 0.0};
        for (int f = 0; f < shape->count; ++f) {
            double value = 0.0;
            if (!file->ReadValue(value)) return false;
            values[f] = value;
        }
        // The table is rebuilt through its shape's creator, so it gets the same class setup a
        // script would get from calling that creator. The numbers are then stored under the
        // shape's field names.
        const int table = LuaNewTableFrom(state, shape->creator);
        LuaSetNumberFields(state, table, shape->fields, values, shape->count);
        ++pushed;
    } else if (tag != kTagUserData && tag != kTagLightData && tag != kTagFunction) {
        // An unknown tag means the reader has lost its place. Stopping here keeps the bytes after
        // it from being read as values.
        return false; // not an entry: the rest cannot be trusted
    }
    return true;
}

} // namespace

// Returns how many values it pushed, which can be fewer than the count. For example, the entries
// tnum 3, tfun, nil push 3 and nil and return 2.
int ReadScriptValues(lua_State* state, Core::File* file) {
    std::int32_t count = 0;
    // Each entry takes at least its tag's length.
    if (!Internal::ReadCount(file, count)) return 0;
    int pushed = 0;
    // A failed entry ends the loop. Values already pushed stay on the stack and are counted in the
    // result.
    for (std::int32_t i = 0; i < count; ++i) {
        // If the stack cannot grow, the read stops with what it has so far. The rest of the stream
        // is left unread.
        if (lua_checkstack(state, 4) == 0) break;
        if (!ReadOneValue(state, file, pushed)) break;
    }
    return pushed;
}

} // namespace Internal

namespace {

using Internal::CheckFloat;
using Internal::DoRow;
using Internal::GetRow;
using Internal::SetRow;
using Internal::CheckGameObject;
using Internal::CheckInt;
using Internal::CheckText;
using Internal::HasArguments;
using Internal::PushBool;
using Internal::PushColor;
using Internal::PushNumber;
using Internal::PushObject;
using Internal::PushPoint;
using Internal::PushText;
using Internal::PushVector;
using Internal::ReadColor;
using Internal::ReadPoint;
using Internal::ReadVector;
using Internal::ToBool;

// ---- script and managed objects ----

int ObjectFunction(GameObject* o, lua_State* s) { return Internal::ObjectFunction(o->GetScript(), s); }
// Hands the object itself, not its script, to the shared helper.
int AddManagedObject(GameObject* o, lua_State* s) { return Internal::AddManagedObject(s, *o); }
// Runs with the "Constructor" hook. Nothing is returned to the script, whether or not the file
// ran.
int RunScript(GameObject* o, lua_State*) {
    o->RunScript(false);
    return 0;
}
// Does nothing when the object has no network stream or no argument was given. Otherwise every
// argument from index 1 becomes an entry in the stream.
int SaveNetworkData(GameObject* o, lua_State* s) {
    if (o->GetNetworkStream() == nullptr || !HasArguments(s, 1)) return 0;
    Internal::WriteScriptValues(s, 1, o->GetNetworkStream());
    return 0;
}
// The count ReadScriptValues returns is the number of values this call returns to the script.
int LoadNetworkData(GameObject* o, lua_State* s) {
    if (o->GetNetworkStream() == nullptr) return 0;
    return Internal::ReadScriptValues(s, o->GetNetworkStream());
}

// ---- mounting and layer ----

int Mount(GameObject* o, lua_State* s) {
    // The result of Mount is thrown away, so a refused mount is silent on the script side.
    if (HasArguments(s, 1)) o->Mount(CheckGameObject(s, 1));
    return 0;
}
int GetMount(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    // An index with no mount gives the script no value, not nil.
    GameObject* const mount = o->GetMount(CheckInt(s, 1));
    return mount != nullptr ? Core::PushObjectToLua(s, mount, "GameObject") : 0;
}
int UnMount(GameObject* o, lua_State* s) {
    if (HasArguments(s, 1)) o->UnMount(CheckGameObject(s, 1));
    return 0;
}
int GetMountSupport(GameObject* o, lua_State* s) {
    // PushObject's result is trusted only when it is exactly 1. Anything else pushes nil, so the
    // script always gets one value.
    if (PushObject(s, o->GetMountSupport()) == 1) return 1;
    lua_pushnil(s);
    return 1;
}
int GetLayer(GameObject* o, lua_State* s) {
    // A nil is pushed for an object outside any layer, so the call always returns one value.
    if (o->GetLayer() == nullptr) {
        lua_pushnil(s);
        return 1;
    }
    return Core::PushObjectToLua(s, o->GetLayer(), "Layer");
}

// ---- identity and life ----


// ---- transform ----

// A point table, or two numbers; false (nothing read) otherwise.
bool ReadPointOrNumbers(lua_State* s, Math::Point2D& p) {
    // When the first argument is a table, no fall-back to two numbers is made. A table that
    // ReadPoint rejects leaves the position untouched.
    if (HasArguments(s, 1) && lua_istable(s, 1)) return ReadPoint(s, 1, p);
    if (!HasArguments(s, 2)) return false;
    // Both numbers go through CheckFloat, so the script must pass two numbers.
    p = Math::Point2D(CheckFloat(s, 1), CheckFloat(s, 2));
    return true;
}

// Both forms are accepted: SetPosition(p) and SetPosition(x, y).
int SetPosition(GameObject* o, lua_State* s) {
    Math::Point2D p;
    if (ReadPointOrNumbers(s, p)) o->SetPosition(p);
    return 0;
}
int SetOldPosition(GameObject* o, lua_State* s) {
    Math::Point2D p;
    if (ReadPointOrNumbers(s, p)) o->SetOldPosition(p);
    return 0;
}
int SetDirection(GameObject* o, lua_State* s) {
    Math::Vector2D v;
    // A table that ReadVector rejects changes nothing and reports nothing.
    if (HasArguments(s, 1) && ReadVector(s, 1, v)) o->SetDirection(v);
    return 0;
}
int GetDirectionX(GameObject* o, lua_State* s) { return PushNumber(s, o->GetDirection().x); }
int GetDirectionY(GameObject* o, lua_State* s) { return PushNumber(s, o->GetDirection().y); }
int SetScale(GameObject* o, lua_State* s) {
    // Both scale factors are needed; a single argument does nothing.
    if (HasArguments(s, 2)) o->SetScale(CheckFloat(s, 1), CheckFloat(s, 2));
    return 0;
}
int GetScale(GameObject* o, lua_State* s) { return PushVector(s, Math::Vector2D(o->GetScaleX(), o->GetScaleY())); }
int SetCenter(GameObject* o, lua_State* s) {
    Math::Point2D c;
    if (HasArguments(s, 1) && ReadPoint(s, 1, c)) o->SetCenter(c);
    return 0;
}
int SetCenterX(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const float x = CheckFloat(s, 1);
    // Only x changes; the current y is read back and kept.
    o->SetCenter(Math::Point2D(x, o->GetCenter().y));
    return 0;
}
int SetCenterY(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const float y = CheckFloat(s, 1);
    // Only y changes; the current x is read back and kept.
    o->SetCenter(Math::Point2D(o->GetCenter().x, y));
    return 0;
}
int GetCenterX(GameObject* o, lua_State* s) { return PushNumber(s, o->GetCenter().x); }
int GetCenterY(GameObject* o, lua_State* s) { return PushNumber(s, o->GetCenter().y); }

// ---- colour ----

int SetModulationColor(GameObject* o, lua_State* s) {
    Math::Color c;
    if (HasArguments(s, 1) && ReadColor(s, 1, c)) o->SetModulationColor(c);
    return 0;
}
// The member pointer picks the channel. The whole colour is read, one channel is replaced and the
// colour is written back, so the other channels keep their values.
template <float Math::Color::*Channel>
int SetModulationChannel(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    Math::Color color = o->GetModulationColor();
    color.*Channel = CheckFloat(s, 1);
    o->SetModulationColor(color);
    return 0;
}
template <float Math::Color::*Channel>
int GetModulationChannel(GameObject* o, lua_State* s) {
    // Gives the one channel picked by the template argument, from the current modulation colour.
    return PushNumber(s, o->GetModulationColor().*Channel);
}

// ---- collision object ----

const char* const kCollisionObjectNames[] = {"DynamicObject", "StaticCollisionCircle", "StaticCollisionLineSegment",
                                             "CollisionTileMap"};

int AddCollision(GameObject*, lua_State* s) {
    if (!HasArguments(s, 2)) return 0;
    bool isCollisionObject = false;
    // The first argument must be one of the four collision classes named above. Each name is
    // tested in turn until one matches.
    for (const char* const name : kCollisionObjectNames) isCollisionObject = isCollisionObject || LuaTestObject(s, 1, name);
    if (!isCollisionObject) return LuaArgumentError(s, 1, "collision object");
    // The second argument is still checked as an integer, although nothing uses it.
    CheckInt(s, 2);
    // Every collision object a script can hold already belongs to the collision engine (scripts
    // reach them only through their owners); adding one to another object would make two
    // owners free it. Nothing is added.
    return 0;
}
int RemoveCollision(GameObject* o, lua_State*) {
    if (Collision2D::CollisionEngine* const collisions = Internal::Collisions()) {
        // Asks the engine to remove whatever collision id the object holds. Without a collision
        // engine, nothing happens.
        collisions->RemoveCollisionObject(static_cast<Collision2D::CollisionId>(o->GetCollisionId()));
    }
    return 0;
}
// The id is pushed as an unsigned 32-bit number.
int GetCollisionId(GameObject* o, lua_State* s) { return PushNumber(s, static_cast<std::uint32_t>(o->GetCollisionId())); }
int GetCollisionObject(GameObject* o, lua_State* s) {
    return Collision2D::PushScriptObject(s, o->GetCollisionObject());
}
int GetTileMapCollisionObject(GameObject* o, lua_State* s) {
    return Collision2D::PushScriptObject(s, o->GetTileMapCollisionObject());
}

// ---- rigid body ----

Physics2D::MassProperties* CheckMass(lua_State* s, int index) {
    // Only an object of class "MassProperties" is accepted.
    return LuaCheckObject<Physics2D::MassProperties>(s, index, "MassProperties");
}

Physics2D::Force* CheckForce(lua_State* s, int index) {
    // The classes are tried in this order. The first whose test succeeds is cast to Force.
    for (const char* const name : {"Force", "ConstantForce", "GravityForce", "DragForce"}) {
        if (void* const address = LuaTestObject(s, index, name)) return LuaCastObject<Physics2D::Force>(s, address);
    }
    LuaArgumentError(s, index, "Force");
    return nullptr;
}

int AddPhysicalProperties(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 2)) return 0;
    const Physics2D::MassProperties* const mass = CheckMass(s, 1);
    // The script gets AddPhysicalProperties' result as a boolean. The integer is the second
    // argument.
    return PushBool(s, o->AddPhysicalProperties(mass, CheckInt(s, 2)));
}
int SetMassProperties(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const Physics2D::MassProperties* const mass = CheckMass(s, 1);
    // Without a physics engine the call does nothing. The script gets no result either way.
    if (Physics2D::PhysicsEngine* const physics = Internal::Physics()) physics->SetMassProperties(o->GetPhysicsId(), *mass);
    return 0;
}
int GetMassProperties(GameObject* o, lua_State* s) {
    // Without a body the copy keeps its default values: nothing, centre (0, 0).
    Physics2D::MassProperties properties;
    if (Physics2D::PhysicsEngine* const physics = Internal::Physics()) physics->GetMassProperties(o->GetPhysicsId(), properties);
    // A fresh heap copy is handed to the script. Changing it does not touch the body until it is
    // passed back to SetMassProperties.
    return LuaPushOwnedObject(s, CORE_NEW Physics2D::MassProperties(properties), "MassProperties");
}
int GetCenterOfMass(GameObject* o, lua_State* s) {
    Math::Point2D p;
    Physics2D::PhysicsEngine* const physics = Internal::Physics();
    // No value is returned when there is no engine or the engine finds no body for the id.
    if (physics == nullptr || !physics->GetRigidBodyCenterOfMass(o->GetPhysicsId(), p)) return 0;
    return PushPoint(s, p);
}
int SetVelocity(GameObject* o, lua_State* s) {
    Math::Vector2D v;
    if (!HasArguments(s, 1) || !ReadVector(s, 1, v)) return 0;
    Physics2D::PhysicsEngine* const physics = Internal::Physics();
    // False when there is no engine or the engine refuses the id, for example for an object whose
    // physicsId is 0.
    return PushBool(s, physics != nullptr && physics->SetRigidBodyVelocity(o->GetPhysicsId(), v));
}
// This is shared by GetVelocity, GetSpeed and GetVelocityDirection. It is false when there is no
// engine or no body.
bool BodyVelocity(const GameObject* o, Math::Vector2D& v) {
    const Physics2D::PhysicsEngine* const physics = Internal::Physics();
    return physics != nullptr && physics->GetRigidBodyVelocity(o->GetPhysicsId(), v);
}
int GetVelocity(GameObject* o, lua_State* s) {
    Math::Vector2D v;
    return BodyVelocity(o, v) ? PushVector(s, v) : 0;
}
int SetAngularVelocity(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const float w = CheckFloat(s, 1);
    Physics2D::PhysicsEngine* const physics = Internal::Physics();
    return PushBool(s, physics != nullptr && physics->SetRigidBodyAngularVelocity(o->GetPhysicsId(), w));
}
int GetAngularVelocity(GameObject* o, lua_State* s) {
    float w = 0.0f;
    const Physics2D::PhysicsEngine* const physics = Internal::Physics();
    // Unlike GetVelocity, a missing body still gives the script a number, 0.
    if (physics == nullptr || !physics->GetRigidBodyAngularVelocity(o->GetPhysicsId(), w)) w = 0.0f;
    return PushNumber(s, w);
}
int SetSpeed(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    return PushBool(s, o->SetSpeed(CheckFloat(s, 1)));
}
int GetSpeed(GameObject* o, lua_State* s) {
    Math::Vector2D v;
    // The speed is the length of the velocity, so (3, 4) gives 5. Without a body it is 0.
    return PushNumber(s, BodyVelocity(o, v) ? v.Length() : 0.0f);
}
int SetVelocityDirection(GameObject* o, lua_State* s) {
    Math::Vector2D v;
    if (!HasArguments(s, 1) || !ReadVector(s, 1, v)) return 0;
    return PushBool(s, o->SetVelocityDirection(v));
}
int GetVelocityDirection(GameObject* o, lua_State* s) {
    Math::Vector2D v;
    // No value without a body. Otherwise a unit vector in the velocity's direction, so (3, 4)
    // gives (0.6, 0.8).
    if (!BodyVelocity(o, v)) return 0;
    v.Normalize();
    return PushVector(s, v);
}
int AddForce(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    // CheckForce rejects anything outside the four force classes.
    Physics2D::Force* const given = CheckForce(s, 1);
    // Forces reach scripts from the lists that hold them; one that nothing holds is not taken,
    // as the body's reference would be its only one and could free it under the script.
    if (given->GetReferenceCount() <= 0) return PushBool(s, false);
    // The force is wrapped in a counted pointer before the engine is handed it.
    const Core::Pointer<Physics2D::Force> force(given);
    int id = 0;
    Physics2D::PhysicsEngine* const physics = Internal::Physics();
    // The id filled in by the engine is not returned; the script only learns whether the force was
    // added.
    const bool added = physics != nullptr && physics->AddRigidBodyForce(o->GetPhysicsId(), force, id);
    return PushBool(s, added);
}
int RemoveForce(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const int id = CheckInt(s, 1);
    Physics2D::PhysicsEngine* const physics = Internal::Physics();
    // The id is the engine's force id on this object's body. False when there is no engine or the
    // removal fails.
    return PushBool(s, physics != nullptr && physics->RemoveRigidBodyForce(o->GetPhysicsId(), id));
}
int RemoveAllForces(GameObject* o, lua_State*) {
    if (Physics2D::PhysicsEngine* const physics = Internal::Physics()) physics->RemoveAllRigidBodyForces(o->GetPhysicsId());
    return 0;
}

// ---- network ----

int GetNetworkKeyboard(GameObject* o, lua_State* s) { return PushObject(s, o->GetNetworkKeyboard()); }
int GetNetworkMouse(GameObject* o, lua_State* s) { return PushObject(s, o->GetNetworkMouse()); }
int GetNetworkOwner(GameObject* o, lua_State* s) {
    // No value when the game has no network or the object carries no network id.
    const QorNet* const network = Internal::Network();
    if (network == nullptr || o->GetNetObjectId() == nullptr) return 0;
    // The owner is the player number stored in the object's network id, looked up in the network's
    // player list.
    return PushObject(s, network->FindPlayer(o->GetNetObjectId()->owner));
}
int ChangeNetworkOwner(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    QorPlayer* player = nullptr;
    // A player may reach the script under its own class name or as a plain "Object". The
    // dynamic_cast keeps only real QorPlayer objects.
    for (const char* const name : {"QorPlayer", "Object"}) {
        if (void* const address = LuaTestObject(s, 1, name)) {
            player = dynamic_cast<QorPlayer*>(static_cast<Core::Object*>(address));
        }
        if (player != nullptr) break;
    }
    // Anything that is not a player raises an argument error, naming the expected class.
    if (player == nullptr) return LuaArgumentError(s, 1, "QorPlayer");
    return PushBool(s, o->ChangeNetworkOwner(player));
}

// ---- collision results ----

int GetNumberOfCollidedSprites(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    // The boolean argument is passed straight to GetNumberOfCollidedSprites.
    return PushNumber(s, o->GetNumberOfCollidedSprites(ToBool(s, 1)));
}
int GetNumberOfCollidedLineSegments(GameObject* o, lua_State* s) {
    return PushNumber(s, o->GetNumberOfCollidedLineSegments());
}
int GetCollidedSprite(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 2)) return 0;
    return PushObject(s, o->GetCollidedSprite(CheckInt(s, 1), ToBool(s, 2)));
}
// Always returns nothing, whatever arguments are passed.
int GetCollidedTileMap(GameObject*, lua_State*) { return 0; }
int IsCollidedWithSprite(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 2)) return 0;
    const char* const name = CheckText(s, 1);
    return PushBool(s, o->IsCollidedWithSprite(name, ToBool(s, 2)));
}
// A user id argument: the low 32 bits of the number truncated toward zero.
std::uint32_t CheckUserId(lua_State* s, int index) {
    const double value = std::trunc(static_cast<double>(LuaCheckNumber(s, index)));
    if (!(std::fabs(value) < 9007199254740992.0)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}
template <bool (GameObject::*Query)(std::uint32_t) const>
int IsCollidedWithShape(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    return PushBool(s, (o->*Query)(CheckUserId(s, 1)));
}
int IsCollidedWithTileMap(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const char* const name = CheckText(s, 1);
    return PushBool(s, o->IsCollidedWithTileMap(name));
}
template <bool (GameObject::*Query)(std::uint32_t, bool, std::uint32_t) const>
int IsMyShapeCollided(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const std::uint32_t mine = CheckUserId(s, 1);
    // The second id is optional. Without it, matchOther is false and 0 is passed in its place.
    const bool matchOther = HasArguments(s, 2);
    const std::uint32_t other = matchOther ? CheckUserId(s, 2) : 0u;
    return PushBool(s, (o->*Query)(mine, matchOther, other));
}
template <bool NewEntries, bool HotSpot>
int TileMapEntries(GameObject* o, lua_State* s) {
    const int needed = HotSpot ? 7 : 6;
    if (!HasArguments(s, needed)) return 0;
    TileMapEntryFilter filter;
    int index = 1;
    filter.useHotSpot = HotSpot;
    filter.tileId = CheckInt(s, index++);
    if (HotSpot) filter.hotSpotIndex = CheckInt(s, index++);
    filter.cellX = CheckInt(s, index++);
    filter.cellY = CheckInt(s, index++);
    filter.collisionSide = CheckInt(s, index++);
    const std::int32_t contact = CheckInt(s, index++);
    const std::int32_t first = CheckInt(s, index);
    std::vector<std::int32_t> found;
    // The template's NewEntries picks new or static entries. The filter carries the per-tile
    // conditions.
    o->FindTileMapEntries(NewEntries, contact, first, filter, found);
    // The results come back as a 1-based array of numbers, empty when nothing matched.
    lua_createtable(s, static_cast<int>(found.size()), 0);
    for (std::size_t i = 0; i < found.size(); ++i) {
        lua_pushnumber(s, found[i]);
        lua_rawseti(s, -2, static_cast<int>(i + 1));
    }
    return 1;
}
// A record table, or nil without one.
int PushRecord(lua_State* s, int index) {
    // A non-negative index means the Push function left a record table. Otherwise nil is pushed in
    // its place, so the script always gets one value.
    if (index >= 0) return 1;
    lua_pushnil(s);
    return 1;
}
int GetCollidedCircleData(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    return PushRecord(s, Collision2D::PushCIR_C(s, o->GetCollidedCircleData(CheckInt(s, 1))));
}
int GetCollidedLineSegmentData(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    return PushRecord(s, Collision2D::PushLNS_C(s, o->GetCollidedLineSegmentData(CheckInt(s, 1))));
}
int GetCollidedTileMapData(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    return PushRecord(s, Collision2D::PushTMAP_C(s, o->GetCollidedTileMapData(CheckInt(s, 1))));
}
int GetCollidedSpriteData(GameObject* o, lua_State* s) {
    if (!HasArguments(s, 2)) return 0;
    const std::int32_t index = CheckInt(s, 1);
    // The second argument picks geometric data when true, and the bounding rectangle when false.
    if (ToBool(s, 2)) return PushRecord(s, Collision2D::PushDGEO_C(s, o->GetCollidedSpriteGeometricData(index)));
    return PushRecord(s, Collision2D::PushBRECT_C(s, o->GetCollidedSpriteRectangleData(index)));
}

// Each row pairs a script name with its handler. GetRow, SetRow and DoRow rows wrap a member
// pointer in place of a hand-written function. The null row ends the table and is where
// BindGameObjectRows stops.
const LuaMethodRow<GameObject> kRows[] = {
    {"ObjectFunction", &ObjectFunction},
    {"AddManagedObject", &AddManagedObject},
    {"Mount", &Mount},
    {"GetMount", &GetMount},
    {"UnMount", &UnMount},
    {"GetMountsCount", &GetRow<&GameObject::GetMountsCount, GameObject>},
    {"IsMounted", &GetRow<&GameObject::IsMounted, GameObject>},
    {"GetMountSupport", &GetMountSupport},
    {"GetLayer", &GetLayer},
    {"SetName", &SetRow<&GameObject::SetName, GameObject>},
    {"GetName", &GetRow<&GameObject::GetName, GameObject>},
    {"GetID", &GetRow<&GameObject::GetID, GameObject>},
    {"SetLifeTime", &SetRow<&GameObject::SetLifeTime, GameObject>},
    {"GetLifeTime", &GetRow<&GameObject::GetLifeTime, GameObject>},
    {"GetAge", &GetRow<&GameObject::GetAge, GameObject>},
    {"ResetAge", &DoRow<&GameObject::ResetAge, GameObject>},
    {"SetVisible", &SetRow<&GameObject::SetVisible, GameObject>},
    {"GetVisible", &GetRow<&GameObject::GetVisible, GameObject>},
    {"Destroy", &DoRow<&GameObject::Destroy, GameObject>},
    {"IsDestroyed", &GetRow<&GameObject::IsRemoved, GameObject>},
    {"SetPosition", &SetPosition},
    {"SetPositionX", &SetRow<&GameObject::SetPositionX, GameObject>},
    {"SetPositionY", &SetRow<&GameObject::SetPositionY, GameObject>},
    {"GetPosition", &GetRow<&GameObject::GetPosition, GameObject>},
    {"GetPositionX", &GetRow<&GameObject::GetPositionX, GameObject>},
    {"GetPositionY", &GetRow<&GameObject::GetPositionY, GameObject>},
    {"SetOldPosition", &SetOldPosition},
    {"SetZOrder", &SetRow<&GameObject::SetZOrder, GameObject>},
    {"GetZOrder", &GetRow<&GameObject::GetZOrder, GameObject>},
    {"SetRotationAngle", &SetRow<&GameObject::SetRotationAngle, GameObject>},
    {"SetOldRotationAngle", &SetRow<&GameObject::SetOldRotationAngle, GameObject>},
    {"GetRotationAngle", &GetRow<&GameObject::GetRotationAngle, GameObject>},
    {"SetDirection", &SetDirection},
    {"SetDirectionX", &SetRow<&GameObject::SetDirectionX, GameObject>},
    {"SetDirectionY", &SetRow<&GameObject::SetDirectionY, GameObject>},
    {"GetDirection", &GetRow<&GameObject::GetDirection, GameObject>},
    {"GetDirectionX", &GetDirectionX},
    {"GetDirectionY", &GetDirectionY},
    {"SetScale", &SetScale},
    {"SetScaleX", &SetRow<&GameObject::SetScaleX, GameObject>},
    {"SetScaleY", &SetRow<&GameObject::SetScaleY, GameObject>},
    {"GetScale", &GetScale},
    {"GetScaleX", &GetRow<&GameObject::GetScaleX, GameObject>},
    {"GetScaleY", &GetRow<&GameObject::GetScaleY, GameObject>},
    {"SetCenter", &SetCenter},
    {"SetCenterX", &SetCenterX},
    {"SetCenterY", &SetCenterY},
    {"GetCenter", &GetRow<&GameObject::GetCenter, GameObject>},
    {"GetCenterX", &GetCenterX},
    {"GetCenterY", &GetCenterY},
    {"SetModulationColor", &SetModulationColor},
    {"SetModulationR", &SetModulationChannel<&Math::Color::r>},
    {"SetModulationG", &SetModulationChannel<&Math::Color::g>},
    {"SetModulationB", &SetModulationChannel<&Math::Color::b>},
    {"GetModulationColor", &GetRow<&GameObject::GetModulationColor, GameObject>},
    {"GetModulationR", &GetModulationChannel<&Math::Color::r>},
    {"GetModulationG", &GetModulationChannel<&Math::Color::g>},
    {"GetModulationB", &GetModulationChannel<&Math::Color::b>},
    {"SetOpacity", &SetRow<&GameObject::SetOpacity, GameObject>},
    {"GetOpacity", &GetRow<&GameObject::GetOpacity, GameObject>},
    {"AddCollision", &AddCollision},
    {"RemoveCollision", &RemoveCollision},
    {"ObjectInCollision", &GetRow<&GameObject::ObjectInCollision, GameObject>},
    {"GetCollisionId", &GetCollisionId},
    {"GetCollisionObject", &GetCollisionObject},
    {"GetTileMapCollisionObject", &GetTileMapCollisionObject},
    {"AddPhysicalProperties", &AddPhysicalProperties},
    {"RemovePhysicalProperties", &GetRow<&GameObject::RemovePhysicalProperties, GameObject>},
    {"SetMassProperties", &SetMassProperties},
    {"GetMassProperties", &GetMassProperties},
    {"GetCenterOfMass", &GetCenterOfMass},
    {"SetVelocity", &SetVelocity},
    {"GetVelocity", &GetVelocity},
    {"SetAngularVelocity", &SetAngularVelocity},
    {"GetAngularVelocity", &GetAngularVelocity},
    {"SetSpeed", &SetSpeed},
    {"GetSpeed", &GetSpeed},
    {"SetVelocityDirection", &SetVelocityDirection},
    {"GetVelocityDirection", &GetVelocityDirection},
    {"AddForce", &AddForce},
    {"RemoveForce", &RemoveForce},
    {"RemoveAllForces", &RemoveAllForces},
    {"GetPhysicsId", &GetRow<&GameObject::GetPhysicsId, GameObject>},
    {"GetNetworkKeyboard", &GetNetworkKeyboard},
    {"GetNetworkMouse", &GetNetworkMouse},
    {"GetNetworkOwner", &GetNetworkOwner},
    {"ChangeNetworkOwner", &ChangeNetworkOwner},
    {"GetNumberOfCollidedSprites", &GetNumberOfCollidedSprites},
    {"GetNumberOfCollidedCircles", &GetRow<&GameObject::GetNumberOfCollidedCircles, GameObject>},
    {"GetNumberOfCollidedLineSegments", &GetNumberOfCollidedLineSegments},
    {"GetNumberOfCollidedTileMaps", &GetRow<&GameObject::GetNumberOfCollidedTileMaps, GameObject>},
    {"GetCollidedSprite", &GetCollidedSprite},
    {"GetCollidedTileMap", &GetCollidedTileMap},
    {"IsCollidedWithSprite", &IsCollidedWithSprite},
    {"IsCollidedWithSpriteLineSegment", &IsCollidedWithShape<&GameObject::IsCollidedWithSpriteLineSegment>},
    {"IsCollidedWithSpriteCircle", &IsCollidedWithShape<&GameObject::IsCollidedWithSpriteCircle>},
    {"IsCollidedWithLineSegment", &IsCollidedWithShape<&GameObject::IsCollidedWithLineSegment>},
    {"IsCollidedWithCircle", &IsCollidedWithShape<&GameObject::IsCollidedWithCircle>},
    {"IsCollidedWithTileMap", &IsCollidedWithTileMap},
    {"IsMyLineSegmentCollided", &IsMyShapeCollided<&GameObject::IsMyLineSegmentCollided>},
    {"IsMyCircleCollided", &IsMyShapeCollided<&GameObject::IsMyCircleCollided>},
    {"GetTileMapNewEntries_UsingBoundingRectangle", &TileMapEntries<true, false>},
    {"GetTileMapStaticEntries_UsingBoundingRectangle", &TileMapEntries<false, false>},
    {"GetTileMapNewEntries_UsingHotSpot", &TileMapEntries<true, true>},
    {"GetTileMapStaticEntries_UsingHotSpot", &TileMapEntries<false, true>},
    {"GetCollidedCircleData", &GetCollidedCircleData},
    {"GetCollidedLineSegmentData", &GetCollidedLineSegmentData},
    {"GetCollidedTileMapData", &GetCollidedTileMapData},
    {"GetCollidedSpriteData", &GetCollidedSpriteData},
    {"SetScript", &SetRow<&GameObject::SetScriptName, GameObject>},
    {"RunScript", &RunScript},
    {nullptr, nullptr},
};

// These rows sit apart from kRows, so BindGameObjectRows never binds them. Only a caller of
// BindNetworkDataRows gets SaveNetworkData and LoadNetworkData.
const LuaMethodRow<GameObject> kNetworkDataRows[] = {
    {"SaveNetworkData", &SaveNetworkData},
    {"LoadNetworkData", &LoadNetworkData},
    {nullptr, nullptr},
};

// The base class binds every row under its own script name, with no exceptions.
void BindGameObjectTable(lua_State* state) { Internal::BindGameObjectRows(state, "GameObject", {}); }

} // namespace

namespace Internal {

// Binds kRows under scriptName, so each game-object kind gets these methods under its own class
// name. A row is left out when its name exactly matches an entry in except.
void BindGameObjectRows(lua_State* state, const char* scriptName, std::initializer_list<const char*> except) {
    for (const LuaMethodRow<GameObject>* row = kRows; row->name != nullptr; ++row) {
        bool left = false;
        // For example, except {"RunScript"} leaves that row out and binds all the others.
        for (const char* const name : except) left = left || std::strcmp(name, row->name) == 0;
        if (!left) LuaBindMethod(state, scriptName, row);
    }
}

void BindNetworkDataRows(lua_State* state, const char* scriptName) {
    LuaBindMethods(state, scriptName, kNetworkDataRows);
}

} // namespace Internal

// This is the only place BindGameObjectTable is used; it has internal linkage and is reachable
// from nowhere else.
LUA_REGISTER_BINDING(&BindGameObjectTable);

} // namespace Brackwell
