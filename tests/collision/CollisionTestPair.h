#pragma once
// Objects for the tests between two dynamic objects: an actor of one frame holding the given
// segments and circles, an object bound to it and moved from one pose to another, and readers
// of the contact records the tests leave.

#include "CollisionTestActor.h"
#include "Collision_DynamicObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace CollisionTest {

// The arguments of a shape test for one sub-step covering the whole frame.
constexpr float kWholeFrame = 1.0f;
constexpr float kFirstStep = 1.0f;

struct SegmentShape {
    Math::Point2D a;
    Math::Point2D b;
    int userId = 0;
};

struct CircleShape {
    Math::Point2D centre;
    float radius = 1.0f;
    int userId = 0;
};

// One animation of one unmirrored frame.
inline OwnedActor ShapeActor(const std::vector<SegmentShape>& segments, const std::vector<CircleShape>& circles,
                             const Collision2D::QorRect& rectangle = Collision2D::QorRect(1, -1, 1, -1)) {
    ActorBuilder builder;
    Collision2D::CollisionFrame& frame = builder.Animation().Frame(rectangle);
    for (const SegmentShape& s : segments) frame.AddLineSegment(s.a, s.b, s.userId, false);
    for (const CircleShape& c : circles) frame.AddCircle(c.centre, c.radius, c.userId, false);
    return builder.Build();
}

// A geometric object in layer slot `slot`, moved this frame from `from` to `to` (degrees for the
// orientations) and prepared.
class PairObject {
public:
    PairObject(Collision2D::CollisionActor* actor, int slot) : object_(std::make_unique<Collision2D::DynamicObject>()) {
        object_->AddCollisionData(actor, 0, 0);
        object_->SetCollisionType(true);
        object_->layerSlot = slot;
        object_->SetOwner(this);
    }

    Collision2D::DynamicObject& Move(const Math::Point2D& from, const Math::Point2D& to, float fromDegrees = 0.0f,
                                     float toDegrees = 0.0f) {
        object_->SetOldPosition(from);
        object_->SetPosition(to);
        object_->SetOldOrientation(fromDegrees);
        object_->SetOrientation(toDegrees);
        object_->PrepareFrame();
        return *object_;
    }
    Collision2D::DynamicObject& Rest(const Math::Point2D& at, float degrees = 0.0f) { return Move(at, at, degrees, degrees); }

    Collision2D::DynamicObject& operator*() { return *object_; }
    Collision2D::DynamicObject* operator->() { return object_.get(); }

    // The geometric records completed this frame, and the one under construction.
    int RecordCount() const { return object_->collisionResults.currentDynamicObjectsNumber; }
    const Collision2D::DGEO_C& Record(int i = 0) const { return object_->collisionResults.dynamicObjects[static_cast<std::size_t>(i)]; }
    const Collision2D::DGEO_C& Current() const { return object_->collisionResults.CurrentDynamicObject(); }

private:
    std::unique_ptr<Collision2D::DynamicObject> object_;
};

// A sub-record's first point and normal, its count of points and its penetration.
inline void ExpectContact(const Collision2D::ShapeContact& r, int points, Math::Point2D point, Math::Vector2D normal,
                          float penetration, float tolerance = 1e-4f) {
    EXPECT_EQ(r.numberOfIntersectedPoints, points);
    EXPECT_NEAR(r.contactPoint[0].x, point.x, tolerance);
    EXPECT_NEAR(r.contactPoint[0].y, point.y, tolerance);
    EXPECT_NEAR(r.normal[0].x, normal.x, tolerance);
    EXPECT_NEAR(r.normal[0].y, normal.y, tolerance);
    EXPECT_NEAR(r.penetrationDistance, penetration, tolerance);
}

// b holds a's points and penetration with the normals negated.
inline void ExpectMirrored(const Collision2D::ShapeContact& a, const Collision2D::ShapeContact& b) {
    ASSERT_EQ(b.numberOfIntersectedPoints, a.numberOfIntersectedPoints);
    for (int i = 0; i < a.numberOfIntersectedPoints; ++i) {
        EXPECT_EQ(b.contactPoint[i].x, a.contactPoint[i].x);
        EXPECT_EQ(b.contactPoint[i].y, a.contactPoint[i].y);
        EXPECT_EQ(b.normal[i].x, -a.normal[i].x);
        EXPECT_EQ(b.normal[i].y, -a.normal[i].y);
    }
    EXPECT_EQ(b.penetrationDistance, a.penetrationDistance);
}

} // namespace CollisionTest
