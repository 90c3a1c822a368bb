/*
 * Tests a mesh that holds lists of positions, indices, colours and texture coordinates, along with
 * subsets and effects, and how it hands those lists to a renderer. BindArrays sets the renderer's
 * array pointers from the mesh's lists, DrawSubset issues a ranged draw over a subset's indices,
 * and UnbindArrays clears the pointers again. RecordingRenderer keeps each draw call and the
 * current pointers, so the tests compare addresses with the mesh's own storage. Clear, the
 * in-place setters and Clone are checked too.
 */
#include "EngineTestRenderer.h"
#include "Engine_Mesh.h"
#include "Renderer_BuiltInEffects.h"

#include <gtest/gtest.h>

namespace {

using Engine::Mesh;
using Engine::MeshSubset;
using EngineTest::RecordingRenderer;

// Both ends are inclusive: the subset 0 to 2 of the triangle below draws from 0 to 2.
MeshSubset Subset(int first, int last, bool transparent) {
    MeshSubset subset;
    subset.firstIndex = first;
    subset.lastIndex = last;
    subset.transparent = transparent;
    return subset;
}

// Three vertices, with indices, colours and texture coordinates as the case asks.
Core::Pointer<Mesh> Triangle(bool indices, bool colors, bool texCoords) {
    const Core::Pointer<Mesh> mesh(new Mesh);
    mesh->AddSubset(Subset(0, 2, false));
    for (int i = 0; i < 3; ++i) {
        mesh->AddPosition(Math::Vector3D(static_cast<float>(i), 0.0f, 0.0f));
        // The indices run 2, 1, 0, so they differ from the order of the positions.
        if (indices) mesh->AddIndex(static_cast<std::uint32_t>(2 - i));
        if (colors) mesh->AddColor(Math::Color(1.0f, 0.0f, 0.0f, 1.0f));
        if (texCoords) mesh->AddTexCoord(Math::Point2D(0.5f, 0.5f));
    }
    return mesh;
}

TEST(MeshTest, BindsTheListsItHasAndNullForTheOthers) {
    struct Case {
        bool indices, colors, texCoords;
    };
    const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false},
                          {false, false, true}, {true, true, true}};
    // Each case leaves out some of the lists, from none of them to all three.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.indices << c.colors << c.texCoords);
        const Core::Pointer<RecordingRenderer> renderer(new RecordingRenderer(8, 8));
        const Core::Pointer<Mesh> mesh = Triangle(c.indices, c.colors, c.texCoords);
        // These stale pointers and primitive 1 are set before binding, so the checks show that a
        // missing list resets its pointer to null and that the mesh sets primitive 4 itself.
        const float stale[3] = {9.0f, 9.0f, 9.0f};
        renderer->SetColorPointer(stale);
        renderer->SetTexCoordPointer(0, stale);
        renderer->SetPrimitiveType(1);

        mesh->BindArrays(renderer.Get());
        mesh->DrawSubset(renderer.Get(), 0);

        ASSERT_EQ(renderer->draws.size(), 1u);
        const EngineTest::DrawCall& draw = renderer->draws[0];
        EXPECT_TRUE(draw.ranged);
        EXPECT_EQ(draw.first, 0);
        EXPECT_EQ(draw.last, 2);
        EXPECT_EQ(draw.primitive, 4);
        EXPECT_EQ(draw.vertices, &mesh->GetPosition(0).x);
        // For indices only their presence is checked.
        EXPECT_EQ(draw.indices32 != nullptr, c.indices);
        EXPECT_EQ(draw.colors, c.colors ? &mesh->GetColor(0).r : nullptr);
        EXPECT_EQ(draw.texCoords, c.texCoords ? &mesh->GetTexCoord(0).x : nullptr);
        // The mesh never binds normals, so that pointer stays null.
        EXPECT_EQ(renderer->Normals(), nullptr);

        // Unbinding clears all four pointers, whichever of them were bound.
        mesh->UnbindArrays(renderer.Get());
        EXPECT_EQ(renderer->Vertices(), nullptr);
        EXPECT_EQ(renderer->Indices32(), nullptr);
        EXPECT_EQ(renderer->Colors(), nullptr);
        EXPECT_EQ(renderer->TexCoords(), nullptr);
    }
}

TEST(MeshTest, EmptyPositionsOrIndicesLeaveTheRenderersArrays) {
    const Core::Pointer<RecordingRenderer> renderer(new RecordingRenderer(8, 8));
    const float vertices[3] = {1.0f, 2.0f, 3.0f};
    const unsigned int indices[1] = {0};
    // Pointers set before binding remain, since a mesh with no positions or indices does not touch
    // the renderer's arrays.
    renderer->SetVertexPointer(vertices);
    renderer->SetIndexPointer32(indices);
    const Core::Pointer<Mesh> empty(new Mesh);
    empty->BindArrays(renderer.Get());
    EXPECT_EQ(renderer->Vertices(), vertices);
    EXPECT_EQ(renderer->Indices32(), indices);
}

TEST(MeshTest, ClearEmptiesEveryListAndKeepsThePrimitiveKind) {
    const Core::Pointer<Mesh> mesh = Triangle(true, true, true);
    mesh->AddEffect(Renderer::CreateColoredEffect());
    // Clear removes every list and effect, yet the primitive kind stays 4.
    mesh->Clear();
    EXPECT_EQ(mesh->GetSubsetCount(), 0);
    EXPECT_EQ(mesh->GetPositionCount(), 0);
    EXPECT_EQ(mesh->GetColorCount(), 0);
    EXPECT_EQ(mesh->GetTexCoordCount(), 0);
    EXPECT_EQ(mesh->GetIndexCount(), 0);
    EXPECT_EQ(mesh->GetEffectCount(), 0);
    EXPECT_EQ(mesh->GetPrimitiveKind(), 4);
}

TEST(MeshTest, SetOperationsOverwriteInPlace) {
    const Core::Pointer<Mesh> mesh = Triangle(false, true, true);
    // SetPosition returns the address of the stored element, and the count stays 3, so it writes
    // in place instead of appending.
    const Math::Vector3D* const stored = mesh->SetPosition(1, Math::Vector3D(7.0f, 8.0f, 9.0f));
    mesh->SetColor(2, Math::Color(0.0f, 1.0f, 0.0f, 0.5f));
    mesh->SetTexCoord(0, Math::Point2D(0.25f, 0.75f));
    EXPECT_EQ(stored, &mesh->GetPosition(1));
    EXPECT_EQ(mesh->GetPosition(1), Math::Vector3D(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(mesh->GetColor(2), Math::Color(0.0f, 1.0f, 0.0f, 0.5f));
    EXPECT_EQ(mesh->GetTexCoord(0), Math::Point2D(0.25f, 0.75f));
    EXPECT_EQ(mesh->GetPositionCount(), 3);
}

TEST(MeshTest, CloneCopiesTheListsAndClonesTheEffects) {
    const Core::Pointer<Mesh> source = Triangle(true, true, true);
    // A second, transparent subset checks that Clone copies every subset and its flags.
    source->AddSubset(Subset(1, 2, true));
    const Core::Pointer<Renderer::Effect> effect = Renderer::CreateDebugEffect();
    source->AddEffect(effect);

    const Core::Pointer<Mesh> clone(source->Clone());
    ASSERT_EQ(clone->GetEffectCount(), 1);
    // The clone's effect is a new object with the same depthSorted flag and technique count.
    EXPECT_NE(clone->GetEffect(0), effect);
    EXPECT_EQ(clone->GetEffect(0)->depthSorted, effect->depthSorted);
    EXPECT_EQ(clone->GetEffect(0)->GetTechniqueCount(), effect->GetTechniqueCount());
    ASSERT_EQ(clone->GetSubsetCount(), 2);
    EXPECT_EQ(clone->GetSubset(1).firstIndex, 1);
    EXPECT_TRUE(clone->GetSubset(1).transparent);
    ASSERT_EQ(clone->GetPositionCount(), 3);
    ASSERT_EQ(clone->GetIndexCount(), 3);
    // Every list is copied by value, index for index.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(clone->GetPosition(i), source->GetPosition(i));
        EXPECT_EQ(clone->GetColor(i), source->GetColor(i));
        EXPECT_EQ(clone->GetTexCoord(i), source->GetTexCoord(i));
        EXPECT_EQ(clone->GetIndex(i), source->GetIndex(i));
    }
    // Storage is the clone's own.
    EXPECT_NE(&clone->GetPosition(0), &source->GetPosition(0));
}

} // namespace
