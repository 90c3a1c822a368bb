/*
 * Pins the behaviour of the vector, point and colour value types that the primitives are built on.
 * It covers how normalisation treats tiny and zero vectors, that comparison has no tolerance, and
 * how angles, tolerances and projections handle edge inputs. It also checks that binary streaming
 * writes fixed bytes, round-trips, and leaves values untouched on short or missing input. Bytes
 * copies a MemoryFile's buffer into a vector so that a whole output can be compared at once.
 */
#include "Core_File.h"
#include "Math_Circle2D.h"
#include "Math_Color.h"
#include "Math_Line2D.h"
#include "Math_Point2D.h"
#include "Math_Utilities.h"
#include "Math_Vector2D.h"
#include "Math_Vector3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Math;

namespace {

std::vector<unsigned char> Bytes(const Core::MemoryFile& file) {
    const Core::ByteBuffer& b = file.GetBuffer();
    return std::vector<unsigned char>(b.GetData(), b.GetData() + b.GetSize());
}

} // namespace

// (0.0003, 0.0001) has a length of about 0.000316. Normalize leaves it as it is, while
// GetNormalized still scales it to unit length and maps the zero vector to zero.
TEST(Vector2D, NormalizeLeavesShortVectorsButGetNormalizedScalesThem) {
    Vector2D shortVector(0.0003f, 0.0001f);
    shortVector.Normalize();
    EXPECT_EQ(shortVector, Vector2D(0.0003f, 0.0001f));

    const Vector2D unit = GetNormalized(Vector2D(0.0003f, 0.0001f));
    EXPECT_NEAR(unit.Length(), 1.0f, 1e-6f);
    EXPECT_EQ(GetNormalized(Vector2D()), Vector2D());

    Vector2D v(3.0f, -4.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, -0.8f);
}

TEST(Vector2D, ComparisonIsExact) {
    const float one = 1.0f;
    // next is one ulp above 1, so any tolerance in == or != would hide the difference.
    const float next = std::nextafter(one, 2.0f);
    EXPECT_TRUE(Vector2D(one, 2.0f) != Vector2D(next, 2.0f));
    EXPECT_FALSE(Vector2D(one, 2.0f) == Vector2D(next, 2.0f));
    EXPECT_TRUE(Vector2D(one, 2.0f) == Vector2D(one, 2.0f));
}

TEST(Vector2D, PointAndVectorArithmeticKeepTheirKinds) {
    const Point2D a(1.0f, 2.0f);
    const Point2D b(4.0f, 6.0f);
    const Vector2D ab = b - a;
    EXPECT_EQ(ab, Vector2D(3.0f, 4.0f));
    EXPECT_FLOAT_EQ(ab.Length(), 5.0f);
    EXPECT_FLOAT_EQ(a.Distance(b), 5.0f);
    // A point plus a scaled vector is a point: (1,2) + (1.5,2) = (2.5,4).
    const Point2D moved = a + ab * 0.5f;
    EXPECT_EQ(moved, Point2D(2.5f, 4.0f));
    EXPECT_EQ(2.0f * ab, Vector2D(6.0f, 8.0f));
    EXPECT_EQ(ab / 2.0f, Vector2D(1.5f, 2.0f));
    EXPECT_FLOAT_EQ(Dot(ab, Vector2D(1.0f, 1.0f)), 7.0f);
}

// Angles run counter-clockwise from +x in [0, 360), so (0.707, -0.707) gives 315 rather than -45.
// A -0.0 y component must not turn 0 into 360.
TEST(AngleInDegrees, QuadrantsAndSignedZero) {
    struct Case {
        Vector2D v;
        float degrees;
    };
    const Case cases[] = {
        {{1.0f, 0.0f}, 0.0f},
        {{0.0f, 1.0f}, 90.0f},
        {{-1.0f, 0.0f}, 180.0f},
        {{0.0f, -1.0f}, 270.0f},
        {{0.7071068f, -0.7071068f}, 315.0f},
        {{1.0f, -0.0f}, 0.0f},  // -0.0 is not negative
        {{-1.0f, -0.0f}, 180.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(AngleInDegrees(c.v), c.degrees, 0.001f) << c.v.x << "," << c.v.y;
}

TEST(AngleInDegrees, SlightlyLongUnitVectorStaysFinite) {
    // x a hair past 1, as rounding in Normalize can leave it.
    const float x = std::nextafter(1.0f, 2.0f);
    // Expects exactly 0 and about 180, not NaN, for an x component one ulp past 1.
    EXPECT_EQ(AngleInDegrees(Vector2D(x, 0.0f)), 0.0f);
    EXPECT_NEAR(AngleInDegrees(Vector2D(-x, 0.0f)), 180.0f, 0.001f);
}

// |1.5 - 1| = 0.5 equals the tolerance and passes; 0.0001 more on either side fails.
TEST(IsWithinTolerance, BothEndsInclusive) {
    EXPECT_TRUE(IsWithinTolerance(1.5f, 1.0f, 0.5f));
    EXPECT_TRUE(IsWithinTolerance(0.5f, 1.0f, 0.5f));
    EXPECT_FALSE(IsWithinTolerance(1.5001f, 1.0f, 0.5f));
    EXPECT_FALSE(IsWithinTolerance(0.4999f, 1.0f, 0.5f));
}

TEST(Point2D, ClassifyToCircleIsExactOnTheRim) {
    const Circle2D circle(Point2D(0.0f, 0.0f), 5.0f);
    // (3,4) is exactly 5 from the centre, and moving 0.0001 either way already changes the code,
    // so no tolerance band is applied.
    EXPECT_EQ(Point2D(3.0f, 4.0f).ClassifyToCircle(circle), Intersecting);
    EXPECT_EQ(Point2D(5.0001f, 0.0f).ClassifyToCircle(circle), Outside);
    EXPECT_EQ(Point2D(4.9999f, 0.0f).ClassifyToCircle(circle), Inside);
}

TEST(Point2D, ProjectionOntoLines) {
    const Point2D p(3.0f, 4.0f);
    Point2D foot;
    // The direction (2,0) need not be unit length: the foot of (3,4) on the line y = 1 is (3,1),
    // which is 3 away.
    EXPECT_FLOAT_EQ(p.ProjectOntoLine(Point2D(0.0f, 1.0f), Vector2D(2.0f, 0.0f), foot), 3.0f);
    EXPECT_EQ(foot, Point2D(3.0f, 1.0f));

    // A zero direction: the line is its origin, never a NaN foot.
    EXPECT_FLOAT_EQ(p.ProjectOntoLine(Point2D(0.0f, 0.0f), Vector2D(), foot), 5.0f);
    EXPECT_EQ(foot, Point2D(0.0f, 0.0f));

    foot = Point2D(9.0f, 9.0f);
    EXPECT_FLOAT_EQ(p.DistanceToLine(Line2D(Point2D(10.0f, 0.0f), Vector2D(0.0f, -3.0f)), foot), 7.0f);
    EXPECT_EQ(foot, Point2D(10.0f, 4.0f));

    // DistanceToLine keeps the caller's foot for a zero direction and measures to it.
    foot = Point2D(3.0f, 0.0f);
    // The distance of 4 is from (3,4) to the kept foot (3,0); the line's origin (-7,8) is not
    // used.
    EXPECT_FLOAT_EQ(p.DistanceToLine(Line2D(Point2D(-7.0f, 8.0f), Vector2D()), foot), 4.0f);
    EXPECT_EQ(foot, Point2D(3.0f, 0.0f));
}

TEST(Vector3D, CrossNormalizeAndZero) {
    const Vector3D c = Cross(Vector3D(1.0f, 0.0f, 0.0f), Vector3D(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(c, Vector3D(0.0f, 0.0f, 1.0f));
    Vector3D v(0.0f, 3.0f, 4.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.y, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    Vector3D zero;
    // Normalizing a zero vector leaves it zero, with no NaN.
    zero.Normalize();
    EXPECT_EQ(zero, Vector3D());
}

// Fixed byte sequences catch any change to the order, width or byte order of the stream layout.
TEST(ValueStreams, GoldenBytes) {
    Core::MemoryFile file;
    Vector2D(1.0f, -2.5f).Save(&file);
    EXPECT_EQ(Bytes(file), (std::vector<unsigned char>{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0}));

    Core::MemoryFile colorFile;
    colorFile << Color(1.0f, 0.0f, 0.5f, -2.5f);
    EXPECT_EQ(Bytes(colorFile), (std::vector<unsigned char>{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                            0x00, 0x00, 0x3F, 0x00, 0x00, 0x20, 0xC0}));
}

TEST(ValueStreams, RoundTrip) {
    Core::MemoryFile out;
    out << Vector2D(1.25f, -3.0f) << Color(0.1f, 0.2f, 0.3f, 0.4f);
    Point2D(7.0f, 8.0f).Save(&out);

    // The reader gets exactly the bytes that were written, so Failed stays false only if every
    // read finds enough data.
    Core::MemoryFile in(out.GetBuffer().GetData(), static_cast<int>(out.GetBuffer().GetSize()));
    Vector2D v;
    Color c;
    Point2D p;
    in >> v >> c;
    EXPECT_TRUE(p.Load(&in));
    EXPECT_EQ(v, Vector2D(1.25f, -3.0f));
    EXPECT_EQ(c, Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(p, Point2D(7.0f, 8.0f));
    EXPECT_FALSE(in.Failed());
}

TEST(ValueStreams, TruncatedInputChangesNothing) {
    const unsigned char bytes[12] = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0, 0x00, 0x00, 0x80, 0x3F};
    // Every size from 0 to 7 is short of the 8 bytes a Vector2D needs. Each read must fail, mark
    // the file as failed and keep (5,6).
    for (int size = 0; size < 8; ++size) {
        Core::MemoryFile in(bytes, size);
        Vector2D v(5.0f, 6.0f);
        EXPECT_FALSE(v.Load(&in)) << size;
        EXPECT_EQ(v, Vector2D(5.0f, 6.0f));
        EXPECT_TRUE(in.Failed());
    }
    Core::MemoryFile in(bytes, 12);
    Color c(0.5f, 0.5f, 0.5f, 0.5f);
    in >> c;
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(c, Color(0.5f, 0.5f, 0.5f, 0.5f));
    Vector2D v;
    // A null file fails without touching the value.
    EXPECT_FALSE(v.Load(nullptr));
}
