#pragma once
// A collision layer: the collision objects of one framework layer in four slot arrays (dynamic
// objects, static circles, static segments, tile maps), a uniform partition grid as broad
// phase, and the per-frame pipeline that decides which pairs are tested, which object of a
// pair tests and which test runs. Objects only meet objects of their own layer.
//
// Slots: slot 0 is never used; removed dynamic slots are reused oldest first, removed static
// and tile-map slots are not. Ids are the kind's base plus the slot, the object's Z group and
// the layer's index (layerId).

#include "Collision_CollisionId.h"
#include "Collision_DynamicObject.h"
#include "Collision_PartitionGrid.h"
#include "Collision_QorRect.h"
#include "Collision_StaticCollisionShape.h"
#include "Collision_TileMap.h"
#include "Core_Memory.h"
#include "Internal_SlotArray.h"
#include "Math_Point2D.h"

#include <cstdint>
#include <vector>

struct lua_State;

namespace Core {
class File;
}

namespace Collision2D {

class CollisionLayer : public Core::Base {
public:
    static constexpr std::int32_t DynamicObjectsGrowth = 25;
    static constexpr std::int32_t StaticGrowth = 10;

    // A new layer: empty arrays of 25, 10, 10 and 10 entries, a 6 x 4 grid of 100-unit cells
    // over (0, 0) - (640, 480), and the next value of the program-wide layer counter as index.
    CollisionLayer();
    // The form the engine loads into: no arrays, no grid cells; Load fills everything. The
    // layer counter is not touched.
    struct LoadingTag {};
    explicit CollisionLayer(LoadingTag);
    CollisionLayer(const CollisionLayer&) = delete;
    CollisionLayer& operator=(const CollisionLayer&) = delete;
    virtual ~CollisionLayer();

    // No script object is attached to a layer.
    virtual void* GetScript() const { return nullptr; }
    // A script userdata holding the layer's address, metatable "CollisionLayer"; returns 1.
    virtual int PushToLua(lua_State* state);

    // The program-wide layer counter: the index the next new layer takes (wraps at 256).
    static std::uint8_t GetLayerCounter() { return layerCounter; }
    // Back to 0 (the engine's Clear).
    static void ResetSerialNumbers() { layerCounter = 0; }

    // Rebuilds the grid empty: statics added before are in no cell afterwards. False as
    // PartitionGrid::Build refuses.
    bool SetPartition(const Math::Point2D& origin, int width, int height, int rows, int columns, int cellSize);

    // Takes ownership of the object and returns its id. Returns 0, taking no ownership, for a
    // null object, a kind without a class or above 6, and when the kind's id range is full.
    CollisionId AddCollisionObject(MainCollisionObject* object, const Math::Point2D& position);
    // Copies the object named by `index` (the low 16 bits of an id) into a new slot; 0 when it
    // names no present object. Kinds 1, 4 and 5 copy nothing and give back the index's id.
    CollisionId CloneCollisionObject(std::uint32_t index, const Math::Point2D& position, void* owner);

    void RemoveDynamicObject(std::int64_t slot) { dynamicObjects.Remove(slot); }
    void RemoveStaticCircle(std::int64_t slot) { staticCircles.Remove(slot); }
    void RemoveStaticLineSegment(std::int64_t slot) { staticLineSegments.Remove(slot); }
    void RemoveTileMap(std::int64_t slot) { tileMaps.Remove(slot); }
    // Destroy every static circle (segment) and release the array; the counter keeps its
    // value. Adding, updating and saving go on working afterwards.
    void RemoveStaticCircles() { staticCircles.Release(); }
    void RemoveStaticLineSegments() { staticLineSegments.Release(); }

    // The object of a slot; null for slot 0, an empty slot or a slot the layer never used.
    DynamicObject* GetDynamicObject(std::int64_t slot) const { return dynamicObjects.Get(slot); }
    StaticCollisionCircle* GetStaticCircle(std::int64_t slot) const { return staticCircles.Get(slot); }
    StaticCollisionLineSegment* GetStaticLineSegment(std::int64_t slot) const { return staticLineSegments.Get(slot); }
    TileMap* GetTileMap(std::int64_t slot) const { return tileMaps.Get(slot); }
    // The object of an index (low 16 bits of an id) of any kind; null as above.
    MainCollisionObject* GetObject(std::uint32_t index) const;
    // The object in a slot of a kind's array; null as above and for the kinds without a class.
    MainCollisionObject* GetObject(int kind, std::int64_t slot) const;

    // Enter a static shape into the grid under the slot it is about to take.
    void InsertStaticCircle(const StaticCollisionCircle& circle);
    void InsertStaticLineSegment(const StaticCollisionLineSegment& segment);

    // The per-frame pipeline (dt in seconds, for the tile animations).
    void Update(float dt);

    bool Save(Core::File* file) const;
    // Reads a layer record into a layer made with the loading constructor. False for a stream
    // that ends early or holds counts, slots or objects the layer cannot take.
    bool Load(Core::File* file);

    std::uint8_t GetLayerId() const { return layerId; }
    const PartitionGrid& GetGrid() const { return grid; }
    bool HasStaticCircles() const { return staticCircles.IsPresent(); }
    bool HasStaticLineSegments() const { return staticLineSegments.IsPresent(); }
    std::int32_t GetDynamicObjectsNumber() const { return dynamicObjects.number; }
    std::int32_t GetDynamicObjectsCapacity() const { return dynamicObjects.capacity; }
    std::int32_t GetStaticCirclesNumber() const { return staticCircles.number; }
    std::int32_t GetStaticCirclesCapacity() const { return staticCircles.capacity; }
    std::int32_t GetStaticLineSegmentsNumber() const { return staticLineSegments.number; }
    std::int32_t GetTileMapsNumber() const { return tileMaps.number; }
    const std::vector<std::int32_t>& GetFreeDynamicObjects() const { return dynamicObjects.freeSlots; }

    // Pair tests run by the last Update: each tester-candidate pair counts once.
    std::int64_t GetPairsTested() const { return pairsTested; }

    QorRect rectangle;      // saved and loaded only
    Math::Point2D point;    // saved and loaded only

private:
    // What the candidate search reads of an object entered into the grid this frame, copied at
    // its entry so that the search walks one array instead of the objects.
    struct BroadPhaseEntry {
        QorRect swept;
        std::int32_t firstColumn = 0;
        std::int32_t firstRow = 0;
        DynamicObject* object = nullptr;
        std::uint8_t z = 0;
        bool moved = false;
        bool updateOnIdle = false;
    };

    // Step 4 for one object with a current frame: its slot into the grid cells its swept
    // rectangle covers, and its broad-phase entry.
    void InsertDynamicObject(DynamicObject& object, std::int32_t slot);
    // Step 5: candidate pairs collected from the grid cells.
    void CollectCandidates();
    // Step 7a for one object.
    void TestStatics(DynamicObject& object);
    // A static slot seen in a cell: true the first time for the current object.
    static bool FirstVisit(std::vector<std::uint32_t>& stamps, std::int32_t slot, std::uint32_t stamp);

    Internal::SlotArray<DynamicObject> dynamicObjects{25, DynamicObjectsGrowth};
    Internal::SlotArray<StaticCollisionCircle> staticCircles{10, StaticGrowth};
    Internal::SlotArray<StaticCollisionLineSegment> staticLineSegments{10, StaticGrowth};
    Internal::SlotArray<TileMap> tileMaps{10, StaticGrowth};
    std::uint8_t layerId = 0;
    PartitionGrid grid;

    // Which statics the current object has met this frame: entry slot holds the stamp of the
    // last object pass that tested (or skipped) it, so no pass clears anything.
    std::vector<std::uint32_t> circleStamps;
    std::vector<std::uint32_t> segmentStamps;
    std::uint32_t stamp = 0;
    std::int64_t pairsTested = 0;
    // Entry slot: the object in that slot as the grid took it this frame (objects without a
    // current frame are in no cell, so their stale entries are never read).
    std::vector<BroadPhaseEntry> broadPhase;

    static inline std::uint8_t layerCounter = 0;
};

} // namespace Collision2D
