#include "Math_BoundingBox.h"

#include "Internal_BoxMerge.h"

#include <algorithm>

namespace Math {

namespace Internal {

BoundingBox MergeBoxes(const BoundingBox* boxes, std::size_t count, float margin) {
    margin = std::max(margin, 0.0f);
    Vector3D lo = boxes[0].corners[0];
    Vector3D hi = lo;
    for (std::size_t i = 0; i < count; ++i) {
        for (const Vector3D& p : boxes[i].corners) {
            if (p.x > hi.x) hi.x = p.x; else if (p.x < lo.x) lo.x = p.x;
            if (p.y > hi.y) hi.y = p.y; else if (p.y < lo.y) lo.y = p.y;
            if (p.z > hi.z) hi.z = p.z; else if (p.z < lo.z) lo.z = p.z;
        }
    }
    BoundingBox box;
    box.center = Vector3D((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f);
    const float X = hi.x + margin;
    const float Y = hi.y + margin;
    const float Z = hi.z + margin;
    const float x = lo.x - margin;
    const float y = lo.y - margin;
    const float z = lo.z - margin;
    Vector3D* const k = box.corners;
    k[0] = Vector3D(X, Y, Z);
    k[1] = Vector3D(x, Y, Z);
    k[2] = Vector3D(x, Y, z);
    k[3] = Vector3D(X, Y, z);
    k[4] = Vector3D(X, y, Z);
    k[5] = Vector3D(x, y, Z);
    k[6] = Vector3D(x, y, z);
    k[7] = Vector3D(X, y, z);
    // Each normal is the cross product of two edges leaving a corner of its face, so it points
    // out of the box and its length is the face's area.
    box.planes[0].SetFromPointNormal(k[0], Cross(k[3] - k[0], k[1] - k[0])); // top
    box.planes[1].SetFromPointNormal(k[4], Cross(k[5] - k[4], k[7] - k[4])); // bottom
    box.planes[2].SetFromPointNormal(k[4], Cross(k[0] - k[4], k[5] - k[4])); // front
    box.planes[3].SetFromPointNormal(k[6], Cross(k[2] - k[6], k[7] - k[6])); // back
    box.planes[4].SetFromPointNormal(k[4], Cross(k[7] - k[4], k[0] - k[4])); // right
    box.planes[5].SetFromPointNormal(k[5], Cross(k[1] - k[5], k[6] - k[5])); // left
    return box;
}

} // namespace Internal

BoundingBox MergeBoundingBoxes(const std::vector<BoundingBox>& boxes, float margin) {
    if (boxes.empty()) return BoundingBox();
    return Internal::MergeBoxes(boxes.data(), boxes.size(), margin);
}

} // namespace Math
