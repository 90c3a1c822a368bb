/*
 * Checks how a collision frame keeps each shape in four mirrored variants, how the two flip flags
 * pick a variant, and the exact byte layout of saved shapes and frames. A shape added with its
 * flip flag set stores mirrored copies. A shape added without it stores the original in every
 * variant. Saving, loading and saving again must give the same bytes.
 */
#include "Collision_CollisionFrame.h"

#include "CollisionTestBytes.h"

#include <gtest/gtest.h>

namespace {

using namespace Collision2D;
using CollisionTest::Bytes;
using CollisionTest::ByteWriter;
using Math::Point2D;

// The same order in which a saved segment record writes its variants, so index v matches record
// position v.
constexpr FlipVariant kVariants[4] = {NoFlip, HVFlip, HFlip, VFlip};

// Exact comparison works because mirroring only negates and swaps coordinates, so the results
// carry no rounding.
void ExpectPoint(const Point2D& actual, const Point2D& expected, const char* what) {
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
}

TEST(CollisionFrame, FlipFlagsSelectTheirVariant) {
    EXPECT_EQ(SelectFlipVariant(false, false), NoFlip);
    EXPECT_EQ(SelectFlipVariant(true, true), HVFlip);
    EXPECT_EQ(SelectFlipVariant(true, false), HFlip);
    EXPECT_EQ(SelectFlipVariant(false, true), VFlip);
}

TEST(CollisionFrame, RectangleVariantsMirrorTheSides) {
    struct Case {
        QorRect rect;
        bool flips;
        QorRect expected[4];  // NoFlip, HVFlip, HFlip, VFlip
    };
    const QorRect square(53, -53, 53, -53);
    const QorRect r(10, -2, 6, -4);
    // The second and third values act as the x extent and the first and fourth as the y extent.
    // HFlip turns x -2..6 into -6..2, VFlip turns y -4..10 into -10..4, and HVFlip does both. The
    // symmetric square stays the same in every variant.
    const Case cases[] = {
        {square, true, {square, square, square, square}},
        {r, true, {r, QorRect(4, -6, 2, -10), QorRect(10, -6, 2, -4), QorRect(4, -2, 6, -10)}},
        {r, false, {r, r, r, r}},
    };
    for (const Case& c : cases) {
        CollisionFrame frame;
        frame.SetBoundingRectangle(c.rect, c.flips);
        for (int v = 0; v < 4; ++v) EXPECT_EQ(frame.GetBoundingRectangle(kVariants[v]), c.expected[v]) << v;
    }
}

TEST(CollisionFrame, ShapeVariantsMirrorTheirGeometry) {
    CollisionFrame frame;
    frame.AddLineSegment(Point2D(1, 2), Point2D(5, 3), 7, true);
    frame.AddLineSegment(Point2D(1, 2), Point2D(5, 3), 8, false);
    frame.AddCircle(Point2D(3, -4), 2, 9, true);
    // The false flag keeps (3, 4) in every variant; the true one mirrors it to (-3, -4), (-3, 4)
    // and (3, -4).
    frame.AddHotSpot(Point2D(3, 4), false);
    frame.AddHotSpot(Point2D(3, 4), true);
    ASSERT_EQ(frame.lineSegments.size(), 2u);
    ASSERT_EQ(frame.circles.size(), 1u);
    ASSERT_EQ(frame.hotSpots.size(), 2u);

    // Single mirrors swap the end points; the half turn of both mirrors keeps their order.
    const Point2D segmentEnds[4][2] = {{{1, 2}, {5, 3}}, {{-1, -2}, {-5, -3}}, {{-5, 3}, {-1, 2}}, {{5, -3}, {1, -2}}};
    // HFlip negates x and VFlip negates y; the radius stays 2 in every variant.
    const Point2D circleCentres[4] = {{3, -4}, {-3, 4}, {-3, -4}, {3, 4}};
    const Point2D hotSpots[4] = {{3, 4}, {-3, -4}, {-3, 4}, {3, -4}};
    for (int v = 0; v < 4; ++v) {
        const Math::LineSegment2D& flipped = frame.lineSegments[0]->GetVariant(kVariants[v]);
        ExpectPoint(flipped.pointA, segmentEnds[v][0], "segment A");
        ExpectPoint(flipped.pointB, segmentEnds[v][1], "segment B");
        const Math::LineSegment2D& copy = frame.lineSegments[1]->GetVariant(kVariants[v]);
        ExpectPoint(copy.pointA, Point2D(1, 2), "unflipped A");
        ExpectPoint(copy.pointB, Point2D(5, 3), "unflipped B");
        ExpectPoint(frame.circles[0]->GetVariant(kVariants[v]).center, circleCentres[v], "circle");
        EXPECT_EQ(frame.circles[0]->GetVariant(kVariants[v]).radius, 2.0f);
        ExpectPoint(frame.hotSpots[0]->GetVariant(kVariants[v]), Point2D(3, 4), "unflipped hot spot");
        ExpectPoint(frame.hotSpots[1]->GetVariant(kVariants[v]), hotSpots[v], "hot spot");
    }
    EXPECT_EQ(frame.lineSegments[0]->userId, 7);
    EXPECT_EQ(frame.lineSegments[1]->userId, 8);
    EXPECT_EQ(frame.circles[0]->userId, 9);
}

// A segment faces the side of its left normal; every variant must face the mirror image of
// the point the built segment faces.
TEST(CollisionFrame, EveryVariantOfASegmentFacesTheMirroredFrontSide) {
    const Point2D ends[][2] = {{{1, 2}, {5, 3}}, {{0, 0}, {0, 4}}, {{-3, 1}, {2, -6}}};
    for (const auto& e : ends) {
        CollisionFrame frame;
        frame.AddLineSegment(e[0], e[1], 0, true);
        const Math::Vector2D d = e[1] - e[0];
        // The front point is the midpoint moved by the left normal (-d.y, d.x); for (1, 2)-(5, 3)
        // that gives (2, 3.5).
        const Point2D front((e[0].x + e[1].x) / 2 - d.y, (e[0].y + e[1].y) / 2 + d.x);
        for (const FlipVariant v : kVariants) {
            const Math::LineSegment2D& s = frame.lineSegments[0]->GetVariant(v);
            const Math::Vector2D sd = s.pointB - s.pointA;
            const Math::Vector2D toFront = MirrorPoint(front, v) - s.pointA;
            // A positive cross product puts the mirrored front on the segment's left. For HFlip,
            // (4, -1) crossed with (3, 0.5) gives 5. A single mirror reverses orientation, and
            // swapping the ends restores it.
            EXPECT_GT(sd.x * toFront.y - sd.y * toFront.x, 0.0f) << "variant " << v;
        }
    }
}

TEST(CollisionFrame, ShapeRecordsHaveTheirSizesAndOrder) {
    CollisionFrame frame;
    frame.AddLineSegment(Point2D(1, 2), Point2D(5, 3), -1, true);
    // Sixteen floats, four for each variant, then the user id: 68 bytes.
    const Bytes segment = ByteWriter()
                              .F(1).F(2).F(5).F(3)        // NoFlip
                              .F(-1).F(-2).F(-5).F(-3)    // HVFlip
                              .F(-5).F(3).F(-1).F(2)      // HFlip
                              .F(5).F(-3).F(1).F(-2)      // VFlip
                              .I(-1)
                              .bytes;
    EXPECT_EQ(CollisionTest::SavedBytes(*frame.lineSegments[0]), segment);

    frame.AddCircle(Point2D(3, -4), 2, 5, true);
    frame.AddHotSpot(Point2D(3, 4), true);
    // A circle record is 52 bytes, four variants of three floats plus the user id; a hot spot
    // record is 32 bytes, four variants of two floats with no id.
    EXPECT_EQ(CollisionTest::SavedBytes(*frame.circles[0]).size(), 52u);
    EXPECT_EQ(CollisionTest::SavedBytes(*frame.hotSpots[0]).size(), 32u);
    // Four rectangles, then each list as a count and its records.
    EXPECT_EQ(CollisionTest::SavedBytes(frame).size(), 64u + 4 + 68 + 4 + 52 + 4 + 32);
}

TEST(CollisionFrame, SaveThenLoadGivesTheSameFrame) {
    CollisionFrame frame;
    frame.SetBoundingRectangle(QorRect(10, -2, 6, -4), true);
    frame.AddLineSegment(Point2D(1, 2), Point2D(5, 3), 7, true);
    frame.AddLineSegment(Point2D(-1, 0), Point2D(0, 8), 3, false);
    frame.AddCircle(Point2D(3, -4), 2, 11, true);
    frame.AddHotSpot(Point2D(0.5f, -0.25f), true);
    const Bytes saved = CollisionTest::SavedBytes(frame);

    Core::MemoryFile in = CollisionTest::StreamOf(saved);
    CollisionFrame loaded;
    ASSERT_TRUE(loaded.Load(&in));
    // Load must use up exactly the saved bytes, and saving the loaded frame must reproduce them.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(CollisionTest::SavedBytes(loaded), saved);
    EXPECT_EQ(loaded.rectangleVFlip, frame.rectangleVFlip);
    ASSERT_EQ(loaded.lineSegments.size(), 2u);
    EXPECT_EQ(loaded.lineSegments[1]->userId, 3);
    // These spot checks read the stored variants directly: the HFlip start (-5, 3) and the hot
    // spot's VFlip (0.5, 0.25).
    ExpectPoint(loaded.lineSegments[0]->lineSegmentHFlip.pointA, Point2D(-5, 3), "loaded HFlip A");
    EXPECT_EQ(loaded.circles[0]->circleHVFlip.radius, 2.0f);
    ExpectPoint(loaded.hotSpots[0]->hotSpotVFlip, Point2D(0.5f, 0.25f), "loaded hot spot");
}

} // namespace
