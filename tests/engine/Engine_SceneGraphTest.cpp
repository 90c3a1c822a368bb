/*
 * Tests the scene graph's rendering, back-buffer clear, bound outlines, copying and the camera
 * against the test scene's recording renderer. QuadNode stands in for a drawable: Update moves its
 * box into world space, and RenderSelf culls that box against SceneGraph::GetCurrent()'s frustum,
 * unless the quad is on the HUD, before submitting one quad to the render queue. Each render test
 * hangs a camera and quads under TransformationGroup holders and calls UpdateAll so world matrices
 * and boxes are current. It then picks a pass with SetPass, calls Render, and checks the
 * renderer's recorded draws and its restored state.
 */
#include "EngineTestScene.h"
#include "Engine_Camera.h"
#include "Engine_TransformationGroup.h"
#include "Engine_Viewport.h"

#include <gtest/gtest.h>

namespace {

using Engine::Camera;
using Engine::SceneGraph;
using Engine::TransformationGroup;
using Engine::Viewport;

// View matrices reached through an inverse are compared with EXPECT_NEAR, not exact equality.
constexpr float kTolerance = 0.0005f;

// A sprite-like drawable: culls its unit box, placed by its world matrix, against the current
// scene graph's frustum unless it is on the HUD, then submits one quad.
class QuadNode : public Engine::Node {
public:
    void Update(float dt) override {
        // The base update must come first so that worldMatrix is current; otherwise the box would
        // be placed by last frame's matrix.
        Node::Update(dt);
        boundingVolume.Transform(worldMatrix);
    }
    // Draw and RenderTree both end in RenderSelf, so the quad submits whichever traversal the
    // scene graph uses.
    void Draw(const Math::Frustum*) override { RenderSelf(); }
    void RenderTree() override { RenderSelf(); }
    void RenderSelf() override {
        // A hidden quad submits nothing, which is why the quad at z = 10 in the first test never
        // draws.
        if (!IsVisible()) return;
        // HUD quads skip culling: the quad at x = 5000 with hudObject set is still drawn, but its
        // non-HUD twin is not.
        if (!hudObject &&
            SceneGraph::GetCurrent()->frustum.ClassifyToBoundingBox(boundingVolume.worldBox) == Math::Outside) {
            return;
        }
        Engine::RenderItem item;
        item.useQuad = true;
        item.subset = 0;
        item.worldMatrix = worldMatrix;
        // The overlay flag decides which pass draws the item; overlays appear only in the last
        // viewport's pass.
        item.overlay = hudObject;
        item.color = color;
        Engine::RenderQueue::GetInstance()->Submit(item);
    }
    // The red channel tags each quad (1 to 4) so the tests can tell which draw is which; values
    // above 1 are only compared, never shown.
    Math::Color color = Math::Color(1, 1, 1, 1);
};

class SceneGraphTest : public EngineTest::SceneTest {
protected:
    // A camera 100 units in front of the origin looking down -z, under its own placement.
    Core::Pointer<Camera> AddCamera(const Math::Matrix4x4& placement) {
        const Core::Pointer<TransformationGroup> holder(new TransformationGroup);
        holder->SetLocalMatrix(placement);
        // Field of view 45, near 1, far 1000, matching the Perspective arguments checked in
        // CameraTest.
        const Core::Pointer<Camera> camera(new Camera(45.0f, 1.0f, 1000.0f));
        scene_->AddChild(holder);
        holder->AddChild(camera);
        return camera;
    }

    Core::Pointer<QuadNode> AddQuad(float x, float y, float z, float red) {
        const Core::Pointer<TransformationGroup> holder(new TransformationGroup);
        holder->SetLocalMatrix(Math::Matrix4x4::Translation(x, y, z));
        const Core::Pointer<QuadNode> quad(new QuadNode);
        quad->color = Math::Color(red, 1, 1, 1);
        scene_->AddChild(holder);
        holder->AddChild(quad);
        return quad;
    }
};

// Expected draws: quad 1 (in view) and quad 4 (HUD). Quad 2 is culled and quad 3 is hidden.
TEST_F(SceneGraphTest, RenderDrawsWhatTheCameraSeesAndPutsTheRendererBack) {
    const Core::Pointer<Camera> camera = AddCamera(Math::Matrix4x4::Translation(0, 0, 100));
    AddQuad(0, 0, 0, 1);
    AddQuad(5000, 0, 0, 2); // far to the right: outside the frustum
    const Core::Pointer<QuadNode> hidden = AddQuad(0, 0, 10, 3);
    hidden->SetVisible(false, false);
    const Core::Pointer<QuadNode> hud = AddQuad(5000, 0, 0, 4); // outside, but on the HUD
    hud->hudObject = true;
    scene_->UpdateAll(0.016f);

    // The viewport width 7, view translation 1 and projection scale 2 are markers; the last checks
    // prove Render puts them back.
    Renderer::ViewportRect before;
    before.width = 7;
    renderer_->SetViewport(before);
    renderer_->SetViewMatrix(Math::Matrix4x4::Translation(1, 1, 1));
    renderer_->SetProjectionMatrix(Math::Matrix4x4::Scaling(2, 2, 2));

    const Core::Pointer<Viewport> viewport(new Viewport(0, 0, kWidth, kHeight, 0));
    SetPass(0, 1);
    scene_->Render(camera, viewport);

    ASSERT_EQ(renderer_->draws.size(), 2u);
    EXPECT_EQ(renderer_->draws[0].color.r, 1.0f);
    // With the camera at z = 100, the view matrix's z translation is -100.
    EXPECT_NEAR(renderer_->draws[0].view.m[14], -100.0f, kTolerance);
    EXPECT_EQ(renderer_->draws[0].viewport.width, kWidth);
    EXPECT_EQ(renderer_->draws[1].color.r, 4.0f);
    EXPECT_EQ(renderer_->fullClears, 1);
    EXPECT_EQ(Queue().GetCamera(), camera.Get());
    // Render leaves no depth-sorted items behind in the queue.
    EXPECT_TRUE(Queue().GetDepthSortedItems().empty());
    // The frustum copied for culling is the camera's.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(scene_->frustum.corners[i], camera->GetFrustum().corners[i]);

    EXPECT_EQ(renderer_->GetViewport().width, 7);
    EXPECT_FALSE(renderer_->GetScissor().enabled);
    EXPECT_EQ(renderer_->View().m[12], 1.0f);
    EXPECT_EQ(renderer_->Projection().m[0], 2.0f);
}

TEST_F(SceneGraphTest, OverlayItemsAppearOnlyInTheLastViewportsPass) {
    const Core::Pointer<Camera> camera = AddCamera(Math::Matrix4x4::Translation(0, 0, 100));
    AddQuad(0, 0, 0, 1)->hudObject = true;
    scene_->UpdateAll(0.016f);
    const Core::Pointer<Viewport> left(new Viewport(0, 0, 640, 720, 0));
    const Core::Pointer<Viewport> right(new Viewport(640, 0, 640, 720, 0));

    // Pass 0 of 2 draws no overlay. Pass 1 of 2 does, and over the full kWidth target rather than
    // its 640-wide viewport. Each Render clears once, so there are 2 full clears.
    SetPass(0, 2);
    scene_->Render(camera, left);
    EXPECT_TRUE(renderer_->draws.empty());
    SetPass(1, 2);
    scene_->Render(camera, right);
    ASSERT_EQ(renderer_->draws.size(), 1u);
    EXPECT_EQ(renderer_->draws[0].viewport.width, kWidth);
    EXPECT_EQ(renderer_->fullClears, 2);
}

TEST_F(SceneGraphTest, ClearBackBufferClearsOnlyColourAndRestores) {
    Renderer::ViewportRect before;
    before.x = 4;
    renderer_->SetViewport(before);
    // Only a colour clear is expected, with the viewport (x = 4) and scissor left as they were.
    scene_->ClearBackBuffer(Math::Color(1, 0, 0, 1));
    EXPECT_EQ(renderer_->colorClears, 1);
    EXPECT_EQ(renderer_->fullClears, 0);
    EXPECT_EQ(renderer_->GetViewport().x, 4);
    EXPECT_FALSE(renderer_->GetScissor().enabled);
}

TEST_F(SceneGraphTest, BoundsOfGroupsAndCamerasDrawAsWorldSpaceOutlines) {
    const Core::Pointer<Camera> camera = AddCamera(Math::Matrix4x4::Translation(0, 0, 100));
    camera->SetVisible(false, false);
    // The camera is hidden, yet its outline is still expected, so bounds ignore visibility.
    scene_->SetShowBounds(true, true);
    scene_->UpdateAll(0.016f);
    const Core::Pointer<Viewport> viewport(new Viewport(0, 0, kWidth, kHeight, 0));
    SetPass(0, 1);
    scene_->Render(camera, viewport);
    // The root, the camera's holder and the camera itself, hidden or not.
    ASSERT_EQ(renderer_->draws.size(), 3u);
    for (const EngineTest::DrawCall& draw : renderer_->draws) {
        // Every outline is expected to have the same last value, 35. Its world translation is zero
        // because the outline positions are already in world space.
        EXPECT_EQ(draw.last, 35);
        EXPECT_EQ(draw.world.m[14], 0.0f);
        EXPECT_NE(draw.colors, nullptr);
    }
    // The local box corner (1, 1, 1), moved by the holder's z = 100, gives (1, 1, 101).
    EXPECT_EQ(camera->boundingVolume.GetDebugMesh()->GetPosition(0), Math::Vector3D(1, 1, 101));
}

TEST_F(SceneGraphTest, CopiesAndDestructionMoveTheCurrentPointers) {
    scene_->AddChild(new TransformationGroup);
    // A clone becomes the current graph, its queue becomes the render queue instance on the same
    // renderer, and its child's parent is re-pointed to the copy.
    const Core::Pointer<SceneGraph> copy(scene_->Clone());
    EXPECT_EQ(SceneGraph::GetCurrent(), copy.Get());
    EXPECT_EQ(Engine::RenderQueue::GetInstance(), &copy->GetRenderQueue());
    EXPECT_EQ(copy->GetRenderQueue().GetRenderer(), renderer_.Get());
    ASSERT_EQ(copy->GetChildCount(), 1);
    EXPECT_EQ(copy->GetChild(0)->parent, copy.Get());

    // UpdateAll makes the original current again. Destroying it clears the current graph but
    // leaves the render queue instance with the copy's.
    scene_->UpdateAll(0.0f);
    EXPECT_EQ(SceneGraph::GetCurrent(), scene_.Get());
    scene_ = nullptr;
    EXPECT_EQ(SceneGraph::GetCurrent(), nullptr);
    EXPECT_EQ(Engine::RenderQueue::GetInstance(), &copy->GetRenderQueue());
}

class CameraTest : public SceneGraphTest {};

TEST_F(CameraTest, ApplySetsTheInverseOfThePlacementAndRestorePutsItBack) {
    const Core::Pointer<Camera> camera = AddCamera(Math::Matrix4x4::Translation(100, 50, 400));
    scene_->UpdateAll(0.016f);
    const Math::Vector3D position = camera->GetWorldPosition();
    EXPECT_EQ(position, Math::Vector3D(100, 50, 400));

    renderer_->SetViewMatrix(Math::Matrix4x4::Scaling(3, 3, 3));
    renderer_->SetProjectionMatrix(Math::Matrix4x4::Scaling(4, 4, 4));
    camera->SetFOV(60.0f);
    camera->Apply(renderer_.Get(), 640, 480);
    // The camera sits at (100, 50, 400), so the view is the inverse translation.
    const Math::Matrix4x4 expectedView = Math::Matrix4x4::Translation(-100, -50, -400);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(renderer_->View().m[i], expectedView.m[i], kTolerance);
    const Math::Matrix4x4 expectedProjection = Math::Matrix4x4::Perspective(60.0f, 640.0f / 480.0f, 1.0f, 1000.0f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(renderer_->Projection().m[i], expectedProjection.m[i]);

    // SetFOV shows only at the next Apply; ComputeFrustum of the same size matches Apply's.
    camera->SetFOV(20.0f);
    Math::Frustum same;
    camera->ComputeFrustum(same, 640, 480);
    // Apply stored the frustum at fov 60, so a frustum computed at fov 20 must differ from it.
    EXPECT_NE(same.corners[2], camera->GetFrustum().corners[2]);
    camera->SetFOV(60.0f);
    camera->ComputeFrustum(same, 640, 480);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(same.corners[i], camera->GetFrustum().corners[i]);

    // Restore brings back the view scale 3 and projection scale 4 that were set before Apply.
    camera->Restore(renderer_.Get());
    EXPECT_EQ(renderer_->View().m[0], 3.0f);
    EXPECT_EQ(renderer_->Projection().m[0], 4.0f);

    // A camera never applied restores identity matrices (m[0] = 1).
    const Core::Pointer<Camera> fresh(new Camera(45.0f, 1.0f, 10.0f));
    fresh->Restore(renderer_.Get());
    EXPECT_EQ(renderer_->View().m[0], 1.0f);
    EXPECT_EQ(renderer_->Projection().m[0], 1.0f);
}

TEST_F(CameraTest, BoxFollowsTheCameraAndClonesShareTheEffect) {
    const Core::Pointer<Camera> camera(new Camera(45.0f, 1.0f, 10.0f));
    EXPECT_EQ(camera->GetType(), Engine::Node::TypeCamera);
    EXPECT_EQ(camera->boundingVolume.localBox.corners[0], Math::Vector3D(1, 1, 1));
    // Before any update, the world box spans -10 to 10, the far value, while the local box is the
    // unit box.
    EXPECT_EQ(camera->boundingVolume.worldBox.corners[0], Math::Vector3D(10, 10, 10));
    EXPECT_EQ(camera->boundingVolume.worldBox.corners[6], Math::Vector3D(-10, -10, -10));

    const Core::Pointer<TransformationGroup> holder(new TransformationGroup);
    holder->SetLocalMatrix(Math::Matrix4x4::Translation(5, 0, 0));
    scene_->AddChild(holder);
    holder->AddChild(camera);
    scene_->UpdateAll(0.016f);
    // After UpdateAll under a holder at x = 5, the world box is the unit box moved by 5: corners
    // (6, 1, 1) and (4, -1, -1).
    EXPECT_EQ(camera->boundingVolume.worldBox.corners[0], Math::Vector3D(6, 1, 1));
    EXPECT_EQ(camera->boundingVolume.worldBox.corners[6], Math::Vector3D(4, -1, -1));

    camera->Draw(&scene_->frustum);
    // Drawing the camera itself submits nothing.
    EXPECT_TRUE(Queue().GetDepthSortedItems().empty());

    const Core::Pointer<Camera> clone(camera->Clone());
    EXPECT_STREQ(clone->GetClassName(), "Engine::Node");
    EXPECT_EQ(clone->GetFOV(), 45.0f);
    EXPECT_EQ(clone->GetFar(), 10.0f);
    clone->SetShowBounds(true, false);
    clone->RenderSelf();
    camera->SetShowBounds(true, false);
    camera->RenderSelf();
    ASSERT_EQ(Queue().GetDepthSortedItems().size(), 2u);
    // With bounds shown, the camera and its clone each submit one outline, and both use the same
    // effect.
    EXPECT_EQ(Queue().GetDepthSortedItems()[0].effect, Queue().GetDepthSortedItems()[1].effect);
}

} // namespace
