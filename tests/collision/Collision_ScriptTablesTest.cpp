// Contact records as script tables, and a few rows of the engine's script methods.

#include "Collision_ScriptResults.h"

#include "CollisionTestScene.h"
#include "Lua_ScriptEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Collision2D;

// Each test gets a fresh main script state: SetUp defines global creator functions that return
// tables tagged with their kind name, plus two helpers that copy their extra arguments into the
// given table from index 1 up, and TearDown closes the state again.
class CollisionScripts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LuaScript::OpenMainState());
        L = LuaScript::GetMainState();
        ASSERT_EQ(Run(R"(
            for _, name in ipairs({"BRECT_C", "CIR_C", "LNS_C", "DGEO_C", "TMAP_C", "TMAP_DATA_BASE", "TMAP_DATA"}) do
                _G["Create" .. name] = function() return {kind = name} end
            end
            function CreateArrayTable(a, ...) for i, v in ipairs({...}) do a[i] = v end end
            function CreateArrayTableVar(a, ...) for i, v in ipairs({...}) do a[i] = v end end
        )"), "");
    }
    void TearDown() override { LuaScript::CloseMainState(); }
    // The stack is cleared first, so a chunk's results start at index 1 and stay there for the
    // caller; the result is the error message when loading or running fails, else an empty string.
    std::string Run(const std::string& code) {
        lua_settop(L, 0);
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) return lua_tostring(L, -1);
        return "";
    }
    // Stores the table at index as global "r" and empties the stack.
    void Keep(int index) {
        // The copy is pushed because setting the global pops it; clearing the stack afterwards
        // leaves the next Eval result alone on top.
        lua_pushvalue(L, index);
        lua_setglobal(L, "r");
        lua_settop(L, 0);
    }
    // The value of an expression over "r".
    double Eval(const std::string& expression) {
        // EXPECT rather than ASSERT lets a failing expression still return; the error text then
        // left on top reads as 0 through lua_tonumber.
        EXPECT_EQ(Run("return " + expression), "") << expression;
        return lua_tonumber(L, -1);
    }

    lua_State* L = nullptr;
};

TEST_F(CollisionScripts, RecordTablesCarryTheirFields) {
    // A null record pushes nothing and returns -1.
    EXPECT_EQ(PushCIR_C(L, nullptr), -1);
    EXPECT_EQ(lua_gettop(L), 0);

    CIR_C circle;
    // The largest 32-bit value checks that the user id reaches the script as an exact number.
    circle.userId = 4294967295u;
    circle.numberOfIntersectedPoints = 2;
    circle.contactPoint[1] = Math::Point2D(3, 4);
    const int t = PushCIR_C(L, &circle);
    ASSERT_EQ(t, lua_gettop(L));
    Keep(t);
    EXPECT_EQ(Eval("r.userId"), 4294967295.0);
    // Script arrays start at 1, so C++ index 1 shows up as contactPoint[2].
    EXPECT_EQ(Eval("r.contactPoint[2].Y"), 4.0);
    EXPECT_EQ(Eval("r.numberOfIntersectedPoints"), 2.0);

    DGEO_C geometric;
    for (int i = 0; i < 4; ++i) geometric.AdvanceLineSegments();  // 5 records in the buffer
    geometric.currentLineSegmentsNumber = 1;
    Keep(PushDGEO_C(L, &geometric));
    EXPECT_EQ(Eval("#r.lineSegments"), static_cast<double>(geometric.lineSegments.size()));
    EXPECT_EQ(Eval("r.currentLineSegmentsNumber"), 1.0);

    // Buffers not made yet still show their capacity of default records.
    const DGEO_C fresh;
    Keep(PushDGEO_C(L, &fresh));
    EXPECT_EQ(Eval("#r.lineSegments"), 5.0);
    EXPECT_EQ(Eval("#r.circles"), 5.0);

    TMAP_C map;
    Keep(PushTMAP_C(L, &map));
    // A default TMAP_C is expected to show 20 records in each entry list.
    EXPECT_EQ(Eval("#r.newEntries"), 20.0);
    EXPECT_EQ(Eval("#r.staticEntries"), 20.0);

    BRECT_C rect;
    rect.rectangleIntersection = QorRect(5, 1, 3, 2);
    Keep(PushBRECT_C(L, &rect));
    EXPECT_EQ(Eval("r.rectangleIntersection.top"), 5.0);
}

TEST_F(CollisionScripts, MissingCreatorGivesPlainTable) {
    ASSERT_EQ(Run("CreateTMAP_DATA = nil"), "");
    TMAP_DATA entry;
    entry.cellX = 7;
    Keep(PushTMAP_DATA(L, &entry));
    EXPECT_EQ(Eval("r.cellX"), 7.0);
}

TEST_F(CollisionScripts, EngineMethods) {
    CollisionTest::EngineScene s;
    const CollisionId id = s.AddObject(Math::Point2D(10, 10), true);
    // The engine is stored as a global so the chunk below can call its methods with colon syntax.
    s.engine.PushToLua(L);
    lua_setglobal(L, "engine");
    lua_pushnumber(L, id);
    lua_setglobal(L, "id");
    // The values returned stay on the stack from index 1 and are checked below: setting 1 is
    // expected to leave 20, an unknown id reads thickness 0, and id + 3 * 65536 is expected to
    // read 3.
    ASSERT_EQ(Run(R"(
        engine:SetMaximumInterpolationValue(1)
        local unchanged = engine:GetMaximumInterpolationValue()
        engine:SetMaximumInterpolationValue(2)
        engine:SetDynamicObjectCollisionThickness(id, 0.25)
        engine:SetDynamicObjectCanCollid(id, 9, true)
        local rect = engine:GetCurrentObjectBoundingRectangle(id)
        engine:SetObjectBoundingRectangle(12345, rect)
        return unchanged, engine:GetMaximumInterpolationValue(), engine:GetDynamicObjectCollisionThickness(id),
               engine:GetDynamicObjectCanCollid(id, 9), engine:GetDynamicObjectCollisionThickness(12345),
               engine:GetObjectZCollision(id + 3 * 65536), engine:SetObjectZCollision()
    )"), "");
    EXPECT_EQ(lua_tonumber(L, 1), 20.0);
    EXPECT_EQ(lua_tonumber(L, 2), 2.0);
    EXPECT_EQ(lua_tonumber(L, 3), 0.25);
    EXPECT_TRUE(lua_toboolean(L, 4));
    EXPECT_EQ(lua_tonumber(L, 5), 0.0);
    EXPECT_EQ(lua_tonumber(L, 6), 3.0);
    EXPECT_EQ(lua_gettop(L), 6);  // the call without arguments pushed nothing
    // The chunk changed this global to 2; resetting it keeps later tests from seeing that value.
    MaximumInterpolationValue = DefaultMaximumInterpolationValue;
    // Calling without an id is expected to raise a script error, so Run returns a message.
    EXPECT_NE(Run("engine:GetCurrentObjectBoundingRectangle()"), "");
}

} // namespace
