/*
 * Table-driven checks of the 2D ray and line classifications against a circle of radius 5 at the
 * origin and against other rays and lines, plus the ray angle and direction checks. Each output
 * argument starts as a marker value (kUnwritten, kUnwrittenSegment or the local kUnwrittenRay), so
 * a case whose expected output is that marker shows the call left that output alone. A ray counts
 * only what lies at or ahead of its origin, while a line takes both sides, which is why the same
 * setup gets different codes in the Ray2D and Line2D tables.
 */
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

// Origin kUnwritten and direction (-999, -999), a ray no case expects, so any write to the ray
// output shows.
const Ray2D kUnwrittenRay(kUnwritten, Vector2D(-999.0f, -999.0f));

const Circle2D kCircle(Point2D(0, 0), 5.0f);

} // namespace

TEST(Ray2D, ClassifyToCircleTable) {
    struct Case {
        const char* name;
        Ray2D ray;
        Classification code;
        Point2D first, second;
    };
    // From the centre only the forward hit exists; a ray starting on the rim reports its origin as
    // the first point; the tangent point (0, 5) lies behind an origin at (10, 5); a direction of
    // length 4 gives the same points; a zero direction finds nothing, even inside.
    const Case cases[] = {
        {"through", Ray2D({-10, 0}, {1, 0}), TwoIntersections, {-5, 0}, {5, 0}},
        {"from the centre", Ray2D({0, 0}, {1, 0}), OneIntersection, {5, 0}, kUnwritten},
        {"from the rim inwards", Ray2D({-5, 0}, {1, 0}), TwoIntersections, {-5, 0}, {5, 0}},
        {"beyond, away", Ray2D({10, 0}, {1, 0}), NoIntersection, kUnwritten, kUnwritten},
        {"touching", Ray2D({-10, 5}, {1, 0}), OneIntersection, {0, 5}, kUnwritten},
        {"touching behind the origin", Ray2D({10, 5}, {1, 0}), NoIntersection, kUnwritten, kUnwritten},
        {"missing", Ray2D({-10, 6}, {1, 0}), NoIntersection, kUnwritten, kUnwritten},
        {"long direction", Ray2D({-10, 0}, {4, 0}), TwoIntersections, {-5, 0}, {5, 0}},
        {"zero direction inside", Ray2D({1, 1}, {0, 0}), NoIntersection, kUnwritten, kUnwritten},
    };
    // Both slots start as markers, so the one-point cases also prove the second slot is not
    // written.
    for (const Case& c : cases) {
        Point2D points[2] = {kUnwritten, kUnwritten};
        EXPECT_EQ(c.ray.ClassifyToCircle(kCircle, points), c.code) << c.name;
        ExpectPoint(points[0], c.first, c.name);
        ExpectPoint(points[1], c.second, c.name);
    }
}

// A ray through the middle is not tangent, and each of the three refusals leaves the point as it
// was.
TEST(Ray2D, TangentNeedsTheTouchingPointAhead) {
    Point2D point = kUnwritten;
    EXPECT_TRUE(Ray2D({-10, 5}, {1, 0}).Tangent(kCircle, point));
    ExpectPoint(point, Point2D(0, 5), "ahead");
    point = kUnwritten;
    EXPECT_FALSE(Ray2D({10, 5}, {1, 0}).Tangent(kCircle, point));
    EXPECT_FALSE(Ray2D({-10, 0}, {1, 0}).Tangent(kCircle, point));
    EXPECT_FALSE(Ray2D({0, 0}, {0, 0}).Tangent(kCircle, point));
    EXPECT_EQ(point, kUnwritten);
}

TEST(Ray2D, ClassifyToRayTable) {
    struct Case {
        const char* name;
        Ray2D a, b;
        Classification code;
        Point2D point;
        LineSegment2D segment;
        Ray2D ray;
    };
    // Each code writes only its own output: a point for Intersecting, a segment for
    // OverlapSegment, a ray for OverlapRay. Same-direction rays overlap on the ray from the origin
    // further ahead, (5, 0) in either order; rays facing each other share the segment between
    // their origins; origins joined by opposite rays meet in that one point.
    const Case cases[] = {
        {"crossing", Ray2D({0, 0}, {1, 1}), Ray2D({4, 0}, {0, 1}), Intersecting, {4, 4}, kUnwrittenSegment,
         kUnwrittenRay},
        {"crossing behind", Ray2D({0, 0}, {1, 1}), Ray2D({4, 0}, {0, -1}), NoIntersection, kUnwritten,
         kUnwrittenSegment, kUnwrittenRay},
        {"parallel", Ray2D({0, 0}, {1, 0}), Ray2D({0, 1}, {1, 0}), Parallel, kUnwritten, kUnwrittenSegment,
         kUnwrittenRay},
        {"same direction, other ahead", Ray2D({0, 0}, {1, 0}), Ray2D({5, 0}, {1, 0}), OverlapRay, kUnwritten,
         kUnwrittenSegment, Ray2D({5, 0}, {1, 0})},
        {"same direction, this ahead", Ray2D({5, 0}, {1, 0}), Ray2D({0, 0}, {1, 0}), OverlapRay, kUnwritten,
         kUnwrittenSegment, Ray2D({5, 0}, {1, 0})},
        {"facing each other", Ray2D({0, 0}, {1, 0}), Ray2D({5, 0}, {-1, 0}), OverlapSegment, kUnwritten,
         LineSegment2D({0, 0}, {5, 0}), kUnwrittenRay},
        {"pointing apart", Ray2D({5, 0}, {1, 0}), Ray2D({0, 0}, {-1, 0}), CollinearDisjoint, kUnwritten,
         kUnwrittenSegment, kUnwrittenRay},
        {"shared origin, opposite", Ray2D({0, 0}, {1, 0}), Ray2D({0, 0}, {-1, 0}), Intersecting, {0, 0},
         kUnwrittenSegment, kUnwrittenRay},
        {"shared origin, crossing", Ray2D({0, 0}, {1, 0}), Ray2D({0, 0}, {0, 1}), Intersecting, {0, 0},
         kUnwrittenSegment, kUnwrittenRay},
        {"non-unit same direction", Ray2D({0, 0}, {2, 0}), Ray2D({5, 0}, {2, 0}), OverlapSegment, kUnwritten,
         LineSegment2D({0, 0}, {5, 0}), kUnwrittenRay},
        {"vertical, other ahead", Ray2D({0, 0}, {0, 1}), Ray2D({0, 3}, {0, 1}), OverlapRay, kUnwritten,
         kUnwrittenSegment, Ray2D({0, 3}, {0, 1})},
    };
    for (const Case& c : cases) {
        Point2D point = kUnwritten;
        LineSegment2D segment = kUnwrittenSegment;
        Ray2D ray = kUnwrittenRay;
        EXPECT_EQ(c.a.ClassifyToRay(c.b, point, segment, ray), c.code) << c.name;
        ExpectPoint(point, c.point, c.name);
        ExpectPoint(segment.pointA, c.segment.pointA, c.name);
        ExpectPoint(segment.pointB, c.segment.pointB, c.name);
        ExpectPoint(ray.origin, c.ray.origin, c.name);
        ExpectPoint(ray.direction, c.ray.direction, c.name);
    }
}

TEST(Ray2D, CollinearityIsExactInSinglePrecision) {
    // (3, 4) lies on the ray from the origin along (0.6, 0.8): in single precision
    // 3 * 0.8f and 4 * 0.6f round to the same value, so the cross product is exactly 0 and the
    // rays overlap; 0.6f^2 + 0.8f^2 rounds to exactly 1, so they count as one direction.
    Point2D point = kUnwritten;
    LineSegment2D segment = kUnwrittenSegment;
    Ray2D ray = kUnwrittenRay;
    const Ray2D fromOrigin({0, 0}, {0.6f, 0.8f});
    EXPECT_EQ(fromOrigin.ClassifyToRay(Ray2D({3, 4}, {0.6f, 0.8f}), point, segment, ray), OverlapRay);
    // The overlap is the ray from the origin further along, (3, 4).
    EXPECT_EQ(ray.origin, Point2D(3, 4));
    // One unit in the last place off the line is parallel.
    const Ray2D off({3, std::nextafter(4.0f, 5.0f)}, {0.6f, 0.8f});
    EXPECT_EQ(fromOrigin.ClassifyToRay(off, point, segment, ray), Parallel);
}

TEST(Ray2D, AnglesAndDirectionPredicates) {
    const Ray2D ray({0, 0}, {1, 0});
    // Angles come in degrees; a zero vector gives 0 rather than a failure.
    EXPECT_NEAR(ray.AngleBetween(Vector2D(0, 3)), 90.0f, 1e-4f);
    EXPECT_NEAR(ray.AngleBetween(Vector2D(-2, 0)), 180.0f, 1e-4f);
    EXPECT_EQ(Ray2D({0, 0}, {0.6f, 0.8f}).AngleBetween(Vector2D(3, 4)), 0.0f);
    EXPECT_EQ(ray.AngleBetween(Vector2D(0, 0)), 0.0f);
    EXPECT_TRUE(ray.Perpendicular(Vector2D(0, 5)));
    // Cross products of 0.0001 and 0.001 fall on either side of the tolerance; the opposite sense
    // of -7 still counts as parallel.
    EXPECT_TRUE(ray.Parallel(Vector2D(-7, 0.0001f)));
    EXPECT_FALSE(ray.Parallel(Vector2D(-7, 0.001f)));
}

TEST(Line2D, ClassifyToCircleTable) {
    struct Case {
        const char* name;
        Line2D line;
        Classification code;
        Point2D first, second;
    };
    // A line gives its points in the same order from (10, 0) as from (-10, 0); touching is Tangent
    // here, not OneIntersection as for rays.
    const Case cases[] = {
        {"through", Line2D({-10, 0}, {1, 0}), Intersecting, {-5, 0}, {5, 0}},
        {"through, from beyond", Line2D({10, 0}, {1, 0}), Intersecting, {-5, 0}, {5, 0}},
        {"tangent", Line2D({7, 5}, {1, 0}), Tangent, {0, 5}, kUnwritten},
        {"missing", Line2D({0, 6}, {1, 0}), NoIntersection, kUnwritten, kUnwritten},
        {"zero direction", Line2D({0, 5}, {0, 0}), NoIntersection, kUnwritten, kUnwritten},
    };
    for (const Case& c : cases) {
        Point2D points[2] = {kUnwritten, kUnwritten};
        EXPECT_EQ(c.line.ClassifyToCircle(kCircle, points), c.code) << c.name;
        ExpectPoint(points[0], c.first, c.name);
        ExpectPoint(points[1], c.second, c.name);
    }
    Point2D point = kUnwritten;
    EXPECT_TRUE(Line2D({7, 5}, {1, 0}).Tangent(kCircle, point));
    ExpectPoint(point, Point2D(0, 5), "tangent");
    // A point line and a line through the centre are not tangent, and neither call writes the
    // point.
    point = kUnwritten;
    EXPECT_FALSE(Line2D({0, 5}, {0, 0}).Tangent(kCircle, point));
    EXPECT_FALSE(Line2D({0, 0}, {1, 0}).Tangent(kCircle, point));
    EXPECT_EQ(point, kUnwritten);
}

TEST(Line2D, ClassifyToLineAndRayTables) {
    const Line2D xAxis({0, 0}, {1, 0});
    struct LineCase {
        const char* name;
        Line2D other;
        Classification code;
        Point2D point;
    };
    // (3, -2) + t(1, 1) meets y = 0 at t = 2, giving (5, 0); a line with the opposite, non-unit
    // direction is still the same line.
    const LineCase lines[] = {
        {"crossing", Line2D({3, -2}, {1, 1}), Intersecting, {5, 0}},
        {"same line", Line2D({9, 0}, {-2, 0}), Coincident, kUnwritten},
        {"parallel", Line2D({9, 1}, {-2, 0}), Parallel, kUnwritten},
        {"zero direction on the line", Line2D({9, 0}, {0, 0}), Coincident, kUnwritten},
    };
    for (const LineCase& c : lines) {
        Point2D point = kUnwritten;
        EXPECT_EQ(xAxis.ClassifyToLine(c.other, point), c.code) << c.name;
        ExpectPoint(point, c.point, c.name);
    }

    struct RayCase {
        const char* name;
        Ray2D ray;
        Classification code;
        Point2D point;
    };
    // A ray starting on the line meets it at its own origin; one running along it is Coincident,
    // one beside it Parallel.
    const RayCase rays[] = {
        {"towards the line", Ray2D({5, -5}, {0, 1}), Intersecting, {5, 0}},
        {"away from the line", Ray2D({5, -5}, {0, -1}), NoIntersection, kUnwritten},
        {"starting on it", Ray2D({5, 0}, {1, 1}), Intersecting, {5, 0}},
        {"along it", Ray2D({5, 0}, {-2, 0}), Coincident, kUnwritten},
        {"beside it", Ray2D({5, 1}, {-2, 0}), Parallel, kUnwritten},
    };
    for (const RayCase& c : rays) {
        Point2D point = kUnwritten;
        EXPECT_EQ(xAxis.ClassifyToRay(c.ray, point), c.code) << c.name;
        ExpectPoint(point, c.point, c.name);
    }
    // A point line (zero direction) lies on the ray's line only when its point does.
    Point2D point = kUnwritten;
    EXPECT_EQ(Line2D({1, 1}, {0, 0}).ClassifyToRay(Ray2D({0, 0}, {1, 0}), point), Parallel);
}
