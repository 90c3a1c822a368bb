/*
 * Builds each frame shape's four flip variants once, when its geometry is set, by mirroring about
 * the sprite's local origin. At run time GetVariant only picks one by FlipVariant. Save and Load
 * write and read the variants in the enum's order. Segments and circles then add their user id,
 * and the user id is read or written only if the variants succeeded.
 */
#include "Collision_GeometricCollision.h"

#include "Core_File.h"
#include "Internal_FlipVariants.h"

namespace Collision2D {

using Internal::LoadVariants;
using Internal::PickVariant;
using Internal::SaveVariants;

namespace {

Math::LineSegment2D MirrorSegment(const Math::Point2D& a, const Math::Point2D& b, FlipVariant variant) {
    const Math::Point2D mirroredA = MirrorPoint(a, variant);
    const Math::Point2D mirroredB = MirrorPoint(b, variant);
    // A single mirror reverses the turning sense, so the ends are swapped to keep the front side;
    // mirroring in both axes is a half turn, which keeps it.
    if (variant == HFlip || variant == VFlip) return Math::LineSegment2D(mirroredB, mirroredA);
    return Math::LineSegment2D(mirroredA, mirroredB);
}

} // namespace

// Both flags are tested first, because a sprite with both flags set would also pass the
// single-flag tests.
FlipVariant SelectFlipVariant(bool hFlip, bool vFlip) {
    if (hFlip && vFlip) return HVFlip;
    if (hFlip) return HFlip;
    if (vFlip) return VFlip;
    return NoFlip;
}

// Each axis is mirrored through the local origin. Example: (3, -2) becomes (-3, -2) under HFlip
// and (-3, 2) under HVFlip.
Math::Point2D MirrorPoint(const Math::Point2D& p, FlipVariant variant) {
    switch (variant) {
    case HVFlip: return Math::Point2D(-p.x, -p.y);
    case HFlip: return Math::Point2D(-p.x, p.y);
    case VFlip: return Math::Point2D(p.x, -p.y);
    case NoFlip: break;
    }
    // NoFlip, and any other value, gives the point unchanged.
    return p;
}

// ---- line segment ----

void DynamicCollisionLineSegment::SetGeometry(const Math::Point2D& a, const Math::Point2D& b, bool flips) {
    lineSegmentNoFlip = Math::LineSegment2D(a, b);
    // Example: (1, 0) -> (4, 2) gives (-1, 0) -> (-4, -2) for HVFlip. HFlip mirrors the ends to
    // (-1, 0) and (-4, 2), then swaps them into (-4, 2) -> (-1, 0).
    lineSegmentHVFlip = flips ? MirrorSegment(a, b, HVFlip) : lineSegmentNoFlip;
    lineSegmentHFlip = flips ? MirrorSegment(a, b, HFlip) : lineSegmentNoFlip;
    lineSegmentVFlip = flips ? MirrorSegment(a, b, VFlip) : lineSegmentNoFlip;
}

const Math::LineSegment2D& DynamicCollisionLineSegment::GetVariant(FlipVariant variant) const {
    return PickVariant(variant, lineSegmentNoFlip, lineSegmentHVFlip, lineSegmentHFlip, lineSegmentVFlip);
}

bool DynamicCollisionLineSegment::Save(Core::File* file) const {
    // The user id is written only after all four variants were saved; a failing variant skips it.
    return SaveVariants(file, lineSegmentNoFlip, lineSegmentHVFlip, lineSegmentHFlip, lineSegmentVFlip) &&
           file->WriteValue(userId);
}

bool DynamicCollisionLineSegment::Load(Core::File* file) {
    return LoadVariants(file, lineSegmentNoFlip, lineSegmentHVFlip, lineSegmentHFlip, lineSegmentVFlip) &&
           file->ReadValue(userId);
}

// ---- circle ----

void DynamicCollisionCircle::SetGeometry(const Math::Point2D& centre, float radius, bool flips) {
    // Mirroring does not change the size of a circle, so only the centre differs between variants
    // and every variant keeps the same radius.
    circleNoFlip = Math::Circle2D(centre, radius);
    circleHVFlip = Math::Circle2D(flips ? MirrorPoint(centre, HVFlip) : centre, radius);
    circleHFlip = Math::Circle2D(flips ? MirrorPoint(centre, HFlip) : centre, radius);
    circleVFlip = Math::Circle2D(flips ? MirrorPoint(centre, VFlip) : centre, radius);
}

const Math::Circle2D& DynamicCollisionCircle::GetVariant(FlipVariant variant) const {
    return PickVariant(variant, circleNoFlip, circleHVFlip, circleHFlip, circleVFlip);
}

bool DynamicCollisionCircle::Save(Core::File* file) const {
    return SaveVariants(file, circleNoFlip, circleHVFlip, circleHFlip, circleVFlip) && file->WriteValue(userId);
}

bool DynamicCollisionCircle::Load(Core::File* file) {
    return LoadVariants(file, circleNoFlip, circleHVFlip, circleHFlip, circleVFlip) && file->ReadValue(userId);
}

// ---- hot spot ----

void DynamicCollisionHotSpot::SetGeometry(const Math::Point2D& p, bool flips) {
    // A point has no direction, so unlike a segment nothing is swapped; each variant is just the
    // mirrored point.
    hotSpotNoFlip = p;
    hotSpotHVFlip = flips ? MirrorPoint(p, HVFlip) : p;
    hotSpotHFlip = flips ? MirrorPoint(p, HFlip) : p;
    hotSpotVFlip = flips ? MirrorPoint(p, VFlip) : p;
}

const Math::Point2D& DynamicCollisionHotSpot::GetVariant(FlipVariant variant) const {
    return PickVariant(variant, hotSpotNoFlip, hotSpotHVFlip, hotSpotHFlip, hotSpotVFlip);
}

bool DynamicCollisionHotSpot::Save(Core::File* file) const {
    return SaveVariants(file, hotSpotNoFlip, hotSpotHVFlip, hotSpotHFlip, hotSpotVFlip);
}

bool DynamicCollisionHotSpot::Load(Core::File* file) {
    return LoadVariants(file, hotSpotNoFlip, hotSpotHVFlip, hotSpotHFlip, hotSpotVFlip);
}

} // namespace Collision2D
