/*
 * Runs a dynamic object's contact buffers through a frame. Reset empties them for the next tests,
 * the Advance calls take the current record into use and grow a full buffer by deltaBuffer, and
 * Save and Load move all five buffers with their growth steps. Reset visits only the records a
 * test could have written, found from each buffer's count and its reached mark, so its cost
 * follows the last frame's contacts rather than the capacities.
 */
#include "Collision_CollisionResults.h"

#include "Core_File.h"

#include <algorithm>

namespace Collision2D {

namespace {

// Only entry 0 of a geometric sub-record's user-id arrays is scanned by the queries.
void ClearFirstOwnUserIds(ShapeContact& record) {
    record.myLineSegmentUserId[0] = NO_USER_ID;
    record.myCircleUserId[0] = NO_USER_ID;
}

// Records past a static buffer's count must read as holding no point and no own shape.
void ClearStaticRecord(ShapeContact& record) {
    for (int i = 0; i < ShapeContact::MaximumPoints; ++i) {
        record.myCircleUserId[i] = NO_USER_ID;
        record.myLineSegmentUserId[i] = NO_USER_ID;
    }
    // A zero count keeps readers from indexing the stale points.
    record.numberOfIntersectedPoints = 0;
}

} // namespace

// Every buffer is made on first use.
CollisionResults::CollisionResults() = default;

void CollisionResults::Reset() {
    using Internal::WrittenRecords;
    // Rectangle records carry no own-shape user ids, so only their count is zeroed; they also have
    // no reached mark.
    currentRectanglesNumber = 0;
    // Records neither in use nor handed out are still as the previous Reset left them, and so
    // are the sub-records a geometric record has not reached.
    const std::size_t dynamicWritten = WrittenRecords(dynamicObjects, currentDynamicObjectsNumber, reachedDynamicObjects);
    for (std::size_t j = 0; j < dynamicWritten; ++j) {
        DGEO_C& record = dynamicObjects[j];
        // Bounded by both the sub-buffer's capacity and how far it was reached, so sub-records
        // never taken keep the values the last Reset gave them.
        const std::size_t circles = std::min(static_cast<std::size_t>(record.buffer_Circles), record.ReachedCircles());
        for (std::size_t k = 0; k < circles; ++k) ClearFirstOwnUserIds(record.circles[k]);
        const std::size_t segments =
            std::min(static_cast<std::size_t>(record.buffer_LineSegments), record.ReachedLineSegments());
        for (std::size_t k = 0; k < segments; ++k) ClearFirstOwnUserIds(record.lineSegments[k]);
        record.currentCirclesNumber = 0;
        record.currentLineSegmentsNumber = 0;
        // Clears the record's own reached marks so the next frame starts counting from 0, like its
        // counts.
        record.ForgetReached();
    }
    // Zeroed only after the loop, since WrittenRecords read both values.
    currentDynamicObjectsNumber = 0;
    reachedDynamicObjects = 0;
    const std::size_t circlesWritten = WrittenRecords(staticCircles, currentStaticCirclesNumber, reachedStaticCircles);
    for (std::size_t i = 0; i < circlesWritten; ++i) ClearStaticRecord(staticCircles[i]);
    currentStaticCirclesNumber = 0;
    reachedStaticCircles = 0;
    const std::size_t segmentsWritten =
        WrittenRecords(staticLineSegments, currentStaticLineSegmentsNumber, reachedStaticLineSegments);
    for (std::size_t i = 0; i < segmentsWritten; ++i) ClearStaticRecord(staticLineSegments[i]);
    currentStaticLineSegmentsNumber = 0;
    reachedStaticLineSegments = 0;
    const std::size_t mapsWritten = WrittenRecords(tileMaps, currentTileMapsNumber, reachedTileMaps);
    for (std::size_t i = 0; i < mapsWritten; ++i) {
        // Only the entry counts are zeroed; tile-map entries keep their values.
        tileMaps[i].currentStaticIdsNumber = 0;
        tileMaps[i].currentNewIdsNumber = 0;
    }
    currentTileMapsNumber = 0;
    reachedTileMaps = 0;
}

void CollisionResults::AdvanceRectangles() {
    Internal::AdvanceBuffer(rectangles, currentRectanglesNumber, buffer_Rectangles, deltaBuffer);
}

void CollisionResults::AdvanceDynamicObjects() {
    Internal::AdvanceBuffer(dynamicObjects, currentDynamicObjectsNumber, buffer_DynamicObjects, deltaBuffer);
}

void CollisionResults::AdvanceStaticCircles() {
    Internal::AdvanceBuffer(staticCircles, currentStaticCirclesNumber, buffer_StaticCircles, deltaBuffer);
}

void CollisionResults::AdvanceStaticLineSegments() {
    Internal::AdvanceBuffer(staticLineSegments, currentStaticLineSegmentsNumber, buffer_StaticLineSegments,
                            deltaBuffer);
}

void CollisionResults::AdvanceTileMaps() {
    // Tile maps grow by deltaBuffer too; deltaBufferTileMaps is not passed.
    Internal::AdvanceBuffer(tileMaps, currentTileMapsNumber, buffer_TileMaps, deltaBuffer);
}

bool CollisionResults::HasContacts() const {
    return currentStaticCirclesNumber != 0 || currentStaticLineSegmentsNumber != 0 ||
           currentTileMapsNumber != 0 || currentRectanglesNumber != 0 || currentDynamicObjectsNumber != 0;
}

bool CollisionResults::Save(Core::File* file) const {
    // The helpers' results are not checked one by one: the file's failure state, read once at the
    // end, covers every write.
    Internal::SaveBuffer(file, rectangles, currentRectanglesNumber, buffer_Rectangles);
    Internal::SaveBuffer(file, dynamicObjects, currentDynamicObjectsNumber, buffer_DynamicObjects);
    Internal::SaveBuffer(file, staticCircles, currentStaticCirclesNumber, buffer_StaticCircles);
    Internal::SaveBuffer(file, staticLineSegments, currentStaticLineSegmentsNumber, buffer_StaticLineSegments);
    Internal::SaveBuffer(file, tileMaps, currentTileMapsNumber, buffer_TileMaps);
    file->WriteValue(deltaBuffer);
    file->WriteValue(deltaBufferTileMaps);
    return !file->Failed();
}

bool CollisionResults::Load(Core::File* file) {
    using Internal::LoadBuffer;
    using Internal::LoadMode;
    // Each buffer is replaced in save order; on a false return the buffers read before the failing
    // one keep their loaded records.
    if (!LoadBuffer(file, rectangles, currentRectanglesNumber, buffer_Rectangles, LoadMode::Replace) ||
        !LoadBuffer(file, dynamicObjects, currentDynamicObjectsNumber, buffer_DynamicObjects, LoadMode::Replace) ||
        !LoadBuffer(file, staticCircles, currentStaticCirclesNumber, buffer_StaticCircles, LoadMode::Replace) ||
        !LoadBuffer(file, staticLineSegments, currentStaticLineSegmentsNumber, buffer_StaticLineSegments,
                    LoadMode::Replace) ||
        !LoadBuffer(file, tileMaps, currentTileMapsNumber, buffer_TileMaps, LoadMode::Replace)) {
        return false;
    }
    // Read into locals so the fields change only once the growth step has passed its check;
    // deltaTileMaps is stored without a check.
    std::int32_t delta = 0;
    std::int32_t deltaTileMaps = 0;
    file->ReadValue(delta);
    file->ReadValue(deltaTileMaps);
    if (file->Failed() || !Internal::IsValidGrowthStep(delta)) return false;
    deltaBuffer = delta;
    deltaBufferTileMaps = deltaTileMaps;
    return true;
}

} // namespace Collision2D
