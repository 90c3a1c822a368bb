/*
 * Binds a test class with four typed fields and one member method into Lua under the script name
 * Test::Probe, then checks that binding from scripts. The fixture publishes five globals: the
 * probe, a null object, a plain object pushed under the probe's name, and an engine-owned segment
 * and circle. Tests cover field reads and converting writes, and calls that must fail with a
 * script error while leaving every value and the stack unchanged. They also cover the plain object
 * metatable and how script-owned copies are freed.
 */
#include "Lua_Binding.h"

#include "Lua_MathTables.h"
#include "Math_Circle2D.h"
#include "ScriptTestFixture.h"

#include <cstddef>
#include <string>

namespace {

// A bound class with fields of every kind and one member method.
class Probe : public Core::Object {
public:
    // Reads argument 1 as a number and pushes speed times it, returning 1 as the count of results.
    // With the default speed 1.5 and argument 4, the script gets 6.
    int Scale(lua_State* state) {
        lua_pushnumber(state, speed * LuaCheckNumber(state, 1));
        return 1;
    }

    float speed = 1.5f;
    unsigned char layer = 7;
    bool visible = true;
    int count = -3;
};

const LuaMethodRow<Probe> kProbeMethods[] = {
    {"Scale", &LuaCallMember<&Probe::Scale>},
    {nullptr, nullptr},
};

// Offsets in a class with a virtual table: the compiler supports them for single inheritance.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const LuaPropertyRow kProbeProperties[] = {
    {"speed", &LuaProperty::ReadFloat, &LuaProperty::PushFloat, static_cast<unsigned>(offsetof(Probe, speed))},
    {"layer", &LuaProperty::ReadByte, &LuaProperty::PushByte, static_cast<unsigned>(offsetof(Probe, layer))},
    {"visible", &LuaProperty::ReadBool, &LuaProperty::PushBool, static_cast<unsigned>(offsetof(Probe, visible))},
    {"count", &LuaProperty::ReadInt, &LuaProperty::PushInt, static_cast<unsigned>(offsetof(Probe, count))},
    {"hidden", nullptr, nullptr, 0},
    {nullptr, nullptr, nullptr, 0},
};
#pragma GCC diagnostic pop

// Binds the methods and the properties under one script name, which is the name SetUp pushes
// objects under. The hidden row in the property table has no accessors, so assigning to it fails
// the same way as assigning to a field that has no row.
void BindProbe(lua_State* state) {
    LuaBindMethods(state, "Test::Probe", kProbeMethods);
    LuaBindProperties(state, "Test::Probe", kProbeProperties);
}

// Registers BindProbe with the binding list so that the Test::Probe name has its methods and
// properties when objects are pushed under it.
LUA_REGISTER_BINDING(&BindProbe);

class BindingTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        LuaPushObject(L, static_cast<Core::Object*>(&probe), "Test::Probe");
        lua_setglobal(L, "probe");
        // This is a null object under the same name, so every read, write or call through it must
        // fail with the class-expected message.
        LuaPushObject(L, nullptr, "Test::Probe");
        lua_setglobal(L, "nothing");
        // An object model class pushed under a script name whose methods are for another class.
        LuaPushObject(L, static_cast<Core::Object*>(&plain), "Test::Probe");
        lua_setglobal(L, "impostor");
        // Moves pointB to (10, 0) so the last test can tell that the engine-owned segment is still
        // intact after collection.
        segment.pointB = Math::Point2D(10.0f, 0.0f);
        // The segment and the circle push themselves and stay owned by the fixture; scripts reach
        // these members by their addresses.
        segment.PushToLua(L);
        lua_setglobal(L, "segment");
        circle.PushToLua(L);
        lua_setglobal(L, "circle");
    }

    Probe probe;
    Core::Object plain;
    Math::LineSegment2D segment;
    Math::Circle2D circle;
};

TEST_F(BindingTest, FieldsReadAndWriteThroughTheirAccessors) {
    EXPECT_EQ(Number("return probe.speed"), 1.5);
    EXPECT_EQ(Number("return probe.layer"), 7.0);
    EXPECT_EQ(Number("return probe.visible and 1 or 0"), 1.0);
    EXPECT_EQ(Number("return probe.count"), -3.0);
    EXPECT_EQ(Number("return probe:Scale(4)"), 6.0);
    EXPECT_EQ(Number("return probe.nofield == nil and 1 or 0"), 1.0);
    // What a script can reach of the class does not lead the host anywhere.
    EXPECT_EQ(Number("local mt = getmetatable(probe)\n"
                     "for k, v in pairs(mt) do if type(v) == 'table' then v.speed = segment end end\n"
                     "return probe.speed"),
              1.5);

    struct Case {
        const char* assignment;
        const char* field;
        double expected;
    };
    // Each assignment runs, then the field is read back, with a boolean turned into 1 or 0. Byte
    // writes truncate toward zero and keep the low 8 bits: 300 is 256 + 44, so it stores 44, and
    // -1 becomes 255. An int write also truncates, so -7.8 gives -7.
    const Case cases[] = {
        {"probe.speed = 2.25", "speed", 2.25},
        {"probe.layer = 300", "layer", 44.0}, // low 8 bits
        {"probe.layer = -1", "layer", 255.0},
        {"probe.layer = 3.9", "layer", 3.0}, // toward zero
        {"probe.count = -7.8", "count", -7.0},
        {"probe.visible = nil", "visible", 0.0},
        {"probe.visible = 0", "visible", 1.0}, // only nil and false are false
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Run(c.assignment), "") << c.assignment;
        EXPECT_EQ(Number(std::string("local v = probe.") + c.field + " if type(v) == 'boolean' then v = v and 1 or 0 end return v"),
                  c.expected)
            << c.assignment;
    }
    EXPECT_EQ(probe.speed, 2.25f);
    EXPECT_EQ(probe.count, -7);
}

// Every hostile call raises a script error with a clear message and changes nothing.
TEST_F(BindingTest, HostileCallsRaiseScriptErrors) {
    struct Case {
        const char* code;
        const char* message;
    };
    // Each message only has to occur somewhere in the error text. A dot call such as
    // probe.Scale(5) passes 5 as self. 0/0 is NaN and 2^40 exceeds the int range, so both writes
    // are refused.
    const Case cases[] = {
        {"probe.Scale(5)", "bad self to 'Scale' (Test::Probe expected, got number)"},
        {"probe.Scale()", "got no value"},
        {"probe.Scale(segment, 2)", "Test::Probe expected, got userdata"},
        {"nothing:Scale(2)", "Test::Probe expected"},
        {"impostor:Scale(2)", "not of the bound class"},
        {"probe:Scale('x')", "bad argument #1 to 'Scale' (number expected, got string)"},
        {"probe:Scale()", "(number expected, got no value)"},
        {"probe.speed = 'fast'", "bad value for field 'speed' (number expected, got string)"},
        {"probe.layer = 0/0", "not finite"},
        {"probe.count = 2^40", "out of the integer range"},
        {"probe.hidden = 1", "no assignable field 'hidden'"},
        {"probe.other = 1", "no assignable field 'other'"},
        {"nothing.speed = 1", "Test::Probe expected"},
        {"local x = nothing.speed", "Test::Probe expected"},
        {"getmetatable(probe).__index(5, 'speed')", "Test::Probe expected, got number"},
        {"getmetatable(probe).__newindex(circle, 'speed', 1)", "Test::Probe expected, got userdata"},
        {"segment:ClassifyToCircle(segment)", "bad argument #1 to 'ClassifyToCircle' (Circle2D expected, got userdata)"},
        {"segment:ClassifyToCircle(nil)", "(Circle2D expected, got nil)"},
        {"segment:ClassifyToCircle(probe)", "(Circle2D expected, got userdata)"},
        {"circle:SetRadius('wide')", "number expected, got string"},
        {"circle:SetRadius(nil)", "number expected, got nil"},
        {"circle:ClassifyToCircle({X = 1, Y = 1})", "number expected, got no value"},
        {"segment:SetPointA({X = 1, Y = 'up'})", "field 'Y'"},
        {"circle.GetRadius(segment)", "bad self to 'GetRadius' (Circle2D expected, got userdata)"},
    };
    for (const Case& c : cases) {
        const std::string error = Run(c.code);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.code << " -> " << error;
    }
    EXPECT_EQ(probe.speed, 1.5f);
    EXPECT_EQ(probe.layer, 7);
    EXPECT_EQ(probe.count, -3);
    EXPECT_EQ(circle.radius, 1.0f);
    EXPECT_EQ(segment.pointA, Math::Point2D(0.0f, 0.0f));
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(BindingTest, APlainObjectCarriesTheObjectMetatable) {
    Core::Object object;
    ASSERT_EQ(object.PushToLua(L), 1);
    // lua_getmetatable pushes the metatable and returns nonzero only when there is one.
    // luaL_getmetatable then pushes the registry entry named Object, and lua_rawequal compares the
    // two without metamethods.
    ASSERT_NE(lua_getmetatable(L, -1), 0);
    luaL_getmetatable(L, "Object");
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    lua_settop(L, 0);
    // It has no methods: asking for one gives nil, calling it a script error.
    object.PushToLua(L);
    lua_setglobal(L, "plain");
    EXPECT_EQ(Number("return plain.GetName == nil and 1 or 0"), 1.0);
    EXPECT_NE(Run("plain:GetName()"), "");
}

TEST_F(BindingTest, ScriptOwnedCopiesAreFreedOnceAndThenRefused) {
    // The overlap copy belongs to the script; the collector frees it (the leak check sees any
    // copy left over), and freeing it by hand twice frees it once.
    ASSERT_EQ(Run("for i = 1, 50 do local code, point, overlap = segment:ClassifyToLineSegment({X = 2, Y = 0}, {X = 8, Y = 0}) end"),
              "");
    lua_gc(L, LUA_GCCOLLECT, 0);
    // Calling the collector hook by hand twice on the copy, once on the engine-owned segment and
    // once on a number must raise no error. The copy stays reachable as the global kept.
    ASSERT_EQ(Run("local _, _, copy = segment:ClassifyToLineSegment(segment)\n"
                  "local gc = getmetatable(copy).__gc\n"
                  "gc(copy) gc(copy) gc(segment) gc(5)\n"
                  "kept = copy"),
              "");
    // Once freed, the copy is refused as self, so a method call on it raises a script error.
    EXPECT_NE(Run("kept:GetPointA()").find("bad self to 'GetPointA'"), std::string::npos);
    // A segment the engine owns is never freed by the collector.
    EXPECT_EQ(Number("return segment:GetPointB().X"), 10.0);
}

} // namespace
