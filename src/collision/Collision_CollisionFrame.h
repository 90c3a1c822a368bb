#pragma once
// The collision extent of one animation frame of a sprite: a bounding rectangle and lists of
// line segments, circles and hot spots, each in four flip variants (NoFlip, HVFlip, HFlip,
// VFlip) computed once when the frame is built. The frame owns its shapes; dynamic objects
// keep pointers into them, never ownership.

#include "Collision_GeometricCollision.h"
#include "Collision_QorRect.h"
#include "Core_Memory.h"

#include <memory>
#include <vector>

namespace Core {
class File;
}

namespace Collision2D {

class CollisionFrame : public Core::Base {
public:
    template <typename Shape>
    using ShapeList = std::vector<std::unique_ptr<Shape>>;

    CollisionFrame() = default;
    CollisionFrame(const CollisionFrame&) = delete;
    CollisionFrame& operator=(const CollisionFrame&) = delete;

    // The frame's rectangle and its mirrored variants (plain copies with flips false).
    void SetBoundingRectangle(const QorRect& rect, bool flips);
    void AddLineSegment(const Math::Point2D& a, const Math::Point2D& b, int userId, bool flips);
    void AddCircle(const Math::Point2D& centre, float radius, int userId, bool flips);
    void AddHotSpot(const Math::Point2D& p, bool flips);

    const QorRect& GetBoundingRectangle(FlipVariant variant) const;

    // The four rectangles, then each shape list as a count and its records.
    bool Save(Core::File* file) const;
    // For a new, empty frame. False when the stream ends early or a count cannot be met by the
    // bytes left; the frame then holds no shape from the stream.
    bool Load(Core::File* file);

    // Before SetBoundingRectangle the rectangles are all zero.
    QorRect rectangleNoFlip;
    QorRect rectangleHVFlip;
    QorRect rectangleHFlip;
    QorRect rectangleVFlip;
    ShapeList<DynamicCollisionLineSegment> lineSegments;
    ShapeList<DynamicCollisionCircle> circles;
    ShapeList<DynamicCollisionHotSpot> hotSpots;
};

} // namespace Collision2D
