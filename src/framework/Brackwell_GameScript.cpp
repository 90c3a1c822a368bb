// The game's table of script-callable methods ("Game"): the window, the levels, the engines,
// the frame rate and display, the network session and the objects handed over by scripts.
// Each row reads its arguments, calls one operation of the game, of the rendering application
// or of the network session, and pushes its results.

#include "Brackwell_Game.h"
#include "Brackwell_Level.h"
#include "Collision_CollisionActor.h"
#include "Collision_Engine.h"
#include "Collision_ScriptObjects.h"
#include "Internal_ScriptBindings.h"
#include "Physics_Engine.h"

#include <algorithm>
#include <cmath>

namespace Brackwell {

namespace {

using namespace Internal;

// The same name is used in two places: GetSoundEngine pushes the engine under it, and
// BindGameTable binds an empty property table under it. Changing it here changes both together.
const char* const kSoundEngineName = "SoundEngine";

// Forwards to the shared ObjectFunction helper, using the game's own script.
int ObjectFunction(Game* g, lua_State* s) { return Internal::ObjectFunction(g->GetScript(), s); }
// These three read static Game values, so the game pointer is ignored.
int GetDirectory(Game*, lua_State* s) { return PushText(s, Game::GetDirectory()); }
int GetExecutableName(Game*, lua_State* s) { return PushText(s, Game::GetExecutableName()); }
int GetExecutableNameNoExtension(Game*, lua_State* s) { return PushText(s, Game::GetExecutableNameNoExtension()); }

// ---- levels ----

int GetCurrentLevel(Game* g, lua_State* s) { return PushObject(s, g->GetCurrentLevel()); }
// The argument may be a level number or a level name, and a number may be fractional. With 3
// levels, 1.7 goes to level 1, while 3 or -1 changes nothing and returns no value. -0.5 truncates
// to -0.0, which passes the check and goes to level 0.
int GoToLevel(Game* g, lua_State* s) {
    // With no argument the call does nothing and returns no value to the script.
    if (!HasArguments(s, 1)) return 0;
    if (lua_type(s, 1) == LUA_TNUMBER) {
        // Truncated toward zero: 2.9 asks for level 2.
        const double index = std::trunc(static_cast<double>(lua_tonumber(s, 1)));
        if (index >= 0.0 && index < static_cast<double>(g->GetLevelsCount())) {
            g->GoToLevelIndex(static_cast<std::uint32_t>(index));
        }
        return 0;
    }
    // Any argument that is not a number is treated as a level name, and CheckText decides what
    // happens to other types.
    g->GoToLevel(CheckText(s, 1));
    return 0;
}
// The RequestResult is discarded, so the script gets no value and cannot see whether the level
// change was accepted.
template <Game::RequestResult (Game::*Request)()>
int LevelRequest(Game* g, lua_State*) {
    (g->*Request)();
    return 0;
}

// ---- engines ----

int GetCollisionEngine(Game* g, lua_State* s) {
    // The collision engine pushes itself through its own PushToLua. When there is no engine, zero
    // results are returned, so the script receives nil.
    Collision2D::CollisionEngine* const engine = g->GetCollisionEngine();
    return engine != nullptr ? engine->PushToLua(s) : 0;
}
// Unlike the collision, sound and network getters, this one passes the pointer straight to
// PushObject without checking it first.
int GetPhysicsEngine(Game* g, lua_State* s) { return PushObject(s, g->GetPhysicsEngine()); }
int GetSoundEngine(Game* g, lua_State* s) {
    // The engine is pushed under kSoundEngineName, which matches the method-less property table
    // bound in BindGameTable.
    return g->GetSoundEngine() != nullptr ? LuaPushObject(s, g->GetSoundEngine(), kSoundEngineName) : 0;
}
// This follows the same pattern as the collision engine: the engine pushes itself, or nil comes
// back when there is none.
int GetNetworkEngine(Game* g, lua_State* s) { return g->GetNetworkEngine() != nullptr ? g->GetNetworkEngine()->PushToLua(s) : 0; }
int GetSceneGraph(Game* g, lua_State* s) { return PushObject(s, g->GetSceneGraph()); }
int AddCollisionAssets(Game* g, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    // The argument must be a script object of type CollisionActor, as decided by CheckObject.
    Collision2D::CollisionActor* const actor = CheckObject<Collision2D::CollisionActor>(s, 1, "CollisionActor");
    // The game owns its actors: one it holds already is not taken a second time (it would be
    // freed twice).
    const auto& assets = g->GetCollisionAssets();
    // The search is linear over the current assets. Passing the same actor twice leaves the list
    // unchanged and raises no error.
    if (std::find(assets.begin(), assets.end(), actor) == assets.end()) g->AddCollisionAssets(actor);
    return 0;
}
int GetCollisionAssets(Game* g, lua_State* s) {
    // Each actor's count of pushed values goes to add, the same way PushNames adds 1 for each name
    // it pushes.
    return LuaReturnList(s, [&](auto add) {
        for (Collision2D::CollisionActor* const actor : g->GetCollisionAssets()) add(Collision2D::PushScriptObject(s, actor));
    });
}

// ---- network session ----

int NetworkShutdown(Game* g, lua_State* s) { return PushBool(s, g->NetworkShutdown()); }
int IsNetworkGame(Game* g, lua_State* s) {
    // When there is no network engine, the script gets false rather than nil.
    return PushBool(s, g->GetNetworkEngine() != nullptr && g->GetNetworkEngine()->IsNetworkGame());
}
int IsServer(Game* g, lua_State* s) {
    return PushBool(s, g->GetNetworkEngine() != nullptr && g->GetNetworkEngine()->IsServer());
}
// The count returned here is the upper bound for GetOnlineSession's zero-based index.
int GetOnlineSessionsCount(Game* g, lua_State* s) { return PushNumber(s, g->GetOnlineSessions().size()); }
int GetOnlineSession(Game* g, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    // The index is zero-based. With 2 sessions, 0 and 1 push a session, while 2 or -1 return
    // nothing.
    const std::int32_t index = CheckInt(s, 1);
    const std::vector<QorBroadcast>& sessions = g->GetOnlineSessions();
    if (index < 0 || static_cast<std::size_t>(index) >= sessions.size()) return 0;
    // A copy that belongs to the script.
    return PushOwnedObject(s, CORE_NEW QorBroadcast(sessions[static_cast<std::size_t>(index)]));
}

// ---- frame rate and display ----

int SetDesiredFrameRate(Game* g, lua_State* s) {
    // The value is passed to the game unchanged; this binding does not clamp it or check its
    // range.
    if (HasArguments(s, 1)) g->SetDesiredFrameRate(LuaCheckNumber(s, 1));
    return 0;
}
int GetKeyboard(Game* g, lua_State* s) { return PushObject(s, g->GetKeyboard()); }
int GetMouse(Game* g, lua_State* s) { return PushObject(s, g->GetMouse()); }
int SetOneWayCollision(Game*, lua_State* s) {
    // This is a static Game setting, so it holds for the whole game rather than this instance.
    // ToBool converts any script value instead of rejecting non-booleans.
    if (HasArguments(s, 1)) Game::SetOneWayCollision(ToBool(s, 1));
    return 0;
}
// The whole call is delegated to the Internal helper together with the game.
int AddManagedObject(Game* g, lua_State* s) { return Internal::AddManagedObject(s, *g); }

// ---- saved games, replays and session start ----
// Saves, loads and replays run at the next frame step; the game refuses them in a network game.

template <Game::FileRequestResult (Game::*Request)(const Core::String&)>
int NamedFileRequest(Game* g, lua_State* s) {
    // The FileRequestResult is dropped, so a refused save, load or replay is invisible to the
    // script. Names are copied into Core::String before the call.
    if (HasArguments(s, 1)) (g->*Request)(Core::String(CheckText(s, 1)));
    return 0;
}
// This is the argument-free form of NamedFileRequest, used by the two stop requests; its result is
// also discarded.
template <Game::FileRequestResult (Game::*Request)()>
int FileRequest(Game* g, lua_State*) {
    (g->*Request)();
    return 0;
}
// A table 1..n of the names; no result when there is none.
int PushNames(lua_State* s, const std::vector<Core::String>& names) {
    // Scripts must test for nil before iterating, because an empty list returns no table at all.
    if (names.empty()) return 0;
    return LuaReturnList(s, [&](auto add) {
        for (const Core::String& name : names) {
            lua_pushstring(s, name.c_str());
            add(1);
        }
    });
}
// Replay names are listed through PushNames, so nil comes back when there are none.
int GetReplayFiles(Game* g, lua_State* s) { return PushNames(s, g->GetReplayNames()); }
int GetSavedGames(Game* g, lua_State* s) { return PushNames(s, g->GetSavedGameNames()); }

// ---- session start ----

int NetworkStart(Game* g, lua_State* s) {
    // The session text is copied into a Core::String; with no argument nothing happens.
    if (HasArguments(s, 1)) g->NetworkStart(Core::String(CheckText(s, 1)));
    return 0;
}
// Every argument is checked before any is copied: a refused one raises a script error, which
// would skip the copies' destructors.
int HostNetworkGame(Game* g, lua_State* s) {
    // All four arguments are required: session name, player name, password and maximum players.
    if (!HasArguments(s, 4)) return 0;
    const char* const session = CheckText(s, 1);
    const char* const player = CheckText(s, 2);
    const char* const password = CheckText(s, 3);
    const std::int32_t maxPlayers = CheckInt(s, 4);
    // The game's answer is passed back to the script as a boolean.
    return PushBool(s, g->HostNetworkGame(Core::String(session), Core::String(player), Core::String(password), maxPlayers));
}
int JoinNetworkGame(Game* g, lua_State* s) {
    if (!HasArguments(s, 3)) return 0;
    const char* const player = CheckText(s, 1);
    // The session must be a QorBroadcast script object, such as the copy that GetOnlineSession
    // hands out.
    const QorBroadcast* const session = CheckObject<QorBroadcast>(s, 2, "QorBroadcast");
    const char* const password = CheckText(s, 3);
    return PushBool(s, g->JoinNetworkGame(Core::String(player), *session, Core::String(password)));
}

// This table is bound into the same "Game" table as kRows. The nullptr row marks its end for
// LuaBindMethods.
const LuaMethodRow<Game> kFileAndSessionRows[] = {
    {"Save", &NamedFileRequest<&Game::Save>},
    {"Load", &NamedFileRequest<&Game::Load>},
    {"ReplayRecordingStart", &NamedFileRequest<&Game::ReplayRecordingStart>},
    {"ReplayRecordingStop", &FileRequest<&Game::ReplayRecordingStop>},
    {"ReplayStart", &NamedFileRequest<&Game::ReplayStart>},
    {"ReplayStop", &FileRequest<&Game::ReplayStop>},
    {"GetReplayFiles", &GetReplayFiles},
    {"GetSavedGames", &GetSavedGames},
    {"NetworkStart", &NetworkStart},
    {"HostNetworkGame", &HostNetworkGame},
    {"JoinNetworkGame", &JoinNetworkGame},
    {nullptr, nullptr},
};

// SetRow, GetRow and DoRow wrap Game members that need no custom argument handling. The nullptr
// row at the end terminates the table.
const LuaMethodRow<Game> kRows[] = {
    {"ObjectFunction", &ObjectFunction},
    {"SetTitle", &SetRow<&Game::SetTitle, Game>},
    {"GetTitle", &GetRow<&Game::GetTitle, Game>},
    {"SetIcon", &SetRow<&Game::SetIcon, Game>},
    {"GetIcon", &GetRow<&Game::GetIcon, Game>},
    {"GetDirectory", &GetDirectory},
    {"GetExecutableName", &GetExecutableName},
    {"GetExecutableNameNoExtension", &GetExecutableNameNoExtension},
    {"GetCurrentLevel", &GetCurrentLevel},
    {"GetCurrentLevelIndex", &GetRow<&Game::GetCurrentLevelIndex, Game>},
    {"GetLevelsCount", &GetRow<&Game::GetLevelsCount, Game>},
    {"GoToLevel", &GoToLevel},
    {"GoToNextLevel", &LevelRequest<&Game::GoToNextLevel>},
    {"GoToPreviousLevel", &LevelRequest<&Game::GoToPreviousLevel>},
    {"GoToLastLevel", &LevelRequest<&Game::GoToLastLevel>},
    {"GoToFirstLevel", &LevelRequest<&Game::GoToFirstLevel>},
    {"GoToStartingLevel", &LevelRequest<&Game::GoToStartingLevel>},
    {"RestartLevel", &LevelRequest<&Game::RestartLevel>},
    {"GetCollisionEngine", &GetCollisionEngine},
    {"GetPhysicsEngine", &GetPhysicsEngine},
    {"GetSoundEngine", &GetSoundEngine},
    {"GetNetworkEngine", &GetNetworkEngine},
    {"GetSceneGraph", &GetSceneGraph},
    {"SetMasterVolume", &SetRow<&Game::SetMasterVolume, Game>},
    {"GetMasterVolume", &GetRow<&Game::GetMasterVolume, Game>},
    {"GetResolutionWidth", &GetRow<&Game::GetResolutionWidth, Game>},
    {"GetResolutionHeight", &GetRow<&Game::GetResolutionHeight, Game>},
    {"AddCollisionAssets", &AddCollisionAssets},
    {"GetCollisionAssets", &GetCollisionAssets},
    {"NetworkShutdown", &NetworkShutdown},
    {"IsNetworkGame", &IsNetworkGame},
    {"IsServer", &IsServer},
    {"GetOnlineSessionsCount", &GetOnlineSessionsCount},
    {"GetOnlineSession", &GetOnlineSession},
    {"SetDesiredFrameRate", &SetDesiredFrameRate},
    {"LockFrameRate", &SetRow<&Game::LockFrameRate, Game>},
    {"IsFrameRateLocked", &GetRow<&Game::IsFrameRateLocked, Game>},
    {"GetDesiredFrameRate", &GetRow<&Game::GetDesiredFrameRate, Game>},
    {"GetCurrentFrameRate", &GetRow<&Game::GetCurrentFrameRate, Game>},
    {"GetKeyboard", &GetKeyboard},
    {"GetMouse", &GetMouse},
    {"SetVSync", &SetRow<&Game::SetVSync, Game>},
    {"IsVSync", &GetRow<&Game::IsVSync, Game>},
    {"ToggleFullScreen", &SetRow<&Game::ToggleFullScreen, Game>},
    {"IsFullScreen", &GetRow<&Game::IsFullScreen, Game>},
    {"AutoToggleFullScreen", &DoRow<&Game::AutoToggleFullScreen, Game>},
    {"Exit", &DoRow<&Game::Exit, Game>},
    {"SetOneWayCollision", &SetOneWayCollision},
    {"AddManagedObject", &AddManagedObject},
    {nullptr, nullptr},
};

// The table holds only the terminator row, so the sound engine handle exposes no fields.
const LuaPropertyRow kNoFields[] = {{nullptr, nullptr, nullptr, 0}};

void BindGameTable(lua_State* state) {
    // Both method tables are bound under the same "Game" name, one after the other.
    LuaBindMethods(state, "Game", kRows);
    LuaBindMethods(state, "Game", kFileAndSessionRows);
    // The sound engine reaches scripts as a handle without methods.
    LuaBindProperties(state, kSoundEngineName, kNoFields);
}

} // namespace

// Only this registration reaches BindGameTable, since every other symbol in this file is inside
// the anonymous namespace.
LUA_REGISTER_BINDING(&BindGameTable);

} // namespace Brackwell
