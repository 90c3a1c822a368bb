/*
 * Builds a collision frame's bounding rectangle and shapes with their flip variants, hands out the
 * rectangle of a variant, and saves and loads the frame. Each Add call appends a new shape owned
 * by its list and lets the shape work out its own variants. Save writes the four rectangles, then
 * the three shape lists. Load reads them back in that order and undoes the shape lists on failure.
 */
#include "Collision_CollisionFrame.h"

#include "Core_File.h"
#include "Internal_FlipVariants.h"
#include "Internal_SavedList.h"

#include <cstdint>

namespace Collision2D {

namespace {

// Saved sizes of one shape of each kind, used to check a count against the bytes left.
constexpr std::uint64_t kLineSegmentBytes = 68;
constexpr std::uint64_t kCircleBytes = 52;
constexpr std::uint64_t kHotSpotBytes = 32;

template <typename Shape>
Shape* AppendShape(CollisionFrame::ShapeList<Shape>& list) {
    // The list takes ownership at once; the returned raw pointer stays valid while the entry is in
    // the list.
    list.emplace_back(CORE_NEW Shape);
    return list.back().get();
}

} // namespace

void CollisionFrame::SetBoundingRectangle(const QorRect& rect, bool flips) {
    rectangleNoFlip = rect;
    if (!flips) {
        rectangleHVFlip = rect;
        rectangleHFlip = rect;
        rectangleVFlip = rect;
        return;
    }
    // Mirroring swaps the sides the mirror turns over: x -> -x exchanges left and right,
    // y -> -y exchanges top and bottom.
    rectangleHVFlip = QorRect(-rect.bottom, -rect.right, -rect.left, -rect.top);
    // Example: left -4 and right 6 become left -6 and right 4, so the width stays 10; top and
    // bottom are untouched.
    rectangleHFlip = QorRect(rect.top, -rect.right, -rect.left, rect.bottom);
    rectangleVFlip = QorRect(-rect.bottom, rect.left, rect.right, -rect.top);
}

void CollisionFrame::AddLineSegment(const Math::Point2D& a, const Math::Point2D& b, int userId, bool flips) {
    DynamicCollisionLineSegment* const shape = AppendShape(lineSegments);
    shape->SetGeometry(a, b, flips);
    shape->SetUserId(userId);
}

void CollisionFrame::AddCircle(const Math::Point2D& centre, float radius, int userId, bool flips) {
    DynamicCollisionCircle* const shape = AppendShape(circles);
    shape->SetGeometry(centre, radius, flips);
    shape->SetUserId(userId);
}

void CollisionFrame::AddHotSpot(const Math::Point2D& p, bool flips) { AppendShape(hotSpots)->SetGeometry(p, flips); }

const QorRect& CollisionFrame::GetBoundingRectangle(FlipVariant variant) const {
    return Internal::PickVariant(variant, rectangleNoFlip, rectangleHVFlip, rectangleHFlip, rectangleVFlip);
}

bool CollisionFrame::Save(Core::File* file) const {
    return Internal::SaveVariants(file, rectangleNoFlip, rectangleHVFlip, rectangleHFlip, rectangleVFlip) &&
           Internal::SaveEntries(file, lineSegments) && Internal::SaveEntries(file, circles) &&
           Internal::SaveEntries(file, hotSpots);
}

bool CollisionFrame::Load(Core::File* file) {
    using Internal::LoadEntries;
    // The shape lists own their entries: cutting a list back destroys what it held.
    const auto ownedByList = [](auto&) {};
    // Sizes before loading, to cut back to if a later list fails.
    const std::size_t segmentsBefore = lineSegments.size();
    const std::size_t circlesBefore = circles.size();
    if (!Internal::LoadVariants(file, rectangleNoFlip, rectangleHVFlip, rectangleHFlip, rectangleVFlip)) {
        return false;
    }
    if (!LoadEntries<DynamicCollisionLineSegment>(file, lineSegments, kLineSegmentBytes, ownedByList) ||
        !LoadEntries<DynamicCollisionCircle>(file, circles, kCircleBytes, ownedByList) ||
        !LoadEntries<DynamicCollisionHotSpot>(file, hotSpots, kHotSpotBytes, ownedByList)) {
        // A failing list drops its own new entries; these lines drop those of lists read before
        // it. Hot spots are read last, so no later list can fail after them, and their own failure
        // is left to LoadEntries.
        lineSegments.resize(segmentsBefore);
        circles.resize(circlesBefore);
        return false;
    }
    return true;
}

} // namespace Collision2D
