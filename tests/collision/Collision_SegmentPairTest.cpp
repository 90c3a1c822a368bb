#include "CollisionTestPair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace Collision2D;
using CollisionTest::ExpectContact;
using CollisionTest::ExpectMirrored;
using CollisionTest::kFirstStep;
using CollisionTest::kWholeFrame;
using CollisionTest::OwnedActor;
using CollisionTest::PairObject;
using CollisionTest::SegmentShape;
using CollisionTest::ShapeActor;
using Math::Point2D;
using Math::Vector2D;

constexpr int kMoverId = 1;
constexpr int kTargetId = 2;

// A mover object with one segment and a target object with one segment, tested with the mover
// moving and the target standing.
struct SegmentPair {
    SegmentPair(SegmentShape moverSegment, SegmentShape targetSegment)
        : moverActor(ShapeActor({moverSegment}, {})),
          targetActor(ShapeActor({targetSegment}, {})),
          mover(moverActor.get(), 1),
          target(targetActor.get(), 2) {}

    bool RunOneMoving(Point2D from, Point2D to, float fromDegrees = 0.0f, float toDegrees = 0.0f) {
        mover.Move(from, to, fromDegrees, toDegrees);
        target.Rest({0, 0});
        return mover->CheckLineSegmentsOneMoving(*target, 0, kWholeFrame, kFirstStep, fraction);
    }
    const LNS_C& Record(int i = 0) const { return mover.Current().lineSegments[static_cast<std::size_t>(i)]; }
    int Count() const { return mover.Current().currentLineSegmentsNumber; }

    OwnedActor moverActor;
    OwnedActor targetActor;
    PairObject mover;
    PairObject target;
    float fraction = 2.0f;
};

// A wall at x = 3 facing -x, towards movers coming from the left.
const SegmentShape kWall{{3, -5}, {3, 5}, kTargetId};
const SegmentShape kWallFacingAway{{3, 5}, {3, -5}, kTargetId};
// A segment facing +x with its end A ahead of its end B.
const SegmentShape kSlanted{{0.5f, 1}, {0, -1}, kMoverId};
const SegmentShape kSlantedFacingBack{{0, -1}, {0.5f, 1}, kMoverId};

TEST(SegmentPairTest, MoverEndCrossingTheTargetsFaceGivesTheCrossing) {
    struct Case {
        const char* name;
        SegmentShape mover;
        SegmentShape target;
        bool contact;
    };
    const Case cases[] = {
        {"front leading into the target's face", kSlanted, kWall, true},
        {"mover's back leading", kSlantedFacingBack, kWall, false},
        {"target facing away", kSlanted, kWallFacingAway, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentPair pair(c.mover, c.target);
        ASSERT_EQ(pair.RunOneMoving({0, 0}, {4, 0}), c.contact);
        if (!c.contact) {
            EXPECT_EQ(pair.Count(), 0);
            EXPECT_EQ(pair.target.Current().currentLineSegmentsNumber, 0);
            continue;
        }
        // End A reaches x = 3 after 2.5 of 4 and ends the frame 1.5 behind the face.
        EXPECT_FLOAT_EQ(pair.fraction, 0.625f);
        ASSERT_EQ(pair.Count(), 1);
        ExpectContact(pair.Record(), 1, {3, 1}, {-1, 0}, 1.5f);
        EXPECT_EQ(pair.Record().userId, static_cast<std::uint32_t>(kTargetId));
        EXPECT_EQ(pair.Record().myLineSegmentUserId[0], static_cast<std::uint32_t>(kMoverId));
        ASSERT_EQ(pair.target.Current().currentLineSegmentsNumber, 1);
        const LNS_C& copy = pair.target.Current().lineSegments[0];
        ExpectMirrored(pair.Record(), copy);
        EXPECT_EQ(copy.userId, static_cast<std::uint32_t>(kMoverId));
        EXPECT_EQ(copy.myLineSegmentUserId[0], static_cast<std::uint32_t>(kTargetId));
        // The end of the sub-step is kept.
        EXPECT_EQ(pair.mover->stepLineSegments[0].pointA.x, 4.5f);
    }
}

TEST(SegmentPairTest, EndPointsLandingTogetherGiveOneRecordWithTwoPoints) {
    struct Case {
        const char* name;
        float leadOfA;  // how far end A starts ahead of end B
        std::vector<Point2D> points;
        float fraction;
    };
    const Case cases[] = {
        {"flat", 0.0f, {{3, 1}, {3, -1}}, 0.75f},
        {"within the tie tolerance", 0.0004f, {{3, 1}, {3, -1}}, (3.0f - 0.0004f) / 4.0f},
        {"A ahead beyond the tolerance", 0.001f, {{3, 1}}, (3.0f - 0.001f) / 4.0f},
        {"B ahead beyond the tolerance", -0.001f, {{3, -1}}, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentPair pair({{c.leadOfA, 1}, {0, -1}, kMoverId}, kWall);
        ASSERT_TRUE(pair.RunOneMoving({0, 0}, {4, 0}));
        EXPECT_NEAR(pair.fraction, c.fraction, 1e-6f);
        ASSERT_EQ(pair.Count(), 1);
        const LNS_C& r = pair.Record();
        ASSERT_EQ(r.numberOfIntersectedPoints, static_cast<int>(c.points.size()));
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(r.contactPoint[i].x, c.points[i].x, 1e-5f);
            EXPECT_NEAR(r.contactPoint[i].y, c.points[i].y, 1e-5f);
            EXPECT_EQ(r.normal[i].x, -1.0f);
            EXPECT_EQ(r.normal[i].y, 0.0f);
        }
        ExpectMirrored(r, pair.target.Current().lineSegments[0]);
    }
}

TEST(SegmentPairTest, TargetEndPointsMeetTheMoverUnderItsApparentMotion) {
    // The target is shorter than the mover: the mover's end points pass beside it, and the
    // target's end points cross the mover's face instead.
    struct Case {
        const char* name;
        Point2D to;
        float fraction;
        std::vector<std::vector<Point2D>> records;  // points of each record of the mover
        Vector2D normal;
    };
    const Case cases[] = {
        // Moving exactly along the target's normal: each end point is an end contact at the
        // crossing carried one sub-step, pushed back along the mover's own normal.
        {"motion along the target's normal", {4, 0}, 1.0f, {{{4, 0.5f}}, {{4, -0.5f}}}, {-1, 0}},
        // Any other motion: swept events of both end points at one distance, one record on the
        // target's face.
        {"slanted motion", {4, 0.4f}, 0.75f, {{{3, -0.5f}, {3, 0.5f}}}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentPair pair({{0, 1}, {0, -1}, kMoverId}, {{3, -0.5f}, {3, 0.5f}, kTargetId});
        ASSERT_TRUE(pair.RunOneMoving({0, 0}, c.to));
        EXPECT_NEAR(pair.fraction, c.fraction, 1e-6f);
        ASSERT_EQ(pair.Count(), static_cast<int>(c.records.size()));
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            const LNS_C& r = pair.Record(static_cast<int>(i));
            ASSERT_EQ(r.numberOfIntersectedPoints, static_cast<int>(c.records[i].size()));
            for (std::size_t p = 0; p < c.records[i].size(); ++p) {
                EXPECT_NEAR(r.contactPoint[p].x, c.records[i][p].x, 1e-5f);
                EXPECT_NEAR(r.contactPoint[p].y, c.records[i][p].y, 1e-5f);
                EXPECT_NEAR(r.normal[p].x, c.normal.x, 1e-6f);
                EXPECT_NEAR(r.normal[p].y, c.normal.y, 1e-6f);
            }
        }
        // Only the last record is copied into the target.
        ASSERT_EQ(pair.target.Current().currentLineSegmentsNumber, 1);
        ExpectMirrored(pair.Record(pair.Count() - 1), pair.target.Current().lineSegments[0]);
    }
}

TEST(SegmentPairTest, EndPointsBehindTheFaceAtTheStartNeedTheThickness) {
    // A wall at x = -0.3 facing -x; the mover's end points start behind it and move away.
    const SegmentShape wall{{-0.3f, -5}, {-0.3f, 5}, kTargetId};
    struct Case {
        const char* name;
        float thickness;
        float endBx;  // end A at x = 0 lies 0.3 behind the face
        int records;
    };
    const Case cases[] = {
        {"no thickness", 0.0f, 0.0f, 0},
        {"thinner than the depth", 0.2f, 0.0f, 0},
        {"as thick as the depth: both end points", 0.3f, 0.0f, 2},
        {"the second end point deeper than the first", 0.5f, 0.1f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentPair pair({{0, 1}, {c.endBx, -1}, kMoverId}, wall);
        pair.mover->SetCollisionThickness(c.thickness);
        EXPECT_EQ(pair.RunOneMoving({0, 0}, {1, 0}), c.records > 0);
        ASSERT_EQ(pair.Count(), c.records);
        if (c.records == 0) continue;
        EXPECT_EQ(pair.fraction, 0.0f);
        // The crossing of the face straight ahead; at the end of the frame end A lies 1.3 behind.
        ExpectContact(pair.Record(), 1, {-0.3f, 1}, {-1, 0}, 1.3f);
    }
}

TEST(SegmentPairTest, EndPointSlidingAlongTheTargetsLineTouchesAtTheEndOfTheSubStep) {
    // The target runs along y = 0 facing +y; the mover's end A lies on that line and slides along it.
    const SegmentShape floor{{-5, 0}, {5, 0}, kTargetId};
    const SegmentShape mover{{0, 0}, {-1, -1}, kMoverId};
    struct Case {
        const char* name;
        Point2D from, to;
        bool sliding;
    };
    const Case cases[] = {
        {"strictly between the target's end points", {0, 0}, {2, 0}, true},
        {"starting exactly on the target's end point", {-5, 0}, {-3, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentPair pair(mover, floor);
        pair.RunOneMoving(c.from, c.to);
        bool slid = false;
        for (int i = 0; i < pair.Count(); ++i) {
            slid = slid || (pair.Record(i).contactPoint[0].x == c.to.x && pair.Record(i).contactPoint[0].y == 0.0f);
        }
        EXPECT_EQ(slid, c.sliding);
        if (!c.sliding) continue;
        EXPECT_EQ(pair.fraction, 1.0f);
        ASSERT_EQ(pair.Count(), 1);
        ExpectContact(pair.Record(), 1, c.to, {0, 1}, 0.0f);
    }
}

TEST(SegmentPairTest, StandingEndPointOnTheTargetsLineTouchesOnlyOnTheTarget) {
    // The mover turns about its end A, which stands still on the target's line.
    struct Case {
        const char* name;
        float targetStart;  // the target runs from (targetStart, 0) to (5, 0), facing +y
        bool contact;
    };
    const Case cases[] = {
        {"on the target", -5.0f, true},
        {"on the line beside the target", 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentPair pair({{0, 0}, {0, -2}, kMoverId}, {{c.targetStart, 0}, {5, 0}, kTargetId});
        EXPECT_EQ(pair.RunOneMoving({0, 0}, {0, 0}, 0.0f, 5.0f), c.contact);
        ASSERT_EQ(pair.Count(), c.contact ? 1 : 0);
        if (!c.contact) continue;
        // Touching at the start, with nothing to measure as penetration.
        EXPECT_EQ(pair.fraction, 0.0f);
        ExpectContact(pair.Record(), 1, {0, 0}, {0, 1}, 0.0f);
    }
}

TEST(SegmentPairTest, BothMovingHitOfTheFirstObjectIsCopiedIntoTheOther) {
    SegmentPair pair({{0, 1}, {0, -1}, kMoverId}, kWall);
    pair.mover.Move({0, 0}, {4, 0});
    pair.target.Move({0, 0}, {0, 1});
    bool hit = false;
    bool otherHit = false;
    float otherFraction = 2.0f;
    pair.mover->CheckLineSegmentsBothMoving(*pair.target, 0, kWholeFrame, kFirstStep, pair.fraction, otherFraction, 1,
                                            hit, otherHit);
    EXPECT_TRUE(hit);
    EXPECT_FLOAT_EQ(pair.fraction, 0.75f);
    ASSERT_EQ(pair.Count(), 1);
    EXPECT_EQ(pair.Record().numberOfIntersectedPoints, 2);
    // The wall's sweeps were skipped: it is hit at the end of the sub-step with a copy.
    EXPECT_TRUE(otherHit);
    EXPECT_EQ(otherFraction, 1.0f);
    ASSERT_EQ(pair.target.Current().currentLineSegmentsNumber, 1);
    ExpectMirrored(pair.Record(), pair.target.Current().lineSegments[0]);
    EXPECT_EQ(pair.target->stepPosition.y, 1.0f);
    EXPECT_EQ(pair.target->stepLineSegments[0].pointB.y, 6.0f);
}

TEST(SegmentPairTest, ObjectsWithoutSegmentsOnlyStoreTheirStepPositions) {
    const OwnedActor circles = ShapeActor({}, {{{0, 0}, 1, 1}});
    PairObject a(circles.get(), 1);
    PairObject b(circles.get(), 2);
    a.Move({0, 0}, {4, 0});
    b.Move({1, 0}, {1, 2});
    float fraction = 2.0f;
    float otherFraction = 2.0f;
    bool hit = false;
    bool otherHit = false;
    a->CheckLineSegmentsBothMoving(*b, 0, 0.5f, 2.0f, fraction, otherFraction, 2, hit, otherHit);
    EXPECT_FALSE(hit || otherHit);
    EXPECT_EQ(fraction, 2.0f);
    EXPECT_EQ(a.Current().currentLineSegmentsNumber + b.Current().currentLineSegmentsNumber, 0);
    EXPECT_EQ(a->stepPosition.x, 4.0f);
    EXPECT_EQ(b->stepPosition.y, 2.0f);
}

TEST(SegmentPairTest, RestingSegmentsRecordEachCrossingWithTheOthersFacingNormal) {
    struct Case {
        const char* name;
        float otherDegrees;
        Point2D otherAt;
        std::vector<Point2D> points;
        Vector2D normal;  // in A's record: B's facing normal as B stands
    };
    // A runs from (0, -1) to (0, 1); B from (-2, 0) to (2, 0) in its own coordinates.
    const Case cases[] = {
        {"crossing", 0.0f, {0, 0.5f}, {{0, 0.5f}}, {0, 1}},
        {"turned onto A's line: overlap", 90.0f, {0, 0.5f}, {{0, -1}, {0, 1}}, {-1, 0}},
        {"apart", 0.0f, {5, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentPair pair({{0, -1}, {0, 1}, kMoverId}, {{-2, 0}, {2, 0}, kTargetId});
        pair.mover.Rest({0, 0});
        pair.target.Rest(c.otherAt, c.otherDegrees);
        EXPECT_EQ(pair.mover->CheckLineSegmentsIdle(*pair.target, 0), !c.points.empty());
        ASSERT_EQ(pair.Count(), c.points.empty() ? 0 : 1);
        ASSERT_EQ(pair.target.Current().currentLineSegmentsNumber, c.points.empty() ? 0 : 1);
        if (c.points.empty()) continue;
        const LNS_C& r = pair.Record();
        ASSERT_EQ(r.numberOfIntersectedPoints, static_cast<int>(c.points.size()));
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(r.contactPoint[i].x, c.points[i].x, 1e-5f);
            EXPECT_NEAR(r.contactPoint[i].y, c.points[i].y, 1e-5f);
            EXPECT_NEAR(r.normal[i].x, c.normal.x, 1e-5f);
            EXPECT_NEAR(r.normal[i].y, c.normal.y, 1e-5f);
        }
        EXPECT_EQ(r.penetrationDistance, 0.0f);
        EXPECT_EQ(r.userId, static_cast<std::uint32_t>(kTargetId));
        ExpectMirrored(r, pair.target.Current().lineSegments[0]);
        EXPECT_EQ(pair.target.Current().lineSegments[0].userId, static_cast<std::uint32_t>(kMoverId));
    }
}

} // namespace
