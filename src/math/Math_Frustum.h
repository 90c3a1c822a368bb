#pragma once
// The view volume of a perspective camera, with which the scene graph culls what it draws.
//
// Plane order: 0 top, 1 bottom, 2 near, 3 far, 4 right, 5 left; the normals are unit length and
// point into the frustum. Corner order: 0 near top right, 1 near top left, 2 far top left,
// 3 far top right, 4 near bottom right, 5 near bottom left, 6 far bottom left, 7 far bottom right.

#include "Math_BoundingBox.h"
#include "Math_Classification.h"
#include "Math_Matrix4x4.h"
#include "Math_Plane.h"
#include "Math_Vector3D.h"

namespace Math {

class Frustum {
public:
    // Identity matrix, zero planes, zero corners.
    Frustum() = default;

    // Builds the planes and corners from a projection in the form of Matrix4x4::Perspective and
    // keeps the matrix.
    void SetFromProjection(const Matrix4x4& projection);
    // Moves the planes and corners by m; the stored matrix stays.
    void Transform(const Matrix4x4& m);
    // Outside (2) when all eight corners lie behind one plane, Inside (3) when no corner lies
    // behind any plane, Intersecting (0) otherwise. A box surrounding the frustum, or one
    // outside it near a corner, reports Intersecting.
    Classification ClassifyToBoundingBox(const BoundingBox& box) const;

    Matrix4x4 matrix;
    Plane planes[6];
    Vector3D corners[8];
};

} // namespace Math
