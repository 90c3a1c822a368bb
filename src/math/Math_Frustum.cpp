/*
 * Derives a perspective camera's frustum from its projection matrix. The corners come from the
 * near and far distances read back out of the matrix entries, and the planes come from sums and
 * differences of its rows. Transform then moves both into the world. ClassifyToBoundingBox reads
 * only the stored planes, so it needs SetFromProjection to have run first.
 */
#include "Math_Frustum.h"

#include <cmath>

namespace Math {
namespace {

// Stores (a, b, c, d) scaled so that (a, b, c) has unit length; a zero normal (the planes of a
// default frustum) is stored as it is rather than as NaN.
void SetNormalizedPlane(Plane& plane, const Vector4D& p) {
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (length == 0.0f) {
        plane.Set(p.x, p.y, p.z, p.w);
        return;
    }
    plane.Set(p.x / length, p.y / length, p.z / length, p.w / length);
}

} // namespace

void Frustum::SetFromProjection(const Matrix4x4& projection) {
    matrix = projection;
    const float* P = projection.m;
    // Traced with P[10] = -2 and P[14] = -3: far = -3 / (-2 + 1) = 3 and near = -3 / (-2 - 1) = 1.
    const float farPlane = P[14] / (P[10] + 1.0f);
    const float nearPlane = P[14] / (P[10] - 1.0f);
    // These are the half extents of the near rectangle; k = far / near scales them out to the far
    // rectangle, since every corner lies on a ray from the origin.
    const float right = (P[8] + 1.0f) / P[0] * nearPlane;
    const float top = nearPlane * (P[9] + 1.0f) / P[5];
    const float k = farPlane / nearPlane;
    const float farRight = right * k;
    const float farTop = top * k;

    corners[0] = Vector3D(right, top, -nearPlane);
    corners[1] = Vector3D(-right, top, -nearPlane);
    corners[2] = Vector3D(-farRight, farTop, -farPlane);
    corners[3] = Vector3D(farRight, farTop, -farPlane);
    corners[4] = Vector3D(right, -top, -nearPlane);
    corners[5] = Vector3D(-right, -top, -nearPlane);
    corners[6] = Vector3D(-farRight, -farTop, -farPlane);
    corners[7] = Vector3D(farRight, -farTop, -farPlane);

    // Element (r, c) sits at P[4c + r], so this gathers row r; each plane is row 3 plus or minus
    // row 0, 1 or 2, the clip bounds -w <= x, y, z <= w.
    const auto row = [P](int r) { return Vector4D(P[r], P[4 + r], P[8 + r], P[12 + r]); };
    const auto add = [](const Vector4D& u, const Vector4D& v) {
        return Vector4D(u.x + v.x, u.y + v.y, u.z + v.z, u.w + v.w);
    };
    const auto sub = [](const Vector4D& u, const Vector4D& v) {
        return Vector4D(u.x - v.x, u.y - v.y, u.z - v.z, u.w - v.w);
    };
    SetNormalizedPlane(planes[0], sub(row(3), row(1))); // top
    SetNormalizedPlane(planes[1], add(row(3), row(1))); // bottom
    SetNormalizedPlane(planes[2], add(row(3), row(2))); // near
    SetNormalizedPlane(planes[3], sub(row(3), row(2))); // far
    SetNormalizedPlane(planes[4], sub(row(3), row(0))); // right
    SetNormalizedPlane(planes[5], add(row(3), row(0))); // left
}

void Frustum::Transform(const Matrix4x4& m) {
    // Planes move with the inverse transpose of the matrix that moves the points.
    Matrix4x4 planeMatrix = m;
    planeMatrix.Invert();
    planeMatrix.Transpose();
    for (Plane& plane : planes) {
        // Renormalized because m may scale, which would otherwise change the plane's distances.
        SetNormalizedPlane(plane, planeMatrix * Vector4D(plane.a, plane.b, plane.c, plane.d));
    }
    for (Vector3D& corner : corners) corner = m * corner;
}

Classification Frustum::ClassifyToBoundingBox(const BoundingBox& box) const {
    // Any plane that cuts the box lowers the result to Intersecting, and the first plane that has
    // every corner behind it ends the test as Outside.
    Classification result = Classification::Inside;
    for (const Plane& plane : planes) {
        int behind = 0;
        for (const Vector3D& corner : box.corners) {
            if (corner.ClassifyToPlane(plane) == Classification::Behind) ++behind;
        }
        if (behind == 8) return Classification::Outside;
        if (behind > 0) result = Classification::Intersecting;
    }
    return result;
}

} // namespace Math
