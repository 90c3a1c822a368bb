#pragma once
// The collision engine: the one object through which the game reaches 2D collision. It holds
// an ordered list of layers (a layer's position is its index) and names every collision object
// outside the engine by its collision id. The game adds objects and keeps their ids, moves
// them and reads their results by id, calls Update once per frame, Clear at every level change
// and stores the engine in saved games.
//
// Ids coming in (from the game, contact records, scripts or saved games) are checked before
// use: an id whose layer byte names no layer, whose kind has no class, or whose slot is 0,
// never used or empty names no object; setters then do nothing and getters give null, false
// or an empty rectangle.

#include "Collision_CollisionId.h"
#include "Collision_CollisionResults.h"
#include "Collision_Layer.h"
#include "Collision_QorRect.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <cstdint>
#include <memory>
#include <vector>

struct lua_State;

namespace Core {
class File;
}

namespace Collision2D {

class CollisionEngine {
public:
    static constexpr int MinimumCellSize = 50;

    CollisionEngine() = default;
    CollisionEngine(const CollisionEngine&) = delete;
    CollisionEngine& operator=(const CollisionEngine&) = delete;
    virtual ~CollisionEngine();

    // No script object is attached to the engine.
    virtual void* GetScript() const { return nullptr; }
    // A script userdata holding the engine's address, metatable "CollisionEngine"; returns 1.
    virtual int PushToLua(lua_State* state);

    // ---- layers ----

    // A new layer at the end of the list; its position.
    int AddLayer();
    // Whether a layer's grid may span width x height with cells of cellSize (raised to 50):
    // neither size negative, and at most MaximumGridCells cells.
    static bool IsPartitionValid(int width, int height, int cellSize);
    // Rebuilds the layer's grid, empty, over width x height from origin with square cells of
    // cellSize (at least 50) units: height / cellSize + 1 rows, width / cellSize + 1 columns.
    // False, the layer unchanged, for a layer that does not exist or sizes IsPartitionValid
    // refuses.
    bool SetLayerPartition(std::uint32_t layer, const Math::Point2D& origin, int width, int height, int cellSize);
    std::size_t GetLayerCount() const { return layers.size(); }
    // Null for a layer that does not exist.
    CollisionLayer* GetLayer(std::uint32_t layer) const;
    // Every layer's pipeline in list order (dt in seconds).
    void Update(float dt);
    // Destroys every layer, then restarts the layer counter at 0 and the serial numbers of
    // static circles, static segments and tile maps at 1.
    void Clear();

    // ---- objects ----

    // The layer takes ownership and gives the id; 0, taking no ownership, for a layer that
    // does not exist (or an object the layer refuses).
    CollisionId AddCollisionObject(MainCollisionObject* object, std::uint8_t layer, const Math::Point2D& position);
    // A copy of the object in its layer; 0 when the id names no object.
    CollisionId CloneCollisionObject(CollisionId id, const Math::Point2D& position, void* owner);
    void RemoveCollisionObject(CollisionId id);
    // Destroys the layer's static circles and segments and releases both arrays.
    void RemoveStaticObjects(std::uint32_t layer);
    MainCollisionObject* GetCollisionObject(CollisionId id) const;
    // The dynamic object an id names; null for anything else.
    DynamicObject* GetDynamicObject(CollisionId id) const;
    CollisionResults* GetCollisionResults(CollisionId id) const;
    bool ObjectInCollision(CollisionId id) const;

    // ---- per-object settings by id ----

    void SetObjectPosition(CollisionId id, const Math::Point2D& position);
    void SetObjectOldPosition(CollisionId id, const Math::Point2D& position);
    void SetObjectOrientation(CollisionId id, float degrees);
    void SetObjectOldOrientation(CollisionId id, float degrees);
    void SetObjectCenter(CollisionId id, const Math::Point2D& offset);
    // Returns the id given, unchanged (0 for slot 0): the id keeps its old Z byte and still
    // names the object.
    CollisionId SetObjectZCollision(CollisionId id, std::uint8_t z);
    void SetObjectBoundingRectangle(CollisionId id, const QorRect& rect);
    // A dynamic object's local rectangle of its current frame, a tile map's local rectangle;
    // an all-zero rectangle for anything else.
    QorRect GetObjectBoundingRectangle(CollisionId id) const;
    // The rectangle at the current pose (dynamic object) or in the world (tile map).
    QorRect GetCurrentObjectBoundingRectangle(CollisionId id) const;

    // ---- saved state ----

    // Layer count, then each layer's record.
    bool Save(Core::File* file) const;
    // Appends the stored layers after those present. False for a stream that is cut short or
    // corrupt; the layers appended by this call are then dropped again.
    bool Load(Core::File* file);

private:
    // The layer an id's layer byte names; null when it is missing.
    CollisionLayer* LayerOf(CollisionId id) const;
    // The object a decoded id names; null when the layer or the object is missing.
    MainCollisionObject* ObjectOf(const DecodedCollisionId& decoded) const;
    template <typename T>
    T* ObjectOfKind(CollisionId id, int kind) const;

    std::vector<std::unique_ptr<CollisionLayer>> layers;
};

} // namespace Collision2D
