/*
 * Saves and loads the contact records and grows their inner buffers. Every record starts with the
 * COLLISION_C head or, for BRECT_C, a head of its own. ShapeContact adds fixed arrays of points,
 * DGEO_C adds two growable shape-contact buffers, and TMAP_C adds two growable tile-entry buffers.
 * Loads read into locals where a value needs checking, so a count or growth step out of range is
 * refused before it reaches the record.
 */
#include "Collision_ContactRecords.h"

#include "Core_File.h"
#include "Internal_GrowableBuffer.h"

namespace Collision2D {

// ---- COLLISION_C ----

bool COLLISION_C::Save(Core::File* file) const {
    file->WriteValue(id);
    contactPosition.Save(file);
    file->WriteValue(contactOrientation);
    file->WriteValue(penetrationDistance);
    return !file->Failed();
}

bool COLLISION_C::Load(Core::File* file) {
    file->ReadValue(id);
    contactPosition.Load(file);
    file->ReadValue(contactOrientation);
    file->ReadValue(penetrationDistance);
    // The owner pointer is not in the stream, so a loaded record has none.
    owner = nullptr;
    return !file->Failed();
}

// ---- CIR_C, LNS_C ----

bool ShapeContact::Save(Core::File* file) const {
    // The head's result is not needed here: the file's failure state is read once at the end.
    COLLISION_C::Save(file);
    for (int i = 0; i < MaximumPoints; ++i) {
        contactPoint[i].Save(file);
        normal[i].Save(file);
        file->WriteValue(myCircleUserId[i]);
        file->WriteValue(myLineSegmentUserId[i]);
    }
    file->WriteValue(numberOfIntersectedPoints);
    file->WriteValue(userId);
    return !file->Failed();
}

bool ShapeContact::Load(Core::File* file) {
    // A failed head stops the load before the arrays are read.
    if (!COLLISION_C::Load(file)) return false;
    for (int i = 0; i < MaximumPoints; ++i) {
        contactPoint[i].Load(file);
        normal[i].Load(file);
        file->ReadValue(myCircleUserId[i]);
        file->ReadValue(myLineSegmentUserId[i]);
    }
    // Read into a local so a count outside 0 .. MaximumPoints never reaches the field;
    // MaximumPoints itself is accepted.
    std::int32_t points = 0;
    file->ReadValue(points);
    file->ReadValue(userId);
    // The readers index the point arrays by this count.
    if (file->Failed() || points < 0 || points > MaximumPoints) return false;
    numberOfIntersectedPoints = points;
    return true;
}

// ---- DGEO_C ----

DGEO_C::DGEO_C() = default;

void DGEO_C::AdvanceLineSegments() {
    Internal::AdvanceBuffer(lineSegments, currentLineSegmentsNumber, buffer_LineSegments, deltaBuffer);
}

void DGEO_C::AdvanceCircles() {
    Internal::AdvanceBuffer(circles, currentCirclesNumber, buffer_Circles, deltaBuffer);
}

bool DGEO_C::Save(Core::File* file) const {
    COLLISION_C::Save(file);
    Internal::SaveBuffer(file, lineSegments, currentLineSegmentsNumber, buffer_LineSegments);
    Internal::SaveBuffer(file, circles, currentCirclesNumber, buffer_Circles);
    file->WriteValue(deltaBuffer);
    return !file->Failed();
}

bool DGEO_C::Load(Core::File* file) {
    if (!COLLISION_C::Load(file)) return false;
    // The loaded capacity's worth comes after the records held (default ones where a buffer is
    // not made yet).
    Internal::MakeBuffer(lineSegments, buffer_LineSegments);
    Internal::MakeBuffer(circles, buffer_Circles);
    using Internal::LoadMode;
    if (!Internal::LoadBuffer(file, lineSegments, currentLineSegmentsNumber, buffer_LineSegments, LoadMode::Append) ||
        !Internal::LoadBuffer(file, circles, currentCirclesNumber, buffer_Circles, LoadMode::Append)) {
        return false;
    }
    std::int32_t delta = 0;
    // The growth step is checked before it is kept; a bad one fails the load after both buffers
    // are read.
    if (!file->ReadValue(delta) || !Internal::IsValidGrowthStep(delta)) return false;
    deltaBuffer = delta;
    return true;
}

// ---- TMAP_DATA_BASE, TMAP_DATA ----

bool TMAP_DATA_BASE::Save(Core::File* file) const {
    file->WriteValue(id);
    file->WriteValue(cellX);
    file->WriteValue(cellY);
    file->WriteValue(collisionSide);
    file->WriteValue(hotSpotIndex);
    return !file->Failed();
}

bool TMAP_DATA_BASE::Load(Core::File* file) {
    file->ReadValue(id);
    file->ReadValue(cellX);
    file->ReadValue(cellY);
    file->ReadValue(collisionSide);
    file->ReadValue(hotSpotIndex);
    return !file->Failed();
}

// The base fields come first, then position, normal and angle; Load reads them in the same order.
bool TMAP_DATA::Save(Core::File* file) const {
    TMAP_DATA_BASE::Save(file);
    position.Save(file);
    normal.Save(file);
    file->WriteValue(zAngle);
    return !file->Failed();
}

bool TMAP_DATA::Load(Core::File* file) {
    // The base's result is not needed: the failure state read at the end covers it.
    TMAP_DATA_BASE::Load(file);
    position.Load(file);
    normal.Load(file);
    file->ReadValue(zAngle);
    return !file->Failed();
}

// ---- TMAP_C ----

TMAP_C::TMAP_C() = default;

void TMAP_C::AddNewEntry(TMAP_DATA entry) {
    // Advance first, then write the slot just taken: a count of 0 becomes 1 and the entry lands at
    // index 0.
    Internal::AdvanceBuffer(newEntries, currentNewIdsNumber, buffer_NewIds, deltaBuffer);
    newEntries[currentNewIdsNumber - 1] = entry;
}

void TMAP_C::AddStaticEntry(TMAP_DATA_BASE entry) {
    Internal::AdvanceBuffer(staticEntries, currentStaticIdsNumber, buffer_StaticIds, deltaBuffer);
    staticEntries[currentStaticIdsNumber - 1] = entry;
}

bool TMAP_C::Save(Core::File* file) const {
    COLLISION_C::Save(file);
    file->WriteValue(deltaBuffer);
    file->WriteValue(currentNewIdsNumber);
    file->WriteValue(currentStaticIdsNumber);
    file->WriteValue(buffer_NewIds);
    file->WriteValue(buffer_StaticIds);
    Internal::SaveRecords(file, newEntries, currentNewIdsNumber);
    Internal::SaveRecords(file, staticEntries, currentStaticIdsNumber);
    return !file->Failed();
}

bool TMAP_C::Load(Core::File* file) {
    if (!COLLISION_C::Load(file)) return false;
    // All five values go into unsigned locals and are checked together before any field changes,
    // so a refused load leaves counts, capacities and the growth step as they were.
    std::uint32_t delta = 0;
    std::uint32_t newCount = 0;
    std::uint32_t staticCount = 0;
    std::uint32_t newCapacity = 0;
    std::uint32_t staticCapacity = 0;
    file->ReadValue(delta);
    file->ReadValue(newCount);
    file->ReadValue(staticCount);
    file->ReadValue(newCapacity);
    file->ReadValue(staticCapacity);
    if (file->Failed() || !Internal::IsValidGrowthStep(delta) ||
        !Internal::IsValidBufferSize(newCount, newCapacity) ||
        !Internal::IsValidBufferSize(staticCount, staticCapacity)) {
        return false;
    }
    deltaBuffer = delta;
    currentNewIdsNumber = newCount;
    currentStaticIdsNumber = staticCount;
    // The loaded capacity's worth comes after the records held (default ones where a buffer is
    // not made yet).
    Internal::MakeBuffer(newEntries, buffer_NewIds);
    Internal::MakeBuffer(staticEntries, buffer_StaticIds);
    // Set only after MakeBuffer, which sizes a buffer not made yet by the old capacity; for
    // example, an old capacity of 4 and a loaded one of 6 give a vector of 10 records.
    buffer_NewIds = newCapacity;
    buffer_StaticIds = staticCapacity;
    newEntries.resize(newEntries.size() + newCapacity);
    staticEntries.resize(staticEntries.size() + staticCapacity);
    // Only the records in use were saved, so only newCount and staticCount records are read back.
    return Internal::LoadRecords(file, newEntries, newCount) &&
           Internal::LoadRecords(file, staticEntries, staticCount);
}

// ---- BRECT_C ----

bool BRECT_C::Save(Core::File* file) const {
    // BRECT_C writes its own head, with a rectangle intersection and no penetration distance.
    file->WriteValue(id);
    rectangleIntersection.Save(file);
    contactPosition.Save(file);
    file->WriteValue(contactOrientation);
    return !file->Failed();
}

bool BRECT_C::Load(Core::File* file) {
    file->ReadValue(id);
    rectangleIntersection.Load(file);
    contactPosition.Load(file);
    file->ReadValue(contactOrientation);
    // As with COLLISION_C, the owner is not saved and is cleared.
    owner = nullptr;
    return !file->Failed();
}

} // namespace Collision2D
