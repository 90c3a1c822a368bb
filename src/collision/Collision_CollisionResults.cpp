#include "Collision_CollisionResults.h"

#include "Core_File.h"
#include "Internal_GrowableBuffer.h"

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
    record.numberOfIntersectedPoints = 0;
}

} // namespace

// The vectors come before the counters, so they are sized from the constants.
CollisionResults::CollisionResults()
    : rectangles(DefaultCapacity),
      dynamicObjects(DefaultCapacity),
      staticCircles(DefaultCapacity),
      staticLineSegments(DefaultCapacity),
      tileMaps(DefaultTileMapCapacity) {}

void CollisionResults::Reset() {
    currentRectanglesNumber = 0;
    for (std::int32_t j = 0; j < buffer_DynamicObjects; ++j) {
        DGEO_C& record = dynamicObjects[static_cast<std::size_t>(j)];
        for (std::int32_t k = 0; k < record.buffer_Circles; ++k) {
            ClearFirstOwnUserIds(record.circles[static_cast<std::size_t>(k)]);
        }
        for (std::int32_t k = 0; k < record.buffer_LineSegments; ++k) {
            ClearFirstOwnUserIds(record.lineSegments[static_cast<std::size_t>(k)]);
        }
        record.currentCirclesNumber = 0;
        record.currentLineSegmentsNumber = 0;
    }
    currentDynamicObjectsNumber = 0;
    for (std::int32_t i = 0; i < buffer_StaticCircles; ++i) {
        ClearStaticRecord(staticCircles[static_cast<std::size_t>(i)]);
    }
    currentStaticCirclesNumber = 0;
    for (std::int32_t i = 0; i < buffer_StaticLineSegments; ++i) {
        ClearStaticRecord(staticLineSegments[static_cast<std::size_t>(i)]);
    }
    currentStaticLineSegmentsNumber = 0;
    for (TMAP_C& record : tileMaps) {
        record.currentStaticIdsNumber = 0;
        record.currentNewIdsNumber = 0;
    }
    currentTileMapsNumber = 0;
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
    Internal::AdvanceBuffer(tileMaps, currentTileMapsNumber, buffer_TileMaps, deltaBuffer);
}

bool CollisionResults::HasContacts() const {
    return currentStaticCirclesNumber != 0 || currentStaticLineSegmentsNumber != 0 ||
           currentTileMapsNumber != 0 || currentRectanglesNumber != 0 || currentDynamicObjectsNumber != 0;
}

bool CollisionResults::Save(Core::File* file) const {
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
    if (!LoadBuffer(file, rectangles, currentRectanglesNumber, buffer_Rectangles, LoadMode::Replace) ||
        !LoadBuffer(file, dynamicObjects, currentDynamicObjectsNumber, buffer_DynamicObjects, LoadMode::Replace) ||
        !LoadBuffer(file, staticCircles, currentStaticCirclesNumber, buffer_StaticCircles, LoadMode::Replace) ||
        !LoadBuffer(file, staticLineSegments, currentStaticLineSegmentsNumber, buffer_StaticLineSegments,
                    LoadMode::Replace) ||
        !LoadBuffer(file, tileMaps, currentTileMapsNumber, buffer_TileMaps, LoadMode::Replace)) {
        return false;
    }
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
