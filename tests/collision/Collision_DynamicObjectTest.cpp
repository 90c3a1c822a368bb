/*
 * Tests the moving collision object, which is bound to an actor's animation frames and given an
 * old and a new pose. PrepareFrame then selects the current frame's shapes for the flip variant,
 * places them at both poses, cuts the motion into sub-steps and builds the bounding and swept
 * rectangles. Further tests cover the centre offset, posing at a time within the frame, candidate
 * lists, z groups and the collision table, and frames out of range. They also cover ResetMotion,
 * Clone, and Save and Load, including binding again after a load and refusing corrupted records.
 * The sub-step limit MaximumInterpolationValue is engine-wide state that tests and Load both
 * write.
 */
#include "Collision_DynamicObject.h"

#include "CollisionTestActor.h"
#include "CollisionTestBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

using namespace Collision2D;
using CollisionTest::ActorBuilder;
using CollisionTest::Bytes;
using CollisionTest::OwnedActor;
using Math::Circle2D;
using Math::LineSegment2D;
using Math::Point2D;
using Math::Vector2D;

// Tolerance for positions that come out of rotations and divisions.
constexpr float kTolerance = 1e-4f;

// Copies the actual point once into p_ and compares each coordinate within kTolerance.
#define EXPECT_POINT_NEAR(actual, ex, ey)      \
    do {                                       \
        const Point2D p_ = (actual);           \
        EXPECT_NEAR(p_.x, (ex), kTolerance);   \
        EXPECT_NEAR(p_.y, (ey), kTolerance);   \
    } while (false)

// Every test leaves the engine-wide sub-step limit as it found it.
class DynamicObjectTest : public ::testing::Test {
protected:
    // The step-count test and Load both write this global, so without the reset later tests would
    // run with another limit.
    void TearDown() override { MaximumInterpolationValue = DefaultMaximumInterpolationValue; }
};

// One animation of one frame: a rectangle, a segment, a circle and a hot spot, all mirrored.
OwnedActor SingleFrameActor() {
    ActorBuilder builder;
    // QorRect arguments run top, left, right, bottom, as the swept-rectangle check below shows.
    CollisionFrame& frame = builder.Animation().Frame(QorRect(10, -4, 6, -2));
    frame.AddLineSegment(Point2D(1, 0), Point2D(5, 2), 11, true);
    frame.AddCircle(Point2D(2, 3), 1.5f, 21, true);
    frame.AddHotSpot(Point2D(3, -1), true);
    return builder.Build();
}

// A new object bound to the actor, at `from` and then moved to `to` (stored positions).
std::unique_ptr<DynamicObject> PreparedObject(CollisionActor* actor, Point2D from, Point2D to, float fromDegrees = 0,
                                              float toDegrees = 0) {
    auto object = std::make_unique<DynamicObject>();
    // Binding comes first, at animation 0, frame 0, so PrepareFrame has shapes to place.
    object->AddCollisionData(actor, 0, 0);
    // The old pose is set before the new one, and PrepareFrame measures the motion between them.
    object->SetOldPosition(from);
    object->SetPosition(to);
    object->SetOldOrientation(fromDegrees);
    object->SetOrientation(toDegrees);
    object->PrepareFrame();
    return object;
}

TEST_F(DynamicObjectTest, StepCountAndStepMotionFollowTheFramesMotion) {
    const OwnedActor actor = SingleFrameActor();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Point2D from, to;
        float fromDegrees, toDegrees;
        int maximum;
        int steps;
        Vector2D stepMotion;
        float stepTurn;
        bool moved;
    };
    // The step count is the motion's length, or the turn's size in degrees, plus 0.5, truncated,
    // then held between 1 and the limit. Each step's motion and turn are the total divided by that
    // count. For (3, 4) the length is 5, and 5.5 truncates to 5, giving steps of (0.6, 0.8). For
    // 90 degrees, 90.5 is past 20, so there are 20 steps of 4.5 degrees.
    const Case cases[] = {
        {"resting: 0.5 truncates to 0, raised to 1", {7, 7}, {7, 7}, 30, 30, 20, 1, {0, 0}, 0, false},
        {"motion (3, 4): 5.5 gives 5", {0, 0}, {3, 4}, 0, 0, 20, 5, {0.6f, 0.8f}, 0, true},
        {"motion of length 3.4", {1, 1}, {4.4f, 1}, 0, 0, 20, 3, {3.4f / 3, 0}, 0, true},
        {"turn of -7.6 degrees: 8.1 gives 8", {0, 0}, {0, 0}, 10, 2.4f, 20, 8, {0, 0}, -0.95f, true},
        {"turn of 90 degrees hits the limit", {0, 0}, {0, 0}, 0, 90, 20, 20, {0, 0}, 4.5f, true},
        {"turn of 19.6 degrees: 20.1 gives the limit", {0, 0}, {0, 0}, 0, 19.6f, 20, 20, {0, 0}, 0.98f, true},
        {"a lowered limit", {0, 0}, {10, 0}, 0, 0, 2, 2, {5, 0}, 0, true},
        {"a huge motion stays at the limit", {0, 0}, {1e30f, 0}, 0, 0, 20, 20, {5e28f, 0}, 0, true},
    };
    for (const Case& c : cases) {
        // The limit is set before PreparedObject because PrepareFrame reads it.
        MaximumInterpolationValue = c.maximum;
        const auto object = PreparedObject(actor.get(), c.from, c.to, c.fromDegrees, c.toDegrees);
        EXPECT_EQ(object->stepCount, c.steps) << c.name;
        EXPECT_FLOAT_EQ(object->stepDeltaPosition.x, c.stepMotion.x) << c.name;
        EXPECT_FLOAT_EQ(object->stepDeltaPosition.y, c.stepMotion.y) << c.name;
        EXPECT_NEAR(object->stepDeltaOrientation, c.stepTurn, kTolerance) << c.name;
        // Of these cases only the resting one is not moved.
        EXPECT_EQ(object->moved, c.moved) << c.name;
    }

    // A motion that is not a number is cut into one step, not into an undefined count.
    const auto broken = PreparedObject(actor.get(), {0, 0}, {nan, 0});
    EXPECT_EQ(broken->stepCount, 1);
    // The NaN motion still counts as moved.
    EXPECT_TRUE(broken->moved);
}

TEST_F(DynamicObjectTest, FlipFlagsSelectTheVariantTheShapesArePlacedFrom) {
    const OwnedActor actor = SingleFrameActor();
    const CollisionFrame& frame = *actor->GetFrame(0, 0);
    struct Case {
        bool h, v;
        FlipVariant variant;
    };
    // The horizontal and vertical flags pick one of four variants, and both set give HVFlip.
    const Case cases[] = {{false, false, NoFlip}, {true, true, HVFlip}, {true, false, HFlip}, {false, true, VFlip}};
    for (const Case& c : cases) {
        DynamicObject object;
        object.AddCollisionData(actor.get(), 0, 0);
        // The flip flags are set before PrepareFrame, which reads them to choose the variant.
        object.SetCurrentCollisionFrame(0, 0, c.h, c.v);
        object.SetOldPosition(Point2D(100, 200));
        object.SetPosition(Point2D(110, 200));
        object.PrepareFrame();

        const LineSegment2D& local = frame.lineSegments[0]->GetVariant(c.variant);
        // Selections point at the frame's own variant shapes, not at copies.
        EXPECT_EQ(object.selectedLineSegments[0], &local) << c.variant;
        EXPECT_EQ(object.selectedCircles[0], &frame.circles[0]->GetVariant(c.variant)) << c.variant;
        EXPECT_EQ(object.boundingRectangle, frame.GetBoundingRectangle(c.variant)) << c.variant;
        // At orientation 0, placing a shape only adds the pose: old shapes at (100, 200), current
        // ones at (110, 200).
        EXPECT_POINT_NEAR(object.oldLineSegments[0].pointA, local.pointA.x + 100, local.pointA.y + 200);
        EXPECT_POINT_NEAR(object.currentLineSegments[0].pointB, local.pointB.x + 110, local.pointB.y + 200);
        const Point2D hotSpot = frame.hotSpots[0]->GetVariant(c.variant);
        EXPECT_POINT_NEAR(object.currentHotSpots[0], hotSpot.x + 110, hotSpot.y + 200);
        // Placing keeps the radius.
        EXPECT_FLOAT_EQ(object.currentCircles[0].radius, 1.5f);

        // The swept rectangle unites the rectangle at both poses.
        const QorRect& r = object.boundingRectangle;
        // Both poses share y 200, so top and bottom shift by 200 once, the left edge comes from
        // the old pose at x 100 and the right edge from the new one at x 110.
        EXPECT_EQ(object.sweptBoundingRectangle, QorRect(r.top + 200, r.left + 100, r.right + 110, r.bottom + 200));
    }
}

TEST_F(DynamicObjectTest, ShapesTurnAboutTheCentreOffsetAndTheRectangleAboutTheOrigin) {
    ActorBuilder builder;
    // Rectangle with top 1, left 0, right 20, bottom -1.
    CollisionFrame& frame = builder.Animation().Frame(QorRect(1, 0, 20, -1));
    frame.AddHotSpot(Point2D(10, 0), false);
    frame.AddHotSpot(Point2D(20, 0), false);
    frame.AddLineSegment(Point2D(10, 0), Point2D(20, 0), 1, false);
    const OwnedActor actor = builder.Build();

    DynamicObject object;
    object.AddCollisionData(actor.get(), 0, 0);
    // With centre (10, 0), setting a position stores it minus the centre.
    object.SetCenter(Vector2D(10, 0));
    object.SetOldPosition(Point2D(10, 0));  // stored (0, 0)
    object.SetPosition(Point2D(10, 0));
    object.SetOldOrientation(90);
    // Both poses are turned 90 degrees and do not move, so the old and current shapes coincide.
    object.SetOrientation(90);
    object.PrepareFrame();

    EXPECT_POINT_NEAR(object.position, 0, 0);
    // Hot spot (10, 0) is the centre itself, so it stays at (10, 0) after the turn.
    EXPECT_POINT_NEAR(object.currentHotSpots[0], 10, 0);
    // Hot spot (20, 0) lies 10 to the right of the centre; turned 90 degrees it lies 10 above it,
    // at (10, 10).
    EXPECT_POINT_NEAR(object.currentHotSpots[1], 10, 10);
    EXPECT_POINT_NEAR(object.oldLineSegments[0].pointB, 10, 10);
    // The rectangle turns about the stored origin instead: x from 0 to 20 and y from -1 to 1
    // become x from -1 to 1 and y from 0 to 20.
    const QorRect& r = object.currentBoundingRectangle;
    EXPECT_NEAR(r.left, -1, kTolerance);
    EXPECT_NEAR(r.right, 1, kTolerance);
    EXPECT_NEAR(r.bottom, 0, kTolerance);
    EXPECT_NEAR(r.top, 20, kTolerance);
}

TEST_F(DynamicObjectTest, CentreOffsetKeepsTheOwnersPosition) {
    DynamicObject object;
    // The centre is set after the position, yet the stored position still becomes the owner's
    // (100, 50) minus (10, 0).
    object.SetPosition(Point2D(100, 50));
    object.SetOldPosition(Point2D(7, 8));
    object.SetCenter(Vector2D(10, 0));
    EXPECT_EQ(object.position, Point2D(90, 50));
    // SetCenter does not shift the old position.
    EXPECT_EQ(object.oldPosition, Point2D(7, 8));
    // Setting the owner's position again applies the same centre.
    object.SetPosition(Point2D(100, 50));
    EXPECT_EQ(object.position, Point2D(90, 50));
    // A new centre is taken off the owner's (100, 50), not off the stored (90, 50), giving (100,
    // 45).
    object.SetCenter(Vector2D(0, 5));
    EXPECT_EQ(object.position, Point2D(100, 45));
}

TEST_F(DynamicObjectTest, PosesAtATimeOfTheFrame) {
    const OwnedActor actor = SingleFrameActor();
    // Motion (10, 0) and a turn from 0 to 90 degrees over the frame.
    const auto object = PreparedObject(actor.get(), {0, 0}, {10, 0}, 0, 90);
    // At time 0.5 the origin has moved half way, and turning it changes nothing.
    EXPECT_POINT_NEAR(object->PoseAt(Point2D(0, 0), 0.5f), 5, 0);
    // At full time, (1, 0) turned 90 degrees is (0, 1), which is then moved by (10, 0).
    EXPECT_POINT_NEAR(object->PoseAt(Point2D(1, 0), 1.0f), 10, 1);
    EXPECT_POINT_NEAR(object->ApplyMotion(Point2D(1, 0), 1.0f), 10, 1);
    // At half time, (2, 0) turned 45 degrees is (sqrt 2, sqrt 2), which is then moved by (5, 0).
    EXPECT_POINT_NEAR(object->ApplyMotion(Point2D(2, 0), 0.5f), 5 + std::sqrt(2.0f), std::sqrt(2.0f));
    // In reverse, (1, 0) turned back 90 degrees is (0, -1), which is then moved back by (10, 0).
    EXPECT_POINT_NEAR(object->ApplyReverseMotion(Point2D(1, 0), 1.0f), -10, -1);
    // Turning first and moving second both ways does not lead back.
    EXPECT_POINT_NEAR(object->ApplyReverseMotion(object->ApplyMotion(Point2D(1, 0), 1.0f), 1.0f), -9, -10);
}

TEST_F(DynamicObjectTest, BindingSizesThePlacedListsFromTheFirstLargestFrame) {
    ActorBuilder builder;
    builder.Animation();
    // The frames of animation 0 have 2, 3 and 3 circles, and the zero radius is never added.
    const float radii[3][3] = {{1, 2, 0}, {3, 4, 5}, {6, 7, 8}};
    const int counts[3] = {2, 3, 3};
    for (int f = 0; f < 3; ++f) {
        CollisionFrame& frame = builder.Frame(QorRect(1, 0, 1, 0));
        for (int i = 0; i < counts[f]; ++i) frame.AddCircle(Point2D(0, 0), radii[f][i], 0, false);
    }
    // A second animation holds the actor's only line segment.
    builder.Animation().Frame(QorRect(1, 0, 1, 0)).AddLineSegment(Point2D(0, 0), Point2D(1, 0), 0, false);
    const OwnedActor actor = builder.Build();

    DynamicObject object;
    object.AddCollisionData(actor.get(), 0, 0);
    for (const auto* circles : {&object.oldCircles, &object.currentCircles, &object.stepCircles}) {
        // There are three circles with frame 1's radii: frame 1 is the first frame with the most
        // circles, and frame 2 ties but comes later.
        ASSERT_EQ(circles->size(), 3u);
        EXPECT_EQ((*circles)[0].radius, 3.0f);
        EXPECT_EQ((*circles)[2].radius, 5.0f);
    }
    // Line segments are sized from the second animation, so sizing looks over every animation.
    EXPECT_EQ(object.currentLineSegments.size(), 1u);
    // No frame has hot spots, so that list stays empty.
    EXPECT_TRUE(object.currentHotSpots.empty());
    EXPECT_EQ(object.GetCurrentCollisionFrame(), actor->GetFrame(0, 0));
    // Binding also sets the current rectangle to the bound frame's unflipped one before any
    // PrepareFrame.
    EXPECT_EQ(object.currentBoundingRectangle, actor->GetFrame(0, 0)->rectangleNoFlip);
}

TEST_F(DynamicObjectTest, SelectionsOnlyGrowAndKeepAnEarlierFramesShapes) {
    ActorBuilder builder;
    builder.Animation();
    const int segmentCounts[3] = {2, 3, 1};  // frame 1 is the pattern
    for (int f = 0; f < 3; ++f) {
        CollisionFrame& frame = builder.Frame(QorRect(1, 0, 1, 0));
        for (int i = 0; i < segmentCounts[f]; ++i) {
            // Segment i of frame f starts at (10 f, i), so a placed start shows which frame it
            // came from.
            frame.AddLineSegment(Point2D(10.0f * f, static_cast<float>(i)), Point2D(1, 1), f * 10 + i, false);
        }
    }
    const OwnedActor actor = builder.Build();
    const CollisionFrame& first = *actor->GetFrame(0, 0);
    const CollisionFrame& pattern = *actor->GetFrame(0, 1);
    const CollisionFrame& last = *actor->GetFrame(0, 2);

    DynamicObject object;
    object.AddCollisionData(actor.get(), 0, 0);
    object.SetPosition(Point2D(100, 0));
    object.PrepareFrame();
    object.SetCurrentCollisionFrame(0, 2, false, false);
    // Switches to frame 2, which has one segment, after a PrepareFrame at frame 0, which has two.
    object.PrepareFrame();

    // Selections never shrink: entry 0 is replaced, while entry 1 still points at frame 0's second
    // segment.
    ASSERT_EQ(object.selectedLineSegments.size(), 2u);
    EXPECT_EQ(object.selectedLineSegments[0], &last.lineSegments[0]->lineSegmentNoFlip);
    EXPECT_EQ(object.selectedLineSegments[1], &first.lineSegments[1]->lineSegmentNoFlip);
    // Current segments are sized from the pattern frame's three.
    const std::vector<LineSegment2D>& current = object.GetCurrentLineSegments();
    ASSERT_EQ(current.size(), 3u);
    EXPECT_POINT_NEAR(current[0].pointA, 120, 0);  // the current frame's segment, placed
    EXPECT_POINT_NEAR(current[1].pointA, 100, 1);  // the earlier frame's, still placed
    EXPECT_POINT_NEAR(current[2].pointA, pattern.lineSegments[2]->lineSegmentNoFlip.pointA.x,
                      pattern.lineSegments[2]->lineSegmentNoFlip.pointA.y);  // never placed
}

TEST_F(DynamicObjectTest, CandidatesAreListedOnceAndGrowByFive) {
    const OwnedActor actor = SingleFrameActor();
    DynamicObject object;
    object.AddCollisionData(actor.get(), 0, 0);
    // The second 4 is ignored, so only two distinct slots are kept.
    for (const int slot : {4, 7, 4}) object.AddCandidate(slot);
    EXPECT_EQ(object.candidateCount, 2);
    EXPECT_EQ(object.candidates[0], 4);
    EXPECT_EQ(object.candidates[1], 7);
    // Capacity starts at 5.
    EXPECT_EQ(object.candidateCapacity, 5);
    // The fifth distinct slot makes the count 5, and the capacity grows to 10.
    for (const int slot : {1, 2, 3}) object.AddCandidate(slot);
    EXPECT_EQ(object.candidateCount, 5);
    EXPECT_EQ(object.candidateCapacity, 10);
    EXPECT_EQ(object.candidates.size(), 10u);
    EXPECT_EQ(object.candidates[4], 3);

    // PrepareFrame empties the candidate list but keeps its capacity.
    object.PrepareFrame();
    EXPECT_EQ(object.candidateCount, 0);
    EXPECT_EQ(object.candidateCapacity, 10);
}

TEST_F(DynamicObjectTest, ZGroupsAndCollisionTableCoverEveryByte) {
    DynamicObject object;
    const std::pair<int, int> groups[] = {{255, 254}, {254, 254}, {0, 0}, {17, 17}};
    // Group 255 is stored as 254, and other values are stored as given.
    for (const auto& [given, stored] : groups) {
        object.SetZCollision(static_cast<std::uint8_t>(given));
        EXPECT_EQ(object.GetZCollision(), stored) << given;
    }
    // The table holds one flag per byte value; setting 0 true and then false leaves only 255 set.
    object.SetCanCollid(255, true);
    object.SetCanCollid(0, true);
    object.SetCanCollid(0, false);
    for (int z = 0; z < 256; ++z) EXPECT_EQ(object.GetCanCollid(static_cast<std::uint8_t>(z)), z == 255) << z;
}

TEST_F(DynamicObjectTest, FramesOutsideTheActorLeaveTheObjectOutOfTheFrame) {
    const OwnedActor actor = SingleFrameActor();
    // An animation past the count, a frame past the count, negative indices and huge ones.
    const std::pair<int, int> outside[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1000000, 1000000}};
    for (const auto& [animation, frame] : outside) {
        const auto object = PreparedObject(actor.get(), {0, 0}, {0, 0});
        object->collisionResults.currentRectanglesNumber = 1;  // a record of the last frame
        object->SetPosition(Point2D(50, 50));
        // An out-of-range frame is selected before PrepareFrame.
        object->SetCurrentCollisionFrame(animation, frame, true, false);
        object->PrepareFrame();
        // The object drops its frame: no segments, no hot spots and no motion measured.
        EXPECT_EQ(object->GetCurrentCollisionFrame(), nullptr);
        EXPECT_EQ(object->GetLineSegments(), nullptr);
        EXPECT_EQ(object->GetCurrentFrameHotSpotCount(), 0);
        EXPECT_FALSE(object->moved) << "nothing of the frame is measured";
        EXPECT_EQ(object->collisionResults.currentRectanglesNumber, 1) << "results are kept";

        DynamicObject bound;
        // Binding at an out-of-range frame also gives no current frame.
        bound.AddCollisionData(actor.get(), animation, frame);
        EXPECT_EQ(bound.GetCurrentCollisionFrame(), nullptr);
        EXPECT_EQ(bound.currentLineSegments.size(), 1u) << "the placed lists are sized all the same";
        // ResetMotion is called to show it runs without a frame.
        bound.ResetMotion();
    }

    // Without an actor nothing is bound, prepared or copied from one.
    DynamicObject loose;
    // A null actor binds nothing.
    loose.AddCollisionData(nullptr, 0, 0);
    loose.SetPosition(Point2D(3, 4));
    loose.PrepareFrame();
    loose.ResetMotion();
    // ResetMotion copies the current position into the old one even without an actor.
    EXPECT_EQ(loose.oldPosition, Point2D(3, 4));
    const std::unique_ptr<DynamicObject> copy(loose.Clone());
    EXPECT_EQ(copy->actor, nullptr);
    // The clone has no placed shapes.
    EXPECT_TRUE(copy->currentCircles.empty());
}

TEST_F(DynamicObjectTest, CurrentHotSpotQueryIsBoundedByTheList) {
    const OwnedActor actor = SingleFrameActor();
    // Hot spot (3, -1) placed at (10, 20) is at (13, 19).
    const auto object = PreparedObject(actor.get(), {0, 0}, {10, 20});
    ASSERT_EQ(object->GetCurrentHotSpots().size(), 1u);
    EXPECT_POINT_NEAR(object->GetCurrentHotSpot(0), 13, 19);
    // Indices past the list, up to 255, give (0, 0).
    EXPECT_EQ(object->GetCurrentHotSpot(1), Point2D(0, 0));
    EXPECT_EQ(object->GetCurrentHotSpot(255), Point2D(0, 0));
}

TEST_F(DynamicObjectTest, ResetMotionStartsThePlacedObjectAtRest) {
    const OwnedActor actor = SingleFrameActor();
    DynamicObject object;
    object.AddCollisionData(actor.get(), 0, 0);
    object.SetPosition(Point2D(500, 300));
    object.SetOrientation(45);
    // ResetMotion makes the old pose equal the current one and clears the motion.
    object.ResetMotion();
    EXPECT_EQ(object.oldPosition, object.position);
    EXPECT_EQ(object.oldOrientation, 45.0f);
    EXPECT_EQ(object.deltaPosition, Vector2D(0, 0));
    QorRect expected;
    // The expected rectangle is the frame's unflipped rectangle turned by 45 degrees and moved to
    // (500, 300).
    TransformRectangle(actor->GetFrame(0, 0)->rectangleNoFlip, expected, Point2D(500, 300), 45);
    EXPECT_EQ(object.currentBoundingRectangle, expected);

    object.PrepareFrame();
    // With no motion since the reset, the frame takes one step and is not moved.
    EXPECT_FALSE(object.moved);
    EXPECT_EQ(object.stepCount, 1);
    EXPECT_EQ(object.sweptBoundingRectangle, expected) << "no sweep from the origin";
}

TEST_F(DynamicObjectTest, CloneCopiesTheSettingsAndBindsItsOwnShapes) {
    ActorBuilder builder;
    // Two animations, each with one frame.
    builder.Animation().Frame(QorRect(5, 0, 5, 0)).AddLineSegment(Point2D(0, 0), Point2D(1, 1), 1, true);
    builder.Animation().Frame(QorRect(9, -9, 9, -9)).AddLineSegment(Point2D(2, 2), Point2D(3, 3), 2, true);
    const OwnedActor actor = builder.Build();

    DynamicObject source;
    source.AddCollisionData(actor.get(), 0, 0);
    // The source moves to animation 1 with a horizontal flip.
    source.SetCurrentCollisionFrame(1, 0, true, false);
    source.SetOwner(&source);
    // layerSlot is set to show that Clone does not copy it.
    source.layerSlot = 6;
    source.SetZCollision(3);
    source.SetCanCollid(3, true);
    source.SetCollisionType(true);
    source.SetCollisionThickness(4);
    source.SetUpdateOnIdle(true);
    source.SetBoundingRectangleCheckingTileMap(false);
    source.SetCenter(Vector2D(1, 2));
    source.SetOldPosition(Point2D(10, 10));
    source.SetPosition(Point2D(20, 10));
    source.PrepareFrame();
    source.AddCandidate(8);
    source.collisionResults.AdvanceRectangles();

    const std::unique_ptr<DynamicObject> copy(source.Clone());
    EXPECT_EQ(copy->GetKind(), KindDynamicObject);
    EXPECT_EQ(copy->GetOwner(), &source);
    EXPECT_EQ(copy->layerSlot, 0);
    EXPECT_EQ(copy->GetZCollision(), 3);
    EXPECT_TRUE(copy->GetCanCollid(3));
    EXPECT_TRUE(copy->GetCollisionType());
    EXPECT_EQ(copy->GetCollisionThickness(), 4.0f);
    EXPECT_TRUE(copy->GetUpdateOnIdle());
    EXPECT_FALSE(copy->GetBoundingRectangleCheckingTileMap());
    EXPECT_EQ(copy->center, Vector2D(1, 2));
    EXPECT_EQ(copy->candidateCount, 1);
    EXPECT_EQ(copy->candidates[0], 8);
    EXPECT_EQ(copy->collisionResults.currentRectanglesNumber, 0) << "results start empty";
    EXPECT_EQ(copy->GetCurrentCollisionFrame(), actor->GetFrame(0, 0)) << "bound at animation 0, frame 0";
    EXPECT_EQ(copy->animationIndex, 1);
    EXPECT_EQ(copy->hFlip, 1);

    // At its next frame the copy selects the source's frame and places its own shapes alike.
    copy->PrepareFrame();
    EXPECT_EQ(copy->GetCurrentCollisionFrame(), actor->GetFrame(1, 0));
    // The copy's placed segments are its own storage, equal in value.
    EXPECT_NE(&copy->currentLineSegments[0], &source.currentLineSegments[0]);
    EXPECT_EQ(copy->currentLineSegments[0].pointA, source.currentLineSegments[0].pointA);
    EXPECT_EQ(copy->currentBoundingRectangle, source.currentBoundingRectangle);
}

// An object in mid-game: bound, moved, with candidates and a contact record.
std::unique_ptr<DynamicObject> ObjectInPlay(CollisionActor* actor) {
    // Moved from (5, 5) to (9, 8) and turned from 10 to 20 degrees.
    auto object = PreparedObject(actor, {5, 5}, {9, 8}, 10, 20);
    object->SetCanCollid(255, true);
    object->SetCanCollid(2, true);
    object->AddCandidate(3);
    object->AddCandidate(12);
    object->collisionResults.CurrentRectangle().id = 77;
    object->collisionResults.AdvanceRectangles();
    // sparePosition is set so the saved bytes carry a nonzero value for it.
    object->sparePosition = Point2D(1, 2);
    return object;
}

TEST_F(DynamicObjectTest, SavedObjectLoadsAndTakesPartOnceItsActorIsBoundAgain) {
    const OwnedActor actor = SingleFrameActor();
    // The limit is raised to 7 before the object is prepared and saved.
    MaximumInterpolationValue = 7;
    const auto original = ObjectInPlay(actor.get());
    const Bytes saved = CollisionTest::SavedBytes(*original);
    // It is put back so that the next check shows Load bringing 7 back.
    MaximumInterpolationValue = DefaultMaximumInterpolationValue;

    Core::MemoryFile in = CollisionTest::StreamOf(saved);
    DynamicObject loaded;
    ASSERT_TRUE(loaded.Load(&in));
    EXPECT_EQ(in.Remaining(), 0u);
    // Load writes the saved limit into the engine-wide value.
    EXPECT_EQ(MaximumInterpolationValue, 7);
    EXPECT_EQ(CollisionTest::SavedBytes(loaded), saved);
    // The owner is not saved.
    EXPECT_EQ(loaded.GetOwner(), nullptr);
    EXPECT_TRUE(loaded.GetCanCollid(255));
    EXPECT_EQ(loaded.collisionResults.rectangles[0].id, 77);

    // Without its actor the object sits the frame out.
    loaded.PrepareFrame();
    EXPECT_EQ(loaded.GetCurrentCollisionFrame(), nullptr);

    // Bound again, it poses exactly as the original did.
    loaded.AddCollisionData(actor.get(), loaded.animationIndex, loaded.frameIndex);
    // Both take their old pose from their current one, so the next frame's motion starts alike.
    loaded.UpdateOldPose();
    original->UpdateOldPose();
    for (DynamicObject* object : {&loaded, original.get()}) {
        // Both get the same new position, then one PrepareFrame each.
        object->SetPosition(Point2D(30, 40));
        object->PrepareFrame();
    }
    EXPECT_EQ(loaded.currentLineSegments[0].pointA, original->currentLineSegments[0].pointA);
    EXPECT_EQ(loaded.currentCircles[0].center, original->currentCircles[0].center);
    EXPECT_EQ(loaded.currentHotSpots[0], original->currentHotSpots[0]);
    EXPECT_EQ(loaded.sweptBoundingRectangle, original->sweptBoundingRectangle);
}

TEST_F(DynamicObjectTest, LoadedSelectionsLongerThanTheActorsFramesAreCutWhenBound) {
    ActorBuilder large;
    CollisionFrame& frame = large.Animation().Frame(QorRect(1, 0, 1, 0));
    // Four segments are in the frame the object is saved from.
    for (int i = 0; i < 4; ++i) frame.AddLineSegment(Point2D(0, 0), Point2D(1, static_cast<float>(i)), i, false);
    const OwnedActor before = large.Build();
    const OwnedActor after = SingleFrameActor();  // one segment

    const Bytes saved = CollisionTest::SavedBytes(*PreparedObject(before.get(), {0, 0}, {1, 1}));
    Core::MemoryFile in = CollisionTest::StreamOf(saved);
    DynamicObject loaded;
    ASSERT_TRUE(loaded.Load(&in));
    // Loaded selections keep the saved length of 4.
    EXPECT_EQ(loaded.selectedLineSegments.size(), 4u);
    loaded.AddCollisionData(after.get(), 0, 0);
    // Binding to an actor whose frame holds one segment cuts the selections to 1, pointing into
    // the new actor's frame.
    EXPECT_EQ(loaded.selectedLineSegments.size(), 1u);
    EXPECT_EQ(loaded.selectedLineSegments[0], &after->GetFrame(0, 0)->lineSegments[0]->lineSegmentNoFlip);
    loaded.PrepareFrame();
    EXPECT_EQ(loaded.currentLineSegments.size(), 1u);
}

// Overwrites four bytes at offset with the value in host byte order.
void PutInt32(Bytes& bytes, std::size_t offset, std::int32_t value) { std::memcpy(&bytes[offset], &value, 4); }

TEST_F(DynamicObjectTest, CorruptSavedObjectsAreRefused) {
    const OwnedActor actor = SingleFrameActor();
    const Bytes saved = CollisionTest::SavedBytes(*ObjectInPlay(actor.get()));
    // Offsets within the record.
    constexpr std::size_t kKind = 0, kLimit = 12, kSelectedCircles = 94, kStepCount = 121, kCandidateCapacity = 397,
                          kCandidateCount = 401;
    struct Case {
        const char* name;
        std::size_t offset;
        std::int32_t value;
    };
    // Each case overwrites one field of a valid record. The kind must be the dynamic object's, and
    // the sub-step limit must be positive and below a bound. Selection counts must be non-negative
    // and bounded, and the step count nonzero. The candidate count must be non-negative and below
    // its capacity, and that capacity must be bounded.
    const Case cases[] = {
        {"another kind", kKind, KindTileMap},
        {"no sub-steps allowed", kLimit, 0},
        {"a negative sub-step limit", kLimit, -20},
        {"a sub-step limit past the bound", kLimit, 0x10000},
        {"a negative selection", kSelectedCircles, -1},
        {"a selection past the bound", kSelectedCircles, 0x7FFFFFFF},
        {"no sub-steps", kStepCount, 0},
        {"candidates fill the capacity", kCandidateCount, 5},
        {"a negative candidate count", kCandidateCount, -1},
        {"a candidate capacity past the bound", kCandidateCapacity, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        Bytes bytes = saved;
        PutInt32(bytes, c.offset, c.value);
        Core::MemoryFile in = CollisionTest::StreamOf(bytes);
        DynamicObject object;
        EXPECT_FALSE(object.Load(&in)) << c.name;
        // A refused load does not write its limit into the engine-wide value.
        EXPECT_EQ(MaximumInterpolationValue, DefaultMaximumInterpolationValue) << c.name;
    }
    // Every proper prefix of the record is refused as well.
    for (std::size_t size = 0; size < saved.size(); ++size) {
        Core::MemoryFile in = CollisionTest::StreamOf(CollisionTest::Truncated(saved, size));
        DynamicObject object;
        if (object.Load(&in)) FAIL() << "prefix of " << size << " bytes";
    }
}

} // namespace
