// The tests of a pair of dynamic objects that the layer found close enough: the geometric test,
// which steps the frame's motion in sub-steps and runs the shape tests in each, and the sweep of
// the two bounding rectangles. Both stop at the first sub-step that yields a contact and then
// complete one record in each object, naming the other and carrying the object's own pose at
// the contact time.

#include "Collision_DynamicObject.h"
#include "Internal_ShapeContact.h"

#include <algorithm>

namespace Collision2D {

namespace {

// The pose of an object at time t of the frame (0 old pose, 1 current pose).
struct PoseAtTime {
    PoseAtTime(const DynamicObject& object, float t)
        : position(object.PositionAt(t)), orientation(object.oldOrientation + object.deltaOrientation * t) {}

    Math::Point2D position;
    float orientation = 0.0f;  // degrees
};

CollisionId IdOf(const DynamicObject& object, std::uint8_t layer) {
    return ComposeObjectId(KindDynamicObject, static_cast<std::uint32_t>(object.layerSlot), layer, object.zCollision);
}

void SetContactPose(DynamicObject& object, float t) {
    const PoseAtTime pose(object, t);
    DGEO_C& record = object.collisionResults.CurrentDynamicObject();
    record.contactPosition = pose.position;
    record.contactOrientation = pose.orientation;
}

void SetContactPoseToOld(DynamicObject& object) {
    DGEO_C& record = object.collisionResults.CurrentDynamicObject();
    record.contactPosition = object.oldPosition;
    record.contactOrientation = object.oldOrientation;
}

// Names each object in the other's geometric record and takes both records into use.
void CompleteGeometricRecords(DynamicObject& a, DynamicObject& b, std::uint8_t layer) {
    DGEO_C& recordA = a.collisionResults.CurrentDynamicObject();
    recordA.id = static_cast<std::int32_t>(IdOf(b, layer));
    recordA.owner = b.owner;
    DGEO_C& recordB = b.collisionResults.CurrentDynamicObject();
    recordB.id = static_cast<std::int32_t>(IdOf(a, layer));
    recordB.owner = a.owner;
    a.collisionResults.AdvanceDynamicObjects();
    b.collisionResults.AdvanceDynamicObjects();
}

// The time within the frame of fraction f of sub-step k.
float FrameTime(int k, float dt, float f) { return static_cast<float>(k - 1) * dt + dt * f; }

} // namespace

void DynamicObject::CheckGeometricCollision(DynamicObject& other, std::uint8_t layer) {
    if (moved && other.moved) {
        const int n = std::max(stepCount, other.stepCount);
        if (n < 1) return;
        const float dt = 1.0f / static_cast<float>(n);
        for (int k = 1; k <= n; ++k) {
            const float step = static_cast<float>(k);
            float fraction = Internal::kNoContactFraction;
            float otherFraction = Internal::kNoContactFraction;
            bool anyHit = false;
            bool anyOtherHit = false;
            // Each test starts with both hits cleared and sees the fractions the earlier ones left.
            const auto run = [&](auto&& test) {
                bool hit = false;
                bool otherHit = false;
                test(hit, otherHit);
                anyHit = anyHit || hit;
                anyOtherHit = anyOtherHit || otherHit;
            };
            run([&](bool& hit, bool& otherHit) {
                CheckLineSegmentsBothMoving(other, layer, dt, step, fraction, otherFraction, n, hit, otherHit);
            });
            run([&](bool& hit, bool& otherHit) {
                CheckLineSegmentsCirclesBothMoving(other, layer, dt, step, fraction, otherFraction, n, hit, otherHit);
            });
            run([&](bool& hit, bool& otherHit) {
                other.CheckLineSegmentsCirclesBothMoving(*this, layer, dt, step, otherFraction, fraction, n, otherHit,
                                                         hit);
            });
            run([&](bool& hit, bool& otherHit) {
                CheckCirclesBothMoving(other, layer, dt, step, fraction, otherFraction, hit, otherHit);
            });
            if (!anyHit && !anyOtherHit) continue;

            // An object without a contact of its own takes its pose at the other's contact time.
            if (anyHit) {
                const float t = FrameTime(k, dt, fraction);
                SetContactPose(*this, t);
                if (!anyOtherHit) SetContactPose(other, t);
            }
            if (anyOtherHit) {
                const float t = FrameTime(k, dt, otherFraction);
                SetContactPose(other, t);
                if (!anyHit) SetContactPose(*this, t);
            }
            CompleteGeometricRecords(*this, other, layer);
            return;
        }
        return;
    }

    if (moved) {
        const int n = stepCount;
        if (n < 1) return;
        const float dt = 1.0f / static_cast<float>(n);
        for (int k = 1; k <= n; ++k) {
            const float step = static_cast<float>(k);
            float fraction = Internal::kNoContactFraction;
            // All four run, whatever the earlier ones found.
            bool hit = CheckLineSegmentsOneMoving(other, layer, dt, step, fraction);
            hit = CheckLineSegmentsCirclesOneMoving(other, layer, dt, step, fraction) || hit;
            hit = CheckCirclesLineSegmentsOneMoving(other, layer, dt, step, fraction) || hit;
            hit = CheckCirclesOneMoving(other, layer, dt, step, fraction) || hit;
            if (!hit) continue;
            SetContactPose(*this, FrameTime(k, dt, fraction));
            SetContactPoseToOld(other);
            CompleteGeometricRecords(*this, other, layer);
            return;
        }
        return;
    }

    if (!updateOnIdle) return;
    bool hit = CheckLineSegmentsIdle(other, layer);
    hit = CheckLineSegmentsCirclesIdle(other, layer) || hit;
    hit = CheckCirclesLineSegmentsIdle(other, layer) || hit;
    hit = CheckCirclesIdle(other, layer) || hit;
    if (!hit) return;
    SetContactPoseToOld(*this);
    SetContactPoseToOld(other);
    CompleteGeometricRecords(*this, other, layer);
}

void DynamicObject::CheckBoundingRectangleCollision(DynamicObject& other, std::uint8_t layer) {
    const int n = std::max(stepCount, other.stepCount);
    if (n < 1) return;
    const float dt = 1.0f / static_cast<float>(n);
    for (int k = 1; k <= n; ++k) {
        const float t = static_cast<float>(k) * dt;
        const PoseAtTime pose(*this, t);
        const PoseAtTime otherPose(other, t);
        stepPosition = pose.position;
        other.stepPosition = otherPose.position;
        TransformRectangle(boundingRectangle, stepBoundingRectangle, pose.position, pose.orientation);
        TransformRectangle(other.boundingRectangle, other.stepBoundingRectangle, otherPose.position,
                           otherPose.orientation);
        QorRect overlap;
        if (!IntersectRectangles(stepBoundingRectangle, other.stepBoundingRectangle, overlap)) continue;

        BRECT_C& record = collisionResults.CurrentRectangle();
        record.rectangleIntersection = overlap;
        record.id = static_cast<std::int32_t>(IdOf(other, layer));
        record.contactPosition = pose.position;
        record.contactOrientation = pose.orientation;
        record.owner = other.owner;
        BRECT_C& otherRecord = other.collisionResults.CurrentRectangle();
        otherRecord.rectangleIntersection = overlap;
        otherRecord.id = static_cast<std::int32_t>(IdOf(*this, layer));
        otherRecord.contactPosition = otherPose.position;
        otherRecord.contactOrientation = otherPose.orientation;
        otherRecord.owner = owner;
        collisionResults.AdvanceRectangles();
        other.collisionResults.AdvanceRectangles();
        return;
    }
}

} // namespace Collision2D
