/*
 * Checks ParticleSystem on the drawable fixture. It covers the fixed mesh of six vertices per
 * particle, and how RenderSelf turns each particle record into a camera-facing quad sized from its
 * texture. It also covers submission to the render queue in local or world coordinates, with
 * culling, HUD and visibility taken into account, and cloning. AddSystem places a system under a
 * holder at a given position and runs one update so world matrices are set before any check.
 * Particle records are written directly into system->particles and read back through the mesh.
 */
#include "DrawableTestSupport.h"
#include "Engine_ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using EngineTest::NamedTexture;
using Engine::Particle;
using Engine::ParticleSystem;

constexpr float kTolerance = 0.0005f;
// Six vertices per particle, forming two triangles, as the texture-coordinate table below lays
// out.
constexpr int kQuad = ParticleSystem::kVerticesPerParticle;

class ParticleSystemTest : public DrawableTest::DrawableScene {
protected:
    // Particles of a 32 x 16 texture below a group at (x, y, z).
    Core::Pointer<ParticleSystem> AddSystem(std::uint32_t count, float x, float y, float z) {
        // A 32 x 16 texture, which makes every quad 32 wide and 16 high, centred on its particle.
        const Core::Pointer<ParticleSystem> system(new ParticleSystem(new NamedTexture("spark", 32, 16), count));
        AddHolder(x, y, z)->AddChild(system);
        // A zero-length update fills in world matrices without advancing anything.
        scene_->UpdateAll(0.0f);
        return system;
    }

    static void ExpectCorner(const Engine::Mesh& mesh, int vertex, float x, float y, float z) {
        const Math::Vector3D p = mesh.GetPosition(vertex);
        EXPECT_NEAR(p.x, x, kTolerance) << vertex;
        EXPECT_NEAR(p.y, y, kTolerance) << vertex;
        EXPECT_NEAR(p.z, z, kTolerance) << vertex;
    }
};

TEST_F(ParticleSystemTest, TheMeshHasSixFixedVerticesPerParticle) {
    const Core::Pointer<ParticleSystem> system = AddSystem(3, 0.0f, 0.0f, 0.0f);
    const Engine::Mesh& mesh = *system->GetMesh();
    // Three particles of six vertices each make 18 vertices, with indices 0 to 17 in order.
    ASSERT_EQ(mesh.GetPositionCount(), 18);
    EXPECT_EQ(mesh.GetColorCount(), 18);
    EXPECT_EQ(mesh.GetSubset(0).lastIndex, 17);
    EXPECT_TRUE(mesh.GetSubset(0).transparent);
    const Math::Point2D uv[kQuad] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}};
    for (int v = 0; v < 18; ++v) {
        EXPECT_EQ(mesh.GetIndex(v), static_cast<std::uint32_t>(v));
        EXPECT_EQ(mesh.GetTexCoord(v), uv[v % kQuad]);
        // Before the first RenderSelf every vertex is opaque black. After it, the colours come
        // from the particle records.
        EXPECT_EQ(mesh.GetColor(v), Math::Color(0.0f, 0.0f, 0.0f, 1.0f));
    }
    EXPECT_EQ(system->sourceBlend, Renderer::BlendSourceAlpha);
    EXPECT_EQ(system->destinationBlend, Renderer::BlendOneMinusSourceAlpha);
}

TEST_F(ParticleSystemTest, EachParticleBecomesAQuadFacingTheCamera) {
    const Core::Pointer<ParticleSystem> system = AddSystem(3, 0.0f, 0.0f, 0.0f);
    // Per the checks below, this record has position (10, 20, 0), rotation 0 and colour (0.1, 0.2,
    // 0.3, 0.4). The next record differs only in a rotation of 90 and a white colour.
    system->particles[0] = Particle{10, 20, 0, 1, 1, 0, 0.1f, 0.2f, 0.3f, 0.4f};
    system->particles[1] = Particle{10, 20, 0, 1, 1, 90, 1, 1, 1, 1};
    // particles[2] keeps its zero record: a quad of no size at the origin.
    system->RenderSelf();
    const Engine::Mesh& mesh = *system->GetMesh();
    // Half sizes 16 x 8 around (10, 20).
    const float corners[kQuad][2] = {{-6, 12}, {26, 12}, {26, 28}, {26, 28}, {-6, 28}, {-6, 12}};
    for (int v = 0; v < kQuad; ++v) ExpectCorner(mesh, v, corners[v][0], corners[v][1], 0.0f);
    // Turned 90 degrees, the offset (-16, -8) becomes (8, -16), so the first corner lands at (18,
    // 4).
    ExpectCorner(mesh, kQuad, 18.0f, 4.0f, 0.0f); // rotated 90 degrees counter-clockwise
    for (int v = 0; v < kQuad; ++v) {
        EXPECT_EQ(mesh.GetColor(v), Math::Color(0.1f, 0.2f, 0.3f, 0.4f));
        ExpectCorner(mesh, 2 * kQuad + v, 0.0f, 0.0f, 0.0f);
        // A zero record also has zero alpha, so its quad is invisible as well as empty.
        EXPECT_EQ(mesh.GetColor(2 * kQuad + v), Math::Color(0.0f, 0.0f, 0.0f, 0.0f));
    }

    // A view turned by -90 degrees and moved: only its rotation turns the quads back.
    renderer_->SetViewMatrix(Math::Matrix4x4::Translation(40.0f, -7.0f, 3.0f) * Math::Matrix4x4::RotationZ(-90.0f));
    system->RenderSelf();
    ExpectCorner(mesh, 0, 18.0f, 4.0f, 0.0f);
    ExpectCorner(mesh, kQuad, 26.0f, 28.0f, 0.0f);
}

TEST_F(ParticleSystemTest, SubmitsOneParticleItemInLocalOrWorldCoordinates) {
    // A single pass is also the last one, so the HUD system is kept as an overlay item.
    SetPass(0, 1);
    const Core::Pointer<ParticleSystem> local = AddSystem(2, 100.0f, 100.0f, -5.0f);
    local->sourceBlend = Renderer::BlendOne;
    local->destinationBlend = Renderer::BlendOne;
    const Core::Pointer<ParticleSystem> world = AddSystem(2, 100.0f, 100.0f, -5.0f);
    world->SetUseLocalCoordinates(false);
    // At x = 3000 this system falls outside the view from 500 and is culled. The HUD system at the
    // same spot is not.
    const Core::Pointer<ParticleSystem> away = AddSystem(2, 3000.0f, 0.0f, 0.0f);
    const Core::Pointer<ParticleSystem> hud = AddSystem(2, 3000.0f, 0.0f, 0.0f);
    hud->hudObject = true;
    AddSystem(2, 0.0f, 0.0f, 0.0f)->SetVisible(false, false);
    LookFrom(500.0f);

    scene_->Draw(&scene_->frustum);
    // The local and world systems are depth-sorted, the HUD system goes to the overlay list, and
    // the culled and hidden systems submit nothing.
    ASSERT_EQ(Queue().GetDepthSortedItems().size(), 2u);
    ASSERT_EQ(Queue().GetOverlayItems().size(), 1u);
    for (const Engine::RenderItem& item : Queue().GetDepthSortedItems()) {
        EXPECT_TRUE(item.useParticleEffect);
        EXPECT_EQ(item.effect, Queue().GetParticleEffect());
        const bool isLocal = item.mesh == local->GetMesh();
        EXPECT_EQ(item.texture, (isLocal ? local : world)->GetTexture());
        EXPECT_EQ(item.subset, 0);
        EXPECT_EQ(item.sourceBlend, isLocal ? Renderer::BlendOne : Renderer::BlendSourceAlpha);
        EXPECT_EQ(item.destinationBlend, isLocal ? Renderer::BlendOne : Renderer::BlendOneMinusSourceAlpha);
        // World-space particles keep their own x and y and take only the parent's depth.
        EXPECT_EQ(item.worldMatrix.m[12], isLocal ? 100.0f : 0.0f);
        EXPECT_EQ(item.worldMatrix.m[13], isLocal ? 100.0f : 0.0f);
        EXPECT_EQ(item.worldMatrix.m[14], -5.0f);
    }

    // The culling box follows the bounding size: 8000 wide reaches the view from 3000.
    Queue().Clear();
    // A size of 8000 gives a half-size of 4000, so the box spans x from 3000 - 4000 = -1000 to
    // 7000 and now reaches the view.
    away->SetBoundingSize(8000.0f);
    away->RenderSelf();
    EXPECT_EQ(Queue().GetDepthSortedItems().size(), 1u);
    Math::BoundingBox box;
    away->GetWorldBoundingBox(box);
    EXPECT_EQ(box.corners[6], Math::Vector3D(-1000.0f, -4000.0f, -1.0f));
}

TEST_F(ParticleSystemTest, AClonedSystemOwnsItsMeshAndParticlesAndSharesTheTexture) {
    const Core::Pointer<ParticleSystem> system = AddSystem(2, 0.0f, 0.0f, 0.0f);
    system->particles[1].x = 5.0f;
    system->sourceBlend = Renderer::BlendOne;
    system->SetUseLocalCoordinates(false);
    const Core::Pointer<ParticleSystem> copy(system->Clone());
    // The clone reports its class name as "Engine::Node".
    EXPECT_STREQ(copy->GetClassName(), "Engine::Node");
    EXPECT_EQ(copy->GetTexture(), system->GetTexture());
    EXPECT_NE(copy->GetMesh(), system->GetMesh());
    // Two particles of six vertices each give 12 positions in the clone's own mesh.
    EXPECT_EQ(copy->GetMesh()->GetPositionCount(), 12);
    EXPECT_EQ(copy->particles[1].x, 5.0f);
    EXPECT_EQ(copy->sourceBlend, Renderer::BlendOne);
    EXPECT_FALSE(copy->GetUseLocalCoordinates());
    copy->particles[1].x = 6.0f;
    // Changing the copy's record leaves the source's record alone, so the particle array is
    // copied, not shared.
    EXPECT_EQ(system->particles[1].x, 5.0f);
}

} // namespace
