#pragma once
// An axis-aligned 3D box given by its centre, its eight corners and its six face planes.
//
// Corner order, with X, Y, Z the maxima and x, y, z the minima: 0 (X, Y, Z), 1 (x, Y, Z),
// 2 (x, Y, z), 3 (X, Y, z), 4 (X, y, Z), 5 (x, y, Z), 6 (x, y, z), 7 (X, y, z).
// Plane order: 0 top, 1 bottom, 2 front (z = Z), 3 back, 4 right (x = X), 5 left; the normals
// point out of the box and are not normalized (their length is the face's area).

#include "Math_Plane.h"
#include "Math_Vector3D.h"

#include <vector>

namespace Math {

class BoundingBox {
public:
    // All zeros.
    BoundingBox() = default;

    Vector3D center;
    Vector3D corners[8];
    Plane planes[6];
};

// The box around every corner of every box, grown by margin on each side (a negative margin
// counts as 0); the centre is that of the corners without the margin. An empty list gives a
// default box.
BoundingBox MergeBoundingBoxes(const std::vector<BoundingBox>& boxes, float margin);
// The same for two boxes, through the module's scratch pair (see Math::Initialize); main
// thread only, not re-entrant.
BoundingBox MergeBoundingBoxPair(const BoundingBox& a, const BoundingBox& b, float margin);

} // namespace Math
