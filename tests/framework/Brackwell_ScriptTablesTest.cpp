// The framework seen from scripts: the tagged script values, the "Game" table, the per-object
// script and its hooks, one or two rows of every class's table, objects handed over to scripts,
// and wrong arguments answered with script errors.

#include "Brackwell_Camera.h"
#include "Brackwell_Game.h"
#include "Brackwell_JukeBox.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_ParticleEmitter.h"
#include "Brackwell_ParticleSystem.h"
#include "Brackwell_Sound.h"
#include "Brackwell_Text.h"
#include "Brackwell_TileMap.h"
#include "Brackwell_Viewport.h"
#include "Collision_Engine.h"
#include "Collision_Layer.h"
#include "Collision_StaticCollisionShape.h"
#include "Core_File.h"
#include "Core_Path.h"
#include "FrameworkHarness.h"
#include "Lua_ScriptEngine.h"
#include "SpriteTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Brackwell;

// Objects whose per-frame hooks run: scripts alone never set the flag (saved games do).
class ScriptedObject : public GameObject {
public:
    // Sets the protected flag that FrameUpdate checks before it calls the script's Update hook;
    // without it the hook is skipped, as the hooks test shows.
    void MakeScripted() { scripted = true; }
};
// A Text that can be marked scripted, used to exercise cloning of a scripted object through its
// script table.
class ScriptedText : public Text {
public:
    void MakeScripted() { scripted = true; }
    // Overridden so that a clone made from a script is a ScriptedText rather than a plain Text; it
    // copy-constructs through the framework's operator new that takes a file and line.
    ScriptedText* Clone() override { return new (__FILE__, __LINE__) ScriptedText(*this); }
};

// Each test gets a fresh main Lua state and a harness with four levels ("menu" is index 0). The
// harness starts at index 1 ("level_0") and runs one frame, so a current level and its layer exist
// before any script runs.
class ScriptTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is opened first and closed last, so the harness and every object pushed to Lua
        // live entirely within its lifetime.
        ASSERT_TRUE(LuaScript::OpenMainState());
        L = LuaScript::GetMainState();
        harness = std::make_unique<FrameworkTest::FrameworkHarness>(
            std::vector<std::string>{"menu", "level_0", "level_1", "level_2"});
        // Index 1 is "level_0"; the level-switch tests rely on this starting index.
        harness->Start(1);
        harness->RunFrames(1);
        // Engine paths use backslashes and sit below the game directory; ToNativePath turns the
        // path into one the filesystem calls can use, and the folder is created so WriteScript has
        // somewhere to write.
        folder = Core::ToNativePath(Game::GetDirectory() + "\\Resources\\Scripts");
        std::filesystem::create_directories(folder);
        // The process id in every file name keeps test processes running side by side from writing
        // over each other's scripts.
        prefix = "brk_tables_" + std::to_string(static_cast<long>(getpid())) + "_";
    }
    void TearDown() override {
        // Files a test already deleted are skipped quietly, because this std::filesystem::remove
        // overload reports a missing file by returning false rather than throwing.
        for (const std::string& file : files) std::filesystem::remove(file);
        // Torn down in the reverse of SetUp: the harness and its objects go before the state they
        // were pushed into.
        harness.reset();
        LuaScript::CloseMainState();
    }

    // Writes a script file below the scripts folder and returns its name there.
    std::string WriteScript(const std::string& stem, const std::string& text) {
        // The returned name is relative to the scripts folder, which is the form SetScript takes,
        // while the full path is kept for deletion.
        const std::string name = prefix + stem + ".lua";
        files.push_back((folder / name).string());
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the name is returned.
        std::ofstream(files.back()) << text;
        return name;
    }

    // Makes the object the main state's global `name`.
    void SetGlobal(const char* name, Core::Object* object) {
        // Every pushable object must add exactly one value; the ASSERT leaves only this helper, so
        // the calling test carries on.
        ASSERT_EQ(object->PushToLua(L), 1);
        lua_setglobal(L, name);
    }

    // Runs the text; the error message, or "" when it ran.
    std::string Run(const std::string& code) {
        // Emptying the stack first means that after success the chunk's results are the only
        // values on it, where Value finds them at index -1.
        lua_settop(L, 0);
        // Compile errors and runtime errors both leave their message on top of the stack;
        // LUA_MULTRET keeps every result of a successful chunk.
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
            std::string message = lua_tostring(L, -1);
            lua_settop(L, 0);
            return message;
        }
        return "";
    }

    // Runs `return <expression>` and gives the value as text (tostring).
    std::string Value(const std::string& expression) {
        // Wrapping the expression in tostring turns every result, nil included, into a string. A
        // failure comes back with an "error: " prefix, so it shows in the failed expectation
        // instead of matching an expected value.
        const std::string error = Run("return tostring(" + expression + ")");
        if (!error.empty()) return "error: " + error;
        std::string value = lua_tostring(L, -1);
        lua_settop(L, 0);
        return value;
    }

    // Reads a global from an object's own script thread, not from the main state. An absent or
    // non-numeric global comes back as 0 through lua_tonumber.
    static double Global(LuaScript* script, const char* name) {
        lua_getglobal(script->GetThread(), name);
        const double value = lua_tonumber(script->GetThread(), -1);
        lua_pop(script->GetThread(), 1);
        return value;
    }

    // Layer 0 of the harness; several tests count objects in it after a frame step.
    Layer& layer() { return *harness->GetLayer(0); }

    lua_State* L = nullptr;
    std::unique_ptr<FrameworkTest::FrameworkHarness> harness;
    // Native path of the scripts folder; WriteScript joins script names onto it.
    std::filesystem::path folder;
    std::string prefix;
    // Full paths of every file a test wrote, deleted in TearDown.
    std::vector<std::string> files;
};

// The little-endian bytes of a value, appended.
template <typename T>
void Put(std::string& bytes, T value) {
    // Copies the object representation of the value, sizeof(T) bytes: 4 for std::int32_t, 1 for
    // std::uint8_t, 8 for double.
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
}
void PutText(std::string& bytes, const std::string& text) {
    // A 32-bit length followed by the characters with no terminator, e.g. "tnum" becomes 4 length
    // bytes and then 4 characters, 8 bytes in all; "" becomes only the 4 length bytes.
    Put(bytes, static_cast<std::int32_t>(text.size()));
    bytes += text;
}

TEST_F(ScriptTablesTest, ScriptValuesWriteTheirTaggedRecordAndReadBack) {
    Core::Pointer<Text> object = new Text;
    SetGlobal("object", object.Get());
    Core::MemoryFile message;
    object->SetNetworkStream(&message);
    ASSERT_EQ(Run("local p = CreatePoint(); p.X = 3; p.Y = 4\n"
                  "object:SaveNetworkData(1.5, true, 'ab', nil, p, {X = 1})"),
              "");
    std::string expected;
    // The record starts with the value count, here 6: 1.5, true, 'ab', nil, the point and the
    // table.
    Put(expected, std::int32_t{6});
    PutText(expected, "tnum");
    // A number is stored as an 8-byte double after its tag.
    Put(expected, 1.5);
    PutText(expected, "tbool");
    // A boolean is a single byte after its tag.
    Put(expected, std::uint8_t{1});
    PutText(expected, "string");
    PutText(expected, "ab");
    // nil has a tag and no payload.
    PutText(expected, "nil");
    PutText(expected, "ttable");
    // A table with a known class name carries the name and then that class's fields, here X and Y
    // as doubles.
    PutText(expected, "Point2D");
    Put(expected, 3.0);
    Put(expected, 4.0);
    PutText(expected, "ttable");
    // The plain table {X = 1} has no class name, so it is written with an empty name and none of
    // its fields.
    PutText(expected, "");
    const Core::ByteBuffer& written = message.GetBuffer();
    ASSERT_EQ(std::string(written.GetData(), written.GetSize()), expected);

    // Read back: the table without a class name rebuilds no value.
    Core::MemoryFile reading(expected.data(), static_cast<int>(expected.size()));
    object->SetNetworkStream(&reading);
    // Six values were written but five come back: the table with the empty class name yields no
    // value.
    EXPECT_EQ(Value("select('#', object:LoadNetworkData())"), "5");
    // A second stream is needed because the first read consumed the bytes of the first.
    Core::MemoryFile readingAgain(expected.data(), static_cast<int>(expected.size()));
    object->SetNetworkStream(&readingAgain);
    ASSERT_EQ(Run("a, b, c, d, e = object:LoadNetworkData()"), "");
    EXPECT_EQ(Value("a"), "1.5");
    EXPECT_EQ(Value("b"), "true");
    EXPECT_EQ(Value("c"), "ab");
    EXPECT_EQ(Value("d"), "nil");
    // The rebuilt point is a table that carries its className field along with X and Y.
    EXPECT_EQ(Value("e.className .. ' ' .. e.X .. ' ' .. e.Y"), "Point2D 3 4");

    // A point whose coordinate is not a number is an error and writes nothing.
    Core::MemoryFile untouched;
    object->SetNetworkStream(&untouched);
    // The bad coordinate fails the call before anything reaches the stream: not even the count or
    // the earlier valid 1 is written.
    EXPECT_NE(Run("object:SaveNetworkData(1, {className = 'Point2D', X = 'a', Y = 2})"), "");
    EXPECT_EQ(untouched.GetBuffer().GetSize(), 0u);

    // Cut and lying records rebuild what comes before the fault, and nothing past the data.
    const std::string cut = expected.substr(0, expected.size() - 30);
    std::string lying;
    // A count of 2^31 - 1 with no records after it: reading stops at the end of the data and
    // rebuilds nothing.
    Put(lying, std::int32_t{0x7FFFFFFF});
    std::string unknownTag;
    // Two values are announced; 2.0 is read, the unknown "bogus" tag stops the read, so one value
    // comes back.
    Put(unknownTag, std::int32_t{2});
    PutText(unknownTag, "tnum");
    Put(unknownTag, 2.0);
    PutText(unknownTag, "bogus");
    // Each hostile record is paired with the number of values that must come back from it.
    for (const auto& [record, count] :
         std::vector<std::pair<std::string, const char*>>{{cut, "4"}, {lying, "0"}, {unknownTag, "1"}}) {
        Core::MemoryFile hostile(record.data(), static_cast<int>(record.size()));
        object->SetNetworkStream(&hostile);
        EXPECT_EQ(Value("select('#', object:LoadNetworkData())"), count);
    }

    // Outside a network write or read nothing is written or read.
    object->SetNetworkStream(nullptr);
    // With no stream set, both calls return no values, so the two counts add to 0.
    EXPECT_EQ(Value("select('#', object:SaveNetworkData(1)) + select('#', object:LoadNetworkData())"), "0");
}

TEST_F(ScriptTablesTest, TheGameTableAsksForLevelsAndHandsOutItsParts) {
    Game& game = harness->GetGame();
    SetGlobal("game", &game);
    // A fractional index is truncated: 2.9 asks for index 2.
    ASSERT_EQ(Run("game:GoToLevel(2.9)"), "");
    EXPECT_TRUE(game.IsLevelSwitchPending());
    EXPECT_EQ(game.GetPendingLevelIndex(), 2u);
    // The switch runs at the next frame step: the index is still the old one.
    EXPECT_EQ(Value("game:GetCurrentLevelIndex()"), "1");
    // Names are looked up in the harness's list, where "level_2" is index 3.
    ASSERT_EQ(Run("game:GoToLevel('level_2')"), "");
    EXPECT_EQ(game.GetPendingLevelIndex(), 3u);
    // An unknown name, a negative index and 4 (one past the last of four levels) are all ignored
    // without a script error, so the pending index stays 3.
    ASSERT_EQ(Run("game:GoToLevel('no such level'); game:GoToLevel(-1); game:GoToLevel(4)"), "");
    EXPECT_EQ(game.GetPendingLevelIndex(), 3u);
    // One frame step performs the pending switch.
    harness->RunFrames(1);
    EXPECT_EQ(Value("game:GetCurrentLevelIndex()"), "3");
    EXPECT_EQ(Value("game:GetCurrentLevel():GetName()"), "level_2");

    // Master volume 25 reads back as 10, so the setter caps the value. The harness has no network
    // game: the network calls answer false, 0 or nothing, and ObjectFunction on the game returns
    // no values.
    const std::pair<const char*, const char*> cases[] = {
        {"game:GetLevelsCount()", "4"},
        {"(function() game:SetTitle('T'); return game:GetTitle() end)()", "T"},
        {"(function() game:SetMasterVolume(25); return game:GetMasterVolume() end)()", "10"},
        {"type(game:GetSoundEngine())", "userdata"},
        {"type(game:GetSceneGraph())", "userdata"},
        {"type(game:GetCollisionEngine())", "userdata"},
        {"type(game:GetNetworkEngine())", "userdata"},
        {"game:IsNetworkGame()", "false"},
        {"game:NetworkShutdown()", "false"},
        {"game:HostNetworkGame('s', 'p', '', 2)", "false"},
        {"game:GetOnlineSessionsCount()", "0"},
        {"select('#', game:GetOnlineSession(0))", "0"},
        {"(function() game:SetDesiredFrameRate(30); return game:GetDesiredFrameRate() end)()", "30"},
        {"(function() game:LockFrameRate(false); return game:IsFrameRateLocked() end)()", "false"},
        {"#game:GetCollisionAssets()", "0"},
        {"select('#', game:ObjectFunction('anything', 1))", "0"},
    };
    // The expression is streamed into the failure message so a failing row names itself.
    for (const auto& [expression, expected] : cases) EXPECT_EQ(Value(expression), expected) << expression;
}

TEST_F(ScriptTablesTest, TheGameTableSavesAndListsOnlyPlainNamesInTheSavesFolder) {
    Game& game = harness->GetGame();
    // A per-process folder below /tmp; it is cleared first so saves left over from an earlier run
    // are not counted.
    const std::string saves = "/tmp/" + prefix + "saves";
    std::filesystem::remove_all(saves);
    std::string engineSaves = saves;
    // The engine takes backslash-separated paths, so the native slashes are swapped before
    // SetSavesFolder.
    std::replace(engineSaves.begin(), engineSaves.end(), '/', '\\');
    game.SetSavesFolder(Core::String(engineSaves.c_str()));
    SetGlobal("game", &game);
    // Before any save the listing returns no values at all, not an empty table.
    EXPECT_EQ(Value("select('#', game:GetSavedGames())"), "0");
    // Of the three names, only "slot1" is a plain name: "../outside" would climb out of the folder
    // and the Lua string a\b holds a separator, so both are refused without an error.
    ASSERT_EQ(Run("game:Save('slot1'); game:Save('../outside'); game:Save('a\\\\b')"), "");
    // Saves are written during frame steps, not by the call itself, so two frames are run before
    // listing.
    harness->RunFrames(2);
    EXPECT_EQ(Value("#game:GetSavedGames()"), "1");
    EXPECT_EQ(Value("game:GetSavedGames()[1]"), "slot1");
    // "../outside" would have resolved to /tmp/outside next to the saves folder.
    EXPECT_FALSE(std::filesystem::exists("/tmp/outside"));
    ASSERT_EQ(Run("game:ReplayRecordingStart('run'); game:ReplayRecordingStop()"), "");
    harness->RunFrames(2);
    EXPECT_EQ(Value("game:GetReplayFiles()[1]"), "run");
    // A table where a save name is expected is rejected by the argument check with "string
    // expected".
    EXPECT_NE(Run("game:Load({})").find("string expected"), std::string::npos);
    std::filesystem::remove_all(saves);
}

TEST_F(ScriptTablesTest, AnObjectsScriptRunsItsHooksWithTheirArguments) {
    // More arguments than a function called from a script is sure to find room for on its stack.
    std::string manyArguments = "1";
    for (int i = 2; i <= 60; ++i) manyArguments += ", " + std::to_string(i);
    // The script counts its hooks in globals of its own thread, which Global reads back. Inside
    // Constructor, "self" already refers to the object, and the number after the function name in
    // ObjectFunction is not passed on: 'Sum', 1, 2, CreatePoint() calls Sum(2, point).
    const std::string name = WriteScript("hooks", "constructed = 0; updates = 0; lastDt = 0; destroyed = 0\n"
                                                  "function Constructor() constructed = constructed + 1\n"
                                                  "  selfSum = self:ObjectFunction('Sum', 1, 2, CreatePoint()).X\n"
                                                  "  selfCount = self:ObjectFunction('Count', 1, " + manyArguments + ") end\n"
                                                  "function Count(...) return select('#', ...) end\n"
                                                  "function Update(dt) updates = updates + 1; lastDt = dt end\n"
                                                  "function Destroy() destroyed = destroyed + 1 end\n"
                                                  "function OnClone(source) clonedFrom = source:GetName() end\n"
                                                  "function Sum(a, p) local q = CreatePoint(); q.X = a + p.X;\n"
                                                  "  q.Y = p.Y; return q, 'done' end\n");
    Core::Pointer<ScriptedObject> object = new ScriptedObject;
    object->SetName("walker");
    SetGlobal("object", object.Get());
    // Naming the script runs nothing; running it runs the file, then "Constructor".
    ASSERT_EQ(Run("object:SetScript('" + name + "')"), "");
    EXPECT_EQ(object->GetScript(), nullptr);
    ASSERT_EQ(Run("object:RunScript()"), "");
    LuaScript* const script = object->GetScript();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(object->IsScriptLoaded());
    // The file's top level and Constructor each ran exactly once.
    EXPECT_EQ(Global(script, "constructed"), 1.0);
    // Sum(2, p) with a fresh point gives q.X = 2 + 0, so a point from CreatePoint starts at X = 0.
    EXPECT_EQ(Global(script, "selfSum"), 2.0);
    // All sixty numbers reached Count; none were lost to the stack size.
    EXPECT_EQ(Global(script, "selfCount"), 60.0);

    // Not yet scripted: no per-frame hook.
    object->FrameUpdate(0.25f);
    EXPECT_EQ(Global(script, "updates"), 0.0);
    object->MakeScripted();
    object->FrameUpdate(0.25f);
    EXPECT_EQ(Global(script, "updates"), 1.0);
    // dt reaches the hook unchanged; 0.25 is exact in both float and double.
    EXPECT_EQ(Global(script, "lastDt"), 0.25);

    // Another script calls one of its functions with values copied both ways.
    EXPECT_EQ(Value("(function() local p = CreatePoint(); p.X = 1; p.Y = 7\n"
                    "  local q, word = object:ObjectFunction('Sum', 2, 4, p)\n"
                    "  return q.className .. q.X .. ',' .. q.Y .. word end)()"),
              "Point2D5,7done");

    // "Destroy" runs once, also for an object that is not scripted.
    object->Destroy();
    // A second Destroy does not run the hook again.
    object->Destroy();
    EXPECT_EQ(Global(script, "destroyed"), 1.0);

    // A second object of the same script runs the chunk compiled for the first: the file is
    // not read again.
    std::filesystem::remove(files.back());
    Core::Pointer<GameObject> second = new GameObject;
    SetGlobal("second", second.Get());
    ASSERT_EQ(Run("second:SetScript('" + name + "'); second:RunScript()"), "");
    ASSERT_NE(second->GetScript(), nullptr);
    // The second object has its own thread and globals: its counter starts over at 1 rather than
    // continuing the first object's count.
    EXPECT_EQ(Global(second->GetScript(), "constructed"), 1.0);

    // A name that would leave the scripts folder runs nothing.
    Core::Pointer<GameObject> other = new GameObject;
    SetGlobal("other", other.Get());
    ASSERT_EQ(Run("other:SetScript('..\\\\" + name + "'); other:RunScript()"), "");
    EXPECT_EQ(other->GetScript(), nullptr);
    EXPECT_FALSE(other->IsScriptLoaded());
}

TEST_F(ScriptTablesTest, TheCloneOfAScriptedObjectCallsOnCloneWithItsSource) {
    const std::string name = WriteScript("clone", "function OnClone(source) clonedFrom = source:GetName() end\n");
    Core::Pointer<ScriptedText> object = new ScriptedText;
    object->SetName("source");
    object->MakeScripted();
    SetGlobal("object", object.Get());
    // Clone is called from the script, and the copy is kept in the global "copy" for the checks
    // below.
    ASSERT_EQ(Run("object:SetScript('" + name + "'); object:RunScript(); copy = object:Clone()"), "");
    lua_getglobal(L, "copy");
    // The userdata block holds the object pointer in its first word; that pointer is read here to
    // reach the C++ copy.
    GameObject* const copy = static_cast<GameObject*>(*static_cast<void**>(lua_touserdata(L, -1)));
    lua_pop(L, 1);
    ASSERT_NE(copy->GetScript(), nullptr);
    // The copy gets its own script object, not the source's.
    EXPECT_NE(copy->GetScript(), object->GetScript());
    lua_getglobal(copy->GetScript()->GetThread(), "clonedFrom");
    // OnClone ran in the copy's script with the source object as its argument, so clonedFrom holds
    // the source's name.
    EXPECT_STREQ(lua_tostring(copy->GetScript()->GetThread(), -1), "source");
    lua_pop(copy->GetScript()->GetThread(), 1);
    // The copy's "self" is the copy.
    lua_getglobal(copy->GetScript()->GetThread(), "self");
    // Compared as Core::Object*, the pointer type the userdata block holds.
    EXPECT_EQ(*static_cast<void**>(lua_touserdata(copy->GetScript()->GetThread(), -1)), static_cast<void*>(static_cast<Core::Object*>(copy)));
    lua_pop(copy->GetScript()->GetThread(), 1);
    // The copy keeps the name but gets a different ID.
    EXPECT_EQ(Value("copy:GetName() .. tostring(copy:GetID() ~= object:GetID())"), "sourcetrue");
    // Handed to a layer, the copy lives on after the script lets it go.
    SetGlobal("layer", &layer());
    // Once the script drops its value and collects garbage, only the layer keeps the copy alive.
    ASSERT_EQ(Run("layer:AddGameObject(copy); copy = nil; collectgarbage()"), "");
    harness->RunFrames(1);
    ASSERT_EQ(layer().GetGameObjectsCount(), 1u);
    // The name "source" finds the copy, because the original was never added to the layer.
    EXPECT_EQ(layer().FindGameObject("source"), copy);
}

TEST_F(ScriptTablesTest, EveryClassTableIsReachable) {
    // One object of each scripted class; each case below touches one or two rows of that class's
    // table.
    const Core::Pointer<Sprite> sprite = FrameworkTest::MakeSprite({FrameworkTest::MakeClip({0.1f, 0.2f}, "walk")});
    const Core::Pointer<SpriteAnimation> clip = FrameworkTest::MakeClip({0.1f, 0.2f, 0.3f}, "run");
    const Core::Pointer<TileBank> bank = new TileBank(Game::GetDirectory() + "\\Resources\\TileMaps\\test\\atlas\\tileBank_grid.png");
    // A 10 x 8 map, so 80 tiles and column and row indices up to 9 and 7.
    const Core::Pointer<TileMap> map = new TileMap(10, 8, bank, "\\no\\grid.txt");
    const Core::Pointer<Text> text = new Text("hello", "");
    const Core::Pointer<Camera> camera = new Camera(60.0f);
    const Core::Pointer<Viewport> viewport = new Viewport(0, 0, 640, 480);
    const Core::Pointer<Brackwell::Sound> sound = new Brackwell::Sound;
    const Core::Pointer<JukeBox> jukebox = new JukeBox;
    const Core::Pointer<ParticleSystem> particles = new ParticleSystem("\\none.png", 4, 64.0f, Math::Vector2D(0.0f, 0.0f));
    const Core::Pointer<PointEmitter> emitter = new PointEmitter(Math::Point2D(2.0f, 3.0f), 90.0f, 90.0f);
    const Core::Pointer<GameObject> plain = new GameObject;
    // Name and object pairs, each made a global of the main state.
    struct Global {
        const char* name;
        Core::Object* object;
    };
    const Global globals[] = {Global{"sprite", sprite.Get()}, Global{"clip", clip.Get()}, Global{"bank", bank.Get()},
                            Global{"map", map.Get()}, Global{"text", text.Get()}, Global{"camera", camera.Get()},
                            Global{"viewport", viewport.Get()}, Global{"sound", sound.Get()},
                            Global{"jukebox", jukebox.Get()}, Global{"particles", particles.Get()},
                            Global{"emitter", emitter.Get()}, Global{"plain", plain.Get()},
                            Global{"level", harness->GetGame().GetCurrentLevel()}, Global{"layer", &layer()}};
    for (const Global& g : globals) SetGlobal(g.name, g.object);
    // Several rows show how setters treat out-of-range input: SetPosition(9) with one number
    // leaves X at 3; GetTile(250, 250) clamps to the last cell 9,7; SetFOV() with no number keeps
    // 70; viewport coordinates 3.9 and -2.5 truncate to 3 and -2; negative widths and fade times
    // become 0. Rows that compare a method with nil check which methods a class's table has and
    // lacks. An object added to the layer is not counted until the next update.
    const std::pair<const char*, const char*> cases[] = {
        {"(function() plain:SetPosition(3, 4); return plain:GetPositionX() + plain:GetPositionY() end)()", "7"},
        {"(function() local p = CreatePoint(); p.X = 3; p.Y = 4; plain:SetPosition(p); plain:SetPosition(9)\n"
         "  return plain:GetPosition().X end)()",
         "3"},
        {"(function() plain:SetRotationAngle(90); local d = plain:GetDirection()\n"
         "  return math.abs(d.X) < 1e-6 and math.abs(d.Y - 1) < 1e-6 end)()",
         "true"},
        {"(function() plain:SetModulationG(0.5); return plain:GetModulationColor().G end)()", "0.5"},
        {"select('#', plain:GetCollidedTileMap())", "0"},
        {"plain:RemovePhysicalProperties()", "false"},
        {"sprite:GetFramesCount(0)", "2"},
        {"(function() sprite:SetCurrentAnimationName('walk'); return sprite:GetCurrentAnimationName() end)()", "walk"},
        {"(function() sprite:SetFlipHorizontal(true); return sprite:GetFlipHorizontal() end)()", "true"},
        {"sprite.SaveNetworkData ~= nil and sprite.ChangeNetworkOwner == nil", "true"},
        {"clip:GetFramesCount() .. clip:GetName()", "3run"},
        {"(function() clip:SetLoopEndingFrame(1); return clip:GetLoopEndingFrame() end)()", "1"},
        {"map:GetColumnsCount() * map:GetRowsCount()", "80"},
        {"(function() local e = map:GetTile(250, 250); return e.column .. ',' .. e.row end)()", "9,7"},
        {"(function() map:SetTile(1, 2, map:GetTile(3, 4)); return map:GetVisibleTile(1, 2) end)()", "true"},
        {"(function() bank:SetAnimation(map:GetTile(0, 0), 2, map:GetTile(1, 0), map:GetTile(2, 0), 0.5, 0.5)\n"
         "  return 'set' end)()",
         "set"},
        {"map.GetCollidedSpriteData == nil and map.LoadNetworkData ~= nil", "true"},
        {"(function() text:SetText('bye'); return text:GetText() end)()", "bye"},
        {"(function() text:SetHUDObject(true); return text:IsHUDObject() end)()", "true"},
        {"(function() camera:SetFOV(70); camera:SetFOV(); return camera:GetFOV() end)()", "70"},
        {"(function() camera:MakeActiveListener(); return camera:IsActiveListener() end)()", "true"},
        {"(function() local p = CreatePoint(); p.X = 3.9; p.Y = -2.5; viewport:SetPosition(p)\n"
         "  return viewport:GetPositionX() .. ',' .. viewport:GetPositionY() end)()",
         "3,-2"},
        {"(function() viewport:SetCamera(camera); return viewport:GetCamera():GetFOV() end)()", "70"},
        {"(function() viewport:SetWidth(-5); return viewport:GetWidth() end)()", "0"},
        {"(function() sound:SetIntensity(7); return sound:GetIntensity() end)()", "7"},
        {"sound:IsPlaying()", "false"},
        {"(function() jukebox:SetFadeTime(-3); return jukebox:GetFadeTime() end)()", "0"},
        {"jukebox:GetCurrentTrack()", "-1"},
        {"(function() particles:SetParticleSpeed(2, 5); local a, b = particles:GetParticleSpeed()\n"
         "  return a + b end)()",
         "7"},
        {"(function() particles:SetEmitter(emitter); return particles:GetEmitter() ~= nil end)()", "true"},
        {"(function() local p, d = emitter:GetPositionAndDirection(0); return p.X + p.Y end)()", "5"},
        {"(function() local e = emitter:Clone(); return e:GetPositionAndDirection(0).X end)()", "2"},
        {"level:GetName() .. level:GetLayersCount()", "level_01"},
        {"level:GetLayer(0):GetName() == level:GetLayer('layer'):GetName()", "true"},
        {"select('#', level:GetLayer(7))", "0"},
        {"(function() level:SetClearColor(CreateColor()); return level:GetClearColor().A end)()", "1"},
        {"(function() layer:AddGameObject(text); return #layer:GetGameObjects() end)()", "0"},
        {"(function() layer:SetScale(2, 3); local s = layer:GetScale(); return s.X * s.Y end)()", "6"},
        {"type(layer:GetLayerCollision())", "userdata"},
    };
    // Each row is run on its own; the failing expression is streamed into the message.
    for (const auto& [expression, expected] : cases) EXPECT_EQ(Value(expression), expected) << expression;
    // The text queued above enters at the layer's next update.
    harness->RunFrames(1);
    EXPECT_EQ(Value("#layer:GetGameObjects()"), "1");
    EXPECT_EQ(Value("#level:GetGameObjects()"), "1");
    EXPECT_EQ(Value("#level:GetGameObjectsByName('nobody')"), "0");
}

TEST_F(ScriptTablesTest, WrongArgumentsAreScriptErrors) {
    const Core::Pointer<Sprite> sprite = FrameworkTest::MakeSprite({FrameworkTest::MakeClip({0.1f}, "walk")});
    const Core::Pointer<TileMap> map = new TileMap(4, 4, new TileBank("\\none.png"), "\\no\\grid.txt");
    SetGlobal("sprite", sprite.Get());
    SetGlobal("map", map.Get());
    SetGlobal("level", harness->GetGame().GetCurrentLevel());
    SetGlobal("layer", &layer());
    SetGlobal("game", &harness->GetGame());
    // Each row runs a call that must fail, paired with a fragment of its error message. For
    // example, 1e300 does not fit a 32-bit integer, `io or newproxy()` is a value that is not an
    // engine object, and sprite.GetName(5) passes 5 as self.
    const std::pair<const char*, const char*> cases[] = {
        {"sprite:SetPosition('a', 'b')", "to 'SetPosition' (number expected, got string)"},
        {"sprite:Mount(42)", "bad argument #1 to 'Mount' (GameObject expected, got number)"},
        {"sprite:SetCurrentAnimationIndex({})", "bad argument #1"},
        {"sprite:GetFrameDelay(0, 1e300)", "32-bit integer expected"},
        {"level:AddLayer(sprite)", "bad argument #1 to 'AddLayer' (Layer expected, got userdata)"},
        {"layer:AddGameObject(level)", "GameObject expected"},
        {"map:SetTile(1, 1, {})", "TileBankEntry expected"},
        {"sprite:AddManagedObject(io or newproxy(), 'x')", "engine object expected"},
        {"sprite.GetName(5)", "bad self to 'GetName'"},
        {"sprite:ObjectFunction({})", "string expected"},
        {"game:GoToLevel({})", "string expected"},
        {"sprite:AddCollision(sprite, 1)", "collision object expected"},
    };
    for (const auto& [code, message] : cases) {
        // A substring search, so the position prefix Lua puts in front of the message does not
        // matter.
        const std::string error = Run(code);
        EXPECT_NE(error.find(message), std::string::npos) << code << ": " << error;
    }
    // Too few arguments: nothing happens, nothing is returned.
    EXPECT_EQ(Value("select('#', sprite:SetScale(1)) + select('#', sprite:GetFrameDelay(0)) +\n"
                    "select('#', map:SetTile(1, 1))"),
              "0");
}

TEST_F(ScriptTablesTest, ALayerReadsStaticCollisionFilesOnlyFromBelowTheResources) {
    // Two segments and no circles in the static collision text format.
    const std::string text = "Segments\n2\n-512,-384,512,-384,1,7\n0,0,10,0,2,9\nCircles\n0\n";
    // Written under the test temp directory, outside the game's Resources folder.
    const std::string outside = std::string(::testing::TempDir()) + prefix + "layer.txt";
    std::ofstream(outside) << text;
    files.push_back(outside);
    // The script folder lies below Resources, so WriteScript doubles as a way to place the same
    // text there; the .lua name does not matter.
    const std::string inside = WriteScript("layer", text); // any file below "Resources"
    // Absolute engine path of the scripts folder, with a trailing backslash so names can be
    // appended.
    const std::string scripts = (Game::GetDirectory() + "\\Resources\\Scripts\\").c_str();
    SetGlobal("layer", &layer());
    const Collision2D::CollisionLayer& shapes =
        *harness->GetGame().GetCollisionEngine()->GetLayer(layer().GetCollisionId());
    // The segment count less one, floored at zero; one successful read of the file gives 2.
    const auto segments = [&] { return std::max(0, shapes.GetStaticLineSegmentsNumber() - 1); };
    // Three paths: outside Resources, inside it but reached through "..", and plainly inside. None
    // raises a script error; a refused path is skipped quietly.
    for (const std::string& path : {outside, scripts + "..\\Scripts\\" + inside, scripts + inside}) {
        lua_pushstring(L, path.c_str());
        lua_setglobal(L, "path");
        ASSERT_EQ(Run("layer:ReadInformation_StaticCollision(path)"), "");
    }
    // Only the last one was read.
    EXPECT_EQ(segments(), 2);
    // A circle from a script: its Z group is the low byte of the number.
    ASSERT_EQ(Run("local c = CreatePoint(); c.X = 5; layer:AddCollisionData(c, 3, -1, 12)"), "");
    // The circle added from the script is the second circle, at index 1.
    ASSERT_EQ(shapes.GetStaticCirclesNumber(), 2);
    // -1 keeps only its low byte, 0xFF, so the Z group reads 255.
    EXPECT_EQ(shapes.GetStaticCircle(1)->GetZCollision(), 255);
    EXPECT_EQ(shapes.GetStaticCircle(1)->GetUserId(), 12u);
}

// A partition too large for the grid bound, or negative, from a script (an error) or from code
// (false) leaves the layer and its collision grid as they were.
TEST_F(ScriptTablesTest, ALayerRefusesPartitionSizesPastTheCellBound) {
    SetGlobal("layer", &layer());
    const Collision2D::CollisionEngine& collisions = *harness->GetGame().GetCollisionEngine();
    struct Case {
        std::int32_t width, height;
        bool taken;
        const char* what;
    };
    // With the 100-unit cell, columns are width / 100 + 1 and rows height / 100 + 1. 102400 x
    // 102300 gives 1025 x 1024 = 1049600 cells, 1024 more than 2^20 = 1048576, so it is refused. 0
    // x 0 gives 1 x 1, one cell; 4035 x 3695 gives 41 x 37 = 1517 cells.
    const Case cases[] = {
        {2147483647, 2147483647, false, "huge"},
        {-1024, 768, false, "negative width"},
        {1024, -1, false, "negative height"},
        {3276800, 3276800, false, "65537 x 65537 cells: 131073 in 32 bits"},
        {102400, 102300, false, "one column past 2^20 cells"},
        {0, 0, true, "zero: one cell"},
        {4035, 3695, true, "the largest level's"},
    };
    for (const Case& c : cases) {
        for (const bool fromScript : {false, true}) {
            // Every attempt starts from the same known grid: origin (-512, -384), 1024 x 768 with
            // cell size 100, which gives 11 columns.
            ASSERT_TRUE(layer().SetCollisionProperties(Math::Point2D(-512.0f, -384.0f), 1024, 768, 100));
            bool taken = false;
            if (fromScript) {
                // The origin is a plain table with X and Y; the width and height go in as their
                // decimal text.
                const std::string error = Run("layer:SetCollisionProperties({X = 1, Y = 2}, " + std::to_string(c.width) +
                                              ", " + std::to_string(c.height) + ")");
                taken = error.empty();
                // A refused size from a script is an error whose message names the function and
                // the partition.
                if (!taken) EXPECT_NE(error.find("SetCollisionProperties: a partition of"), std::string::npos) << error;
            } else {
                taken = layer().SetCollisionProperties(Math::Point2D(1.0f, 2.0f), c.width, c.height, 100);
            }
            EXPECT_EQ(taken, c.taken) << c.what << (fromScript ? " from a script" : " from code");
            const Collision2D::PartitionGrid& grid = collisions.GetLayer(layer().GetCollisionId())->GetGrid();
            // A refused size must leave the earlier 1024 width and origin in place.
            const std::int32_t width = c.taken ? c.width : 1024;
            EXPECT_EQ(layer().GetPartitionWidth(), width) << c.what;
            EXPECT_EQ(layer().GetPartitionOrigin().x, c.taken ? 1.0f : -512.0f) << c.what;
            // E.g. a kept 1024 gives 11 columns and a taken 4035 gives 41.
            EXPECT_EQ(grid.columns, width / 100 + 1) << c.what;
            // The cell storage matches columns times rows, so a refused call leaves no
            // half-resized grid behind.
            EXPECT_EQ(grid.cells.size(), static_cast<std::size_t>(grid.columns * grid.rows)) << c.what;
        }
    }
}

TEST_F(ScriptTablesTest, AnObjectHandedToAnotherIsSharedNotFreedTwice) {
    const Core::Pointer<GameObject> holder = new GameObject;
    GameObject* const placed = new GameObject;
    placed->SetName("placed");
    // The frame step makes the object enter the layer, which then holds one of its references.
    layer().AddGameObject(placed);
    harness->RunFrames(1);
    SetGlobal("holder", holder.Get());
    SetGlobal("placed", placed);
    SetGlobal("level", harness->GetGame().GetCurrentLevel());
    SetGlobal("game", &harness->GetGame());
    // The baseline already includes the layer's hold; each AddManagedObject below must add exactly
    // one.
    const int before = placed->GetReferenceCount();
    ASSERT_EQ(Run("holder:AddManagedObject(placed, 'friend'); level:AddManagedObject(placed, 'friend')\n"
                  "game:AddManagedObject(placed, 'friend')"),
              "");
    EXPECT_EQ(placed->GetReferenceCount(), before + 3);
    // The layer lets it go; the holder, the level and the game still hold it, each release
    // drops one, and the last one frees it (at the game's shutdown).
    placed->Destroy();
    harness->RunFrames(1);
    EXPECT_EQ(layer().GetGameObjectsCount(), 0u);
    // Exactly three remain while the global "placed" still refers to it, so a script value holds
    // no reference of its own.
    EXPECT_EQ(placed->GetReferenceCount(), 3);
    // Remove releases what the holder manages, dropping one reference.
    holder->Remove();
    EXPECT_EQ(placed->GetReferenceCount(), 2);
    // With two references left, the object is still alive and readable.
    EXPECT_EQ(placed->GetName(), "placed");
}

// Calls through a value whose object is gone (after the script position Lua puts in front).
const auto kGone = ::testing::EndsWith(": object no longer exists");

// A script may keep an object's value past the object's end: every call through it is then the
// script error "object no longer exists", and IsDestroyed answers true, never touching memory.
TEST_F(ScriptTablesTest, AValueKeptPastItsObjectsEndRaisesForEveryClass) {
    using Make = Core::Pointer<Core::Object> (*)();
    struct Case {
        Make make;
        const char* liveCall;
        bool isGameObject;
    };
    const Case cases[] = {
        {[]() -> Core::Pointer<Core::Object> { return new GameObject; }, "obj:GetName()", true},
        {[]() -> Core::Pointer<Core::Object> {
             return FrameworkTest::MakeSprite({FrameworkTest::MakeClip({0.1f}, "walk")});
         },
         "obj:GetFramesCount(0)", true},
        {[]() -> Core::Pointer<Core::Object> { return new Text("hello", ""); }, "obj:GetText()", true},
        {[]() -> Core::Pointer<Core::Object> { return new Camera(60.0f); }, "obj:GetFOV()", true},
        {[]() -> Core::Pointer<Core::Object> { return new Brackwell::Sound; }, "obj:IsPlaying()", true},
        {[]() -> Core::Pointer<Core::Object> { return new Viewport(0, 0, 640, 480); }, "obj:GetWidth()", false},
        {[]() -> Core::Pointer<Core::Object> { return new Layer; }, "obj:GetName()", false},
        {[]() -> Core::Pointer<Core::Object> { return new Level; }, "obj:GetLayersCount()", false},
        {[]() -> Core::Pointer<Core::Object> { return FrameworkTest::MakeClip({0.1f}, "run"); }, "obj:GetFramesCount()",
         false},
        {[]() -> Core::Pointer<Core::Object> { return new JukeBox; }, "obj:GetCurrentTrack()", false},
        {[]() -> Core::Pointer<Core::Object> { return new PointEmitter(Math::Point2D(2.0f, 3.0f), 90.0f, 90.0f); },
         "obj:GetPositionAndDirection(0)", false},
    };
    for (const Case& c : cases) {
        // The fixture holds the only Core::Pointer; the global set below holds no reference.
        Core::Pointer<Core::Object> object = c.make();
        SetGlobal("obj", object.Get());
        // The call must work while the object lives, so the later failure comes from the object's
        // end and not from a wrong call.
        ASSERT_EQ(Run(c.liveCall), "") << c.liveCall;
        if (c.isGameObject) {
            EXPECT_EQ(Value("obj:IsDestroyed()"), "false") << c.liveCall;
        }
        // Dropping the only reference ends the object while the script still has its value.
        object = nullptr;
        EXPECT_THAT(Run(c.liveCall), kGone) << c.liveCall;
        if (c.isGameObject) {
            EXPECT_EQ(Value("obj:IsDestroyed()"), "true") << c.liveCall;
        }
        // New objects reuse the freed memory: the old value must not reach them.
        const Core::Pointer<Core::Object> successor = c.make();
        EXPECT_THAT(Run(c.liveCall), kGone) << c.liveCall;
    }
}

TEST_F(ScriptTablesTest, AnObjectDestroyedFromItsScriptValueIsGoneAfterTheLayerFreesIt) {
    GameObject* const placed = new GameObject;
    placed->SetName("placed");
    layer().AddGameObject(placed);
    harness->RunFrames(1);
    // The value is pushed while the layer still holds the object.
    SetGlobal("obj", placed);
    ASSERT_EQ(Run("obj:Destroy()"), "");
    // Destroy from the script only marks the object: until the layer frees it, IsDestroyed still
    // answers false.
    EXPECT_EQ(Value("obj:IsDestroyed()"), "false");
    // Two frame steps give the layer time to drop the object and free it.
    harness->RunFrames(2);
    EXPECT_EQ(layer().GetGameObjectsCount(), 0u);
    EXPECT_THAT(Run("return obj:GetName()"), kGone);
    EXPECT_EQ(Value("obj:IsDestroyed()"), "true");
    EXPECT_THAT(Run("obj:SetPosition(1, 2)"), kGone);
}

TEST_F(ScriptTablesTest, TheOldLevelsValuesAreGoneAfterALevelSwitch) {
    SetGlobal("game", &harness->GetGame());
    // Index 2 is "level_1"; the old level and its layer are kept as script values across the
    // switch.
    ASSERT_EQ(Run("oldLevel = game:GetCurrentLevel(); oldLayer = oldLevel:GetLayer(0); game:GoToLevel(2)"), "");
    // Until the next frame the old level is still current and its value still works.
    EXPECT_EQ(Value("oldLevel:GetName()"), "level_0") << "the switch waits for the next frame";
    harness->RunFrames(1);
    EXPECT_EQ(Value("game:GetCurrentLevel():GetName()"), "level_1");
    // After the switch, both the old level's value and its layer's value fail as gone.
    EXPECT_THAT(Run("return oldLevel:GetName()"), kGone);
    EXPECT_THAT(Run("return oldLayer:GetName()"), kGone);
    // The new current level's layer works through fresh values.
    EXPECT_EQ(Value("game:GetCurrentLevel():GetLayer(0):GetName() ~= nil"), "true");
}

} // namespace
