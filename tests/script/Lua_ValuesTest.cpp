#include "Lua_Values.h"

#include "Lua_Binding.h"
#include "ScriptTestFixture.h"

#include <cstring>
#include <string>

namespace {

// What the protected readers below saw.
Math::Vector2D g_vector;
Math::Color g_color;

int ReadVector(lua_State* state) {
    g_vector = LuaToVector2D(state, 1);
    return 0;
}

int ReadColor(lua_State* state) {
    g_color = LuaToColor(state, 1);
    return 0;
}

class ValuesTest : public ScriptTest {
protected:
    // Calls the reader on the value of the expression inside a protected call; the error
    // message, or "" when it read.
    std::string Read(lua_CFunction reader, const std::string& expression) {
        lua_settop(L, 0);
        lua_pushcfunction(L, reader);
        EXPECT_EQ(Run("return " + expression), "") << expression;
        std::string error;
        if (lua_pcall(L, lua_gettop(L) - 1, 0, 0) != 0) error = lua_tostring(L, -1);
        lua_settop(L, 0);
        return error;
    }

    // No error when expected is null; otherwise one that contains it.
    static void ExpectError(const std::string& error, const char* expected, const char* expression) {
        if (expected == nullptr) {
            EXPECT_EQ(error, "") << expression;
        } else {
            EXPECT_NE(error.find(expected), std::string::npos) << expression << ": " << error;
        }
    }

    // The number field of the table at index.
    static double Field(lua_State* state, int index, const char* name) {
        lua_getfield(state, index, name);
        const double value = lua_tonumber(state, -1);
        lua_pop(state, 1);
        return value;
    }
    static std::string StringField(lua_State* state, int index, const char* name) {
        lua_getfield(state, index, name);
        const char* const text = lua_tostring(state, -1);
        const std::string value = text != nullptr ? text : "<none>";
        lua_pop(state, 1);
        return value;
    }
};

TEST_F(ValuesTest, VectorsAndPointsComeFromTablesAndEverythingElseIsZero) {
    struct Case {
        const char* expression;
        Math::Vector2D expected;
        const char* error; // a part of the message, or null when it reads
    };
    const Case cases[] = {
        {"{X = 1.5, Y = -2}", {1.5f, -2.0f}, nullptr},
        {"{className = 'Point2D', X = '3', Y = 4}", {3.0f, 4.0f}, nullptr},
        {"CreateVector()", {0.0f, 0.0f}, nullptr},
        {"5", {0.0f, 0.0f}, nullptr},
        {"nil", {0.0f, 0.0f}, nullptr},
        {"'text'", {0.0f, 0.0f}, nullptr},
        {"", {0.0f, 0.0f}, nullptr}, // no argument at all
        {"{X = 'a', Y = 1}", {9.0f, 9.0f}, "'X'"},
        {"{X = 1}", {9.0f, 9.0f}, "'Y'"},
        {"setmetatable({}, {__index = function(t, k) return k == 'X' and 7 or 8 end})", {7.0f, 8.0f}, nullptr},
    };
    for (const Case& c : cases) {
        g_vector = Math::Vector2D(9.0f, 9.0f);
        ExpectError(Read(&ReadVector, c.expression), c.error, c.expression);
        EXPECT_EQ(g_vector, c.expected) << c.expression;
    }
    // A relative index reads the same value, and the stack is left as it was.
    ASSERT_EQ(Run("return {X = 4, Y = 5}, 0"), "");
    EXPECT_EQ(LuaToPoint2D(L, -2), Math::Point2D(4.0f, 5.0f));
    EXPECT_EQ(lua_gettop(L), 2);
}

TEST_F(ValuesTest, ColoursComeFromTablesAndEverythingElseIsOpaqueBlack) {
    struct Case {
        const char* expression;
        Math::Color expected;
        const char* error;
    };
    const Case cases[] = {
        {"{R = 0.25, G = 0.5, B = 0.75, A = 0.125}", {0.25f, 0.5f, 0.75f, 0.125f}, nullptr},
        {"CreateColor()", {0.0f, 0.0f, 0.0f, 1.0f}, nullptr},
        {"true", {0.0f, 0.0f, 0.0f, 1.0f}, nullptr},
        {"", {0.0f, 0.0f, 0.0f, 1.0f}, nullptr},
        {"{R = 1, G = 1, B = 1}", {9.0f, 9.0f, 9.0f, 9.0f}, "'A'"},
    };
    for (const Case& c : cases) {
        g_color = Math::Color(9.0f, 9.0f, 9.0f, 9.0f);
        ExpectError(Read(&ReadColor, c.expression), c.error, c.expression);
        EXPECT_EQ(g_color, c.expected) << c.expression;
    }
}

TEST_F(ValuesTest, PushedValuesAreMadeByTheCreationGlobalsOrAPlainTableWhenThoseFail) {
    EXPECT_EQ(LuaPushPoint2D(L, 1.0f, 2.0f), 1);
    EXPECT_EQ(LuaPushVector2D(L, 3.0f, 4.0f), 2);
    EXPECT_EQ(LuaPushColor(L, 0.5f, 0.25f, 0.125f, 1.0f), 3);
    EXPECT_EQ(StringField(L, 1, "className"), "Point2D");
    EXPECT_EQ(StringField(L, 2, "className"), "Vector2D");
    EXPECT_EQ(StringField(L, 3, "className"), "Color");
    EXPECT_EQ(LuaToPoint2D(L, 1), Math::Point2D(1.0f, 2.0f));
    EXPECT_EQ(LuaToVector2D(L, 2), Math::Vector2D(3.0f, 4.0f));
    EXPECT_EQ(LuaToColor(L, 3), Math::Color(0.5f, 0.25f, 0.125f, 1.0f));
    lua_settop(L, 0);

    // The scripts' own creation function is used when they define one.
    ASSERT_EQ(Run("function CreatePoint() return {className = 'Point2D', tag = 'mine'} end"), "");
    LuaPushPoint2D(L, 5.0f, 6.0f);
    EXPECT_EQ(StringField(L, 1, "tag"), "mine");
    EXPECT_EQ(Field(L, 1, "X"), 5.0);
    lua_settop(L, 0);

    // A missing, failing or wrong creation function still gives one table of the class.
    for (const char* creator : {"CreatePoint = nil", "function CreatePoint() error('no') end",
                                "function CreatePoint() return 42 end",
                                "function CreatePoint() return setmetatable({}, {__newindex = error}) end"}) {
        ASSERT_EQ(Run(creator), "");
        EXPECT_EQ(LuaPushPoint2D(L, 7.0f, 8.0f), 1) << creator;
        EXPECT_EQ(lua_gettop(L), 1) << creator;
        EXPECT_EQ(Field(L, 1, "X"), 7.0) << creator;
        EXPECT_EQ(Field(L, 1, "Y"), 8.0) << creator;
        lua_settop(L, 0);
    }
}

class CopyTest : public ValuesTest {
protected:
    void SetUp() override {
        ValuesTest::SetUp();
        from = LuaScript::Create()->GetThread();
        to = LuaScript::Create()->GetThread();
    }
    // Pushes the results of the expression list onto `from`.
    void Source(const std::string& expressions) {
        ASSERT_EQ(luaL_loadstring(from, ("return " + expressions).c_str()), 0);
        ASSERT_EQ(lua_pcall(from, 0, LUA_MULTRET, 0), 0);
    }

    lua_State* from = nullptr;
    lua_State* to = nullptr;
};

TEST_F(CopyTest, PlainValuesAndValueTablesCrossOtherValuesAreSkippedAndTheSourceStaysIntact) {
    Source("3.5, true, 'a\\0b', {className = 'Point2D', X = 2, Y = 3}, {className = 'Other', X = 1}, print");
    ASSERT_EQ(lua_gettop(from), 6);
    const void* const pointTable = lua_topointer(from, 4);

    EXPECT_EQ(LuaCopyValues(from, to, 0, 6), 4);
    ASSERT_EQ(lua_gettop(to), 4);
    EXPECT_EQ(lua_tonumber(to, 1), 3.5);
    EXPECT_TRUE(lua_toboolean(to, 2));
    std::size_t length = 0;
    const char* const text = lua_tolstring(to, 3, &length);
    EXPECT_EQ(std::string(text, length), std::string("a\0b", 3));
    ASSERT_TRUE(lua_istable(to, 4));
    EXPECT_NE(lua_topointer(to, 4), pointTable) << "a new table from CreatePoint";
    EXPECT_EQ(LuaToPoint2D(to, 4), Math::Point2D(2.0f, 3.0f));

    ASSERT_EQ(lua_gettop(from), 6);
    EXPECT_EQ(lua_type(from, 1), LUA_TNUMBER);
    EXPECT_EQ(lua_type(from, 3), LUA_TSTRING);
    EXPECT_EQ(lua_topointer(from, 4), pointTable);
    EXPECT_EQ(lua_type(from, 6), LUA_TFUNCTION);
}

TEST_F(CopyTest, ArgumentsAfterNameAndCountOrTheLastResultsAreChosen) {
    struct Case {
        int argOffset;
        int resultCount;
        int expected;      // values pushed
        double firstValue; // the first one copied
    };
    // The source stack holds 10, 20, 30, 40.
    const Case cases[] = {
        {1, 0, 2, 30.0},  // after a name and a count
        {1, 9, 2, 30.0},  // the result count plays no part
        {0, 2, 2, 30.0},  // the last two
        {0, 4, 4, 10.0},  // all
        {0, 7, 4, 10.0},  // more than there are
        {0, 0, 0, 0.0},   // none
        {0, -3, 0, 0.0},  // a negative count from a script
        {3, 0, 0, 0.0},   // an offset past the end
    };
    Source("10, 20, 30, 40");
    for (const Case& c : cases) {
        lua_settop(to, 0);
        EXPECT_EQ(LuaCopyValues(from, to, c.argOffset, c.resultCount), c.expected)
            << c.argOffset << " " << c.resultCount;
        EXPECT_EQ(lua_gettop(to), c.expected);
        if (c.expected > 0) {
            EXPECT_EQ(lua_tonumber(to, 1), c.firstValue);
        }
        EXPECT_EQ(lua_gettop(from), 4);
    }
    // Only a name on the stack: no arguments to copy.
    lua_settop(from, 1);
    lua_settop(to, 0);
    EXPECT_EQ(LuaCopyValues(from, to, 1, 0), 0);
    EXPECT_EQ(lua_gettop(to), 0);
}

TEST_F(CopyTest, ObjectsArriveAsTheSameObjectAndNullObjectsAreSkipped) {
    int object = 0;
    LuaPushObject(from, &object, "Object");
    LuaPushObject(from, nullptr, "Object");
    lua_pushlightuserdata(from, &object);
    EXPECT_EQ(LuaCopyValues(from, to, 0, 3), 2);
    ASSERT_EQ(lua_gettop(to), 2);
    lua_pushvalue(from, 1);
    lua_xmove(from, to, 1);
    EXPECT_TRUE(lua_rawequal(to, 1, 3));
    EXPECT_EQ(lua_touserdata(to, 2), &object);
}

TEST_F(CopyTest, AValueTableWithAFieldThatIsNotANumberCopiesNothing) {
    Source("1, {className = 'Vector2D', X = 1, Y = 2}, {className = 'Color', R = 1, G = 1, B = 1, A = {}}");
    EXPECT_EQ(LuaCopyValues(from, to, 0, 3), -1);
    EXPECT_EQ(lua_gettop(to), 0);
    EXPECT_EQ(lua_gettop(from), 3);
    // Without the bad colour both arrive, the vector rebuilt.
    lua_settop(from, 2);
    ASSERT_EQ(LuaCopyValues(from, to, 0, 2), 2);
    EXPECT_EQ(StringField(to, 2, "className"), "Vector2D");
    EXPECT_EQ(LuaToVector2D(to, 2), Math::Vector2D(1.0f, 2.0f));
}

} // namespace
