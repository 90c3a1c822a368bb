/*
 * Checks that PushToLua on the four 2D primitives leaves one userdata holding the object's own
 * address and carrying the metatable registered under the type's name, and that a null state
 * pushes nothing. The fixture opens a bare Lua state and registers empty metatables first, so
 * PoppedAddress has a registry entry to compare against.
 */
#include "Math_Circle2D.h"
#include "Math_Line2D.h"
#include "Math_LineSegment2D.h"
#include "Math_Ray2D.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstring>

using namespace Math;

namespace {

class ScriptState : public ::testing::Test {
protected:
    void SetUp() override {
        state = luaL_newstate();
        for (const char* name : {"LineSegment2D", "Circle2D", "Ray2D", "Line2D"}) {
            // luaL_newmetatable pushes the new table; popping it keeps the stack empty before each
            // test starts.
            luaL_newmetatable(state, name);
            lua_pop(state, 1);
        }
    }
    void TearDown() override { lua_close(state); }

    // The address held by the userdata on top of the stack, after checking its metatable.
    void* PoppedAddress(const char* scriptName) {
        void* address = nullptr;
        // memcpy reads the pointer out of the userdata block without assuming its alignment.
        std::memcpy(&address, lua_touserdata(state, -1), sizeof(address));
        lua_getmetatable(state, -1);
        luaL_getmetatable(state, scriptName);
        EXPECT_TRUE(lua_rawequal(state, -1, -2)) << scriptName;
        // Pops the registry's metatable, the userdata's metatable and the userdata itself.
        lua_pop(state, 3);
        return address;
    }

    lua_State* state = nullptr;
};

} // namespace

TEST_F(ScriptState, PrimitivesPushTheirAddressWithTheirMetatable) {
    LineSegment2D segment;
    Circle2D circle;
    Ray2D ray;
    Line2D line;
    ASSERT_EQ(segment.PushToLua(state), 1);
    EXPECT_EQ(PoppedAddress("LineSegment2D"), &segment);
    ASSERT_EQ(circle.PushToLua(state), 1);
    EXPECT_EQ(PoppedAddress("Circle2D"), &circle);
    ASSERT_EQ(ray.PushToLua(state), 1);
    EXPECT_EQ(PoppedAddress("Ray2D"), &ray);
    ASSERT_EQ(line.PushToLua(state), 1);
    EXPECT_EQ(PoppedAddress("Line2D"), &line);
    // An empty stack confirms that each push added exactly one value.
    EXPECT_EQ(lua_gettop(state), 0);
    EXPECT_EQ(segment.GetScript(), nullptr);
    EXPECT_EQ(circle.GetScript(), nullptr);
}

// The copies that Math::PushLineSegment2DCopy and Math::PushRay2DCopy hand over are tested with
// the script host, which frees them (tests/script).

TEST(ScriptPush, NoStateNoValueAndNoCopy) {
    LineSegment2D segment;
    EXPECT_EQ(segment.PushToLua(nullptr), 0);
    EXPECT_EQ(PushLineSegment2DCopy(nullptr, segment), 0);
    EXPECT_EQ(PushRay2DCopy(nullptr, Ray2D()), 0);
}
