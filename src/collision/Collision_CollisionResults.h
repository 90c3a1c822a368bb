#pragma once
// The contact records of one dynamic object for the current frame, one record per other party,
// in five growable buffers: bounding-rectangle contacts, geometric contacts with other dynamic
// objects, contacts with static circles, with static segments and with tile maps. The object's
// prepare step resets it before the frame's tests; the tests fill the current record of a
// buffer and advance it; the framework reads records 0 .. count - 1 afterwards.
//
// Each buffer is made on first use: until a test takes its current record, its vector holds no
// records and stands for its capacity of default ones (none in use), so an object that only
// ever meets rectangles never makes the geometric, static and tile-map buffers. Readers that
// scan a whole vector find nothing in a buffer not made, as they would find no contact in its
// default records.

#include "Collision_ContactRecords.h"
#include "Internal_GrowableBuffer.h"

#include <cstdint>
#include <vector>

namespace Core {
class File;
}

namespace Collision2D {

class CollisionResults {
public:
    static constexpr std::int32_t DefaultCapacity = 5;
    static constexpr std::int32_t DefaultTileMapCapacity = 20;

    CollisionResults();

    // Counts back to 0 and the own-shape user ids that the shape queries scan back to NO_USER_ID;
    // heads, points, normals, user ids and tile-map entries of spare records keep their values.
    // Only records in use or handed out as current since the last Reset are visited: writers
    // only fill the current record and advance, so every other record is as that Reset left it.
    void Reset();

    void AdvanceRectangles();
    void AdvanceDynamicObjects();
    void AdvanceStaticCircles();
    void AdvanceStaticLineSegments();
    void AdvanceTileMaps();

    // The record each buffer's next advance takes into use; the buffer is made first when needed.
    BRECT_C& CurrentRectangle() {
        return Internal::CurrentRecord(rectangles, currentRectanglesNumber, buffer_Rectangles);
    }
    DGEO_C& CurrentDynamicObject() {
        Internal::Reach(reachedDynamicObjects, currentDynamicObjectsNumber);
        return Internal::CurrentRecord(dynamicObjects, currentDynamicObjectsNumber, buffer_DynamicObjects);
    }
    CIR_C& CurrentStaticCircle() {
        Internal::Reach(reachedStaticCircles, currentStaticCirclesNumber);
        return Internal::CurrentRecord(staticCircles, currentStaticCirclesNumber, buffer_StaticCircles);
    }
    LNS_C& CurrentStaticLineSegment() {
        Internal::Reach(reachedStaticLineSegments, currentStaticLineSegmentsNumber);
        return Internal::CurrentRecord(staticLineSegments, currentStaticLineSegmentsNumber, buffer_StaticLineSegments);
    }
    TMAP_C& CurrentTileMap() {
        Internal::Reach(reachedTileMaps, currentTileMapsNumber);
        return Internal::CurrentRecord(tileMaps, currentTileMapsNumber, buffer_TileMaps);
    }

    // True when any buffer holds a record this frame.
    bool HasContacts() const;

    bool Save(Core::File* file) const;
    // Refuses counts that would leave no current record and capacities or growth steps past
    // the bound; every buffer with records in use then holds exactly its capacity of records,
    // the others are made on first use.
    bool Load(Core::File* file);

    std::vector<BRECT_C> rectangles;
    std::vector<DGEO_C> dynamicObjects;
    std::vector<CIR_C> staticCircles;
    std::vector<LNS_C> staticLineSegments;
    std::vector<TMAP_C> tileMaps;
    std::int32_t buffer_Rectangles = DefaultCapacity;
    std::int32_t buffer_DynamicObjects = DefaultCapacity;
    std::int32_t buffer_StaticCircles = DefaultCapacity;
    std::int32_t buffer_StaticLineSegments = DefaultCapacity;
    std::int32_t buffer_TileMaps = DefaultTileMapCapacity;
    std::int32_t currentRectanglesNumber = 0;
    std::int32_t currentDynamicObjectsNumber = 0;
    std::int32_t currentStaticCirclesNumber = 0;
    std::int32_t currentStaticLineSegmentsNumber = 0;
    std::int32_t currentTileMapsNumber = 0;

private:
    // Records 0 .. n - 1 handed out as current since the last Reset (not saved; a loaded
    // buffer's records in use are covered by its count). Beside the counts: Reset reads both.
    std::int32_t reachedDynamicObjects = 0;
    std::int32_t reachedStaticCircles = 0;
    std::int32_t reachedStaticLineSegments = 0;
    std::int32_t reachedTileMaps = 0;

public:
    std::int32_t deltaBuffer = 5;  // growth step of all five buffers, tile maps included
    // Kept, copied, saved and loaded; nothing uses it.
    std::int32_t deltaBufferTileMaps = DefaultTileMapCapacity;
};

} // namespace Collision2D
