/*
 * Checks how RenderQueue sorts submitted RenderItems into opaque, depth-sorted and overlay lists,
 * and how Render then draws each list on the fixture's recording renderer. That covers a stable
 * back-to-front order with NaN depths first, opaque runs grouped by effect, mesh and subset, lines
 * and points drawn through the queue's own effects, and particle blend setup. It also covers
 * overlay items drawn once in the last pass by a pixel-scale camera, with the renderer's state
 * restored afterwards. SetPass picks the current pass and the pass count, Clear empties the lists,
 * and renderer_->draws records every draw call. The last test covers the static current-queue
 * instance.
 */
#include "Core_Random.h"
#include "EngineTestScene.h"
#include "Renderer_BuiltInEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Engine::Mesh;
using Engine::MeshSubset;
using Engine::RenderItem;
using EngineTest::NamedTexture;

class RenderQueueTest : public EngineTest::SceneTest {
protected:
    // A mesh of one subset, transparent as asked.
    static Core::Pointer<Mesh> OneSubsetMesh(bool transparent) {
        const Core::Pointer<Mesh> mesh(new Mesh);
        MeshSubset subset;
        subset.lastIndex = 2;
        subset.transparent = transparent;
        mesh->AddSubset(subset);
        for (int i = 0; i < 3; ++i) mesh->AddPosition(Math::Vector3D(static_cast<float>(i), 0, 0));
        return mesh;
    }

    enum List { Dropped, Opaque, DepthSorted, Overlay };

    // Expects at most one queued item across all lists and reports which list holds it, or Dropped
    // if none does.
    List Where() {
        const Engine::RenderQueue& queue = Queue();
        const std::size_t total =
            queue.GetOpaqueItems().size() + queue.GetDepthSortedItems().size() + queue.GetOverlayItems().size();
        EXPECT_LE(total, 1u);
        if (!queue.GetOpaqueItems().empty()) return Opaque;
        if (!queue.GetDepthSortedItems().empty()) return DepthSorted;
        if (!queue.GetOverlayItems().empty()) return Overlay;
        return Dropped;
    }

    // Empties every list whatever the pass.
    void Empty() {
        // A single pass is set first so that Clear empties every list, overlay included, whatever
        // pass the previous case left set.
        SetPass(0, 1);
        Queue().Clear();
    }

    // Two vertices, (0, 0, 0) and (10, 0, 0), used with count 2.
    const float line_[6] = {0, 0, 0, 10, 0, 0};
};

TEST_F(RenderQueueTest, SubmitRoutesEachKindOfItemToItsList) {
    // Inside this test, Mesh names this enum and hides Engine::Mesh.
    enum Mesh { NoMesh, OpaqueSubset, TransparentSubset };
    struct Case {
        const char* what;
        bool useQuad;
        bool overlay;
        Mesh mesh;
        bool depthSortedEffect;
        bool particle;
        int primitive;
        bool lastPass;
        List expected;
    };
    // The cases give the routing rules. A quad is depth-sorted, and an overlay item is kept only
    // in the last pass. An opaque subset goes to the opaque list unless its effect is
    // depth-sorted, and a transparent subset is depth-sorted. The cases labelled line and points
    // are depth-sorted without a mesh, while the other primitives are dropped without one.
    const Case cases[] = {
        {"sprite", true, false, NoMesh, false, false, 4, false, DepthSorted},
        {"hud sprite, last pass", true, true, NoMesh, false, false, 4, true, Overlay},
        {"hud sprite, earlier pass", true, true, NoMesh, false, false, 4, false, Dropped},
        {"opaque mesh", false, false, OpaqueSubset, false, false, 4, true, Opaque},
        {"opaque subset, depth-sorted effect", false, false, OpaqueSubset, true, false, 4, true, DepthSorted},
        {"transparent subset", false, false, TransparentSubset, false, false, 4, true, DepthSorted},
        {"particles on an opaque subset", false, false, OpaqueSubset, false, true, 4, true, Opaque},
        {"hud mesh, last pass", false, true, OpaqueSubset, false, false, 4, true, Overlay},
        {"hud mesh, earlier pass", false, true, OpaqueSubset, false, false, 4, false, Dropped},
        {"line", false, false, NoMesh, false, false, 1, false, DepthSorted},
        {"points", false, false, NoMesh, false, false, 0, false, DepthSorted},
        {"mesh-less triangles", false, false, NoMesh, false, false, 4, true, Dropped},
        {"mesh-less strip", false, false, NoMesh, false, false, 2, true, Dropped},
    };
    const Core::Pointer<Renderer::Effect> plain = Renderer::CreateTexturedEffect();
    const Core::Pointer<Renderer::Effect> sorted = Renderer::CreateTileMapEffect();
    ASSERT_FALSE(plain->depthSorted);
    ASSERT_TRUE(sorted->depthSorted);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pass 1 of 2 is the last pass, and pass 0 of 2 is an earlier one.
        SetPass(c.lastPass ? 1 : 0, 2);
        RenderItem item;
        item.useQuad = c.useQuad;
        item.overlay = c.overlay;
        item.useParticleEffect = c.particle;
        item.primitive = c.primitive;
        item.vertices = line_;
        item.count = 2;
        item.subset = 0;
        if (c.mesh != NoMesh) {
            item.mesh = OneSubsetMesh(c.mesh == TransparentSubset);
            // Only items with a mesh get an effect, so the depth-sorted effect can only decide
            // cases that have a subset.
            item.effect = c.depthSortedEffect ? sorted : plain;
        }
        Queue().Submit(item);
        EXPECT_EQ(Where(), c.expected);
        if (c.useQuad) {
            // The caller's record now holds the queue's quad effect and unit quad.
            EXPECT_EQ(item.effect, Queue().GetQuadEffect());
            EXPECT_EQ(item.mesh, Queue().GetQuadMesh());
        }
        if (c.particle) {
            EXPECT_EQ(item.effect.Get(), Queue().GetParticleEffect().Get());
        }
        Empty();
    }
}

TEST_F(RenderQueueTest, TheUnitQuadIsSixVerticesOfOneTransparentSubset) {
    const Core::Pointer<Mesh>& quad = Queue().GetQuadMesh();
    ASSERT_EQ(quad->GetPositionCount(), 6);
    ASSERT_EQ(quad->GetIndexCount(), 6);
    ASSERT_EQ(quad->GetTexCoordCount(), 6);
    EXPECT_EQ(quad->GetColorCount(), 0);
    // The unit quad spans -0.5 to 0.5 in x and y at z = 0, so a world matrix's scale gives its
    // size directly.
    EXPECT_EQ(quad->GetPosition(0), Math::Vector3D(-0.5f, -0.5f, 0));
    EXPECT_EQ(quad->GetPosition(2), Math::Vector3D(0.5f, 0.5f, 0));
    EXPECT_EQ(quad->GetPosition(4), Math::Vector3D(-0.5f, 0.5f, 0));
    EXPECT_EQ(quad->GetTexCoord(1), Math::Point2D(1, 0));
    EXPECT_EQ(quad->GetTexCoord(4), Math::Point2D(0, 1));
    ASSERT_EQ(quad->GetSubsetCount(), 1);
    EXPECT_EQ(quad->GetSubset(0).lastIndex, 5);
    EXPECT_TRUE(quad->GetSubset(0).transparent);
}

TEST_F(RenderQueueTest, DepthSortedItemsDrawBackToFrontWithTheirOwnTextures) {
    SetPass(0, 1);
    const Core::Pointer<Renderer::ITexture> near(new NamedTexture("near"));
    const Core::Pointer<Renderer::ITexture> far(new NamedTexture("far"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two NaN depths sit among four numbers. Each item's colour red carries its depth, so draws
    // can be matched back to items.
    for (const float z : {1.0f, -1.0f, nan, 0.5f, nan, -3.0f}) {
        // NaN >= 0 is false, so both NaN items take the far texture.
        RenderItem item = QuadItem(z, z, z >= 0.0f ? near : far);
        Queue().Submit(item);
    }
    Queue().Render();
    Queue().Clear();

    // NaN depths are kept together, ahead of every number; the numbers ascend.
    ASSERT_EQ(renderer_->draws.size(), 6u);
    // Both NaN depths come first, before every numeric depth.
    EXPECT_TRUE(std::isnan(renderer_->draws[0].color.r));
    EXPECT_TRUE(std::isnan(renderer_->draws[1].color.r));
    const float expected[] = {-3.0f, -1.0f, 0.5f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        const EngineTest::DrawCall& draw = renderer_->draws[static_cast<std::size_t>(i + 2)];
        // The numbers ascend, so the lowest z, the farthest from the viewer, is drawn first.
        EXPECT_EQ(draw.color.r, expected[i]);
        EXPECT_EQ(draw.world.m[14], expected[i]);
        EXPECT_EQ(draw.texture, (expected[i] >= 0.0f ? near : far).Get());
        // The unit quad, drawn through its indices with its texture coordinates.
        EXPECT_TRUE(draw.ranged);
        EXPECT_EQ(draw.last, 5);
        EXPECT_NE(draw.indices32, nullptr);
        EXPECT_NE(draw.texCoords, nullptr);
    }
    EXPECT_TRUE(Queue().GetDepthSortedItems().empty());
    // Every item unbinds its texture after drawing.
    EXPECT_EQ(renderer_->BoundTexture(), nullptr);
}

// Items of one depth keep their submission order, in the scene and in the HUD, however many
// there are (a HUD panel and the bars over it share a depth).
TEST_F(RenderQueueTest, EqualDepthsDrawInSubmissionOrder) {
    for (const bool overlay : {false, true}) {
        SCOPED_TRACE(overlay ? "overlay" : "scene");
        renderer_->draws.clear();
        SetPass(0, 1);
        constexpr int kItems = 60;
        for (int i = 0; i < kItems; ++i) {
            // Two depths, interleaved; the colour carries the submission index.
            RenderItem item = QuadItem(i % 3 == 0 ? 1.0f : 0.0f, static_cast<float>(i));
            item.overlay = overlay;
            Queue().Submit(item);
        }
        Queue().Render();
        Queue().Clear();
        ASSERT_EQ(renderer_->draws.size(), static_cast<std::size_t>(kItems));
        std::vector<float> expected;
        // The 40 items at depth 0 come first, then the 20 at depth 1, each group in submission
        // order.
        for (const bool far : {false, true}) {
            for (int i = 0; i < kItems; ++i) {
                if ((i % 3 == 0) == far) expected.push_back(static_cast<float>(i));
            }
        }
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(renderer_->draws[i].color.r, expected[i]) << i;
    }
}

TEST_F(RenderQueueTest, OpaqueItemsAreGroupedByEffectMeshAndSubset) {
    SetPass(0, 1);
    const Core::Pointer<Renderer::Effect> effects[2] = {Renderer::CreateTexturedEffect(),
                                                        Renderer::CreateTexturedEffect()};
    Core::Pointer<Mesh> meshes[2];
    for (Core::Pointer<Mesh>& mesh : meshes) {
        mesh = new Mesh;
        for (int s = 0; s < 3; ++s) {
            MeshSubset subset;
            subset.firstIndex = s;
            subset.lastIndex = 10 * (s + 1);
            mesh->AddSubset(subset);
        }
        mesh->AddPosition(Math::Vector3D());
    }
    // Enough items in a scrambled order that a sort with an inconsistent order could misbehave.
    Core::Random scramble(5);
    std::vector<RenderItem> submitted;
    for (int i = 0; i < 300; ++i) {
        RenderItem item;
        item.effect = effects[scramble.Next() % 2];
        item.mesh = meshes[scramble.Next() % 2];
        item.subset = scramble.Next() % 3;
        // The colour carries the index into submitted, so each draw can be traced back to its
        // item.
        item.color.r = static_cast<float>(i);
        Queue().Submit(item);
        submitted.push_back(item);
    }
    ASSERT_EQ(Queue().GetOpaqueItems().size(), 300u);
    Queue().Render();

    // Each (effect, mesh) pair forms one run, and subsets ascend within it.
    ASSERT_EQ(renderer_->draws.size(), 300u);
    int runs = 0;
    for (std::size_t i = 0; i < renderer_->draws.size(); ++i) {
        const RenderItem& item = submitted[static_cast<std::size_t>(renderer_->draws[i].color.r)];
        if (i == 0) {
            ++runs;
            continue;
        }
        const RenderItem& previous = submitted[static_cast<std::size_t>(renderer_->draws[i - 1].color.r)];
        if (previous.effect != item.effect || previous.mesh != item.mesh) {
            ++runs;
        } else {
            EXPECT_LE(previous.subset, item.subset);
        }
        // Subset s starts at index s, so the draw's first index names the subset that was drawn.
        EXPECT_EQ(renderer_->draws[i].first, item.subset);
    }
    // Two effects and two meshes form four runs, one per pair, whatever the submission order.
    EXPECT_EQ(runs, 4);
}

TEST_F(RenderQueueTest, LinesAndPointsDrawWithTheQueuesEffectsFromTheirOwnVertices) {
    SetPass(0, 1);
    const Core::Pointer<Renderer::Effect> own = Renderer::CreateTexturedEffect();
    const Core::Pointer<Renderer::ITexture> texture(new NamedTexture("own"));
    own->SetTexture(1, texture);
    // The line goes in first at z = 1 and the points second at z = 0. The draws come out with the
    // points first, in depth order.
    for (const int primitive : {1, 0}) {
        RenderItem item;
        item.primitive = primitive;
        item.effect = own;
        item.vertices = line_;
        item.count = 2;
        item.color = Math::Color(0, 0, 1, 1);
        item.worldMatrix = Math::Matrix4x4::Translation(0, 0, static_cast<float>(primitive));
        Queue().Submit(item);
    }
    Queue().Render();
    ASSERT_EQ(renderer_->draws.size(), 2u);
    for (const EngineTest::DrawCall& draw : renderer_->draws) {
        EXPECT_FALSE(draw.ranged);
        EXPECT_EQ(draw.last, 2);
        EXPECT_EQ(draw.vertices, line_);
        // The item's own effect, which would bind "own", is not used.
        EXPECT_EQ(draw.texture, nullptr);
        EXPECT_EQ(draw.color, Math::Color(0, 0, 1, 1));
    }
    EXPECT_EQ(renderer_->draws[0].primitive, 0);
    EXPECT_EQ(renderer_->draws[1].primitive, 1);
    // The vertex pointer is cleared after the last draw.
    EXPECT_EQ(renderer_->Vertices(), nullptr);
}

TEST_F(RenderQueueTest, ParticleItemsSetTheirBlendFactorsAndTexture) {
    SetPass(0, 1);
    const Core::Pointer<Renderer::ITexture> texture(new NamedTexture("spark"));
    RenderItem item;
    item.mesh = OneSubsetMesh(true);
    item.subset = 0;
    item.texture = texture;
    item.useParticleEffect = true;
    item.sourceBlend = Renderer::BlendOne;
    item.destinationBlend = Renderer::BlendOne;
    Queue().Submit(item);
    Queue().Render();
    const Core::Pointer<Renderer::ParticleEffect>& effect = Queue().GetParticleEffect();
    // The particle effect takes the item's blend factors and puts its texture in slot 1.
    EXPECT_EQ(effect->sourceFactor, Renderer::BlendOne);
    EXPECT_EQ(effect->destinationFactor, Renderer::BlendOne);
    EXPECT_EQ(effect->GetTexture(1), texture);
    ASSERT_EQ(renderer_->draws.size(), 1u);
    EXPECT_EQ(renderer_->draws[0].texture, texture.Get());
}

TEST_F(RenderQueueTest, OverlayItemsDrawOnceInTheLastPassAtPixelScale) {
    // A non-default viewport, view and scissor, so the final checks can show they were restored
    // after the overlay drew.
    Renderer::ViewportRect viewport;
    viewport.x = 640;
    viewport.width = 640;
    viewport.height = 720;
    renderer_->SetViewport(viewport);
    renderer_->SetViewMatrix(Math::Matrix4x4::Translation(1, 2, 3));
    Renderer::ScissorState scissor;
    scissor.x = 640;
    scissor.enabled = true;
    renderer_->SetScissorState(scissor);

    // An overlay item is submitted in each of three passes. Only the one from pass 2, the last
    // pass, is drawn.
    for (int pass = 0; pass < 3; ++pass) {
        SetPass(pass, 3);
        RenderItem hud = QuadItem(0.0f, static_cast<float>(pass));
        hud.overlay = true;
        hud.worldMatrix = Math::Matrix4x4::Scaling(100, 100, 1);
        Queue().Submit(hud);
        RenderItem scene = QuadItem(0.0f, 10.0f + static_cast<float>(pass));
        Queue().Submit(scene);
        Queue().Render();
        Queue().Clear();
    }
    // One scene quad per pass; the pass-2 overlay quad after the pass-2 scene quad.
    ASSERT_EQ(renderer_->draws.size(), 4u);
    EXPECT_EQ(renderer_->draws[0].color.r, 10.0f);
    EXPECT_EQ(renderer_->draws[1].color.r, 11.0f);
    EXPECT_EQ(renderer_->draws[2].color.r, 12.0f);
    const EngineTest::DrawCall& overlay = renderer_->draws[3];
    EXPECT_EQ(overlay.color.r, 2.0f);
    EXPECT_TRUE(Queue().GetOverlayItems().empty());

    // Drawn over the whole back buffer by a 45-degree camera 869.1169 units away.
    EXPECT_EQ(overlay.viewport.x, 0);
    EXPECT_EQ(overlay.viewport.width, kWidth);
    EXPECT_EQ(overlay.viewport.height, kHeight);
    // With a 45-degree vertical field of view, half the height, 360 pixels, fills the view at a
    // distance of 360 / tan(22.5°) ≈ 869.1169.
    EXPECT_NEAR(overlay.view.m[14], -869.1169f, 0.0005f);
    const Math::Matrix4x4 projection = Math::Matrix4x4::Perspective(45.0f, 1280.0f / 720.0f, 1.0f, 10000.0f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(overlay.projection.m[i], projection.m[i]);
    // A 100-unit quad at z = 0 spans 100 pixels: its half-width projects to 50 / 640 of NDC.
    const Math::Vector4D edge = projection * (overlay.view * Math::Vector4D(50.0f, 0.0f, 0.0f, 1.0f));
    // The 50-unit half-width maps to 50 of the screen's 640 half-width pixels, so one unit is one
    // pixel.
    EXPECT_NEAR(edge.x / edge.w * 640.0f, 50.0f, 0.01f);

    // The renderer's viewport, scissor and view are back.
    EXPECT_EQ(renderer_->GetViewport().x, 640);
    EXPECT_EQ(renderer_->GetScissor().x, 640);
    EXPECT_TRUE(renderer_->GetScissor().enabled);
    EXPECT_FLOAT_EQ(renderer_->View().m[13], 2.0f);
}

// Without SetPass no pass counts as the last. After Render the overlay list is empty and nothing
// was drawn.
TEST_F(RenderQueueTest, WithoutPassCountersOverlayItemsAreNeverDrawn) {
    RenderItem hud = QuadItem(0.0f, 1.0f);
    hud.overlay = true;
    Queue().Submit(hud);
    Queue().Render();
    EXPECT_TRUE(Queue().GetOverlayItems().empty());
    EXPECT_TRUE(renderer_->draws.empty());
}

TEST_F(RenderQueueTest, TheLastQueueBuiltIsCurrentUntilItGoes) {
    // The fixture's queue is the current one until another is built.
    EXPECT_EQ(Engine::RenderQueue::GetInstance(), &Queue());
    {
        Engine::RenderQueue other;
        EXPECT_EQ(Engine::RenderQueue::GetInstance(), &other);
    }
    // Destroying the newer queue leaves no current queue at all. It does not restore the one
    // before it.
    EXPECT_EQ(Engine::RenderQueue::GetInstance(), nullptr);
}

} // namespace
