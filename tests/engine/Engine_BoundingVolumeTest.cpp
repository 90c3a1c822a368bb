/*
 * Tests a bounding volume that holds a local box and a world box of eight corners each, plus a
 * coloured outline mesh for debugging. Transform derives the world corners from the local ones,
 * MergeInto widens a parent's world box around a child, and UpdateDebugMesh copies the world
 * corners into the mesh. Each new volume takes its mesh colour from the engine's seeded generator,
 * so one test seeds it and replays the same sequence. Copies and assignments always build a mesh
 * of their own.
 */
#include "Core_Random.h"
#include "Engine_BoundingVolume.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Engine::BoundingVolume;

// Allows for float rounding in corners that went through a matrix.
constexpr float kTolerance = 0.0005f;

// Corners 0 and 6 are the box's maximum and minimum, so for these axis-aligned results they fix
// the whole box.
void ExpectCorners(const Math::BoundingBox& box, const Math::Vector3D& low, const Math::Vector3D& high) {
    // Corner order: maxima first (0 is X, Y, Z; 6 is x, y, z).
    EXPECT_NEAR(box.corners[0].x, high.x, kTolerance);
    EXPECT_NEAR(box.corners[0].y, high.y, kTolerance);
    EXPECT_NEAR(box.corners[0].z, high.z, kTolerance);
    EXPECT_NEAR(box.corners[6].x, low.x, kTolerance);
    EXPECT_NEAR(box.corners[6].y, low.y, kTolerance);
    EXPECT_NEAR(box.corners[6].z, low.z, kTolerance);
}

TEST(BoundingVolumeTest, StartsAsTheCubeOfHalfSizeFiveWithAnOutlineMesh) {
    const BoundingVolume volume;
    // A default volume is the cube from -5 to 5 on every axis, in both boxes.
    ExpectCorners(volume.localBox, {-5, -5, -5}, {5, 5, 5});
    ExpectCorners(volume.worldBox, {-5, -5, -5}, {5, 5, 5});
    // Corners 1 and 7 fix the order of the rest: 1 negates only x, and 7 negates y and z.
    EXPECT_EQ(volume.localBox.corners[1], Math::Vector3D(-5, 5, 5));
    EXPECT_EQ(volume.localBox.corners[7], Math::Vector3D(5, -5, -5));
    const Core::Pointer<Engine::Mesh>& mesh = volume.GetDebugMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetPositionCount(), 8);
    EXPECT_EQ(mesh->GetColorCount(), 8);
    // 36 indices are 12 triangles, two for each of the six faces, all in one subset ending at
    // index 35.
    EXPECT_EQ(mesh->GetIndexCount(), 36);
    ASSERT_EQ(mesh->GetSubsetCount(), 1);
    EXPECT_EQ(mesh->GetSubset(0).lastIndex, 35);
    EXPECT_TRUE(mesh->GetSubset(0).transparent);
}

TEST(BoundingVolumeTest, TransformMovesOnlyTheWorldCorners) {
    BoundingVolume volume;
    // A centre set before Transform must come through unchanged, showing that Transform writes the
    // corners only.
    volume.worldBox.center = Math::Vector3D(1, 2, 3);
    volume.Transform(Math::Matrix4x4::Translation(10, 0, 0));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(volume.worldBox.corners[i], volume.localBox.corners[i] + Math::Vector3D(10, 0, 0));
    }
    EXPECT_EQ(volume.worldBox.center, Math::Vector3D(1, 2, 3));

    // The mesh positions follow the world corners only once UpdateDebugMesh runs.
    volume.UpdateDebugMesh();
    EXPECT_EQ(volume.GetDebugMesh()->GetPosition(3), volume.worldBox.corners[3]);
}

TEST(BoundingVolumeTest, MergeGrowsTheParentOnlyAroundWhatLiesOutside) {
    struct Case {
        Math::Matrix4x4 child;
        Math::Vector3D low, high;
    };
    // Half scale keeps the child inside, so nothing grows; a shift of 20 in x gives a maximum x of
    // 5 + 20 = 25; a shift of (0, -8, 3) gives a minimum y of -13 and a maximum z of 8.
    const Case cases[] = {
        {Math::Matrix4x4::Scaling(0.5f, 0.5f, 0.5f), {-5, -5, -5}, {5, 5, 5}},
        {Math::Matrix4x4::Translation(20, 0, 0), {-5, -5, -5}, {25, 5, 5}},
        {Math::Matrix4x4::Translation(0, -8, 3), {-5, -13, -5}, {5, 5, 8}},
    };
    for (const Case& c : cases) {
        BoundingVolume parent;
        BoundingVolume child;
        child.Transform(c.child);
        parent.MergeInto(child);
        ExpectCorners(parent.worldBox, c.low, c.high);
    }
}

TEST(BoundingVolumeTest, DebugColoursComeFromTheEnginesGeneratorNotTheCLibrarys) {
    // Both generators are seeded. The C library's next value is recorded and then compared after
    // two volumes are built, which shows that construction never draws from rand.
    Core::SeedRandom(7);
    std::srand(11);
    const int expectedCRand = std::rand();
    std::srand(11);
    const BoundingVolume first;
    const BoundingVolume second;
    EXPECT_EQ(std::rand(), expectedCRand);

    // Replays the engine sequence from seed 7: each volume takes three draws, scaled by 32767 into
    // r, g and b, with alpha 0.5, shared by corners 0 and 7.
    Core::Random sequence(7);
    for (const BoundingVolume* volume : {&first, &second}) {
        const float r = static_cast<float>(sequence.Next() / 32767.0);
        const float g = static_cast<float>(sequence.Next() / 32767.0);
        const float b = static_cast<float>(sequence.Next() / 32767.0);
        EXPECT_EQ(volume->GetDebugMesh()->GetColor(0), Math::Color(r, g, b, 0.5f));
        EXPECT_EQ(volume->GetDebugMesh()->GetColor(7), Math::Color(r, g, b, 0.5f));
    }
    // The second volume continues the sequence, so its colour differs from the first.
    EXPECT_NE(first.GetDebugMesh()->GetColor(0), second.GetDebugMesh()->GetColor(0));
}

TEST(BoundingVolumeTest, CopiesNeverShareTheMeshAndSetBoxResetsBothBoxes) {
    BoundingVolume source;
    Math::BoundingBox box;
    // SetBox resets both boxes and the mesh, whose position 0 becomes the maximum corner (2, 2,
    // 2).
    BoundingVolume::SetCubeCorners(box, 2.0f);
    source.SetBox(box);
    EXPECT_EQ(source.GetDebugMesh()->GetPosition(0), Math::Vector3D(2, 2, 2));

    // The copy gets a new mesh holding the same positions and the source's world box.
    BoundingVolume copy(source);
    EXPECT_NE(copy.GetDebugMesh(), source.GetDebugMesh());
    EXPECT_EQ(copy.GetDebugMesh()->GetPosition(0), Math::Vector3D(2, 2, 2));
    ExpectCorners(copy.worldBox, {-2, -2, -2}, {2, 2, 2});
    copy = source;
    EXPECT_NE(copy.GetDebugMesh(), source.GetDebugMesh());
}

} // namespace
