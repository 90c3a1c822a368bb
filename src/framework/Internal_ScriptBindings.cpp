/*
 * Finds engine objects in script userdata by trying the framework's script names in turn, pushes
 * values and objects back to scripts, and carries out the operations that several script owners
 * share. The two name lists drive both the lookup and BindReleases, so a name in either list is
 * recognised and also gets the release of its script-held reference. PushOwnedObject and
 * ReleaseObject work as a pair: a reference is added when a new object is handed to a script and
 * dropped when the collector takes the value.
 */
#include "Internal_ScriptBindings.h"

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Level.h"
#include "Brackwell_Viewport.h"
#include "Lua_ScriptEngine.h"
#include "Lua_Values.h"

namespace Brackwell::Internal {

namespace {

// Script names of the game-object kinds: each pushes a Brackwell::GameObject.
const char* const kGameObjectNames[] = {"GameObject", "Sprite", "TileMap", "Text", "Camera", "Sound", "ParticleSystem"};
// Script names of the other framework classes derived from Core::Object, and the root's own.
const char* const kOtherObjectNames[] = {"Object",          "Level",          "Layer",
                                         "Viewport",        "JukeBox",        "SpriteAnimation",
                                         "TileBank",        "ParticleEmitter", "PointEmitter",
                                         "LineEmitter",     "CircleEmitter",  "DiskEmitter",
                                         "RectangleEmitter", "FilledRectangleEmitter", "QorBroadcast"};

// Non-userdata are turned away before any name is tried. The first matching name gives the
// address, read as a Core::Object because every listed class derives from it.
Core::Object* TestNames(lua_State* state, int index, const char* const* names, std::size_t count) {
    if (lua_type(state, index) != LUA_TUSERDATA) return nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        if (void* const address = LuaTestObject(state, index, names[i])) return static_cast<Core::Object*>(address);
    }
    return nullptr;
}

void ReleaseObject(void* address) { static_cast<Core::Object*>(address)->ReleaseReference(); }

// Gives all 22 names of both lists the collector's release.
void BindReleases(lua_State* state) {
    for (const char* const name : kGameObjectNames) BindObjectRelease(state, name);
    for (const char* const name : kOtherObjectNames) BindObjectRelease(state, name);
}

} // namespace

LUA_REGISTER_BINDING(&BindReleases);

const char* CheckText(lua_State* state, int index) {
    // lua_isstring accepts numbers too, and lua_tostring then turns the number on the stack into
    // its text in place.
    const char* const text = lua_isstring(state, index) != 0 ? lua_tostring(state, index) : nullptr;
    if (text == nullptr) LuaArgumentError(state, index, "string");
    return text;
}

int PushPoint(lua_State* state, const Math::Point2D& p) {
    LuaPushPoint2D(state, p.x, p.y);
    return 1;
}

int PushVector(lua_State* state, const Math::Vector2D& v) {
    LuaPushVector2D(state, v.x, v.y);
    return 1;
}

int PushColor(lua_State* state, const Math::Color& c) {
    LuaPushColor(state, c.r, c.g, c.b, c.a);
    return 1;
}

int PushObject(lua_State* state, Core::Object* object) {
    if (object == nullptr) return 0;
    const int pushed = object->PushToLua(state);
    // Any other count is a failure: what was pushed is popped, so a PushToLua that pushed 2 values
    // leaves the stack as it was before the call.
    if (pushed == 1) return 1;
    lua_pop(state, pushed);
    return 0;
}

int PushOwnedObject(lua_State* state, Core::Object* object) {
    if (object == nullptr) return 0;
    // `held` keeps a counted reference for the whole call, so the object lives through PushToLua.
    // After a push, the reference added below is the one left to the script.
    const Core::Pointer<Core::Object> held(object);
    if (PushObject(state, object) == 0) return 0;
    // The script's own reference, released by the class's collector.
    object->AddReference();
    Core::MarkOwnedInLua(state);
    return 1;
}

bool ReadPoint(lua_State* state, int index, Math::Point2D& out) {
    if (!lua_istable(state, index)) return false;
    out = LuaToPoint2D(state, index);
    return true;
}

bool ReadVector(lua_State* state, int index, Math::Vector2D& out) {
    if (!lua_istable(state, index)) return false;
    out = LuaToVector2D(state, index);
    return true;
}

bool ReadColor(lua_State* state, int index, Math::Color& out) {
    if (!lua_istable(state, index)) return false;
    out = LuaToColor(state, index);
    return true;
}

Core::Object* TestObject(lua_State* state, int index) {
    if (Core::Object* const object = TestNames(state, index, kGameObjectNames, std::size(kGameObjectNames))) {
        return object;
    }
    return TestNames(state, index, kOtherObjectNames, std::size(kOtherObjectNames));
}

GameObject* TestGameObject(lua_State* state, int index) {
    // The cast turns away an object that is not a GameObject.
    return dynamic_cast<GameObject*>(TestNames(state, index, kGameObjectNames, std::size(kGameObjectNames)));
}

GameObject* CheckGameObject(lua_State* state, int index) {
    GameObject* const object = TestGameObject(state, index);
    if (object == nullptr) LuaArgumentError(state, index, "GameObject");
    return object;
}

void BindObjectRelease(lua_State* state, const char* scriptName) { LuaBindRelease(state, scriptName, &ReleaseObject); }

int ObjectFunction(LuaScript* target, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    // The name is checked before the target, so a name that is not a string raises even without a
    // script.
    CheckText(state, 1);
    if (target == nullptr) return 0;
    const int results = target->CallFromScript(state);
    // CallFromScript reports a value it cannot copy with a negative count.
    if (results < 0) return luaL_error(state, "ObjectFunction: a point, vector or colour value has a field that is not a number");
    return results;
}

Core::Object* CheckManagedObject(lua_State* state) {
    Core::Object* const object = TestObject(state, 1);
    if (object == nullptr) LuaArgumentError(state, 1, "engine object");
    return object;
}

int CloneObject(GameObject* object, lua_State* state) {
    GameObject* const clone = object->Clone();
    if (clone == nullptr) return 0;
    const Core::Pointer<GameObject> held(clone);
    // `held` keeps the clone alive while its script runs, before the script holds its own
    // reference.
    clone->StartClonedScript(*object);
    return PushOwnedObject(state, clone);
}

Viewport* ViewportArgument(lua_State* state, int index) {
    if (lua_type(state, index) == LUA_TNUMBER) {
        const Game* const game = Game::GetInstance();
        const Level* const level = game != nullptr ? game->GetCurrentLevel() : nullptr;
        // A negative number gives null, and a number outside the 32-bit range raises through
        // CheckInt even without a level.
        const int number = CheckInt(state, index);
        return level != nullptr && number >= 0 ? level->GetViewport(static_cast<std::uint32_t>(number)) : nullptr;
    }
    if (void* const address = LuaTestObject(state, index, "Viewport")) return LuaCastObject<Viewport>(state, address);
    return nullptr;
}

} // namespace Brackwell::Internal
