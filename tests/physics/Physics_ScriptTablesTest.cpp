/*
 * Checks three things about the physics code. First, the class registry builds every saved class
 * by name, and the abstract base names give null. Second, objects allocated through CORE_NEW
 * report a source-file label to the allocation observer. Third, the Lua bindings of engine, joint,
 * body, mass and force give the expected results. The PhysicsScripts fixture opens the main Lua
 * state and publishes three objects as globals. Run executes a chunk and leaves its results on a
 * cleared stack, and Number reads them back by index.
 */
#include "Lua_ScriptEngine.h"
#include "Physics_ConstantForce.h"
#include "Physics_DragForce.h"
#include "Physics_GravityForce.h"
#include "Physics_Engine.h"
#include "Physics_JointNail.h"
#include "Physics_TestSupport.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Math::Point2D;
using Math::Vector2D;
using Physics2D::PhysicsEngine;
using Physics2D::RigidBody;
using PhysicsTest::MakeBody;

// Shared by the registry test and the allocation test, so a class added here is checked by both.
const char* const kPhysicsClassNames[] = {
    "Physics2D::PhysicsEngine",  "Physics2D::JointNail",         "Physics2D::JointHinge",
    "Physics2D::JointSpring",    "Physics2D::JointSlider",       "Physics2D::JointFixed",
    "Physics2D::JointAngularMotor", "Physics2D::Contact",        "Physics2D::RigidBody",
    "Physics2D::ConstantForce",  "Physics2D::GravityForce",      "Physics2D::DragForce",
    "Physics2D::ODESolverEuler", "Physics2D::ODESolverHeun",     "Physics2D::ODESolverRungeKuttaN4",
};

// Each created object must report exactly the name it was created from, which ties the registry
// key to GetClassName.
TEST(PhysicsClassRegistry, EverySavedClassIsCreatedByItsName) {
    for (const char* const name : kPhysicsClassNames) {
        const Core::Pointer<Core::Object> object(Core::ClassRegistry::Create(name));
        ASSERT_TRUE(object) << name;
        EXPECT_STREQ(object->GetClassName(), name);
    }
    // The base class names are expected to create nothing.
    for (const char* const name : {"Physics2D::Joint", "Physics2D::Force", "Physics2D::ODESolver"}) {
        EXPECT_EQ(Core::ClassRegistry::Create(name), nullptr) << name;
    }
    // Clears the process-wide static body so the next test starts without one.
    PhysicsEngine::SetStaticBody(nullptr);
}

// The labels of the engine allocations made while the observer was installed.
std::vector<std::string> g_allocationLabels;

// The observer gets a pointer, a size, a file and a line; only the file label is kept.
void RecordLabel(void*, std::size_t, const char* file, int) { g_allocationLabels.emplace_back(file); }

TEST(PhysicsAllocation, EngineObjectsCarryTheSourceFileThatCreatedThem) {
    // The forces are attached before the observer is installed, so only the copies that cloning
    // makes are recorded.
    const Core::Pointer<RigidBody> source = MakeBody(2.0f, 1.0f);
    source->AddForce(CORE_NEW Physics2D::DragForce(0.5f, 0.1f));
    source->AddForce(CORE_NEW Physics2D::GravityForce(Vector2D(0.0f, -1.0f), 9.8f));
    source->AddForce(CORE_NEW Physics2D::ConstantForce);
    // Cleared first so the labels of earlier tests don't count.
    g_allocationLabels.clear();
    Core::SetAllocationObserver(&RecordLabel);
    {
        for (const char* const name : kPhysicsClassNames) {
            const Core::Pointer<Core::Object> object(Core::ClassRegistry::Create(name));
        }
        PhysicsEngine engine;
        engine.AddRigidBody(source);
        // Ids start at 1 (the first AddRigidBody returns 1 in EngineEntries), so this clones the
        // source body together with its three forces.
        engine.CloneRigidBody(1, nullptr);
        // A body built with the Heun or Runge-Kutta integrator allocates its solver, which adds
        // those allocations to the count.
        for (const int kind : {RigidBody::IntegratorHeun, RigidBody::IntegratorRungeKutta}) {
            const Core::Pointer<RigidBody> body(
                CORE_NEW RigidBody(Physics2D::MassProperties(1.0f, 1.0f, Point2D()), kind, nullptr, nullptr, nullptr));
        }
    }
    // Removed before any assertion, so allocations made while checking are not recorded.
    Core::SetAllocationObserver(nullptr);
    PhysicsEngine::SetStaticBody(nullptr);
    // Objects, integrators, the engine's static body, cloned bodies and forces.
    EXPECT_GT(g_allocationLabels.size(), 30u);
    // The test treats "unknown" as the label of an allocation that lacks a source file.
    for (const std::string& label : g_allocationLabels) EXPECT_NE(label, "unknown");
}

// A main state with the engine, a body and a nail as the globals "engine", "body" and "nail".
class PhysicsScripts : public PhysicsTest::PhysicsFixture {
protected:
    // The body is placed at (3, 4) so that BodyMassAndForceEntries can read that translation back
    // from the matrix. The nail's first body is the test body.
    void SetUp() override {
        PhysicsTest::PhysicsFixture::SetUp();
        ASSERT_TRUE(LuaScript::OpenMainState());
        L = LuaScript::GetMainState();
        body->SetPosition(Point2D(3.0f, 4.0f));
        nail->SetBody1(body.Get());
        SetGlobal("engine", engine.get());
        SetGlobal("body", body.Get());
        SetGlobal("nail", nail.Get());
    }
    // The Lua state is closed before the engine is destroyed, so the script's references are gone
    // before the objects they point to.
    void TearDown() override {
        LuaScript::CloseMainState();
        engine.reset();
        PhysicsTest::PhysicsFixture::TearDown();
    }
    // Pushes the object as a Lua value and binds it to the global name.
    void SetGlobal(const char* name, Core::Object* object) {
        object->PushToLua(L);
        lua_setglobal(L, name);
    }
    // Runs the text; the error message, or "" with the results left on the stack. The text may
    // use is(x): 1 when x is true, 0 otherwise.
    std::string Run(const std::string& code) {
        // Emptying the stack first makes the chunk's results start at index 1.
        lua_settop(L, 0);
        const std::string text = "local function is(x) return x and 1 or 0 end\n" + code;
        // On a load or run failure the error message is on top of the stack and is returned.
        if (luaL_loadstring(L, text.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) return lua_tostring(L, -1);
        return "";
    }
    double Number(int index) { return lua_tonumber(L, index); }

    lua_State* L = nullptr;
    std::unique_ptr<PhysicsEngine> engine = std::make_unique<PhysicsEngine>();
    Core::Pointer<RigidBody> body = MakeBody(2.0f, 4.0f);
    Core::Pointer<Physics2D::Joint> nail =
        new Physics2D::JointNail(Point2D(), Point2D(), Vector2D(1.0f, 0.0f), 0.0f, 0.0f, 0.0f, 0.2f);
};

// Trace: first is 1 and second is 2. Removing 1 leaves the list keyed by id, with only entry 2.
// Velocity (2, -1) fills out and returns 1, while the removed id returns 0. Accuracy 5 reads back
// as 10, and a zero maximum step leaves the 0.02 set by the fixture. Called without an out table,
// GetRigidBodyVelocity returns nothing, and so does CloneRigidBody.
TEST_F(PhysicsScripts, EngineEntries) {
    ASSERT_EQ(Run(R"(
        local first = engine:AddRigidBody(body)
        local second = engine:AddRigidBody(body)
        engine:RemoveRigidBody(first)
        local list = engine:GetRigidBodyList()
        engine:SetRigidBodyVelocity(second, {X = 2, Y = -1})
        local out = {X = 0, Y = 0}
        local found = engine:GetRigidBodyVelocity(second, out)
        local missing = engine:GetRigidBodyVelocity(first, out)
        engine:SetAccuracy(5)
        engine:SetMaximumSimulationStep(0)
        return second, is(list[1] == nil), is(list[2] ~= nil), out.X, out.Y, found, missing,
               engine:GetAccuracy(), engine:GetMaximumSimulationStep(), is(engine:GetStaticBody() ~= nil),
               select('#', engine:GetRigidBodyVelocity(second)), select('#', engine:CloneRigidBody(second))
    )"),
              "");
    const double expected[] = {2, 1, 1, 2, -1, 1, 0, 10, 0.02, 1, 0, 0};
    // All twelve returned values must reach the stack.
    ASSERT_EQ(lua_gettop(L), 12);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(Number(i + 1), expected[i], 1e-6) << i + 1;
}

TEST_F(PhysicsScripts, WrongArgumentsRaiseScriptErrors) {
    // A negative sweep count would run for hours: it is refused like any wrong argument.
    for (const char* const code : {"engine:SetAccuracy(-1)", "engine:RemoveRigidBody()", "engine:AddRigidBody(nail)",
                                   "engine:AddJoint(1, 0, body)", "body:AddForce(engine)"}) {
        EXPECT_NE(Run(code), "") << code;
    }
    // Still 75 after SetAccuracy(-1), so the refused call left the accuracy unchanged.
    EXPECT_EQ(engine->GetAccuracy(), 75u);
    // The refused calls added no body.
    EXPECT_TRUE(engine->GetRigidBodyList().empty());
}

// The body gets id 1, and body id 0 attaches the joint to the engine's static body.
TEST_F(PhysicsScripts, JointEntries) {
    ASSERT_EQ(Run(R"(
        local joint = engine:AddJoint(engine:AddRigidBody(body), 0, nail)
        joint:SetActive(0)
        return joint:IsActive(), joint:IsLimit(), is(joint:GetBody1() ~= nil), is(joint:GetBody2() ~= nil)
    )"),
              "");
    EXPECT_EQ(Number(1), 0.0);
    EXPECT_EQ(Number(2), 0.0); // the active flag, though the zero limit is exceeded
    EXPECT_EQ(Number(3), 1.0);
    EXPECT_EQ(Number(4), 1.0);
    // The script's SetActive(0) reached the nail object itself, so AddJoint returned that same
    // joint.
    EXPECT_FALSE(nail->IsActive());
    EXPECT_EQ(nail->GetBody2(), PhysicsEngine::GetStaticBody());
}

// The force's id starts at 0. Removing it returns 1 the first time and 0 the second. After removal
// the force has no body. With mass 2, the inverse mass is 0.5.
TEST_F(PhysicsScripts, BodyMassAndForceEntries) {
    const Core::Pointer<Physics2D::Force> force = new Physics2D::ConstantForce();
    SetGlobal("force", force.Get());
    ASSERT_EQ(Run(R"(
        local matrix = body:GetMatrix()
        local mass = body:GetMassProperties()
        mass:SetMass(0)
        local inverse = mass:GetInverseMass()
        local id = body:AddForce(force)
        return matrix.Ma02, matrix.Ma12, inverse, body:GetMassProperties():GetInverseMass(), id,
               body:RemoveForce(id), body:RemoveForce(id), is(force:GetBody() == nil)
    )"),
              "");
    const double expected[] = {3, 4, 0, 0.5, 0, 1, 0, 1};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(Number(i + 1), expected[i], 1e-6) << i + 1;
    // The script changed its own copy of the mass properties, not the body's.
    EXPECT_EQ(body->GetMassProperties().GetInverseMass(), 0.5f);
    // Passing the copy back through SetMassProperties does change the body: mass 4 gives an
    // inverse of 0.25.
    ASSERT_EQ(Run("local mass = body:GetMassProperties(); mass:SetMass(4); body:SetMassProperties(mass)"), "");
    EXPECT_EQ(body->GetMassProperties().GetInverseMass(), 0.25f);
}

} // namespace
