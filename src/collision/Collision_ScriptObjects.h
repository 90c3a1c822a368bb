#pragma once
// The collision classes as script objects: a userdata holding the object's address with the
// metatable registered under the class's script name ("DynamicObject", "StaticCollisionCircle",
// "CollisionTileMap", ...), through which scripts call the class's methods and reach its
// fields. The engine keeps the object: the value holds its address only, valid while the
// object lives.
//
// Each returns the number of values pushed: 1, or 0 for a null object.

struct lua_State;

namespace Collision2D {

class CollisionActor;
class CollisionAnimation;
class CollisionFrame;
class DynamicCollisionCircle;
class DynamicCollisionHotSpot;
class DynamicCollisionLineSegment;
class DynamicObject;
class MainCollisionObject;
class StaticCollisionCircle;
class StaticCollisionLineSegment;
class Tile;
class TileMap;
struct Cell;

int PushScriptObject(lua_State* state, CollisionActor* actor);
int PushScriptObject(lua_State* state, CollisionAnimation* animation);
int PushScriptObject(lua_State* state, CollisionFrame* frame);
int PushScriptObject(lua_State* state, DynamicCollisionLineSegment* segment);
int PushScriptObject(lua_State* state, DynamicCollisionCircle* circle);
int PushScriptObject(lua_State* state, DynamicCollisionHotSpot* hotSpot);
int PushScriptObject(lua_State* state, DynamicObject* object);
int PushScriptObject(lua_State* state, StaticCollisionCircle* circle);
int PushScriptObject(lua_State* state, StaticCollisionLineSegment* segment);
int PushScriptObject(lua_State* state, TileMap* map);
int PushScriptObject(lua_State* state, Tile* tile);
int PushScriptObject(lua_State* state, Cell* cell);

// An object the engine hands out by id (its GetCollisionObject), under the class its kind
// names.
int PushCollisionObject(lua_State* state, MainCollisionObject* object);

} // namespace Collision2D
