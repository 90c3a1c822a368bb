#pragma once
// The shapes of a collision frame, in the sprite's local space: line segments, circles and hot
// spots. Each holds its geometry four times, once per flip variant, so that a mirrored sprite
// only selects one at run time. Segments and circles carry the builder's user id, which the
// tests copy into contact records so that the game can tell which part of a sprite touched.
//
// A segment faces the side of its left normal (-dy, dx). The mirrored variants keep that front
// side on the mirrored outline: a single mirror swaps the end points, a turn by 180 degrees
// (both mirrors) keeps them in order.

#include "Core_Memory.h"
#include "Math_Circle2D.h"
#include "Math_LineSegment2D.h"
#include "Math_Point2D.h"

#include <cstdint>

namespace Core {
class File;
}

namespace Collision2D {

// The order in which every frame rectangle and shape stores, and saves, its variants.
enum FlipVariant : int {
    NoFlip = 0,
    HVFlip = 1,  // mirrored in x and in y
    HFlip = 2,   // mirrored in x (x -> -x)
    VFlip = 3,   // mirrored in y (y -> -y)
};

// The variant that matches a sprite's two flip flags.
FlipVariant SelectFlipVariant(bool hFlip, bool vFlip);

// The point mirrored as the variant says.
Math::Point2D MirrorPoint(const Math::Point2D& p, FlipVariant variant);

class DynamicCollisionLineSegment : public Core::Base {
public:
    // All four variants from the segment a -> b; with flips false they are plain copies.
    void SetGeometry(const Math::Point2D& a, const Math::Point2D& b, bool flips);
    const Math::LineSegment2D& GetVariant(FlipVariant variant) const;
    void SetUserId(int id) { userId = id; }
    int GetUserId() const { return userId; }

    // The four variants (16 bytes each) then the user id: 68 bytes.
    bool Save(Core::File* file) const;
    // False when the stream ends early.
    bool Load(Core::File* file);

    Math::LineSegment2D lineSegmentNoFlip;
    Math::LineSegment2D lineSegmentHVFlip;
    Math::LineSegment2D lineSegmentHFlip;
    Math::LineSegment2D lineSegmentVFlip;
    std::int32_t userId = 0;
};

class DynamicCollisionCircle : public Core::Base {
public:
    void SetGeometry(const Math::Point2D& centre, float radius, bool flips);
    const Math::Circle2D& GetVariant(FlipVariant variant) const;
    void SetUserId(int id) { userId = id; }
    int GetUserId() const { return userId; }

    // The four variants (12 bytes each) then the user id: 52 bytes.
    bool Save(Core::File* file) const;
    bool Load(Core::File* file);

    Math::Circle2D circleNoFlip;
    Math::Circle2D circleHVFlip;
    Math::Circle2D circleHFlip;
    Math::Circle2D circleVFlip;
    std::int32_t userId = 0;
};

// A single point, tested against tile maps; no user id.
class DynamicCollisionHotSpot : public Core::Base {
public:
    void SetGeometry(const Math::Point2D& p, bool flips);
    const Math::Point2D& GetVariant(FlipVariant variant) const;

    // The four variants (8 bytes each): 32 bytes.
    bool Save(Core::File* file) const;
    bool Load(Core::File* file);

    Math::Point2D hotSpotNoFlip;
    Math::Point2D hotSpotHVFlip;
    Math::Point2D hotSpotHFlip;
    Math::Point2D hotSpotVFlip;
};

} // namespace Collision2D
