// The script tables of levels ("Level": layers, viewports, jukebox, clear settings, objects and
// the level's own script) and of layers ("Layer": transform, objects, static collision shapes
// and their display).

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_JukeBox.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Network.h"
#include "Brackwell_Viewport.h"
#include "Collision_Engine.h"
#include "Collision_Layer.h"
#include "Core_Path.h"
#include "Internal_FrameworkServices.h"
#include "Internal_ScriptBindings.h"

#include <cmath>
#include <vector>

namespace Brackwell {

namespace {

using namespace Internal;

// ---- level ----

int LevelObjectFunction(Level* o, lua_State* s) { return ObjectFunction(o->GetScript(), s); }
// Hands the Lua arguments and this level to the shared AddManagedObject helper.
int LevelAddManagedObject(Level* o, lua_State* s) { return AddManagedObject(s, *o); }
int AddLayer(Level* o, lua_State* s) {
    // Nothing happens without an argument. The argument must be a Layer; the level gives it the
    // next index and lists it a second time if it is already there.
    if (HasArguments(s, 1)) o->AddLayer(CheckObject<Layer>(s, 1, "Layer"));
    return 0;
}
// A 0-based index (truncated) or a name; nothing when neither names an entry.
template <typename T, T* (Level::*ByIndex)(std::uint32_t) const, T* (Level::*ByName)(const Core::String&) const>
int GetByIndexOrName(Level* o, lua_State* s) {
    // Serves GetLayer and GetViewport for scripts. A number is taken as a 0-based index and
    // anything else as a name, and the looked-up entry is pushed.
    if (!HasArguments(s, 1)) return 0;
    if (lua_type(s, 1) == LUA_TNUMBER) {
        // Truncates toward zero: 2.7 picks index 2, -0.5 becomes -0.0, which passes the test below
        // and picks index 0, and -1.2 becomes -1, which pushes nothing.
        const double index = std::trunc(static_cast<double>(lua_tonumber(s, 1)));
        // The range test keeps the conversion to uint32 defined, and NaN fails both comparisons.
        // Indices at or past the count still reach the level's lookup, which returns null for
        // them.
        if (!(index >= 0.0 && index < 4294967296.0)) return 0;
        return PushObject(s, (o->*ByIndex)(static_cast<std::uint32_t>(index)));
    }
    // Any non-number argument lands here, so a numeric string such as "2" is looked up as a name,
    // not as an index.
    const char* const name = CheckText(s, 1);
    return PushObject(s, (o->*ByName)(name));
}
int AddViewport(Level* o, lua_State* s) {
    // The level itself ignores a viewport that is null or already listed.
    if (HasArguments(s, 1)) o->AddViewport(CheckObject<Viewport>(s, 1, "Viewport"));
    return 0;
}
int RemoveViewport(Level* o, lua_State* s) {
    // The script gets no result back, whether or not the viewport was listed.
    if (HasArguments(s, 1)) o->RemoveViewport(CheckObject<Viewport>(s, 1, "Viewport"));
    return 0;
}
int CreateJukeBox(Level* o, lua_State* s) {
    // The script passes a JukeBox it already holds, and the level takes it as its jukebox; no
    // jukebox is built here.
    if (HasArguments(s, 1)) o->SetJukeBox(CheckObject<JukeBox>(s, 1, "JukeBox"));
    return 0;
}
int GetJukeBox(Level* o, lua_State* s) {
    // Returns exactly one value in every case: the jukebox, or nil when PushObject pushed nothing
    // for it.
    if (PushObject(s, o->GetJukeBox()) == 1) return 1;
    lua_pushnil(s);
    return 1;
}
int SetLevelClearColor(Level* o, lua_State* s) {
    Math::Color c;
    // A value that ReadColor cannot read leaves the clear colour as it was, and no error is
    // raised.
    if (HasArguments(s, 1) && ReadColor(s, 1, c)) o->SetClearColor(c);
    return 0;
}
int GetLevelGameObjectsByName(Level* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const char* const name = CheckText(s, 1);
    std::vector<GameObject*> objects;
    // Objects come layer by layer, each layer in the order its objects were added.
    o->GetGameObjectsByName(name, objects);
    return PushObjectList(s, objects);
}
int GetLevelGameObjects(Level* o, lua_State* s) {
    // GetGameObjects(name) behaves like GetGameObjectsByName; with no argument or a nil one it
    // lists every object of every layer.
    if (HasArguments(s, 1) && !lua_isnil(s, 1)) return GetLevelGameObjectsByName(o, s);
    std::vector<GameObject*> objects;
    o->GetGameObjects(objects);
    return PushObjectList(s, objects);
}

// The method table scripts see as "Level", ended by the null row. "SetScript" only stores the
// script name; it runs only through "RunScript".
const LuaMethodRow<Level> kLevelRows[] = {
    {"ObjectFunction", &LevelObjectFunction},
    {"AddManagedObject", &LevelAddManagedObject},
    {"SetName", &SetRow<&Level::SetName, Level>},
    {"GetName", &GetRow<&Level::GetName, Level>},
    {"AddLayer", &AddLayer},
    {"GetLayersCount", &GetRow<&Level::GetLayersCount, Level>},
    {"GetLayer", &GetByIndexOrName<Layer, &Level::GetLayer, &Level::FindLayer>},
    {"AddViewport", &AddViewport},
    {"RemoveViewport", &RemoveViewport},
    {"GetViewportsCount", &GetRow<&Level::GetViewportsCount, Level>},
    {"GetViewport", &GetByIndexOrName<Viewport, &Level::GetViewport, &Level::FindViewport>},
    {"CreateJukeBox", &CreateJukeBox},
    {"GetJukeBox", &GetJukeBox},
    {"SetClearBackBuffer", &SetRow<&Level::SetClearBackBuffer, Level>},
    {"GetClearBackBuffer", &GetRow<&Level::GetClearBackBuffer, Level>},
    {"SetClearColor", &SetLevelClearColor},
    {"GetClearColor", &GetRow<&Level::GetClearColor, Level>},
    {"GetGameObjects", &GetLevelGameObjects},
    {"GetGameObjectsByName", &GetLevelGameObjectsByName},
    {"SetScript", &SetRow<&Level::SetScriptName, Level>},
    {"RunScript", &DoRow<&Level::RunScript, Level>},
    {nullptr, nullptr},
};

// ---- layer ----

int SetScale(Layer* o, lua_State* s) {
    // Both factors are required, x first and then y; with fewer arguments the scale stays
    // unchanged.
    if (HasArguments(s, 2)) o->SetScale(CheckFloat(s, 1), CheckFloat(s, 2));
    return 0;
}
// Returns the two factors together as one vector, x then y.
int GetScale(Layer* o, lua_State* s) { return PushVector(s, Math::Vector2D(o->GetScaleX(), o->GetScaleY())); }
int GetLayerCollision(Layer* o, lua_State* s) {
    Collision2D::CollisionEngine* const collisions = Collisions();
    // Finds the collision engine's layer by this layer's collision id; with no engine, or no layer
    // under that id, nothing is pushed.
    Collision2D::CollisionLayer* const layer = collisions != nullptr ? collisions->GetLayer(o->GetCollisionId()) : nullptr;
    return layer != nullptr ? layer->PushToLua(s) : 0;
}
// An optional owner player argument: a player object, or nothing.
QorPlayer* OptionalPlayer(lua_State* s, int index) {
    // A missing or nil argument means the object has no owner.
    if (!HasArguments(s, index) || lua_isnil(s, index)) return nullptr;
    Core::Object* object = nullptr;
    // Tries userdata registered as "QorPlayer" and then as "Object", stopping at the first match;
    // the object found must then really be a QorPlayer.
    for (const char* const name : {"QorPlayer", "Object"}) {
        if (void* const address = LuaTestObject(s, index, name)) object = static_cast<Core::Object*>(address);
        if (object != nullptr) break;
    }
    QorPlayer* const player = dynamic_cast<QorPlayer*>(object);
    // Any other value raises an argument error naming the expected type.
    if (player == nullptr) LuaArgumentError(s, index, "QorPlayer");
    return player;
}
int AddGameObject(Layer* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    GameObject* const object = CheckGameObject(s, 1);
    // Argument 2 is read as the networked flag and argument 3 as the optional owner player.
    const bool networked = ToBool(s, 2);
    o->AddGameObject(object, networked, OptionalPlayer(s, 3));
    return 0;
}
int AddNetworkGameObject(Layer* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const char* const name = CheckText(s, 1);
    QorPlayer* const owner = OptionalPlayer(s, 2);
    // Pushes the object the layer built from that name for the given owner.
    return PushObject(s, o->AddNetworkGameObject(name, owner));
}
int RemoveGameObject(Layer* o, lua_State* s) {
    if (HasArguments(s, 1)) o->RemoveGameObject(CheckGameObject(s, 1));
    return 0;
}
// (point, radius, z [, user id]) adds a static circle; (point, point, z [, user id]) a segment.
int AddCollisionData(Layer* o, lua_State* s) {
    Math::Point2D first;
    if (!HasArguments(s, 3) || !ReadPoint(s, 1, first)) return 0;
    const std::int32_t z = CheckInt(s, 3);
    // The user id is optional and defaults to 0.
    const std::int32_t userId = HasArguments(s, 4) ? CheckInt(s, 4) : 0;
    // Only the low byte of z is kept: 300 becomes 44 and -1 becomes 255.
    const auto zByte = static_cast<std::uint8_t>(static_cast<std::uint32_t>(z) & 0xFFu);
    Math::Point2D second;
    // The second argument decides the shape: a readable point makes a segment from first to it,
    // otherwise it is read as the circle's radius.
    if (ReadPoint(s, 2, second)) {
        o->AddStaticLineSegment(first, second, zByte, userId);
    } else {
        o->AddStaticCircle(first, CheckFloat(s, 2), zByte, userId);
    }
    return 0;
}
int ReadInformationStaticCollision(Layer* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const char* const path = CheckText(s, 1);
    // A script names its file by full path; only files below the resources folder are read.
    if (!Core::IsBelowDirectory(Game::GetDirectory() + "\\Resources", path)) return 0;
    o->ReadInformation_StaticCollision(path);
    return 0;
}
int SetCollisionProperties(Layer* o, lua_State* s) {
    Math::Point2D origin;
    if (!HasArguments(s, 3) || !ReadPoint(s, 1, origin)) return 0;
    const std::int32_t width = CheckInt(s, 2);
    const std::int32_t height = CheckInt(s, 3);
    // A rejected partition becomes a Lua error that reports the requested width and height and the
    // grid's cell limit.
    if (!o->SetCollisionProperties(origin, width, height, 100)) {
        return luaL_error(s, "SetCollisionProperties: a partition of %d x %d is negative or has more than %d cells",
                          width, height, static_cast<int>(Collision2D::MaximumGridCells));
    }
    return 0;
}
int GetLayerGameObjects(Layer* o, lua_State* s) {
    std::vector<GameObject*> objects;
    o->GetGameObjects(objects);
    return PushObjectList(s, objects);
}
int SetCollisionDataColor(Layer* o, lua_State* s) {
    Math::Color c;
    if (HasArguments(s, 1) && ReadColor(s, 1, c)) o->SetCollisionDataColor(c);
    return 0;
}
int SetLayerPartitionColor(Layer* o, lua_State* s) {
    Math::Color c;
    if (HasArguments(s, 1) && ReadColor(s, 1, c)) o->SetLayerPartitionColor(c);
    return 0;
}

// The method table scripts see as "Layer", ended by the null row.
const LuaMethodRow<Layer> kLayerRows[] = {
    {"SetName", &SetRow<&Layer::SetName, Layer>},
    {"GetName", &GetRow<&Layer::GetName, Layer>},
    {"SetZOrder", &SetRow<&Layer::SetZOrder, Layer>},
    {"GetZOrder", &GetRow<&Layer::GetZOrder, Layer>},
    {"SetScale", &SetScale},
    {"GetScale", &GetScale},
    {"SetRotation", &SetRow<&Layer::SetRotation, Layer>},
    {"GetRotation", &GetRow<&Layer::GetRotation, Layer>},
    {"GetIndex", &GetRow<&Layer::GetIndex, Layer>},
    {"GetLayerCollision", &GetLayerCollision},
    {"AddGameObject", &AddGameObject},
    {"AddNetworkGameObject", &AddNetworkGameObject},
    {"RemoveGameObject", &RemoveGameObject},
    {"AddCollisionData", &AddCollisionData},
    {"ReadInformation_StaticCollision", &ReadInformationStaticCollision},
    {"SetCollisionProperties", &SetCollisionProperties},
    {"GetCollisionId", &GetRow<&Layer::GetCollisionId, Layer>},
    {"GetGameObjects", &GetLayerGameObjects},
    {"GetGameObjectsCount", &GetRow<&Layer::GetGameObjectsCount, Layer>},
    {"SetVisibleCollisionData", &SetRow<&Layer::SetVisibleCollisionData, Layer>},
    {"GetVisibleCollisionData", &GetRow<&Layer::GetVisibleCollisionData, Layer>},
    {"SetCollisionDataColor", &SetCollisionDataColor},
    {"GetCollisionDataColor", &GetRow<&Layer::GetCollisionDataColor, Layer>},
    {"SetVisibleLayerPartition", &SetRow<&Layer::SetVisibleCollisionData, Layer>},
    {"GetVisibleLayerPartition", &GetRow<&Layer::GetVisibleCollisionData, Layer>},
    {"SetLayerPartitionColor", &SetLayerPartitionColor},
    {"GetLayerPartitionColor", &GetRow<&Layer::GetCollisionDataColor, Layer>},
    {nullptr, nullptr},
};

// Binds both tables under the names scripts use for levels and layers.
void BindLevelTables(lua_State* state) {
    LuaBindMethods(state, "Level", kLevelRows);
    LuaBindMethods(state, "Layer", kLayerRows);
}

} // namespace

// Registers the binder so that it runs when the script bindings are set up.
LUA_REGISTER_BINDING(&BindLevelTables);

} // namespace Brackwell
