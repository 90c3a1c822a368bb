/*
 * Pins how 2D segments classify against segments, circles, rays and lines, and how circles
 * classify against circles. Most tests use tables of named cases whose output points start at the
 * kUnwritten sentinel, so each case also shows what an operation left alone. Other tests compare
 * the member ClassifyTo methods with the free ClassifyLineSegments and probe tolerances and
 * degenerate inputs such as zero length, zero direction, zero radius and near-coincident centres.
 * The last test checks that Save and Load round-trip and leave an object untouched on short input.
 */
#include "Core_File.h"
#include "Math_Circle2D.h"
#include "Math_Line2D.h"
#include "Math_LineSegment2D.h"
#include "Math_Ray2D.h"
#include "Math_TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Math;
using namespace MathTest;

namespace {

// Builds a segment from raw coordinates so that each table row fits on one line.
LineSegment2D Seg(float ax, float ay, float bx, float by) { return LineSegment2D(Point2D(ax, ay), Point2D(bx, by)); }

// One row of the segment-versus-segment table. The expected point and overlap are compared field
// by field against outputs that start at the sentinels.
struct SegmentCase {
    const char* name;
    LineSegment2D other;
    Classification code;
    Point2D point;         // kUnwritten when nothing is written
    LineSegment2D overlap; // kUnwrittenSegment when nothing is written
};

} // namespace

TEST(LineSegment2D, ClassifyToLineSegmentTable) {
    // The base lies on the x axis from 0 to 10, so expected points can be read off by eye; for
    // example, Seg(5,-5,5,5) crosses it at x = 5.
    const LineSegment2D base = Seg(0, 0, 10, 0);
    // The coincident rows fix the order of the overlap's end points, and each reversed row expects
    // the same overlap as its forward twin: Seg(5,0,15,0) and Seg(15,0,5,0) both give (10,0) then
    // (5,0). Segments that meet collinearly end to end are Coincident with a zero-length overlap,
    // not Intersecting.
    const SegmentCase cases[] = {
        {"crossing", Seg(5, -5, 5, 5), Intersecting, {5, 0}, kUnwrittenSegment},
        {"touching at an end point", Seg(10, 0, 10, 7), Intersecting, {10, 0}, kUnwrittenSegment},
        {"end to end", Seg(0, 0, -3, -3), Intersecting, {0, 0}, kUnwrittenSegment},
        {"would cross beyond the other", Seg(5, 1, 5, 5), NoIntersection, kUnwritten, kUnwrittenSegment},
        {"parallel", Seg(0, 1, 10, 1), Parallel, kUnwritten, kUnwrittenSegment},
        {"collinear apart", Seg(20, 0, 30, 0), CollinearDisjoint, kUnwritten, kUnwrittenSegment},
        {"other inside", Seg(2, 0, 8, 0), Coincident, kUnwritten, Seg(2, 0, 8, 0)},
        {"equal length, overlapping the far end", Seg(5, 0, 15, 0), Coincident, kUnwritten, Seg(10, 0, 5, 0)},
        {"same, reversed", Seg(15, 0, 5, 0), Coincident, kUnwritten, Seg(10, 0, 5, 0)},
        {"overlapping the near end", Seg(-5, 0, 5, 0), Coincident, kUnwritten, Seg(0, 0, 5, 0)},
        {"overlapping the near end, reversed", Seg(5, 0, -5, 0), Coincident, kUnwritten, Seg(0, 0, 5, 0)},
        {"shorter, over the far end", Seg(8, 0, 12, 0), Coincident, kUnwritten, Seg(8, 0, 10, 0)},
        {"shorter, over the far end, reversed", Seg(12, 0, 8, 0), Coincident, kUnwritten, Seg(8, 0, 10, 0)},
        {"shorter, over the near end", Seg(-2, 0, 2, 0), Coincident, kUnwritten, Seg(2, 0, 0, 0)},
        {"shorter, over the near end, reversed", Seg(2, 0, -2, 0), Coincident, kUnwritten, Seg(2, 0, 0, 0)},
        {"longer, containing this", Seg(-5, 0, 15, 0), Coincident, kUnwritten, Seg(0, 0, 10, 0)},
        {"collinear, touching end to end", Seg(10, 0, 14, 0), Coincident, kUnwritten, Seg(10, 0, 10, 0)},
        {"zero length on the segment", Seg(4, 0, 4, 0), Coincident, kUnwritten, Seg(4, 0, 4, 0)},
        {"zero length off the segment", Seg(4, 3, 4, 3), Parallel, kUnwritten, kUnwrittenSegment},
    };
    for (const SegmentCase& c : cases) {
        // The outputs are reset for every row, so one case's writes cannot satisfy the next case.
        Point2D point = kUnwritten;
        LineSegment2D overlap = kUnwrittenSegment;
        EXPECT_EQ(base.ClassifyToLineSegment(c.other, point, overlap), c.code) << c.name;
        ExpectPoint(point, c.point, c.name);
        ExpectPoint(overlap.pointA, c.overlap.pointA, c.name);
        ExpectPoint(overlap.pointB, c.overlap.pointB, c.name);
    }
}

TEST(LineSegment2D, CollinearToleranceGrowsWithLength) {
    // With a base of length 100, the member form still counts a cross product of magnitude 0.9 as
    // collinear, but not 1.1: cross((50,0.011), (100,0)) = -1.1 gives Parallel.
    const LineSegment2D base = Seg(0, 0, 100, 0);
    Point2D point = kUnwritten;
    LineSegment2D overlap;
    // cross(C - A, d1) = -0.9: still collinear.
    EXPECT_EQ(base.ClassifyToLineSegment(Seg(50, 0.009f, 150, 0.009f), point, overlap), Coincident);
    // The overlap's ends come from whichever segment supplies them. A is the base's far end
    // (100,0), and B is the other segment's start, kept at y 0.009 rather than projected onto the
    // base.
    ExpectPoint(overlap.pointA, Point2D(100, 0), "first");
    ExpectPoint(overlap.pointB, Point2D(50, 0.009f), "second");
    EXPECT_EQ(base.ClassifyToLineSegment(Seg(50, 0.011f, 150, 0.011f), point, overlap), Parallel);

    // The free form is exact.
    EXPECT_EQ(ClassifyLineSegments(Seg(0, 0, 10, 0), Seg(0, 0.01f, 10, 0.01f)), Parallel);
    // The same 0.01 offset on a length-10 base gives a cross product of -0.1. The member form
    // accepts that as Coincident while the free form says Parallel, so the two forms differ inside
    // this band.
    EXPECT_EQ(Seg(0, 0, 10, 0).ClassifyToLineSegment(Seg(0, 0.01f, 10, 0.01f), point, overlap), Coincident);
}

// Uses only rows clear of any tolerance band, and expects the free ClassifyLineSegments to give
// the same code as the member form for each.
TEST(LineSegment2D, FreeFormCodesMatchTheMemberForm) {
    const LineSegment2D base = Seg(0, 0, 10, 0);
    const LineSegment2D others[] = {Seg(5, -5, 5, 5), Seg(5, 1, 5, 5), Seg(0, 1, 10, 1), Seg(20, 0, 30, 0),
                                    Seg(8, 0, 12, 0), Seg(5, 0, -5, 0), Seg(4, 3, 4, 3)};
    for (const LineSegment2D& other : others) {
        Point2D point;
        LineSegment2D overlap;
        // The other segment's first point is streamed so that a failing row can be identified.
        EXPECT_EQ(ClassifyLineSegments(base, other), base.ClassifyToLineSegment(other, point, overlap))
            << other.pointA.x << "," << other.pointA.y;
    }
    // A zero-length segment is collinear only when its point lies on the other's line.
    EXPECT_EQ(ClassifyLineSegments(Seg(4, 3, 4, 3), base), Parallel);
    // (4,0) lies on y = 0 and is Coincident; (4,3) is 3 units off the line and reports Parallel.
    EXPECT_EQ(ClassifyLineSegments(Seg(4, 0, 4, 0), base), Coincident);
    Point2D point = kUnwritten;
    LineSegment2D overlap = kUnwrittenSegment;
    EXPECT_EQ(Seg(4, 3, 4, 3).ClassifyToLineSegment(base, point, overlap), Parallel);
    // A Parallel result leaves the overlap at its sentinel.
    EXPECT_EQ(overlap.pointA, kUnwritten);
    // Both ends degenerate and apart: no contact, nothing divided by zero.
    EXPECT_EQ(ClassifyLineSegments(Seg(1, 1, 1, 1), Seg(2, 1, 2, 1)), CollinearDisjoint);
}

// Perpendicular and Parallel look only at direction, so a reversed or offset segment still counts.
// Alligned also needs the other segment on the same line: (20,0)-(30,0) is on it and (0,5)-(-4,5)
// is not.
TEST(LineSegment2D, DirectionPredicatesAndAngle) {
    const LineSegment2D base = Seg(0, 0, 10, 0);
    EXPECT_TRUE(base.Perpendicular(Seg(3, 3, 3, 9)));
    EXPECT_FALSE(base.Perpendicular(Seg(0, 0, 1, 1)));
    EXPECT_TRUE(base.Parallel(Seg(0, 5, -4, 5)));
    EXPECT_FALSE(base.Alligned(Seg(0, 5, -4, 5)));
    EXPECT_TRUE(base.Alligned(Seg(20, 0, 30, 0)));
    // AngleBetween is unsigned and in radians: a quarter turn gives pi/2 and opposite directions
    // give pi.
    EXPECT_NEAR(base.AngleBetween(Seg(0, 0, 0, 3)), 1.5707963f, 1e-6f);
    EXPECT_NEAR(base.AngleBetween(Seg(0, 0, -1, 0)), 3.1415927f, 1e-6f);
    // Same direction: rounding must not push the cosine past 1 into NaN.
    EXPECT_EQ(Seg(0, 0, 0.6f, 0.8f).AngleBetween(Seg(1, 1, 1.6f, 1.8f)), 0.0f);
    // A zero-length segment has no direction, and the angle comes out as 0 rather than NaN.
    EXPECT_EQ(base.AngleBetween(Seg(3, 3, 3, 3)), 0.0f);
}

// Each row is checked from both sides: the segment's ClassifyToCircle and the circle's
// ClassifyToLineSegment must agree on the code and the first point.
TEST(LineSegment2D, ClassifyToCircleTable) {
    const Circle2D circle(Point2D(0, 0), 5.0f);
    struct Case {
        const char* name;
        LineSegment2D segment;
        Classification code;
        Point2D first, second;
    };
    // Points come out in order from the segment's pointA, so reversing the through case swaps
    // them. A segment that only enters or only leaves gives one point, and one lying wholly inside
    // or ending short gives none. A zero-length segment on the rim is reported as NoIntersection.
    const Case cases[] = {
        {"through", Seg(-10, 0, 10, 0), TwoIntersections, {-5, 0}, {5, 0}},
        {"through, reversed", Seg(10, 0, -10, 0), TwoIntersections, {5, 0}, {-5, 0}},
        {"tangent", Seg(-10, 5, 10, 5), Tangent, {0, 5}, kUnwritten},
        {"from the centre out", Seg(0, 0, 10, 0), OneIntersection, {5, 0}, kUnwritten},
        {"from outside in", Seg(-10, 0, 0, 0), OneIntersection, {-5, 0}, kUnwritten},
        {"ending on the rim", Seg(-10, 0, -5, 0), OneIntersection, {-5, 0}, kUnwritten},
        {"wholly inside", Seg(-2, 0, 2, 0), NoIntersection, kUnwritten, kUnwritten},
        {"short of the circle", Seg(-10, 0, -6, 0), NoIntersection, kUnwritten, kUnwritten},
        {"missing it", Seg(-10, 6, 10, 6), NoIntersection, kUnwritten, kUnwritten},
        {"tangent point beyond the end", Seg(-10, 5, -4, 5), NoIntersection, kUnwritten, kUnwritten},
        {"zero length on the rim", Seg(5, 0, 5, 0), NoIntersection, kUnwritten, kUnwritten},
    };
    for (const Case& c : cases) {
        Point2D points[2] = {kUnwritten, kUnwritten};
        EXPECT_EQ(c.segment.ClassifyToCircle(circle, points), c.code) << c.name;
        ExpectPoint(points[0], c.first, c.name);
        ExpectPoint(points[1], c.second, c.name);

        Point2D fromCircle[2] = {kUnwritten, kUnwritten};
        EXPECT_EQ(circle.ClassifyToLineSegment(c.segment, fromCircle), c.code) << c.name;
        // Only the first point is compared between the two forms.
        EXPECT_EQ(fromCircle[0], points[0]) << c.name;
    }
}

// Tangent accepts a near-zero discriminant that ClassifyToCircle rejects, but it still requires
// the touching point to lie within the segment.
TEST(LineSegment2D, TangentIsWiderThanClassify) {
    const Circle2D circle(Point2D(0, 0), 5.0f);
    Point2D point = kUnwritten;
    EXPECT_TRUE(Seg(-10, 5, 10, 5).Tangent(circle, point));
    ExpectPoint(point, Point2D(0, 5), "exact");

    // A discriminant within 0.0005 of zero but not zero: tangent here, not for ClassifyToCircle.
    const LineSegment2D nearly = Seg(-0.5f, 5.000001f, 0.5f, 5.000001f);
    Point2D points[2] = {kUnwritten, kUnwritten};
    EXPECT_EQ(nearly.ClassifyToCircle(circle, points), NoIntersection);
    EXPECT_TRUE(nearly.Tangent(circle, point));
    // A segment through the centre crosses the circle twice, so it is not tangent.
    EXPECT_FALSE(Seg(-10, 0, 10, 0).Tangent(circle, point));
    EXPECT_FALSE(Seg(1, 5, 10, 5).Tangent(circle, point)); // touching point before the segment
    point = kUnwritten;
    EXPECT_FALSE(Seg(3, 3, 3, 3).Tangent(circle, point)); // zero length
    // A failed Tangent on a zero-length segment writes no point.
    EXPECT_EQ(point, kUnwritten);
}

// A collinear ray that shares only one point with the segment, such as one starting at an end and
// pointing away, is Intersecting at that end, unlike the segment-versus-segment end-to-end case,
// which is Coincident. When the ray's origin lies inside the segment, the overlap runs from the
// end the ray reaches back to the origin: from (5,0) along +x this gives (10,0) then (5,0).
TEST(LineSegment2D, ClassifyToRayTable) {
    const LineSegment2D base = Seg(0, 0, 10, 0);
    struct Case {
        const char* name;
        Ray2D ray;
        Classification code;
        Point2D point;
        LineSegment2D overlap;
    };
    // A ray with no direction is treated as its origin point: at an end point it is Coincident
    // with a zero-length overlap, beyond the segment it is CollinearDisjoint, and off the line it
    // is Parallel.
    const Case cases[] = {
        {"crossing", Ray2D({5, -5}, {0, 1}), Intersecting, {5, 0}, kUnwrittenSegment},
        {"through an end point", Ray2D({10, -5}, {0, 2}), Intersecting, {10, 0}, kUnwrittenSegment},
        {"pointing away", Ray2D({5, -5}, {0, -1}), NoIntersection, kUnwritten, kUnwrittenSegment},
        {"past the end", Ray2D({12, -5}, {0, 1}), NoIntersection, kUnwritten, kUnwrittenSegment},
        {"parallel", Ray2D({0, 1}, {1, 0}), Parallel, kUnwritten, kUnwrittenSegment},
        {"from inside along", Ray2D({5, 0}, {1, 0}), Coincident, kUnwritten, Seg(10, 0, 5, 0)},
        {"from inside back", Ray2D({5, 0}, {-1, 0}), Coincident, kUnwritten, Seg(0, 0, 5, 0)},
        {"from before", Ray2D({-5, 0}, {1, 0}), Coincident, kUnwritten, Seg(0, 0, 10, 0)},
        {"from an end point away", Ray2D({0, 0}, {-1, 0}), Intersecting, {0, 0}, kUnwrittenSegment},
        {"from the far end away", Ray2D({10, 0}, {1, 0}), Intersecting, {10, 0}, kUnwrittenSegment},
        {"beyond, away", Ray2D({15, 0}, {1, 0}), CollinearDisjoint, kUnwritten, kUnwrittenSegment},
        {"down onto an end point", Ray2D({0, 20}, {0, -1}), Intersecting, {0, 0}, kUnwrittenSegment},
        // A ray without direction is its origin: on the segment it overlaps it in that point.
        {"no direction, inside", Ray2D({5, 0}, {0, 0}), Coincident, kUnwritten, Seg(5, 0, 5, 0)},
        {"no direction, at an end point", Ray2D({10, 0}, {0, 0}), Coincident, kUnwritten, Seg(10, 0, 10, 0)},
        {"no direction, at the first end point", Ray2D({0, 0}, {0, 0}), Coincident, kUnwritten, Seg(0, 0, 0, 0)},
        {"no direction, beyond", Ray2D({15, 0}, {0, 0}), CollinearDisjoint, kUnwritten, kUnwrittenSegment},
        {"no direction, off the line", Ray2D({5, 1}, {0, 0}), Parallel, kUnwritten, kUnwrittenSegment},
    };
    for (const Case& c : cases) {
        Point2D point = kUnwritten;
        LineSegment2D overlap = kUnwrittenSegment;
        EXPECT_EQ(base.ClassifyToRay(c.ray, point, overlap), c.code) << c.name;
        ExpectPoint(point, c.point, c.name);
        ExpectPoint(overlap.pointA, c.overlap.pointA, c.name);
        ExpectPoint(overlap.pointB, c.overlap.pointB, c.name);
    }

    // Measured on y for a vertical ray, and a zero-length segment is only on the ray's line when
    // its point is.
    Point2D point = kUnwritten;
    LineSegment2D overlap = kUnwrittenSegment;
    // The downward ray from (0,5) covers y from 2 to 5 of the segment, so the overlap runs from
    // (0,2) to (0,5).
    EXPECT_EQ(Seg(0, 2, 0, 8).ClassifyToRay(Ray2D({0, 5}, {0, -1}), point, overlap), Coincident);
    ExpectPoint(overlap.pointA, Point2D(0, 2), "vertical");
    ExpectPoint(overlap.pointB, Point2D(0, 5), "vertical");
    EXPECT_EQ(Seg(3, 3, 3, 3).ClassifyToRay(Ray2D({0, 0}, {1, 0}), point, overlap), Parallel);
    EXPECT_EQ(Seg(3, 0, 3, 0).ClassifyToRay(Ray2D({0, 0}, {1, 0}), point, overlap), Coincident);
    // A point against a point: the same one overlaps, another does not.
    EXPECT_EQ(Seg(3, 3, 3, 3).ClassifyToRay(Ray2D({3, 3}, {0, 0}), point, overlap), Coincident);
    // With no direction on either side, a different point is reported as CollinearDisjoint, not
    // Parallel.
    EXPECT_EQ(Seg(3, 3, 3, 3).ClassifyToRay(Ray2D({4, 3}, {0, 0}), point, overlap), CollinearDisjoint);
}

// A line is unbounded, so only where it crosses the segment matters. The line at x = 12 misses the
// 0 to 10 span, while Line2D((13,3),(1,1)) passes through (10,0) because 13 - 3 = 10. A collinear
// line with the reversed, non-unit direction (-3,0) is still Coincident.
TEST(LineSegment2D, ClassifyToLineTable) {
    const LineSegment2D base = Seg(0, 0, 10, 0);
    struct Case {
        const char* name;
        Line2D line;
        Classification code;
        Point2D point;
    };
    const Case cases[] = {
        {"crossing", Line2D({5, 100}, {0, 1}), Intersecting, {5, 0}},
        {"through an end point", Line2D({13, 3}, {1, 1}), Intersecting, {10, 0}},
        {"outside the segment", Line2D({12, 0}, {0, 1}), NoIntersection, kUnwritten},
        {"on the line", Line2D({50, 0}, {-3, 0}), Coincident, kUnwritten},
        {"parallel", Line2D({50, 1}, {1, 0}), Parallel, kUnwritten},
    };
    for (const Case& c : cases) {
        Point2D point = kUnwritten;
        EXPECT_EQ(base.ClassifyToLine(c.line, point), c.code) << c.name;
        ExpectPoint(point, c.point, c.name);
    }
    Point2D point = kUnwritten;
    EXPECT_EQ(Seg(3, 3, 3, 3).ClassifyToLine(Line2D({0, 0}, {1, 0}), point), Parallel);
    // Zero-length segments follow the same rule as elsewhere: a point on the line is Coincident
    // and a point off it is Parallel.
    EXPECT_EQ(Seg(3, 0, 3, 0).ClassifyToLine(Line2D({0, 0}, {1, 0}), point), Coincident);
}

// For radii 5 and 5 with centres 8 apart, the chord's foot lies 4 along the centre line and the
// half-chord is sqrt(25 - 16) = 3, giving (4,3) and (4,-3); swapping the circles swaps which point
// comes first. Codes are given from this circle's side, so Contains and Inside swap with the
// operands, while both tangencies report the same touching point.
TEST(Circle2D, ClassifyToCircleTable) {
    struct Case {
        const char* name;
        Circle2D a, b;
        Classification code;
        Point2D first, second;
    };
    // A zero-radius circle on the rim is InternallyTangent because 5 - 0 equals the centre
    // distance of 5. Two zero-radius circles 1 apart are Outside.
    const Case cases[] = {
        {"crossing", {{0, 0}, 5}, {{8, 0}, 5}, TwoIntersections, {4, 3}, {4, -3}},
        {"crossing, other side", {{8, 0}, 5}, {{0, 0}, 5}, TwoIntersections, {4, -3}, {4, 3}},
        {"externally tangent", {{0, 0}, 5}, {{10, 0}, 5}, ExternallyTangent, {5, 0}, kUnwritten},
        {"internally tangent", {{0, 0}, 10}, {{5, 0}, 5}, InternallyTangent, {10, 0}, kUnwritten},
        {"internally tangent, from inside", {{5, 0}, 5}, {{0, 0}, 10}, InternallyTangent, {10, 0}, kUnwritten},
        {"contains", {{0, 0}, 10}, {{2, 0}, 3}, Contains, kUnwritten, kUnwritten},
        {"inside", {{2, 0}, 3}, {{0, 0}, 10}, Inside, kUnwritten, kUnwritten},
        {"concentric, equal", {{1, 1}, 5}, {{1, 1}, 5}, Coincident, kUnwritten, kUnwritten},
        {"concentric, smaller", {{1, 1}, 5}, {{1, 1}, 2}, Contains, kUnwritten, kUnwritten},
        {"apart", {{0, 0}, 5}, {{20, 0}, 5}, Outside, kUnwritten, kUnwritten},
        {"zero radius on the rim", {{0, 0}, 5}, {{0, 5}, 0}, InternallyTangent, {0, 5}, kUnwritten},
        {"two points apart", {{0, 0}, 0}, {{1, 0}, 0}, Outside, kUnwritten, kUnwritten},
    };
    for (const Case& c : cases) {
        Point2D points[2] = {kUnwritten, kUnwritten};
        EXPECT_EQ(c.a.ClassifyToCircle(c.b, points), c.code) << c.name;
        ExpectPoint(points[0], c.first, c.name);
        ExpectPoint(points[1], c.second, c.name);
    }
}

// The first pair has centres 0.0001 apart and radii that differ by 0.00005, which is less than
// that distance, so the rims cross; each point must lie on both rims within 1e-3.
TEST(Circle2D, DegenerateCentresNeverGiveNaN) {
    // Centres closer than 0.0005: the direction is still unit, so the crossings lie on both rims.
    const Circle2D a(Point2D(0, 0), 1.0f);
    const Circle2D b(Point2D(0.0001f, 0), 1.00005f);
    Point2D points[2] = {kUnwritten, kUnwritten};
    ASSERT_EQ(a.ClassifyToCircle(b, points), TwoIntersections);
    for (const Point2D& p : points) {
        EXPECT_NEAR(p.Distance(a.center), 1.0f, 1e-3f);
        EXPECT_NEAR(p.Distance(b.center), 1.00005f, 1e-3f);
    }

    // Centres so close that the squared distance underflows: the same circle.
    const Circle2D c(Point2D(1e-30f, 0), 1.0f);
    points[0] = kUnwritten;
    EXPECT_EQ(a.ClassifyToCircle(c, points), Coincident);
    EXPECT_EQ(points[0], kUnwritten);

    // Nearly external tangency where rounding puts the chord's foot a hair beyond the radius
    // (r1^2 - a^2 < 0): the two crossings meet at the touching point instead of becoming NaN.
    const Circle2D big(Point2D(0, 0), 15.2702703f);
    const Circle2D small(Point2D(14.1867466f, 15.320302f), 5.60975599f);
    Point2D out[2] = {kUnwritten, kUnwritten};
    ASSERT_EQ(big.ClassifyToCircle(small, out), TwoIntersections);
    EXPECT_FALSE(std::isnan(out[0].x) || std::isnan(out[0].y));
    // The two crossings collapse onto one point, which still lies on big's rim.
    EXPECT_EQ(out[0], out[1]);
    EXPECT_NEAR(out[0].Distance(big.center), big.radius, 1e-3f);
}

// A segment saves 16 bytes and a circle 12, which the 16-byte offset below relies on. Each Load
// reads all or nothing: input one byte short (15 or 11 bytes) fails and leaves the earlier values
// in place.
TEST(Primitives, SaveLoadRoundTripAndTruncation) {
    Core::MemoryFile out;
    Seg(1, -2.5f, 3, 4).Save(&out);
    Circle2D(Point2D(7, 8), 9.5f).Save(&out);
    ASSERT_EQ(out.GetBuffer().GetSize(), 28u);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(out.GetBuffer().GetData());
    EXPECT_EQ(bytes[4], 0x00);
    EXPECT_EQ(bytes[6], 0x20);
    EXPECT_EQ(bytes[7], 0xC0); // A.y = -2.5 little-endian

    Core::MemoryFile in(out.GetBuffer().GetData(), 28);
    LineSegment2D segment;
    Circle2D circle;
    ASSERT_TRUE(segment.Load(&in));
    ASSERT_TRUE(circle.Load(&in));
    EXPECT_EQ(segment.pointA, Point2D(1, -2.5f));
    EXPECT_EQ(segment.pointB, Point2D(3, 4));
    EXPECT_EQ(circle.center, Point2D(7, 8));
    EXPECT_EQ(circle.radius, 9.5f);

    Core::MemoryFile shortSegment(out.GetBuffer().GetData(), 15);
    LineSegment2D keep = Seg(5, 5, 6, 6);
    EXPECT_FALSE(keep.Load(&shortSegment));
    EXPECT_EQ(keep.pointA, Point2D(5, 5));
    EXPECT_EQ(keep.pointB, Point2D(6, 6));

    Core::MemoryFile shortCircle(out.GetBuffer().GetData() + 16, 11);
    Circle2D keepCircle;
    EXPECT_FALSE(keepCircle.Load(&shortCircle));
    // The test expects a default Circle2D to have radius 1, so the unchanged 1.0 shows that the
    // failed Load wrote nothing there.
    EXPECT_EQ(keepCircle.radius, 1.0f);
}
