/*
 * Checks the Math bounds types by their results: a plane set from coefficients and how it
 * classifies points, boxes merged with a margin, the default sphere, and a frustum built from a
 * perspective projection, moved by a matrix and tested against boxes. Every box comes from
 * MakeBox, which gets corners, centre and faces from a minimum and a maximum through a one-box
 * merge. Only the MathModule fixture brackets a test with Initialize and Shutdown.
 */
#include "Math_BoundingBox.h"
#include "Math_BoundingSphere.h"
#include "Math_Frustum.h"
#include "Math_Module.h"
#include "Math_Plane.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Math;

namespace {

// Each axis is compared on its own, so a failure names the component; frustum corners come from
// trigonometry and can't be matched exactly.
void ExpectNear(const Vector3D& actual, const Vector3D& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A box from its minimum and maximum, built through the merge of a single box.
BoundingBox MakeBox(const Vector3D& lo, const Vector3D& hi) {
    // Every corner starts at lo and corner 0 at hi, so merging this one box with margin 0 yields a
    // box from lo to hi with corner 0 as the maximum and corner 6 as the minimum, as the tests
    // below check.
    BoundingBox seed;
    for (Vector3D& c : seed.corners) c = lo;
    seed.corners[0] = hi;
    return MergeBoundingBoxes({seed}, 0.0f);
}

class MathModule : public ::testing::Test {
protected:
    // TearDown calls Shutdown again after the test below has already called it twice.
    void SetUp() override { Initialize(); }
    void TearDown() override { Shutdown(); }
};

} // namespace

TEST(Plane, SetPicksAPointOnTheFirstUsableAxis) {
    struct Case {
        float a, b, c, d;
        Vector3D point;
    };
    // Worked cases: 2z + 4 = 0 gives z = -2; with a = 0, b = -1 is used before c, so -y + 3 = 0
    // gives y = 3; 5x - 10 = 0 gives x = 2.
    const Case cases[] = {
        {0.0f, 0.0f, 2.0f, 4.0f, {0.0f, 0.0f, -2.0f}},
        {0.0f, -1.0f, 0.0004f, 3.0f, {0.0f, 3.0f, 0.0f}},
        {5.0f, 0.0f, 0.0f, -10.0f, {2.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Plane p;
        p.Set(c.a, c.b, c.c, c.d);
        EXPECT_EQ(p.point, c.point);
        EXPECT_EQ(p.normal, Vector3D(c.a, c.b, c.c));
        EXPECT_EQ(p.d, c.d);
    }
    // The first Set puts the point at z = 7; the second has no usable coefficient, so only the
    // coefficients change.
    Plane p;
    p.Set(0.0f, 0.0f, 1.0f, -7.0f);
    p.Set(0.0001f, 0.0f, 0.0f, 1.0f); // no usable coefficient: the point stays
    EXPECT_EQ(p.point, Vector3D(0.0f, 0.0f, 7.0f));
    EXPECT_EQ(p.a, 0.0001f);
}

TEST(Plane, ClassifyPointsWithTheStoredPointTolerance) {
    Plane p;
    // With the origin as point and +y as normal, d = -(normal · point) = 0.
    p.SetFromPointNormal(Vector3D(0.0f, 0.0f, 0.0f), Vector3D(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(p.d, 0.0f);
    EXPECT_EQ(Vector3D(0.0f, 2.0f, 0.0f).ClassifyToPlane(p), InFront);
    EXPECT_EQ(Vector3D(3.0f, -1.0f, 0.0f).ClassifyToPlane(p), Behind);
    // (3, 0, 4) is 5 from the stored point but exactly on the plane, so it still counts as
    // Intersecting.
    EXPECT_EQ(Vector3D(3.0f, 0.0f, 4.0f).ClassifyToPlane(p), Intersecting);
    // Within 0.05 of the stored point counts as on the plane; 0.04 off the plane elsewhere does not.
    EXPECT_EQ(Vector3D(0.0f, -0.04f, 0.0f).ClassifyToPlane(p), Intersecting);
    EXPECT_EQ(Vector3D(10.0f, -0.04f, 0.0f).ClassifyToPlane(p), Behind);
}

TEST(BoundingBox, MergeTwoCubesWithMargin) {
    const BoundingBox unit = MakeBox(Vector3D(0.0f, 0.0f, 0.0f), Vector3D(1.0f, 1.0f, 1.0f));
    const BoundingBox moved = MakeBox(Vector3D(2.0f, 3.0f, -4.0f), Vector3D(3.0f, 4.0f, -3.0f));
    // The union runs from (0, 0, -4) to (3, 4, 1); a 0.5 margin on every side gives (-0.5, -0.5,
    // -4.5) to (3.5, 4.5, 1.5), centre (1.5, 2, -1.5).
    const BoundingBox merged = MergeBoundingBoxes({unit, moved}, 0.5f);
    EXPECT_EQ(merged.center, Vector3D(1.5f, 2.0f, -1.5f));
    EXPECT_EQ(merged.corners[0], Vector3D(3.5f, 4.5f, 1.5f));
    EXPECT_EQ(merged.corners[6], Vector3D(-0.5f, -0.5f, -4.5f));
    EXPECT_EQ(merged.corners[2], Vector3D(-0.5f, 4.5f, -4.5f));
    // Face 0 is the top face, y = 4.5; its normal is not unit length: 24 = 4 × 6, the face's edge
    // lengths, and d = -24 × 4.5 = -108.
    EXPECT_EQ(merged.planes[0].normal, Vector3D(0.0f, 24.0f, 0.0f));
    EXPECT_EQ(merged.planes[0].d, -108.0f);
    // Every face normal points out of the box.
    const Vector3D outward[6] = {{0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    // The faces come in the order +y, -y, +z, -z, +x, -x, and the centre lies behind every one.
    for (int i = 0; i < 6; ++i) {
        EXPECT_GT(merged.planes[i].normal.Dot(outward[i]), 0.0f) << "plane " << i;
        EXPECT_EQ(merged.center.ClassifyToPlane(merged.planes[i]), Behind) << "plane " << i;
    }
}

TEST(BoundingBox, NegativeMarginActsAsZeroAndEmptyListGivesDefault) {
    const BoundingBox unit = MakeBox(Vector3D(0.0f, 0.0f, 0.0f), Vector3D(1.0f, 1.0f, 1.0f));
    const BoundingBox merged = MergeBoundingBoxes({unit}, -3.0f);
    EXPECT_EQ(merged.corners[0], Vector3D(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(merged.corners[6], Vector3D(0.0f, 0.0f, 0.0f));
    const BoundingBox empty = MergeBoundingBoxes({}, 1.0f);
    EXPECT_EQ(empty.corners[0], Vector3D());
}

// Both merge forms must agree; the double Shutdown and the merge afterwards must neither fail nor
// change the result.
TEST_F(MathModule, PairMergeMatchesListMergeAndSurvivesShutdown) {
    const BoundingBox a = MakeBox(Vector3D(-1.0f, -2.0f, -3.0f), Vector3D(0.0f, 0.0f, 0.0f));
    const BoundingBox b = MakeBox(Vector3D(5.0f, 1.0f, 1.0f), Vector3D(6.0f, 2.0f, 2.0f));
    ASSERT_TRUE(IsInitialized());
    const BoundingBox viaPair = MergeBoundingBoxPair(a, b, 0.25f);
    const BoundingBox viaList = MergeBoundingBoxes({a, b}, 0.25f);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(viaPair.corners[i], viaList.corners[i]);
    EXPECT_EQ(viaPair.center, viaList.center);

    Shutdown();
    Shutdown(); // safe twice
    EXPECT_FALSE(IsInitialized());
    const BoundingBox afterShutdown = MergeBoundingBoxPair(a, b, 0.25f);
    EXPECT_EQ(afterShutdown.corners[0], viaList.corners[0]);
}

TEST(BoundingSphere, Defaults) {
    const BoundingSphere s;
    EXPECT_EQ(s.center, Vector3D());
    EXPECT_EQ(s.radius, 1.0f);
}

// 60 degrees of vertical view and aspect 1.5 give a near half-height of tan 30 = 0.577 and
// half-width 0.866 at z = -1, 100 times that at z = -100.
TEST(Frustum, FromPerspectiveProjection) {
    Frustum f;
    f.SetFromProjection(Matrix4x4::Perspective(60.0f, 1.5f, 1.0f, 100.0f));
    ExpectNear(f.corners[0], Vector3D(0.866f, 0.577f, -1.0f), 1e-3f);
    ExpectNear(f.corners[3], Vector3D(86.6f, 57.7f, -100.0f), 0.05f);
    ExpectNear(f.corners[6], Vector3D(-86.6f, -57.7f, -100.0f), 0.05f);
    // Plane 2 is the near plane, -z - 1 = 0, and plane 3 the far plane, z + 100 = 0.
    EXPECT_NEAR(f.planes[2].a, 0.0f, 1e-6f);
    EXPECT_NEAR(f.planes[2].c, -1.0f, 1e-6f);
    EXPECT_NEAR(f.planes[2].d, -1.0f, 1e-4f);
    EXPECT_NEAR(f.planes[3].c, 1.0f, 1e-6f);
    EXPECT_NEAR(f.planes[3].d, 100.0f, 0.01f);
    // Every plane's normal has unit length and faces the inside (the view axis point at z = -50).
    for (const Plane& p : f.planes) {
        EXPECT_NEAR(p.normal.Length(), 1.0f, 1e-5f);
        EXPECT_EQ(Vector3D(0.0f, 0.0f, -50.0f).ClassifyToPlane(p), InFront);
    }
}

TEST(Frustum, TransformMovesPlanesAndCorners) {
    Frustum f;
    f.SetFromProjection(Matrix4x4::Perspective(60.0f, 1.5f, 1.0f, 100.0f));
    const Matrix4x4 projection = f.matrix;
    // Moving by (5, 0, -10) shifts corner 0 by that amount and the near plane to z = -11, while
    // the stored projection matrix stays as it was.
    f.Transform(Matrix4x4::Translation(5.0f, 0.0f, -10.0f));
    ExpectNear(f.corners[0], Vector3D(5.866f, 0.577f, -11.0f), 1e-3f);
    EXPECT_NEAR(f.planes[2].d, -11.0f, 1e-4f);
    EXPECT_NEAR(f.planes[2].c, -1.0f, 1e-6f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(f.matrix.m[i], projection.m[i]);
}

TEST(Frustum, ClassifyBoxes) {
    Frustum f;
    f.SetFromProjection(Matrix4x4::Perspective(60.0f, 1.5f, 1.0f, 100.0f));
    struct Case {
        Vector3D lo, hi;
        Classification expected;
    };
    // A cube at depth 50 lies inside, one at z 9 to 11 is behind the eye, one at x 200 is past the
    // side planes.
    const Case cases[] = {
        {{-1.0f, -1.0f, -51.0f}, {1.0f, 1.0f, -49.0f}, Inside},
        {{-1.0f, -1.0f, 9.0f}, {1.0f, 1.0f, 11.0f}, Outside},
        {{-0.2f, -0.2f, -1.5f}, {0.2f, 0.2f, -0.5f}, Intersecting},       // across the near plane
        {{-500.0f, -500.0f, -500.0f}, {500.0f, 500.0f, 500.0f}, Intersecting}, // surrounds it
        {{200.0f, -1.0f, -51.0f}, {210.0f, 1.0f, -49.0f}, Outside},       // beside it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.ClassifyToBoundingBox(MakeBox(c.lo, c.hi)), c.expected) << c.lo.x << "," << c.lo.z;
    }
}

TEST(Frustum, DefaultFrustumTransformStaysFinite) {
    // A default frustum has zero normals; comparing them to the zero vector after the transform
    // would fail on NaN.
    Frustum f;
    f.Transform(Matrix4x4::Translation(1.0f, 2.0f, 3.0f));
    for (const Plane& p : f.planes) EXPECT_EQ(p.normal, Vector3D());
    EXPECT_EQ(f.corners[0], Vector3D(1.0f, 2.0f, 3.0f));
}
