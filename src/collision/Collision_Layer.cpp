/*
 * Keeps one layer's objects in four slot arrays (dynamic objects, static circles, static segments
 * and tile maps) and a partition grid of cells. Adding an object puts it in the next slot and
 * gives back an id made from kind, slot, layer id and Z; statics are also entered into the grid
 * cells. Update runs the frame in a fixed order. Dynamic objects are prepared and entered into the
 * grid, then tile maps update, then candidate pairs are gathered cell by cell and dynamic pairs
 * tested. Last, each object meets statics and tile maps and its old pose moves on. Save and Load
 * handle slot tables, objects, counters and grid in one order.
 */
#include "Collision_Layer.h"

#include "Core_File.h"
#include "Internal_CellIndex.h"

#include <algorithm>
#include <memory>

namespace Collision2D {

namespace {

// Largest capacity a saved array may claim: every addressable slot plus one growth step.
std::int32_t MaximumCapacity(int kind, std::int32_t growth) {
    // The bound is computed from the kind's addressable slot count and its growth step, and
    // LoadObjects is given it as the largest capacity a saved array may claim.
    return static_cast<std::int32_t>(GetKindSlotCount(kind)) + growth + 1;
}

template <typename T>
std::unique_ptr<T> Owned(MainCollisionObject* object) {
    // Ownership passes with a static_cast, so callers must have checked the object's kind first.
    return std::unique_ptr<T>(static_cast<T*>(object));
}

} // namespace

// The layer id is taken from the shared counter, which then moves on by one for the next layer.
// The default grid is 640 x 480 from (0, 0), with 4 rows, 6 columns and cells of 100.
CollisionLayer::CollisionLayer() : layerId(layerCounter++) {
    grid.Build(Math::Point2D(0.0f, 0.0f), 640, 480, 4, 6, 100);
}

// layerId and the grid are left for Load to fill.
CollisionLayer::CollisionLayer(LoadingTag) {}

CollisionLayer::~CollisionLayer() = default;

bool CollisionLayer::SetPartition(const Math::Point2D& origin, int width, int height, int rows, int columns,
                                  int cellSize) {
    return grid.Build(origin, width, height, rows, columns, cellSize);
}

CollisionId CollisionLayer::AddCollisionObject(MainCollisionObject* object, const Math::Point2D& position) {
    // A null object takes no slot and gives id 0.
    if (object == nullptr) return 0;
    const int kind = object->GetKind();
    switch (kind) {
    case KindDynamicObject: {
        const std::int32_t slot = dynamicObjects.NextSlot(true);
        // The cast to unsigned means a negative slot also counts as too large. A refused object is
        // neither stored nor entered in the grid, so the caller keeps it.
        if (static_cast<std::uint32_t>(slot) > GetKindSlotCount(kind)) return 0;
        auto* const dynamic = static_cast<DynamicObject*>(object);
        dynamicObjects.Put(Owned<DynamicObject>(object), true);
        // The slot and position are set through the raw pointer after Put. The array now owns the
        // object, but the pointer still names it.
        dynamic->layerSlot = slot;
        dynamic->SetPosition(position);
        return ComposeObjectId(kind, static_cast<std::uint32_t>(slot), layerId, dynamic->zCollision);
    }
    case KindStaticCircle: {
        const std::int32_t slot = staticCircles.NextSlot(false);
        if (static_cast<std::uint32_t>(slot) > GetKindSlotCount(kind)) return 0;
        auto* const circle = static_cast<StaticCollisionCircle*>(object);
        // The circle goes into the grid before Put, while staticCircles.number still holds its
        // value from before; InsertStaticCircle records that number in the cells.
        InsertStaticCircle(*circle);
        staticCircles.Put(Owned<StaticCollisionCircle>(object), false);
        return ComposeObjectId(kind, static_cast<std::uint32_t>(slot), layerId, circle->zCollision);
    }
    case KindStaticLineSegment: {
        const std::int32_t slot = staticLineSegments.NextSlot(false);
        if (static_cast<std::uint32_t>(slot) > GetKindSlotCount(kind)) return 0;
        auto* const segment = static_cast<StaticCollisionLineSegment*>(object);
        InsertStaticLineSegment(*segment);
        staticLineSegments.Put(Owned<StaticCollisionLineSegment>(object), false);
        return ComposeObjectId(kind, static_cast<std::uint32_t>(slot), layerId, segment->zCollision);
    }
    case KindTileMap: {
        const std::int32_t slot = tileMaps.NextSlot(false);
        if (static_cast<std::uint32_t>(slot) > GetKindSlotCount(kind)) return 0;
        auto* const map = static_cast<TileMap*>(object);
        tileMaps.Put(Owned<TileMap>(object), false);
        // Tile maps are not entered into the grid. Update tests them against each object's swept
        // rectangle.
        map->SetPosition(position);
        return ComposeObjectId(kind, static_cast<std::uint32_t>(slot), layerId, map->zCollision);
    }
    default:
        return 0;
    }
}

CollisionId CollisionLayer::CloneCollisionObject(std::uint32_t index, const Math::Point2D& position, void* owner) {
    const int kind = GetKindOfIndex(index);
    if (kind == KindUnused1 || kind == KindUnused4 || kind == KindUnused5) {
        // For these kinds no object is looked up. The index is put back into an id with Z 0,
        // except the kind's base index, which gives 0.
        if (index == GetKindBase(kind)) return 0;
        return ComposeCollisionId(index, layerId, 0);
    }
    const MainCollisionObject* const source = GetObject(index);
    // A missing source gives 0 before any copy is made.
    if (source == nullptr) return 0;
    // The copy goes in like a new object; a copy the layer cannot take is destroyed again.
    const auto addCopy = [&](auto* copy, bool owned) -> CollisionId {
        const CollisionId id = AddCollisionObject(copy, position);
        if (id == 0) {
            // AddCollisionObject takes no ownership when it returns 0, so the copy would leak if
            // it were not deleted here.
            delete copy;
            return 0;
        }
        // Only tile maps and dynamic objects are given the new owner; static copies get no owner.
        if (owned) copy->SetOwner(owner);
        return id;
    };
    switch (kind) {
    case KindStaticCircle:
        return addCopy(static_cast<const StaticCollisionCircle*>(source)->Clone(), false);
    case KindStaticLineSegment:
        return addCopy(static_cast<const StaticCollisionLineSegment*>(source)->Clone(), false);
    case KindTileMap:
        return addCopy(static_cast<const TileMap*>(source)->Clone(), true);
    default:
        // GetObject gives null for any kind other than the four, so only dynamic objects reach
        // this case.
        return addCopy(static_cast<const DynamicObject*>(source)->Clone(), true);
    }
}

MainCollisionObject* CollisionLayer::GetObject(std::uint32_t index) const {
    const int kind = GetKindOfIndex(index);
    // The slot is the index minus the kind's base. It is worked in 64 bits so that the subtraction
    // cannot wrap.
    return GetObject(kind, static_cast<std::int64_t>(index) - static_cast<std::int64_t>(GetKindBase(kind)));
}

MainCollisionObject* CollisionLayer::GetObject(int kind, std::int64_t slot) const {
    switch (kind) {
    case KindDynamicObject:
        return dynamicObjects.Get(slot);
    case KindStaticCircle:
        return staticCircles.Get(slot);
    case KindStaticLineSegment:
        return staticLineSegments.Get(slot);
    case KindTileMap:
        return tileMaps.Get(slot);
    default:
        return nullptr;
    }
}

void CollisionLayer::InsertStaticCircle(const StaticCollisionCircle& circle) {
    // The grid stores the slot number, and TestStatics later turns it back into the circle with
    // staticCircles.Get.
    grid.InsertCircle(circle.geometry, staticCircles.number);
}

void CollisionLayer::InsertStaticLineSegment(const StaticCollisionLineSegment& segment) {
    grid.InsertLineSegment(segment.geometry, staticLineSegments.number);
}

// ---- the per-frame pipeline ----

bool CollisionLayer::FirstVisit(std::vector<std::uint32_t>& stamps, std::int32_t slot, std::uint32_t current) {
    const auto index = static_cast<std::size_t>(slot);
    // The stamp table grows on demand, and new entries start at 0.
    if (index >= stamps.size()) stamps.resize(index + 1, 0);
    // Example: a circle at slot 7 that lies in two of the object's cells. The first call sets
    // stamps[7] to current and returns true; the second returns false, so the circle is tested
    // once.
    if (stamps[index] == current) return false;
    stamps[index] = current;
    return true;
}

void CollisionLayer::Update(float dt) {
    // The counter covers this frame only.
    pairsTested = 0;
    // The count is read once, so an object added during Update is not visited until the next
    // frame.
    const std::int32_t count = dynamicObjects.number;
    // 1, 3 and 4. Prepare each object and enter it into the emptied dynamic lists of the grid
    // in the same pass (the tile maps' update reads no dynamic object, so it may come after).
    grid.ClearAllDynamicIds();
    // Entries are indexed by slot, so the array is kept at least as long as the slot count; it
    // never shrinks.
    if (broadPhase.size() < static_cast<std::size_t>(count)) broadPhase.resize(static_cast<std::size_t>(count));
    // Slot 0 holds no object, and every loop here starts at 1.
    for (std::int32_t slot = 1; slot < count; ++slot) {
        DynamicObject* const object = dynamicObjects.Get(slot);
        if (object == nullptr) continue;
        object->PrepareFrame();
        // An object without a current collision frame is left out of the grid, so it never becomes
        // a candidate.
        if (object->GetCurrentCollisionFrame() != nullptr) InsertDynamicObject(*object, slot);
    }
    // 2. Tile maps.
    for (std::int32_t slot = 1; slot < tileMaps.number; ++slot) {
        if (TileMap* const map = tileMaps.Get(slot)) map->Update(dt);
    }
    // 5. Candidate pairs.
    CollectCandidates();
    // 6. Dynamic against dynamic.
    for (std::int32_t slot = 1; slot < count; ++slot) {
        DynamicObject* const tester = dynamicObjects.Get(slot);
        if (tester == nullptr || tester->GetCurrentCollisionFrame() == nullptr) continue;
        // Only pairs CollectCandidates gave this object are tested, so each pair is tested from
        // one side only.
        for (std::int32_t c = 0; c < tester->candidateCount; ++c) {
            DynamicObject* const other = dynamicObjects.Get(tester->candidates[static_cast<std::size_t>(c)]);
            if (other == nullptr) continue;
            ++pairsTested;
            // The shapes are tested only when both objects have collisionType set; otherwise the
            // bounding rectangles decide.
            if (tester->collisionType && other->collisionType) {
                tester->CheckGeometricCollision(*other, layerId);
            } else {
                tester->CheckBoundingRectangleCollision(*other, layerId);
            }
        }
    }
    // 7 and 8. Statics and tile maps, object by object, then the end of the object's frame (its
    // tests read no other dynamic object's pose, so its old pose may move on at once).
    for (std::int32_t slot = 1; slot < count; ++slot) {
        DynamicObject* const object = dynamicObjects.Get(slot);
        if (object == nullptr || object->GetCurrentCollisionFrame() == nullptr) continue;
        // Statics are tested only for objects that moved or update while idle, and only if they
        // have collisionType set.
        if ((object->moved || object->updateOnIdle) && object->collisionType) TestStatics(*object);
        for (std::int32_t mapSlot = 1; mapSlot < tileMaps.number; ++mapSlot) {
            TileMap* const map = tileMaps.Get(mapSlot);
            if (map == nullptr || !object->GetCanCollid(map->zCollision) ||
                !RectanglesOverlap(object->sweptBoundingRectangle, map->currentBoundingRectangle)) {
                continue;
            }
            map->CheckCollision(*object, layerId);
        }
        // This runs after the object's own static and tile map tests. All dynamic pairs were
        // finished in step 6.
        object->UpdateOldPose();
    }
}

void CollisionLayer::InsertDynamicObject(DynamicObject& object, std::int32_t slot) {
    grid.InsertDynamicRectangle(object.sweptBoundingRectangle, slot, object.firstCellX, object.lastCellX,
                                object.firstCellY, object.lastCellY);
    BroadPhaseEntry& entry = broadPhase[static_cast<std::size_t>(slot)];
    // The entry copies what CollectCandidates needs, so the pair loop reads these entries rather
    // than the objects.
    entry.swept = object.sweptBoundingRectangle;
    entry.firstColumn = object.firstCellX;
    entry.firstRow = object.firstCellY;
    entry.object = &object;
    entry.z = object.zCollision;
    entry.moved = object.moved;
    entry.updateOnIdle = object.updateOnIdle;
}

void CollisionLayer::CollectCandidates() {
    // A grid without cells has no dynamic lists, so no pair is collected.
    if (!grid.HasCells()) return;
    // Cells in index order: column by column, rows upward. A pair whose swept rectangles share
    // several cells is looked at in the first of them only, the cell at the larger first column
    // and the larger first row of the two, so that each pair is recorded once without searching
    // the candidate list. The tests read the entries the insertion copied, not the objects.
    for (int column = 0; column < grid.columns; ++column) {
        for (int row = 0; row < grid.rows; ++row) {
            const std::vector<std::int32_t>& ids = grid.DynamicIds(column, row).ids;
            for (std::size_t l = 0; l + 1 < ids.size(); ++l) {
                const BroadPhaseEntry& a = broadPhase[static_cast<std::size_t>(ids[l])];
                for (std::size_t m = l + 1; m < ids.size(); ++m) {
                    const BroadPhaseEntry& b = broadPhase[static_cast<std::size_t>(ids[m])];
                    // Example: a starts at column 2, row 3 and b at column 4, row 1. The pair is
                    // examined only in the cell at column 4, row 3, and all other shared cells
                    // skip it. Z is checked from a's side only.
                    if (std::max(a.firstColumn, b.firstColumn) != column || std::max(a.firstRow, b.firstRow) != row ||
                        !RectanglesOverlap(a.swept, b.swept) || !a.object->GetCanCollid(b.z)) {
                        continue;
                    }
                    // A moving object takes the pair first, then an object that updates while
                    // idle. A pair with neither kind of object is never tested.
                    if (a.moved) a.object->AppendCandidate(ids[m]);
                    else if (b.moved) b.object->AppendCandidate(ids[l]);
                    else if (a.updateOnIdle) a.object->AppendCandidate(ids[m]);
                    else if (b.updateOnIdle) b.object->AppendCandidate(ids[l]);
                }
            }
        }
    }
}

void CollisionLayer::TestStatics(DynamicObject& object) {
    // A layer that never held a static shape has no cell lists to walk.
    if (!grid.HasCells() || (staticCircles.number <= 1 && staticLineSegments.number <= 1)) return;
    // A new stamp marks every static as not yet met by this object; on wrap-around the old
    // stamps are cleared once.
    if (++stamp == 0) {
        std::fill(circleStamps.begin(), circleStamps.end(), 0u);
        std::fill(segmentStamps.begin(), segmentStamps.end(), 0u);
        stamp = 1;
    }
    // A moving object gets the swept tests, while a resting one gets the idle tests.
    const bool moving = object.moved;
    const int lastColumn = Internal::ClampToCount(object.lastCellX, grid.columns);
    const int lastRow = Internal::ClampToCount(object.lastCellY, grid.rows);
    for (int column = Internal::ClampToCount(object.firstCellX, grid.columns); column <= lastColumn; ++column) {
        for (int row = Internal::ClampToCount(object.firstCellY, grid.rows); row <= lastRow; ++row) {
            const PartitionCell& cell = grid.GetCell(column, row);
            for (const std::int32_t slot : cell.circleIds.ids) {
                StaticCollisionCircle* const circle = staticCircles.Get(slot);
                if (circle == nullptr || !object.GetCanCollid(circle->zCollision)) continue;
                // The stamp is checked after the Z test, so each static that passes Z is tested
                // once even when it lies in several of the object's cells.
                if (!FirstVisit(circleStamps, slot, stamp)) continue;
                if (moving) object.CheckStaticCircle(*circle, layerId);
                else object.CheckStaticCircleIdle(*circle, layerId);
            }
            for (const std::int32_t slot : cell.lineSegmentIds.ids) {
                StaticCollisionLineSegment* const segment = staticLineSegments.Get(slot);
                if (segment == nullptr || !object.GetCanCollid(segment->zCollision)) continue;
                if (!FirstVisit(segmentStamps, slot, stamp)) continue;
                if (moving) object.CheckStaticLineSegment(*segment, layerId);
                else object.CheckStaticLineSegmentIdle(*segment, layerId);
            }
        }
    }
}

// ---- saved state ----

bool CollisionLayer::Save(Core::File* file) const {
    // Load reads the records in the same order: all four slot tables first, then the objects, then
    // counter, id, rectangle, point and grid. The slot table writes are not checked one by one;
    // Failed at the end catches them.
    dynamicObjects.SaveSlots(file);
    staticCircles.SaveSlots(file);
    staticLineSegments.SaveSlots(file);
    tileMaps.SaveSlots(file);
    const bool objects =
        dynamicObjects.SaveObjects(file, [&](const DynamicObject& o) { return o.Save(file); }) &&
        staticCircles.SaveObjects(file, [&](const StaticCollisionCircle& o) { return o.Save(file); }) &&
        staticLineSegments.SaveObjects(file, [&](const StaticCollisionLineSegment& o) { return o.Save(file); }) &&
        tileMaps.SaveObjects(file, [&](const TileMap& o) { return o.Save(file); });
    if (!objects) return false;
    // The shared counter is written in each layer record, and on load the value of the last layer
    // read is kept.
    file->WriteValue(layerCounter);
    file->WriteValue(layerId);
    rectangle.Save(file);
    point.Save(file);
    return grid.Save(file) && !file->Failed();
}

bool CollisionLayer::Load(Core::File* file) {
    if (!dynamicObjects.LoadSlots(file) || !staticCircles.LoadSlots(file) || !staticLineSegments.LoadSlots(file) ||
        !tileMaps.LoadSlots(file)) {
        return false;
    }
    const bool objects =
        dynamicObjects.LoadObjects(file, MaximumCapacity(KindDynamicObject, DynamicObjectsGrowth),
                                   [&](std::int32_t slot) {
                                       // A dynamic object whose record fails gives an empty
                                       // pointer. Its slot is set from the slot being loaded.
                                       auto object = std::unique_ptr<DynamicObject>(CORE_NEW DynamicObject);
                                       if (!object->Load(file)) return std::unique_ptr<DynamicObject>();
                                       object->layerSlot = slot;
                                       return object;
                                   }) &&
        staticCircles.LoadObjects(file, MaximumCapacity(KindStaticCircle, StaticGrowth), [&](std::int32_t) {
            auto object = std::unique_ptr<StaticCollisionCircle>(CORE_NEW StaticCollisionCircle);
            // A static whose record fails gives an empty pointer instead of a half-loaded object.
            if (!object->Load(file)) object.reset();
            return object;
        }) &&
        staticLineSegments.LoadObjects(file, MaximumCapacity(KindStaticLineSegment, StaticGrowth),
                                       [&](std::int32_t) {
                                           auto object = std::unique_ptr<StaticCollisionLineSegment>(
                                               CORE_NEW StaticCollisionLineSegment);
                                           if (!object->Load(file)) object.reset();
                                           return object;
                                       }) &&
        tileMaps.LoadObjects(file, MaximumCapacity(KindTileMap, StaticGrowth), [&](std::int32_t) {
            auto object = std::unique_ptr<TileMap>(CORE_NEW TileMap);
            if (!object->Load(file)) object.reset();
            return object;
        });
    if (!objects) return false;
    std::uint8_t counter = 0;
    // The two reads are not checked one by one; Failed on the next line covers both.
    file->ReadValue(counter);
    file->ReadValue(layerId);
    if (file->Failed() || !rectangle.Load(file) || !point.Load(file) || !grid.Load(file)) return false;
    // The counter changes only after the rest of the record loaded, so a failed load leaves it as
    // it was.
    layerCounter = counter;
    return true;
}

} // namespace Collision2D
