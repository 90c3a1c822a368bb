#pragma once
// Contact records: what the collision tests leave for a dynamic object about each party it
// touched this frame. Each record names the other party by its collision id and carries the
// object's own pose at the contact; the kinds add contact points and normals, the sub-records
// of a contact with another object's shapes, or the tile-map cells that were hit.
//
// Saved field by field through Core::File: int 32, unsigned 32 and float as 4 little-endian
// bytes, unsigned 8 as 1 byte, points and vectors as x then y. The owner pointer is never
// saved; it is null after a load and kept by a copy.

#include "Collision_QorRect.h"
#include "Internal_GrowableBuffer.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <cstdint>
#include <vector>

namespace Core {
class File;
}

namespace Collision2D {

// Marks an entry of a record's own-shape user-id arrays that names no shape.
constexpr std::uint32_t NO_USER_ID = 192038273u;

// The head every polymorphic record starts with (20 bytes saved).
class COLLISION_C {
public:
    COLLISION_C() = default;
    COLLISION_C(const COLLISION_C&) = default;
    COLLISION_C& operator=(const COLLISION_C&) = default;
    virtual ~COLLISION_C() = default;

    virtual bool Save(Core::File* file) const;
    // False when the stream ends early or holds a value the record cannot take.
    virtual bool Load(Core::File* file);

    std::int32_t id = 0;                    // collision id of the other party
    Math::Point2D contactPosition;          // own position at the contact
    float contactOrientation = 0.0f;        // own orientation at the contact
    float penetrationDistance = 0.0f;
    void* owner = nullptr;                  // owner of the other party
};

// A contact with one circle or one line segment of the other party (124 bytes saved). The two
// record types below differ only in which kind of shape the other party's is.
class ShapeContact : public COLLISION_C {
public:
    static constexpr int MaximumPoints = 4;

    bool Save(Core::File* file) const override;
    // Also refuses a point count outside 0 .. 4.
    bool Load(Core::File* file) override;

    Math::Point2D contactPoint[MaximumPoints];
    Math::Vector2D normal[MaximumPoints];
    std::int32_t numberOfIntersectedPoints = 0;  // entries of contactPoint and normal in use
    std::uint32_t userId = 0;                    // user id of the other party's shape
    // Per contact point: the user id of the own circle or own segment that made it.
    std::uint32_t myCircleUserId[MaximumPoints] = {NO_USER_ID, NO_USER_ID, NO_USER_ID, NO_USER_ID};
    std::uint32_t myLineSegmentUserId[MaximumPoints] = {NO_USER_ID, NO_USER_ID, NO_USER_ID, NO_USER_ID};
};

class CIR_C : public ShapeContact {};
class LNS_C : public ShapeContact {};

// A geometric contact with another dynamic object: one sub-record per contact with one of its
// segments or circles. Sub-records are addressed by index (the buffers may move on advance).
// The two buffers are made on first use: until a sub-record is taken or the record loaded, a
// buffer holds none and stands for its capacity of default ones (an object's first geometric
// test makes five of these records, most of which stay unused).
class DGEO_C : public COLLISION_C {
public:
    static constexpr std::int32_t DefaultCapacity = 5;

    DGEO_C();

    bool Save(Core::File* file) const override;
    // Refuses counts that would leave no current record, capacities or a growth step past the
    // bound; the buffers then keep at least their capacity of records.
    bool Load(Core::File* file) override;

    void AdvanceLineSegments();
    void AdvanceCircles();
    // The record each buffer's next advance takes into use; the buffer is made first when needed.
    LNS_C& CurrentLineSegment() {
        Internal::Reach(reachedLineSegments, currentLineSegmentsNumber);
        return Internal::CurrentRecord(lineSegments, currentLineSegmentsNumber, buffer_LineSegments);
    }
    CIR_C& CurrentCircle() {
        Internal::Reach(reachedCircles, currentCirclesNumber);
        return Internal::CurrentRecord(circles, currentCirclesNumber, buffer_Circles);
    }
    // Sub-records of each buffer that the tests can have written since the last ForgetReached:
    // those in use and those handed out as current (sub-record counts fall back to 0 when an
    // earlier contact is found, so the count alone does not tell).
    std::size_t ReachedLineSegments() const {
        return Internal::WrittenRecords(lineSegments, currentLineSegmentsNumber, reachedLineSegments);
    }
    std::size_t ReachedCircles() const { return Internal::WrittenRecords(circles, currentCirclesNumber, reachedCircles); }
    void ForgetReached() {
        reachedLineSegments = 0;
        reachedCircles = 0;
    }

    std::vector<LNS_C> lineSegments;
    std::vector<CIR_C> circles;
    std::int32_t currentLineSegmentsNumber = 0;
    std::int32_t currentCirclesNumber = 0;
    std::int32_t deltaBuffer = 5;
    std::int32_t buffer_LineSegments = DefaultCapacity;
    std::int32_t buffer_Circles = DefaultCapacity;

private:
    // Not saved: a loaded record has reached what it holds in use.
    std::int32_t reachedLineSegments = 0;
    std::int32_t reachedCircles = 0;
};

// One tile-map cell hit (17 bytes saved).
struct TMAP_DATA_BASE {
    void Clear() { *this = TMAP_DATA_BASE(); }
    bool Save(Core::File* file) const;
    bool Load(Core::File* file);

    std::uint8_t id = 0;            // current id of the cell's tile, 255 when it has none
    std::int32_t cellX = 0;
    std::int32_t cellY = 0;
    std::int32_t collisionSide = 0;
    std::int32_t hotSpotIndex = 0;  // own hot spot that hit the cell (hot-spot tests only)
};

// A cell entered during this frame's motion (37 bytes saved).
struct TMAP_DATA : TMAP_DATA_BASE {
    bool Save(Core::File* file) const;
    bool Load(Core::File* file);

    Math::Point2D position;  // own position just touching the crossed cell border
    Math::Vector2D normal;   // normal of the crossed cell side
    float zAngle = 0.0f;     // own old orientation (hot-spot test), 0 (rectangle test)
};

// A contact with a collision tile map: the cells hit. The two entry buffers are made on first
// use: until an entry is added or a record loaded, a buffer holds no entries and stands for its
// capacity of default ones. An object's first tile-map test makes twenty of these records, most
// of which never receive an entry.
class TMAP_C : public COLLISION_C {
public:
    TMAP_C();

    bool Save(Core::File* file) const override;
    bool Load(Core::File* file) override;

    void AddNewEntry(TMAP_DATA entry);
    void AddStaticEntry(TMAP_DATA_BASE entry);

    std::uint32_t deltaBuffer = 5;
    std::uint32_t currentNewIdsNumber = 0;
    std::uint32_t currentStaticIdsNumber = 0;
    std::uint32_t buffer_NewIds = 20;
    std::uint32_t buffer_StaticIds = 20;
    std::vector<TMAP_DATA> newEntries;          // cells entered this frame
    std::vector<TMAP_DATA_BASE> staticEntries;  // used cells touched without entering them
};

// A bounding-rectangle contact with another dynamic object (32 bytes saved).
struct BRECT_C {
    bool Save(Core::File* file) const;
    // Reads the 32 bytes and clears the owner.
    bool Load(Core::File* file);

    void* owner = nullptr;
    std::int32_t id = 0;
    QorRect rectangleIntersection;  // overlap of the two placed rectangles at the contact
    Math::Point2D contactPosition;
    float contactOrientation = 0.0f;
};

} // namespace Collision2D
