#pragma once
// A fresh main state per test, and helpers that run script text on it.

#include "Lua_ScriptEngine.h"

#include <gtest/gtest.h>

#include <string>

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LuaScript::OpenMainState());
        L = LuaScript::GetMainState();
    }
    void TearDown() override { LuaScript::CloseMainState(); }

    // Runs the text on the main state, leaving its results on the stack. The error message,
    // or the empty string when it ran.
    std::string Run(const std::string& code) {
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
            const std::string message = lua_tostring(L, -1);
            lua_pop(L, 1);
            return message;
        }
        return "";
    }

    // Runs the text, which must end in `return <number>`, and gives the number.
    double Number(const std::string& code) {
        lua_settop(L, 0);
        const std::string error = Run(code);
        EXPECT_EQ(error, "") << code;
        const double value = lua_tonumber(L, -1);
        lua_settop(L, 0);
        return value;
    }

    lua_State* L = nullptr;
};
