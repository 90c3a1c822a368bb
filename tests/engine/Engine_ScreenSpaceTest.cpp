/*
 * Exercises the engine's screen-space path against the recording renderer of
 * EngineTest::SceneTest: first a TextRenderContext's defaults, copying and reset, then a Viewport
 * that swaps the renderer's viewport and scissor in and out, then the render queue's two screen
 * lists. Backgrounds are submitted while a viewport is active and drawn over it with an
 * orthographic projection. GUI objects are added with a depth, sorted, and drawn over the whole
 * back buffer by RenderScreenObjects. Each test checks the recorded draws and that the renderer's
 * state afterwards matches what it was given before.
 */
#include "EngineTestScene.h"
#include "Engine_TextRenderContext.h"
#include "Engine_Viewport.h"
#include "Renderer_BuiltInEffects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::TextRenderContext;
using EngineTest::NamedTexture;

// A context whose corners cover the rectangle, with a colour whose red channel tells it apart.
Core::Pointer<TextRenderContext> Context(float depth, float red, Core::Pointer<Renderer::Effect> effect) {
    const Core::Pointer<TextRenderContext> context(new TextRenderContext);
    context->depth = depth;
    context->color = Math::Color(red, 0, 0, 1);
    // A null effect leaves the context not ready, and the queue then refuses it when it is added.
    context->effect = effect;
    return context;
}

// Counts the queue's calls of its hook.
class HookedContext : public TextRenderContext {
public:
    // The GUI test expects exactly one call for the one draw of this object.
    void BeforeDraw() override { ++hooks; }
    int hooks = 0;
};

TEST(TextRenderContextTest, DefaultsCopyAndReset) {
    TextRenderContext context;
    EXPECT_EQ(context.GetKind(), 0);
    // Six indices make the quad's two triangles, 0-1-2 and 0-2-3, which share the diagonal 0-2.
    EXPECT_EQ(context.GetIndexCount(), 6);
    EXPECT_EQ(std::vector<unsigned short>(context.GetIndices(), context.GetIndices() + 6),
              (std::vector<unsigned short>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(context.GetColor(), Math::Color(0, 0, 0, 1));
    EXPECT_EQ(context.GetDepth(), 0.0f);
    EXPECT_TRUE(context.IsVisible());
    EXPECT_EQ(context.GetPrimitiveType(), 4);
    EXPECT_FALSE(context.IsReady());
    // The vertex and texture-coordinate pointers point straight into the context's own arrays, so
    // later writes to corners reach the draw without a copy.
    EXPECT_EQ(context.GetVertices(), &context.corners[0].x);
    EXPECT_EQ(context.GetTexCoords(), &context.texCoords[0].x);

    const Core::Pointer<Renderer::Effect> effect = Renderer::CreateColoredTexturedEffect();
    const Core::Pointer<Renderer::ITexture> texture(new NamedTexture("t"));
    context.effect = effect;
    context.texture = texture;
    context.corners[2] = Math::Vector3D(5, 6, 0);
    context.depth = 0.5f;
    context.visible = false;
    // Readiness holds here even though visible is false.
    EXPECT_TRUE(context.IsReady());

    TextRenderContext copy(context);
    // The effect now has three holders: the local pointer, the context and its copy.
    EXPECT_EQ(effect->GetReferenceCount(), 3);
    EXPECT_EQ(copy.corners[2], Math::Vector3D(5, 6, 0));
    EXPECT_EQ(copy.GetDepth(), 0.5f);
    // The copy starts with no references of its own, whatever the source's count.
    EXPECT_EQ(copy.GetReferenceCount(), 0);
    // Self-assignment must keep the texture that the copy already holds.
    copy = *&copy;
    EXPECT_EQ(copy.GetTexture(), texture);

    context.Reset();
    // Reset drops the context's references, which leaves the local pointer and the copy, so both
    // counts fall to 2.
    EXPECT_EQ(effect->GetReferenceCount(), 2);
    EXPECT_EQ(texture->GetReferenceCount(), 2);
    EXPECT_FALSE(context.IsReady());
    EXPECT_EQ(context.corners[2], Math::Vector3D());
    EXPECT_TRUE(context.IsVisible());
    EXPECT_EQ(context.GetDepth(), 0.0f);
}

class ScreenSpaceTest : public EngineTest::SceneTest {};

TEST_F(ScreenSpaceTest, ViewportActivateRestoreAndClears) {
    Renderer::ViewportRect before;
    before.x = 3;
    before.width = 30;
    before.height = 20;
    renderer_->SetViewport(before);
    Renderer::ScissorState scissorBefore;
    scissorBefore.width = 17;
    renderer_->SetScissorState(scissorBefore);

    const Core::Pointer<Engine::Viewport> viewport(new Engine::Viewport(100, 100, 200, 100, 0));
    // Activate sets the viewport to the rectangle and enables a scissor on the same rectangle,
    // keeping the renderer's previous viewport and scissor for Restore.
    viewport->Activate(renderer_.Get());
    EXPECT_EQ(renderer_->GetViewport().x, 100);
    EXPECT_EQ(renderer_->GetViewport().width, 200);
    EXPECT_EQ(renderer_->GetScissor().y, 100);
    EXPECT_EQ(renderer_->GetScissor().height, 100);
    EXPECT_TRUE(renderer_->GetScissor().enabled);
    viewport->Clear(renderer_.Get());
    viewport->ClearColor(renderer_.Get());
    // The fake renderer counts Clear and ClearColor separately, one each.
    EXPECT_EQ(renderer_->fullClears, 1);
    EXPECT_EQ(renderer_->colorClears, 1);
    viewport->Restore(renderer_.Get());
    // Restore brings back the viewport and scissor saved by Activate, including the scissor's
    // disabled state.
    EXPECT_EQ(renderer_->GetViewport().x, 3);
    EXPECT_EQ(renderer_->GetViewport().width, 30);
    EXPECT_EQ(renderer_->GetScissor().width, 17);
    EXPECT_FALSE(renderer_->GetScissor().enabled);

    // Without a background nothing is queued.
    viewport->DrawBackground();
    EXPECT_TRUE(Queue().GetBackgrounds().empty());
}

TEST_F(ScreenSpaceTest, BackgroundsCoverTheActiveViewportAndShareTheirSetUp) {
    const Core::Pointer<Renderer::ITexture> first(new NamedTexture("first"));
    const Core::Pointer<Renderer::ITexture> second(new NamedTexture("second"));
    TextRenderContext untextured;
    // A context without a texture is neither queued as a background nor given an effect.
    Queue().SubmitScreenObject(untextured);
    EXPECT_TRUE(Queue().GetBackgrounds().empty());
    EXPECT_FALSE(untextured.effect);

    const Core::Pointer<Engine::Viewport> viewport(new Engine::Viewport(640, 0, 640, 720, 0));
    viewport->Activate(renderer_.Get());
    // Two neighbours share first and the third uses second, which gives the bind order checked
    // below.
    for (const auto& texture : {first, first, second}) {
        TextRenderContext background;
        background.texture = texture;
        background.corners[0] = Math::Vector3D(640, 0, 0);
        background.corners[2] = Math::Vector3D(1280, 720, 0);
        background.primitive = 1; // drawn as triangles whatever it says
        Queue().SubmitScreenObject(background);
        // Each accepted background is given the queue's shared background effect.
        EXPECT_EQ(background.effect, Queue().GetBackgroundEffect());
    }
    // This texture matrix is set before rendering; the checks below show that it is identity
    // afterwards.
    renderer_->SetTextureMatrix(0, Math::Matrix4x4::Scaling(2, 2, 2));
    Queue().Render();

    ASSERT_EQ(renderer_->draws.size(), 3u);
    // The projection is orthographic over the active viewport, 640..1280 by 0..720, not over the
    // whole back buffer.
    const Math::Matrix4x4 ortho = Math::Matrix4x4::Orthographic(640, 1280, 0, 720);
    for (const EngineTest::DrawCall& draw : renderer_->draws) {
        EXPECT_EQ(draw.primitive, 4);
        EXPECT_EQ(draw.first, 0);
        EXPECT_EQ(draw.last, 5);
        EXPECT_NE(draw.indices16, nullptr);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(draw.projection.m[i], ortho.m[i]);
    }
    // The viewport's corners land on the edges of clip space.
    const Math::Vector3D low = ortho * Math::Vector3D(640, 0, 0);
    const Math::Vector3D high = ortho * Math::Vector3D(1280, 720, 0);
    EXPECT_FLOAT_EQ(low.x, -1.0f);
    EXPECT_FLOAT_EQ(low.y, -1.0f);
    EXPECT_FLOAT_EQ(high.x, 1.0f);
    EXPECT_FLOAT_EQ(high.y, 1.0f);
    // Neighbours sharing a texture bind it once; it is rebound for the next texture.
    EXPECT_EQ(renderer_->textureBinds,
              (std::vector<Renderer::ITexture*>{first.Get(), nullptr, second.Get(), nullptr}));
    // After Render the texture matrix is identity rather than the scaling by 2, and the
    // projection's first entry is 1 rather than the orthographic 2 / 640.
    EXPECT_EQ(renderer_->TextureMatrix().m[0], 1.0f);
    EXPECT_EQ(renderer_->Projection().m[0], 1.0f);

    // Clear empties the background list.
    Queue().Clear();
    EXPECT_TRUE(Queue().GetBackgrounds().empty());
}

TEST_F(ScreenSpaceTest, GuiObjectsDrawInDepthOrderOverTheWholeBackBuffer) {
    const Core::Pointer<Renderer::Effect> effect = Renderer::CreateColoredTexturedEffect();
    // The contexts are added out of order, at depths 0.5, 0.1 and 0.3, with the red channel as a
    // label.
    Queue().AddScreenObject(Context(0.5f, 5, effect));
    Queue().AddScreenObject(Context(0.1f, 1, effect));
    Queue().AddScreenObject(Context(0.3f, 3, effect));
    Queue().AddScreenObject(Context(0.0f, 9, nullptr)); // not ready: never queued
    Queue().AddScreenObject(nullptr);
    const Core::Pointer<HookedContext> hooked(new HookedContext);
    hooked->effect = effect;
    hooked->depth = 0.4f;
    hooked->color.r = 4;
    hooked->texture = new NamedTexture("hooked");
    Queue().AddScreenObject(hooked);
    // Four of the six remain, because the context without an effect and the null pointer are
    // dropped at once.
    ASSERT_EQ(Queue().GetScreenObjects().size(), 4u);

    // A scene pass leaves the GUI list alone.
    SetPass(0, 1);
    Queue().Render();
    Queue().Clear();
    // Render and Clear during the scene pass neither draw nor drop any GUI object.
    EXPECT_EQ(Queue().GetScreenObjects().size(), 4u);

    // This state is set before drawing the GUI objects, to show what RenderScreenObjects overrides
    // and what it restores.
    Renderer::ViewportRect viewport;
    viewport.x = 10;
    viewport.width = 50;
    renderer_->SetViewport(viewport);
    Renderer::ScissorState scissor;
    scissor.enabled = true;
    scissor.x = 10;
    renderer_->SetScissorState(scissor);
    renderer_->SetViewMatrix(Math::Matrix4x4::Translation(0, 0, -5));
    renderer_->SetProjectionMatrix(Math::Matrix4x4::Scaling(3, 3, 3));
    renderer_->SetTextureMatrix(0, Math::Matrix4x4::Scaling(2, 2, 2));

    Queue().RenderScreenObjects();

    ASSERT_EQ(renderer_->draws.size(), 4u);
    // The red labels in ascending depth are 0.1, 0.3, 0.4 (the hooked object) and 0.5.
    const float order[] = {1, 3, 4, 5};
    const Math::Matrix4x4 ortho = Math::Matrix4x4::Orthographic(0, 1280, 0, 720);
    for (std::size_t i = 0; i < 4; ++i) {
        const EngineTest::DrawCall& draw = renderer_->draws[i];
        EXPECT_EQ(draw.color.r, order[i]);
        EXPECT_EQ(draw.viewport.x, 0);
        EXPECT_EQ(draw.viewport.width, kWidth);
        EXPECT_EQ(draw.projection.m[0], ortho.m[0]);
        // The view's translation slot, which holds -5 before drawing, is 0 in each draw, so GUI
        // objects are drawn without the scene's view.
        EXPECT_EQ(draw.view.m[14], 0.0f);
    }
    // The third draw is the hooked object at depth 0.4, drawn with its own texture.
    EXPECT_EQ(renderer_->draws[2].texture, hooked->texture.Get());
    EXPECT_EQ(hooked->hooks, 1);
    // Rendering the GUI objects consumes the list.
    EXPECT_TRUE(Queue().GetScreenObjects().empty());
    // Everything is as before, except the texture matrix of unit 0, which is left identity.
    EXPECT_EQ(renderer_->GetViewport().x, 10);
    EXPECT_EQ(renderer_->GetScissor().x, 10);
    EXPECT_TRUE(renderer_->GetScissor().enabled);
    EXPECT_EQ(renderer_->View().m[14], -5.0f);
    EXPECT_EQ(renderer_->Projection().m[0], 3.0f);
    EXPECT_EQ(renderer_->TextureMatrix().m[0], 1.0f);
    // No texture is left bound after the GUI pass.
    EXPECT_EQ(renderer_->BoundTexture(), nullptr);

    Queue().AddScreenObject(Context(0.0f, 1, effect));
    // ClearScreenObjects empties the list without a Render call.
    Queue().ClearScreenObjects();
    EXPECT_TRUE(Queue().GetScreenObjects().empty());
}

} // namespace
