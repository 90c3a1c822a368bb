#include "CollisionTestPair.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Collision2D;
using CollisionTest::ExpectContact;
using CollisionTest::ExpectMirrored;
using CollisionTest::kFirstStep;
using CollisionTest::kWholeFrame;
using CollisionTest::OwnedActor;
using CollisionTest::PairObject;
using CollisionTest::ShapeActor;
using Math::Point2D;
using Math::Vector2D;

constexpr int kSegmentId = 3;
constexpr int kCircleId = 4;

// A segment object (from (0, 0) to (10, 0) in its own coordinates, facing +y, or the reverse)
// and a circle object (radius r at its origin).
struct SegmentAndCircle {
    SegmentAndCircle(bool reversed, float radius)
        : segmentActor(reversed ? ShapeActor({{{10, 0}, {0, 0}, kSegmentId}}, {})
                                : ShapeActor({{{0, 0}, {10, 0}, kSegmentId}}, {})),
          circleActor(ShapeActor({}, {{{0, 0}, radius, kCircleId}})),
          segment(segmentActor.get(), 1),
          circle(circleActor.get(), 2) {}

    // One of the two moves, the other stands; true when the mover's one-moving test found a contact.
    bool RunOneMoving(bool circleMoves, Point2D from, Point2D to, Point2D standing, float& fraction) {
        PairObject& mover = circleMoves ? circle : segment;
        PairObject& other = circleMoves ? segment : circle;
        mover.Move(from, to);
        other.Rest(standing);
        return circleMoves ? mover->CheckCirclesLineSegmentsOneMoving(*other, 0, kWholeFrame, kFirstStep, fraction)
                           : mover->CheckLineSegmentsCirclesOneMoving(*other, 0, kWholeFrame, kFirstStep, fraction);
    }

    OwnedActor segmentActor;
    OwnedActor circleActor;
    PairObject segment;
    PairObject circle;
};

TEST(SegmentCirclePairTest, CircleFallingOntoAStandingSegmentsFront) {
    SegmentAndCircle pair(false, 1.0f);
    pair.circle.Move({5, 3}, {5, -1});
    pair.segment.Rest({0, 0});
    float fraction = 2.0f;
    ASSERT_TRUE(pair.circle->CheckCirclesLineSegmentsOneMoving(*pair.segment, 0, kWholeFrame, kFirstStep, fraction));
    // The circle's lowest point starts at (5, 2) and reaches the segment half way.
    EXPECT_FLOAT_EQ(fraction, 0.5f);
    ASSERT_EQ(pair.circle.Current().currentLineSegmentsNumber, 1);
    ASSERT_EQ(pair.segment.Current().currentCirclesNumber, 1);
    const LNS_C& mine = pair.circle.Current().lineSegments[0];
    const CIR_C& theirs = pair.segment.Current().circles[0];
    // At the end of the frame the circle would reach 2 below the segment.
    ExpectContact(mine, 1, {5, 0}, {0, 1}, 2.0f);
    EXPECT_EQ(mine.userId, static_cast<std::uint32_t>(kSegmentId));
    EXPECT_EQ(mine.myCircleUserId[0], static_cast<std::uint32_t>(kCircleId));
    ExpectMirrored(mine, theirs);
    EXPECT_EQ(theirs.userId, static_cast<std::uint32_t>(kCircleId));
    EXPECT_EQ(theirs.myLineSegmentUserId[0], static_cast<std::uint32_t>(kSegmentId));
}

TEST(SegmentCirclePairTest, SweepsMeetOnlyTheFrontAndFindTheFirstTouch) {
    struct Case {
        const char* name;
        bool circleMoves;  // else the segment moves
        bool reversed;     // the segment faces -y
        Point2D from, to;  // of the moving object
        Point2D standing;  // position of the other object
        float radius;
        float fraction;  // negative: no contact
        Point2D point;
        Vector2D normal;  // in the moving object's record
    };
    const float bigRadius = 12.1f;
    const Case cases[] = {
        {"circle onto the front", true, false, {5, 3}, {5, -1}, {0, 0}, 1, 0.5f, {5, 0}, {0, 1}},
        {"circle slanting onto the front", true, false, {2, 3}, {6, -1}, {0, 0}, 1, 0.5f, {4, 0}, {0, 1}},
        {"circle moving away from the front", true, false, {5, 3}, {5, 7}, {0, 0}, 1, -1, {}, {}},
        {"circle rising into the back", true, false, {5, -3}, {5, 1}, {0, 0}, 1, -1, {}, {}},
        // Beside the segment the circle meets its end point (10, 0) when its centre is at (10.6, 0.8).
        {"circle falling onto an end point", true, false, {10.6f, 2}, {10.6f, -2}, {0, 0}, 1, 0.3f, {10, 0},
         {0.6f, 0.8f}},
        {"segment front first", false, false, {0, 0}, {0, 2.5f}, {5, 3}, 1, 0.8f, {5, 2}, {0, -1}},
        {"segment back first", false, true, {0, 0}, {0, 2.5f}, {5, 3}, 1, -1, {}, {}},
        {"segment line touching at the end of the sub-step", false, false, {0, 0}, {0, 2}, {5, 3}, 1, 1.0f, {5, 2},
         {0, -1}},
        // The circle lies beside end point b, which enters it at y = 3 - sqrt(0.75).
        {"end point b enters", false, false, {0, 0}, {0, 2.5f}, {10.5f, 3}, 1, (3.0f - std::sqrt(0.75f)) / 2.5f,
         {10, 3.0f - std::sqrt(0.75f)}, {-0.5f, -std::sqrt(0.75f)}},
        // Both end points end inside a large circle; b was inside already, a enters first.
        {"the end point that entered first", false, false, {0, 0}, {0, 2.5f}, {12, 3}, bigRadius,
         (3.0f - std::sqrt(bigRadius * bigRadius - 144.0f)) / 2.5f, {0, 3.0f - std::sqrt(bigRadius * bigRadius - 144.0f)},
         Math::GetNormalized(Vector2D(-12.0f, -std::sqrt(bigRadius * bigRadius - 144.0f)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentAndCircle pair(c.reversed, c.radius);
        float fraction = 2.0f;
        const bool hit = pair.RunOneMoving(c.circleMoves, c.from, c.to, c.standing, fraction);
        const DGEO_C& mine = (c.circleMoves ? pair.circle : pair.segment).Current();
        const DGEO_C& theirs = (c.circleMoves ? pair.segment : pair.circle).Current();
        // The circle's object holds an LNS_C, the segment's a CIR_C.
        const int myCount = c.circleMoves ? mine.currentLineSegmentsNumber : mine.currentCirclesNumber;
        const int theirCount = c.circleMoves ? theirs.currentCirclesNumber : theirs.currentLineSegmentsNumber;
        if (c.fraction < 0.0f) {
            EXPECT_FALSE(hit);
            EXPECT_EQ(myCount, 0);
            EXPECT_EQ(theirCount, 0);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_NEAR(fraction, c.fraction, 1e-4f);
        ASSERT_EQ(myCount, 1);
        ASSERT_EQ(theirCount, 1);
        const ShapeContact& record = c.circleMoves ? static_cast<const ShapeContact&>(mine.lineSegments[0])
                                                   : static_cast<const ShapeContact&>(mine.circles[0]);
        const ShapeContact& copy = c.circleMoves ? static_cast<const ShapeContact&>(theirs.circles[0])
                                                 : static_cast<const ShapeContact&>(theirs.lineSegments[0]);
        EXPECT_NEAR(record.contactPoint[0].x, c.point.x, 1e-4f);
        EXPECT_NEAR(record.contactPoint[0].y, c.point.y, 1e-4f);
        EXPECT_NEAR(record.normal[0].x, c.normal.x, 1e-4f);
        EXPECT_NEAR(record.normal[0].y, c.normal.y, 1e-4f);
        EXPECT_GE(record.penetrationDistance, 0.0f);
        ExpectMirrored(record, copy);
    }
}

TEST(SegmentCirclePairTest, ShapesInterpenetratingAtTheStartNeedTheThickness) {
    struct Case {
        const char* name;
        bool circleMoves;
        Point2D from, to;
        Point2D standing;
        float thickness;
        bool contact;
    };
    // The segment's line cuts 1 deep into the circle at the start; the circle's lowest point starts
    // 0.3 behind the segment's front.
    const Case cases[] = {
        {"segment, no thickness", false, {0, 0}, {0, 0.5f}, {5, 0.5f}, 0.0f, false},
        {"segment, thickness equal to the depth", false, {0, 0}, {0, 0.5f}, {5, 0.5f}, 1.0f, false},
        {"segment, thickness above the depth", false, {0, 0}, {0, 0.5f}, {5, 0.5f}, 1.5f, true},
        {"circle, no thickness", true, {5, 0.7f}, {5, 0.2f}, {0, 0}, 0.0f, false},
        {"circle, thickness equal to the depth", true, {5, 0.7f}, {5, 0.2f}, {0, 0}, 0.3f, false},
        {"circle, thickness above the depth", true, {5, 0.7f}, {5, 0.2f}, {0, 0}, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentAndCircle pair(false, 1.0f);
        PairObject& mover = c.circleMoves ? pair.circle : pair.segment;
        mover->SetCollisionThickness(c.thickness);
        float fraction = 2.0f;
        EXPECT_EQ(pair.RunOneMoving(c.circleMoves, c.from, c.to, c.standing, fraction), c.contact);
        const DGEO_C& mine = mover.Current();
        EXPECT_EQ(mine.currentLineSegmentsNumber + mine.currentCirclesNumber, c.contact ? 1 : 0);
        if (c.contact) {
            EXPECT_EQ(fraction, 0.0f);
        }
    }
}

TEST(SegmentCirclePairTest, BothMovingContactOfOneObjectIsCopiedIntoTheOther) {
    struct Case {
        const char* name;
        Point2D segmentTo;  // from (0, 0)
        Point2D circleFrom, circleTo;
        bool segmentFinds;  // else the circle finds the contact
        float fraction;     // of the object that finds it
        Point2D point;
        Vector2D normal;  // in that object's record
    };
    const Case cases[] = {
        // The segment slides along its own line and never faces the circle.
        {"circle falls onto a sliding segment", {1, 0}, {5, 3}, {5, -1}, false, 0.5f, {5, 0}, {0, 1}},
        // The segment cuts into the circle held at its start; the circle's own sweep is skipped.
        {"segment meets the circle first", {0, 2.5f}, {5, 3}, {5, 2}, true, 0.8f, {5, 2}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentAndCircle pair(false, 1.0f);
        pair.segment.Move({0, 0}, c.segmentTo);
        pair.circle.Move(c.circleFrom, c.circleTo);
        float fraction = 2.0f;
        float otherFraction = 2.0f;
        bool hit = false;
        bool otherHit = false;
        pair.segment->CheckLineSegmentsCirclesBothMoving(*pair.circle, 0, kWholeFrame, kFirstStep, fraction,
                                                         otherFraction, 1, hit, otherHit);
        // The other object never engaged: it is reported hit at the end of the sub-step.
        EXPECT_TRUE(hit);
        EXPECT_TRUE(otherHit);
        EXPECT_FLOAT_EQ(c.segmentFinds ? fraction : otherFraction, c.fraction);
        EXPECT_EQ(c.segmentFinds ? otherFraction : fraction, 1.0f);
        ASSERT_EQ(pair.circle.Current().currentLineSegmentsNumber, 1);
        ASSERT_EQ(pair.segment.Current().currentCirclesNumber, 1);
        const LNS_C& circleRecord = pair.circle.Current().lineSegments[0];
        const CIR_C& segmentRecord = pair.segment.Current().circles[0];
        const ShapeContact& found = c.segmentFinds ? static_cast<const ShapeContact&>(segmentRecord) : circleRecord;
        const ShapeContact& copy = c.segmentFinds ? static_cast<const ShapeContact&>(circleRecord) : segmentRecord;
        EXPECT_NEAR(found.contactPoint[0].x, c.point.x, 1e-5f);
        EXPECT_NEAR(found.contactPoint[0].y, c.point.y, 1e-5f);
        EXPECT_EQ(found.normal[0], c.normal);
        ExpectMirrored(found, copy);
        EXPECT_EQ(segmentRecord.myLineSegmentUserId[0], static_cast<std::uint32_t>(kSegmentId));
        EXPECT_EQ(segmentRecord.userId, static_cast<std::uint32_t>(kCircleId));
        EXPECT_EQ(circleRecord.myCircleUserId[0], static_cast<std::uint32_t>(kCircleId));
        EXPECT_EQ(circleRecord.userId, static_cast<std::uint32_t>(kSegmentId));
        EXPECT_EQ(pair.circle->stepCircles[0].center, c.circleTo);
    }
}

TEST(SegmentCirclePairTest, RestingContactsAreTheSameFromEitherSide) {
    struct Case {
        const char* name;
        Point2D circleAt;
        float radius;
        int points;
    };
    const Case cases[] = {
        {"crossing twice", {5, 0.5f}, 1, 2},
        {"touching", {5, 1}, 1, 1},
        {"crossing once", {10, 0}, 1, 1},
        {"segment wholly inside", {5, 0}, 6, 0},
        {"apart", {5, 3}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentAndCircle fromSegment(false, c.radius);
        SegmentAndCircle fromCircle(false, c.radius);
        for (SegmentAndCircle* pair : {&fromSegment, &fromCircle}) {
            pair->segment.Rest({0, 0});
            pair->circle.Rest(c.circleAt);
        }
        EXPECT_EQ(fromSegment.segment->CheckLineSegmentsCirclesIdle(*fromSegment.circle, 0), c.points > 0);
        EXPECT_EQ(fromCircle.circle->CheckCirclesLineSegmentsIdle(*fromCircle.segment, 0), c.points > 0);
        for (SegmentAndCircle* pair : {&fromSegment, &fromCircle}) {
            ASSERT_EQ(pair->segment.Current().currentCirclesNumber, c.points > 0 ? 1 : 0);
            ASSERT_EQ(pair->circle.Current().currentLineSegmentsNumber, c.points > 0 ? 1 : 0);
        }
        if (c.points == 0) continue;
        // The segment's object is pushed out through its back, the circle's through the front.
        const CIR_C& segmentRecord = fromSegment.segment.Current().circles[0];
        EXPECT_EQ(segmentRecord.numberOfIntersectedPoints, c.points);
        for (int i = 0; i < c.points; ++i) {
            EXPECT_EQ(segmentRecord.normal[i].x, 0.0f);
            EXPECT_EQ(segmentRecord.normal[i].y, -1.0f);
        }
        EXPECT_EQ(segmentRecord.penetrationDistance, 0.0f);
        EXPECT_EQ(segmentRecord.userId, static_cast<std::uint32_t>(kCircleId));
        EXPECT_EQ(segmentRecord.myLineSegmentUserId[0], static_cast<std::uint32_t>(kSegmentId));
        ExpectMirrored(segmentRecord, fromSegment.circle.Current().lineSegments[0]);
        // Tested from the circle's side, both objects hold the same records.
        ExpectMirrored(fromCircle.circle.Current().lineSegments[0], segmentRecord);
        EXPECT_EQ(fromCircle.segment.Current().circles[0].userId, segmentRecord.userId);
        EXPECT_EQ(fromCircle.circle.Current().lineSegments[0].myCircleUserId[0],
                  static_cast<std::uint32_t>(kCircleId));
    }
}

} // namespace
