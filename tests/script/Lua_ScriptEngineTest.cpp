/*
 * Tests the script engine. Scripts are created against one shared main state and run either a file
 * or a copy of another script's compiled chunk. Each keeps its own globals while misses fall
 * through to the shared ones, and hooks are called in protected mode. ScriptFileTest writes script
 * files to a fresh temporary folder and routes message boxes to a recorder, undoing both in
 * TearDown. Other tests cover load errors, destruction and thread release, null inputs, opening
 * and closing the main state, and keeping script paths inside the scripts folder.
 */
#include "Lua_ScriptEngine.h"

#include "Core_Object.h"
#include "PAL_FileSystem.h"
#include "PAL_MessageBox.h"
#include "PAL_MessagePump.h"
#include "ScriptTestFixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The handler is a plain function, so box requests are collected in this global list; SetUp clears
// it, and the load-error test also clears it per case.
std::vector<PAL::MessageBoxRequest> g_boxes;

PAL::MessageBoxChoice RecordBox(const PAL::MessageBoxRequest& request) {
    g_boxes.push_back(request);
    return PAL::MessageBoxChoice::Ok;
}

// Script files in a folder of their own, removed after the test; boxes go to a recorder.
class ScriptFileTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        // mkdtemp replaces the trailing XXXXXX in place, which is why the template is a writable
        // array; it returns null if no folder could be made.
        char folder[] = "/tmp/brk_scriptsXXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        g_boxes.clear();
        // Keeps the previous handler so TearDown can put it back.
        previous_ = PAL::SetMessageBoxHandler(&RecordBox);
    }
    void TearDown() override {
        PAL::SetMessageBoxHandler(previous_);
        for (const std::string& file : files_) std::remove(file.c_str());
        rmdir(folder_.c_str());
        ScriptTest::TearDown();
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder_ + "/" + name;
        // Binary mode writes the bytes exactly. The path is recorded so TearDown removes it, even
        // when the test has already deleted the file.
        std::FILE* const file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        files_.push_back(path);
        return path;
    }

    // A global of the script's own globals (or what falls through to the shared ones).
    static double Global(LuaScript* script, const char* name) {
        // Looks the name up through the script's own thread, so it sees that script's globals;
        // lua_tonumber gives 0 for nil or for a value that is not a number.
        lua_getglobal(script->GetThread(), name);
        const double value = lua_tonumber(script->GetThread(), -1);
        lua_pop(script->GetThread(), 1);
        return value;
    }

    std::string folder_;
    std::vector<std::string> files_;
    PAL::MessageBoxHandler previous_ = nullptr;
};

TEST_F(ScriptFileTest, AFileIsCompiledOnceAndEveryScriptRunsItWithItsOwnGlobalsAndSelf) {
    const std::string path = Write("counter.lua",
                                   "runs = (runs or 0) + 1\n"
                                   "owner = self\n"
                                   "function Update(dt) total = (total or 0) + dt end\n");
    Core::Pointer<Core::Object> ownerA(Core::Object::Create());
    Core::Pointer<Core::Object> ownerB(Core::Object::Create());

    LuaScript* const first = LuaScript::Create();
    ASSERT_NE(first, nullptr);
    // SetSelf comes before Run, so the chunk's top-level owner = self captures ownerA.
    first->SetSelf(ownerA.Get());
    EXPECT_EQ(first->Run(path.c_str()), 0);
    ASSERT_GT(first->GetChunkSize(), 0);

    // The second script never reads the file: it is gone.
    std::remove(path.c_str());
    // With the file deleted, Find still returns the first script by its path, and RunCompiled runs
    // that chunk in the second script, which has no path.
    ASSERT_EQ(LuaScript::Find(path.c_str()), first);
    LuaScript* const second = LuaScript::Create();
    second->SetSelf(ownerB.Get());
    EXPECT_EQ(second->RunCompiled(first), 0);
    EXPECT_FALSE(second->IsNotStarted());
    EXPECT_TRUE(second->GetPath().empty());

    // Each script ran the chunk against its own globals, so runs started from nil in both and is 1
    // in each.
    EXPECT_EQ(Global(first, "runs"), 1.0);
    EXPECT_EQ(Global(second, "runs"), 1.0);
    lua_getglobal(L, "runs");
    EXPECT_TRUE(lua_isnil(L, -1)) << "the shared globals stay untouched";
    lua_pop(L, 1);

    // Update adds dt to each script's own total, so the two totals stay apart.
    EXPECT_TRUE(first->CallHookWithNumber("Update", 0.25));
    EXPECT_TRUE(second->CallHookWithNumber("Update", 2.0));
    EXPECT_EQ(Global(first, "total"), 0.25);
    EXPECT_EQ(Global(second, "total"), 2.0);

    for (LuaScript* const script : {first, second}) {
        lua_getglobal(script->GetThread(), "owner");
        void* address = nullptr;
        // The owner global is a userdata whose first bytes hold the object's address, read out
        // here with memcpy.
        std::memcpy(&address, lua_touserdata(script->GetThread(), -1), sizeof(address));
        EXPECT_EQ(address, script == first ? ownerA.Get() : ownerB.Get());
        lua_pop(script->GetThread(), 1);
    }

    // The copy owns its chunk: a third script still runs after the first is gone.
    LuaScript::Destroy(first);
    EXPECT_EQ(LuaScript::Find(path.c_str()), nullptr);
    LuaScript* const third = LuaScript::Create();
    EXPECT_EQ(third->RunCompiled(second), 0);
    EXPECT_EQ(Global(third, "runs"), 1.0);
}

TEST_F(ScriptFileTest, PrivateAssignmentsStayPrivateAndMissesFallThroughToSharedGlobals) {
    ASSERT_EQ(Run("Shared = 5"), "");
    const std::string writer = Write("writer.lua", "Seen = Shared\nShared = 100\n");
    const std::string reader = Write("reader.lua", "Seen = Shared\n");
    LuaScript* const a = LuaScript::Create();
    LuaScript* const b = LuaScript::Create();
    ASSERT_EQ(a->Run(writer.c_str()), 0);
    ASSERT_EQ(b->Run(reader.c_str()), 0);
    // The writer's Shared = 100 lands in its own globals, so the reader and the main state still
    // see 5, and the writer itself read 5 before assigning.
    EXPECT_EQ(Global(a, "Seen"), 5.0);
    EXPECT_EQ(Global(a, "Shared"), 100.0);
    EXPECT_EQ(Global(b, "Seen"), 5.0);
    EXPECT_EQ(Number("return Shared"), 5.0);
    // Host globals are reached through the shared ones too.
    const std::string user = Write("user.lua", "p = CreatePoint()\nkind = p.className == 'Point2D' and 1 or 0\n");
    LuaScript* const c = LuaScript::Create();
    ASSERT_EQ(c->Run(user.c_str()), 0);
    EXPECT_EQ(Global(c, "kind"), 1.0);
}

TEST_F(ScriptFileTest, AFileThatCannotBeLoadedShowsTheScriptErrorBoxAndPostsQuit) {
    struct Case {
        const char* name;
        const char* text; // null: no such file
        const char* expected;
    };
    const Case cases[] = {
        {"missing.lua", nullptr, "cannot open"},
        {"syntax.lua", "function Update(\n", "syntax.lua:"},
        {"binary.lua", "\033LuaQ garbage", "precompiled"},
    };
    // Pumps until a call returns true, so any quit request posted before this test is consumed;
    // each case's check then sees only the quit posted by its own load error.
    while (!PAL::PumpMessages()) {
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_boxes.clear();
        const std::string path = c.text != nullptr ? Write(c.name, c.text) : folder_ + "/" + c.name;
        LuaScript* const script = LuaScript::Create();
        EXPECT_NE(script->Run(path.c_str()), 0);
        // Each failed load shows exactly one box, with the script-error caption, an error icon and
        // an Ok button.
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0].caption, "Script Error");
        EXPECT_NE(g_boxes[0].text.find(c.expected), Core::String::npos) << g_boxes[0].text.c_str();
        EXPECT_EQ(g_boxes[0].icon, PAL::MessageBoxIconKind::Error);
        EXPECT_EQ(g_boxes[0].buttons, PAL::MessageBoxButtons::Ok);
        EXPECT_FALSE(PAL::PumpMessages()) << "the quit request was posted";
        // It counts as started; its hooks fail quietly and leave the stack clean.
        EXPECT_FALSE(script->IsNotStarted());
        EXPECT_FALSE(script->CallHook("Update"));
        EXPECT_EQ(lua_gettop(script->GetThread()), 0);
        EXPECT_EQ(script->GetChunk(), nullptr);
    }
}

TEST_F(ScriptFileTest, HooksAreCalledProtectedAndNeverLeaveAnythingOnTheThread) {
    // The file starts with a shebang line, Update always raises an error, and
    // GetPositionAndDirection returns a point table with a non-number X for a negative dt.
    const std::string path = Write("hooks.lua",
                                   "#!shebang line is skipped\n"
                                   "function OnStart() started = 1 end\n"
                                   "function Update(dt) error('broken') end\n"
                                   "function GetPositionAndDirection(dt)\n"
                                   "  if dt < 0 then return {className = 'Point2D', X = 'no', Y = 1}, nil end\n"
                                   "  local p = CreatePoint(); p.X = dt; p.Y = 2\n"
                                   "  local v = CreateVector(); v.X = 3; v.Y = 4\n"
                                   "  return p, v\n"
                                   "end\n");
    LuaScript* const script = LuaScript::Create();
    // Before Run there is nothing to call, so the hook fails.
    EXPECT_FALSE(script->CallHook("OnStart")) << "not started yet";
    ASSERT_EQ(script->Run(path.c_str()), 0);
    EXPECT_TRUE(script->CallHook("OnStart"));
    EXPECT_EQ(Global(script, "started"), 1.0);
    // Far more failures than the thread has room for: each error is dropped.
    for (int i = 0; i < 500; ++i) {
        EXPECT_FALSE(script->CallHookWithNumber("Update", 0.016));
        EXPECT_FALSE(script->CallHook("Missing"));
    }
    EXPECT_EQ(lua_gettop(script->GetThread()), 0);

    Math::Point2D point(-1.0f, -1.0f);
    Math::Vector2D direction(-1.0f, -1.0f);
    // The returned point and vector are copied into the outputs: dt 1.5 gives point (1.5, 2) and
    // direction (3, 4).
    EXPECT_TRUE(script->CallGetPositionAndDirection(1.5f, point, direction));
    EXPECT_EQ(point, Math::Point2D(1.5f, 2.0f));
    EXPECT_EQ(direction, Math::Vector2D(3.0f, 4.0f));
    // A point field that is not a number fails the call: both outputs keep their values.
    EXPECT_FALSE(script->CallGetPositionAndDirection(-1.0f, point, direction));
    EXPECT_EQ(point, Math::Point2D(1.5f, 2.0f));
    EXPECT_EQ(direction, Math::Vector2D(3.0f, 4.0f));
    EXPECT_EQ(lua_gettop(script->GetThread()), 0);
}

TEST_F(ScriptFileTest, AChunkThatFailsOrYieldsAtTopLevelLeavesAUsableScript) {
    // Both chunks define Update before failing or yielding. Run reports the failure, yet Update
    // stays callable afterwards and sets hits to 1.
    const std::string failing = Write("failing.lua", "function Update() hits = (hits or 0) + 1 end\nerror('boom')\n");
    const std::string yielding = Write("yielding.lua", "function Update() hits = 1 end\ncoroutine.yield(1, 2)\n");
    for (const std::string& path : {failing, yielding}) {
        SCOPED_TRACE(path);
        LuaScript* const script = LuaScript::Create();
        EXPECT_NE(script->Run(path.c_str()), 0);
        EXPECT_FALSE(script->IsNotStarted());
        EXPECT_EQ(lua_gettop(script->GetThread()), 0);
        EXPECT_TRUE(script->CallHook("Update"));
        EXPECT_EQ(Global(script, "hits"), 1.0);
    }
    EXPECT_TRUE(g_boxes.empty()) << "run-time errors are not reported";
}

TEST_F(ScriptFileTest, DestroyIgnoresScriptsThatAreNotListedAndForgetsTheThread) {
    LuaScript* const script = LuaScript::Create();
    lua_State* const thread = script->GetThread();
    // FromThread maps a thread back to its script. Destroy on null does nothing, and after Destroy
    // the thread maps to no script.
    EXPECT_EQ(LuaScript::FromThread(thread), script);
    LuaScript::Destroy(nullptr);
    LuaScript::Destroy(script);
    EXPECT_EQ(LuaScript::FromThread(thread), nullptr);
    LuaScript::Destroy(script); // no longer listed: nothing happens
}

// A destroyed script's thread and private globals are collected: creating and destroying
// scripts does not grow the main state.
TEST_F(ScriptFileTest, DestroyedScriptsGiveTheirThreadsBack) {
    lua_State* const main = LuaScript::GetMainState();
    // Each round creates and destroys 200 scripts that each set a private global, then collects
    // fully and returns the heap size in KB. The second round may exceed the first by 8 KB at
    // most.
    const auto churn = [main] {
        for (int i = 0; i < 200; ++i) {
            LuaScript* const script = LuaScript::Create();
            lua_pushnumber(script->GetThread(), i);
            lua_setglobal(script->GetThread(), "n");
            LuaScript::Destroy(script);
        }
        lua_gc(main, LUA_GCCOLLECT, 0);
        return lua_gc(main, LUA_GCCOUNT, 0); // KB
    };
    const int first = churn();
    const int second = churn();
    // Each kept thread would cost a few KB: 200 of them would show as hundreds.
    EXPECT_LE(second, first + 8);
}

TEST_F(ScriptFileTest, NullPathsAndSourcesDoNothing) {
    LuaScript* const script = LuaScript::Create();
    // Null paths and sources return 0, leave the script not started and show no box.
    EXPECT_EQ(script->Run(nullptr), 0);
    EXPECT_EQ(script->RunCompiled(nullptr), 0);
    EXPECT_TRUE(script->IsNotStarted());
    EXPECT_TRUE(g_boxes.empty());
}

// A long run creates thousands of scripts: every thread stays alive through a full collection,
// and none of them piles up on the main state's stack (which has room for some thousands).
TEST_F(ScriptFileTest, ScriptThreadsStayAliveWithoutFillingTheMainStack) {
    const std::string path = Write("tiny.lua", "function Get() return 7 end\n");
    LuaScript* const source = LuaScript::Create();
    ASSERT_EQ(source->Run(path.c_str()), 0);
    std::vector<LuaScript*> scripts;
    // Two hundred scripts run copies of one chunk. After a full collection, the first and the last
    // still answer their hook, and nothing is left on the main stack.
    for (int i = 0; i < 200; ++i) {
        LuaScript* const script = LuaScript::Create();
        ASSERT_EQ(script->RunCompiled(source), 0);
        scripts.push_back(script);
    }
    lua_gc(L, LUA_GCCOLLECT, 0);
    for (LuaScript* const script : {scripts.front(), scripts.back()}) {
        EXPECT_TRUE(script->CallHook("Get"));
    }
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST(ScriptEngine, ScriptsNeedTheMainStateAndItOpensOnce) {
    // This is a plain test with no fixture, so no main state is open yet and Create returns null.
    // OpenMainState succeeds once and refuses a second call.
    EXPECT_EQ(LuaScript::Create(), nullptr);
    ASSERT_TRUE(LuaScript::OpenMainState());
    EXPECT_FALSE(LuaScript::OpenMainState());
    // The libraries that reach files and the system are not there; the others are.
    lua_State* const L = LuaScript::GetMainState();
    for (const char* name : {"io", "os", "package", "debug", "require"}) {
        lua_getglobal(L, name);
        EXPECT_TRUE(lua_isnil(L, -1)) << name;
        lua_pop(L, 1);
    }
    for (const char* name : {"print", "pairs", "string", "table", "math", "coroutine", "CreateColor"}) {
        lua_getglobal(L, name);
        EXPECT_FALSE(lua_isnil(L, -1)) << name;
        lua_pop(L, 1);
    }
    LuaScript::CloseMainState();
    EXPECT_EQ(LuaScript::GetMainState(), nullptr);
}

TEST(ScriptEngine, ScriptPathsFromOutsideStayInTheScriptsFolder) {
    // Accepted names are appended to the executable folder plus \Resources\Scripts\. An empty
    // name, or any name with a whole .. component under either separator, is refused, and the
    // output keeps its value. a..b.lua passes because there .. is only part of a name.
    const Core::String base = Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\Scripts\\";
    struct Case {
        const char* name;
        const char* path; // null: refused
    };
    const Case cases[] = {
        {"enemy.lua", "enemy.lua"},
        {"Levels\\level_0.lua", "Levels\\level_0.lua"},
        {"a..b.lua", "a..b.lua"},
        {"", nullptr},
        {"..\\..\\Saves\\game.sav", nullptr},
        {"Levels/../../x.lua", nullptr},
        {"..", nullptr},
        {"x\\..", nullptr},
    };
    for (const Case& c : cases) {
        Core::String path = "unchanged";
        EXPECT_EQ(LuaScript::MakeScriptPath(c.name, path), c.path != nullptr) << c.name;
        EXPECT_EQ(path, c.path != nullptr ? base + c.path : Core::String("unchanged")) << c.name;
    }
}

} // namespace
