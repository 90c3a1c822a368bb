/*
 * Tests the axis-aligned rectangle type and its helpers: the overlap and intersection tests,
 * union, turning by an angle about the local origin before moving to a position, and saving and
 * loading its four floats. Rectangles are given as top, left, right, bottom with y growing
 * upwards, so top is the larger y and kUnitTen spans 0 to 10 on both axes.
 */
#include "Collision_QorRect.h"

#include "CollisionTestBytes.h"

#include <gtest/gtest.h>

namespace {

using namespace Collision2D;
using CollisionTest::Bytes;

// QorRect(top, left, right, bottom); y grows upwards.
const QorRect kUnitTen(10, 0, 10, 0);

void ExpectRectNear(const QorRect& actual, const QorRect& expected, float tolerance) {
    // Compared field by field within a tolerance, because turned rectangles come out of float sine
    // and cosine with rounding.
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

TEST(QorRect, OverlapCountsTouchingAndIsSymmetric) {
    struct Case {
        const char* name;
        QorRect b;
        bool overlap;
    };
    // Edges that only touch still count as overlap, while a gap of 0.5 does not.
    const Case cases[] = {
        {"corner touch", QorRect(20, 10, 20, 10), true},
        {"edge touch", QorRect(10, 10, 20, 0), true},
        {"inside", QorRect(6, 2, 4, 1), true},
        {"cross through the middle", QorRect(12, 4, 6, -2), true},
        {"apart in x", QorRect(10, 10.5f, 20, 0), false},
        {"apart in y", QorRect(30, 0, 10, 10.5f), false},
        {"apart in both", QorRect(-1, -5, -1, -5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectanglesOverlap(kUnitTen, c.b), c.overlap) << c.name;
        EXPECT_EQ(RectanglesOverlap(c.b, kUnitTen), c.overlap) << c.name << " (swapped)";
    }
}

TEST(QorRect, IntersectionNeedsOneFullUnitAndAlwaysWritesTheOverlap) {
    struct Case {
        const char* name;
        QorRect b;
        bool result;
        QorRect overlap;
    };
    // The overlap written is always the lowest top, highest left, lowest right and highest bottom,
    // even when it is inverted, as in "apart", where left 20 lies past right 10. The result is
    // true only when that overlap is at least 1 wide and 1 high: 9 to 10 passes and 9.5 to 10
    // fails.
    const Case cases[] = {
        {"corner touch", QorRect(20, 10, 20, 10), false, QorRect(10, 10, 10, 10)},
        {"half a unit wide", QorRect(10, 9.5f, 20, 0), false, QorRect(10, 9.5f, 10, 0)},
        {"one unit wide", QorRect(10, 9, 20, 0), true, QorRect(10, 9, 10, 0)},
        {"wide but under a unit high", QorRect(10.9f, -5, 5, 10), false, QorRect(10, 0, 5, 10)},
        {"apart", QorRect(30, 20, 30, 20), false, QorRect(10, 20, 10, 20)},
        {"inside", QorRect(6, 2, 4, 1), true, QorRect(6, 2, 4, 1)},
    };
    for (const Case& c : cases) {
        // Pre-filled with -1 so each case proves the overlap was written even when the result is
        // false.
        QorRect out(-1, -1, -1, -1);
        EXPECT_EQ(IntersectRectangles(kUnitTen, c.b, out), c.result) << c.name;
        EXPECT_EQ(out, c.overlap) << c.name;
    }
}

TEST(QorRect, UnionIsTheSmallestContainingRectangle) {
    QorRect out;
    UniteRectangles(kUnitTen, kUnitTen, out);
    EXPECT_EQ(out, kUnitTen);
    // The union takes the higher top and right and the lower left and bottom: tops 10 and 3 give
    // 10, and lefts 0 and -4 give -4.
    UniteRectangles(kUnitTen, QorRect(3, -4, 2, -6), out);
    EXPECT_EQ(out, QorRect(10, -4, 10, -6));
}

TEST(QorRect, TransformTurnsAboutTheLocalOriginThenMoves) {
    const QorRect square(1, -1, 1, -1);
    const Math::Point2D origin(0, 0);
    struct Case {
        const char* name;
        QorRect local;
        float angle;
        Math::Point2D position;
        QorRect expected;
    };
    const float h = 1.41421356f;
    // The result is the axis-aligned box around the turned corners, with positive angles turning
    // anticlockwise. Turned by 90, x 0 to 4 and y 0 to 2 become x -2 to 0 and y 0 to 4, and moving
    // by (10, 0) gives left 8 and right 10. A square of half-side 1 at 45 degrees reaches out to
    // the square root of 2.
    const Case cases[] = {
        {"45 degrees", square, 45, origin, QorRect(h, -h, h, -h)},
        {"720 degrees is a full turn", square, 720, origin, square},
        {"90 degrees off centre", QorRect(2, 0, 4, 0), 90, Math::Point2D(10, 0), QorRect(4, 8, 10, 0)},
        {"-90 degrees", QorRect(2, 0, 4, 0), -90, origin, QorRect(0, 0, 2, -4)},
    };
    for (const Case& c : cases) {
        QorRect out;
        TransformRectangle(c.local, out, c.position, c.angle);
        ExpectRectNear(out, c.expected, 1e-5f);
    }
    // Exactly 0 and 360 copy the rectangle with no rounding, then move it.
    for (const float angle : {0.0f, 360.0f}) {
        QorRect out;
        TransformRectangle(QorRect(2, 0, 4, 0), out, Math::Point2D(5, -3), angle);
        EXPECT_EQ(out, QorRect(-1, 5, 9, -3)) << angle;
    }
    // The output may be the input.
    QorRect inPlace(2, 0, 4, 0);
    TransformRectangle(inPlace, inPlace, Math::Point2D(10, 0), 90);
    ExpectRectNear(inPlace, QorRect(4, 8, 10, 0), 1e-5f);
}

TEST(QorRect, SavesTopLeftRightBottomAndLoadsBack) {
    const QorRect rect(1.0f, -2.5f, 0.0f, 3.0f);
    const Bytes expected = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x40};
    // Sixteen bytes, holding the floats in the order top, left, right, bottom.
    const Bytes saved = CollisionTest::SavedBytes(rect);
    EXPECT_EQ(saved, expected);

    Core::MemoryFile in = CollisionTest::StreamOf(saved);
    QorRect loaded;
    ASSERT_TRUE(loaded.Load(&in));
    EXPECT_EQ(loaded, rect);

    // One byte short of 16: Load must fail and leave all four fields as they were.
    Core::MemoryFile shortStream = CollisionTest::StreamOf(CollisionTest::Truncated(saved, 15));
    QorRect untouched(7, 7, 7, 7);
    EXPECT_FALSE(untouched.Load(&shortStream));
    EXPECT_EQ(untouched, QorRect(7, 7, 7, 7));
}

} // namespace
