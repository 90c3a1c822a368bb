/*
 * Builds each volume with the default cube in both boxes and a freshly coloured debug mesh; copies
 * clone that mesh rather than share it. Transform carries the local corners into the world box,
 * MergeInto grows the world box by a child's, and UpdateDebugMesh copies the world corners into
 * the mesh vertices of the same index.
 */
#include "Engine_BoundingVolume.h"

#include "Core_Random.h"

#include <cstdint>

namespace Engine {

namespace {

// The default cube in the box's corner order: maxima first, as Math::BoundingBox lists them.
constexpr float kCubeSigns[BoundingVolume::kCornerCount][3] = {
    {1, 1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}};

// The 12 triangles over the eight corners.
constexpr std::uint32_t kBoxIndices[BoundingVolume::kDebugIndexCount] = {
    0, 1, 5, 0, 5, 4, 3, 2, 1, 3, 1, 0, 3, 6, 2, 3, 7, 6,
    5, 6, 4, 4, 6, 7, 0, 7, 3, 0, 4, 7, 2, 6, 1, 6, 5, 1};

// One channel of the debug colour: a value of the engine's 15-bit generator scaled to 0..1.
float RandomChannel() { return static_cast<float>(Core::Rand() / static_cast<double>(Core::RandomMax)); }

} // namespace

// Three separate statements fix the order of the generator calls; passed straight as the colour's
// arguments, their order of evaluation would be unspecified.
BoundingVolume::BoundingVolume() {
    // Drawn in this order: red, green, blue.
    const float red = RandomChannel();
    const float green = RandomChannel();
    const float blue = RandomChannel();
    BuildDebugMesh(Math::Color(red, green, blue, 0.5f));
}

// The clone gives the copy its own vertices, so UpdateDebugMesh on one volume never moves the
// other's outline.
BoundingVolume::BoundingVolume(const BoundingVolume& other)
    : worldBox(other.worldBox), localBox(other.localBox), debugMesh_(other.debugMesh_->Clone()) {}

BoundingVolume& BoundingVolume::operator=(const BoundingVolume& other) {
    // Self-assignment returns at once rather than replacing the mesh with a clone of itself.
    if (this == &other) return *this;
    worldBox = other.worldBox;
    localBox = other.localBox;
    debugMesh_ = other.debugMesh_->Clone();
    return *this;
}

BoundingVolume::~BoundingVolume() = default;

// Example: a halfSize of 5 puts corner 0 at (5, 5, 5) and corner 6 at (-5, -5, -5).
void BoundingVolume::SetCubeCorners(Math::BoundingBox& box, float halfSize) {
    for (int i = 0; i < kCornerCount; ++i) {
        box.corners[i] = Math::Vector3D(kCubeSigns[i][0] * halfSize, kCubeSigns[i][1] * halfSize,
                                        kCubeSigns[i][2] * halfSize);
    }
}

void BoundingVolume::ResetBoxes() {
    SetCubeCorners(localBox, kDefaultHalfSize);
    // The whole local box is copied, so the world box also takes its centre and planes.
    worldBox = localBox;
}

void BoundingVolume::BuildDebugMesh(const Math::Color& color) {
    const Core::Pointer<Mesh> mesh(CORE_NEW Mesh);
    MeshSubset subset;
    subset.firstIndex = 0;
    // lastIndex is inclusive: 35 covers all 36 indices, that is 12 triangles.
    subset.lastIndex = kDebugIndexCount - 1;
    subset.transparent = true; // the half-transparent outline blends over the scene
    mesh->AddSubset(subset);
    mesh->ReservePositions(kCornerCount);
    mesh->ReserveColors(kCornerCount);
    for (int i = 0; i < kCornerCount; ++i) {
        // Placeholders only: UpdateDebugMesh later moves vertex i to world corner i, the order
        // kBoxIndices relies on.
        mesh->AddPosition(Math::Vector3D(0.0f, 0.0f, 0.0f));
        mesh->AddColor(color);
    }
    for (const std::uint32_t index : kBoxIndices) mesh->AddIndex(index);
    debugMesh_ = mesh;
    ResetBoxes();
}

void BoundingVolume::Transform(const Math::Matrix4x4& world) {
    for (int i = 0; i < kCornerCount; ++i) worldBox.corners[i] = world * localBox.corners[i];
}

void BoundingVolume::MergeInto(const BoundingVolume& child) {
    worldBox = Math::MergeBoundingBoxPair(worldBox, child.worldBox, 0.0f);
}

void BoundingVolume::UpdateDebugMesh() {
    for (int i = 0; i < kCornerCount; ++i) debugMesh_->SetPosition(i, worldBox.corners[i]);
}

void BoundingVolume::SetBox(const Math::BoundingBox& box) {
    localBox = box;
    worldBox = box;
    UpdateDebugMesh();
}

} // namespace Engine
