#pragma once
// A node's box in its own space, the same box carried into world space, and a small mesh that
// draws the world box for debugging. Each frame a group resets its world box from its local box,
// its children grow it by merging theirs, and drawables cull against their world box.
//
// The volume is never saved: a node's saved form has no bounds.

#include "Core_Object.h"
#include "Engine_Mesh.h"
#include "Math_BoundingBox.h"
#include "Math_Color.h"
#include "Math_Matrix4x4.h"

namespace Engine {

class BoundingVolume {
public:
    // Half-size of the default cube, in world units.
    static constexpr float kDefaultHalfSize = 5.0f;
    static constexpr int kCornerCount = 8;
    static constexpr int kDebugIndexCount = 36;

    // The default cube for both boxes, and a debug mesh in a half-transparent colour drawn from
    // three successive values of the engine's generator.
    BoundingVolume();
    // Both boxes copied; the debug mesh is a clone, never shared.
    BoundingVolume(const BoundingVolume& other);
    BoundingVolume& operator=(const BoundingVolume& other);
    ~BoundingVolume();

    // A new mesh of eight coloured corners (at the origin until UpdateDebugMesh) and one
    // transparent subset of 12 triangles; resets both boxes to the default cube.
    void BuildDebugMesh(const Math::Color& color);
    // World corner i = world x local corner i. The world box's centre and planes are not touched.
    void Transform(const Math::Matrix4x4& world);
    // Grows this (the parent's) world box to the axis-aligned box around it and the child's.
    void MergeInto(const BoundingVolume& child);
    const Core::Pointer<Mesh>& GetDebugMesh() const { return debugMesh_; }
    // The debug mesh's corners from the world box.
    void UpdateDebugMesh();
    // Both boxes become box; then the debug mesh follows.
    void SetBox(const Math::BoundingBox& box);

    // Writes the corners of the cube of the given half-size around the origin, in the box's
    // corner order; centre and planes stay as they were.
    static void SetCubeCorners(Math::BoundingBox& box, float halfSize);

    Math::BoundingBox worldBox;
    Math::BoundingBox localBox;

private:
    void ResetBoxes();

    Core::Pointer<Mesh> debugMesh_;
};

} // namespace Engine
