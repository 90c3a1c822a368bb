/*
 * Fills one ShapeContact record for a dynamic object's tests against one static shape. The record
 * is cleared on construction, and contact points then enter it through one of three rules. Store
 * and StoreTwo keep only the earliest fraction: an earlier one restarts the record, an equal one
 * appends, a later one is dropped. AppendAtEnd handles sliding contacts at fraction 1. Add and
 * AddTwo append resting contacts with zero penetration. Every path goes through Count, which keeps
 * the point count at most ShapeContact::MaximumPoints, and then through Write, which fills one
 * index.
 */
#include "Internal_StaticContact.h"

#include <algorithm>

namespace Collision2D {
namespace Internal {

StaticContact::StaticContact(ShapeContact& r, float thickness) : record(r), budget(thickness) {
    // The record may keep points from an earlier test, so its count is zeroed; fraction and hit
    // start from their defaults.
    record.numberOfIntersectedPoints = 0;
}

void StaticContact::Count(int points, bool restart) {
    // Once the record is full, the count stays at MaximumPoints, so the last index is written
    // again. With MaximumPoints 4 and four points held, one more point gives min(5, 4) = 4 and
    // overwrites index 3.
    record.numberOfIntersectedPoints =
        restart ? points : std::min(record.numberOfIntersectedPoints + points, ShapeContact::MaximumPoints);
}

void StaticContact::Write(int index, const Math::Point2D& point, const Math::Vector2D& normal, float penetration,
                          ShapeKind own, std::uint32_t ownUserId) {
    record.contactPoint[index] = point;
    record.normal[index] = normal;
    (own == ShapeKind::LineSegment ? record.myLineSegmentUserId : record.myCircleUserId)[index] = ownUserId;
    // The record holds one penetration for all its points, so each Write replaces it and the last
    // point written sets it.
    record.penetrationDistance = std::max(penetration, 0.0f);
}

void StaticContact::Store(float f, const Math::Point2D& point, const Math::Vector2D& normal, float penetration,
                          ShapeKind own, std::uint32_t ownUserId) {
    hit = true;
    if (fraction < f) return;
    // The fraction starts at kNoContactFraction (2), so the first stored contact always restarts
    // the record at index 0.
    const bool restart = fraction > f;
    if (restart) fraction = f;
    Count(1, restart);
    Write(record.numberOfIntersectedPoints - 1, point, normal, penetration, own, ownUserId);
}

void StaticContact::StoreTwo(float f, const Math::Point2D& first, const Math::Point2D& second,
                             const Math::Vector2D& normal, float penetration, ShapeKind own, std::uint32_t ownUserId) {
    hit = true;
    if (fraction < f) return;
    const bool restart = fraction > f;
    if (restart) fraction = f;
    Count(2, restart);
    // When the record is full, the pair lands on the last two indices. With three points held,
    // min(5, 4) = 4 gives last = 3, so indices 2 and 3 are written and the third point is lost.
    const int last = record.numberOfIntersectedPoints - 1;
    Write(last - 1, first, normal, penetration, own, ownUserId);
    Write(last, second, normal, penetration, own, ownUserId);
}

void StaticContact::AppendAtEnd(const Math::Point2D& point, const Math::Vector2D& normal, float penetration,
                                ShapeKind own, std::uint32_t ownUserId) {
    hit = true;
    // A restart happens only while the fraction is above 1, which is only the case while nothing
    // is held. A held fraction below 1 is kept, yet the point is still appended.
    const bool restart = fraction > 1.0f;
    if (restart) fraction = 1.0f;
    Count(1, restart);
    Write(record.numberOfIntersectedPoints - 1, point, normal, penetration, own, ownUserId);
}

void StaticContact::Add(const Math::Point2D& point, const Math::Vector2D& normal, ShapeKind own,
                        std::uint32_t ownUserId) {
    hit = true;
    Count(1, false);
    Write(record.numberOfIntersectedPoints - 1, point, normal, 0.0f, own, ownUserId);
}

void StaticContact::AddTwo(const Math::Point2D& first, const Math::Point2D& second, const Math::Vector2D& normal,
                           ShapeKind own, std::uint32_t ownUserId) {
    hit = true;
    Count(2, false);
    const int last = record.numberOfIntersectedPoints - 1;
    Write(last - 1, first, normal, 0.0f, own, ownUserId);
    Write(last, second, normal, 0.0f, own, ownUserId);
}

} // namespace Internal
} // namespace Collision2D
