#pragma once
// A fresh script state per test (ScriptTestFixture.h) with a count of what a chunk returns.

#include "../script/ScriptTestFixture.h"

#include <string>

class GuiScriptTest : public ScriptTest {
protected:
    // The number of results the code returns.
    int Results(const std::string& code) {
        lua_settop(L, 0);
        EXPECT_EQ(Run(code), "") << code;
        const int count = lua_gettop(L);
        lua_settop(L, 0);
        return count;
    }
};
