/*
 * Binds a pixel rectangle to the renderer for one camera's draw. Activate saves the renderer's
 * viewport and scissor state and narrows both to the rectangle, the clears then act inside it, and
 * Restore puts the saved state back. DrawBackground hands the background image to the render queue
 * as a screen-space quad.
 */
#include "Engine_Viewport.h"

#include "Engine_RenderQueue.h"
#include "Engine_TextRenderContext.h"

namespace Engine {

Viewport::Viewport(int x_, int y_, int width_, int height_, int tag)
    : x(x_), y(y_), width(width_), height(height_), tag_(tag) {
    // Until the first Activate, Restore sets the viewport to this rectangle and the scissor state
    // to a default ScissorState.
    savedViewport_.x = x_;
    savedViewport_.y = y_;
    savedViewport_.width = width_;
    savedViewport_.height = height_;
}

Viewport::~Viewport() = default;

void Viewport::SetBackground(const Core::String& imageFile) { background_ = Renderer::LoadTexture(imageFile, false); }

void Viewport::Activate(Renderer::IRenderer* renderer) {
    // Saved before anything is set, so that Restore can undo both.
    savedViewport_ = renderer->GetViewport();
    renderer->GetScissorState(savedScissor_);
    Renderer::ViewportRect rect;
    Renderer::ScissorState scissor;
    rect.x = scissor.x = x;
    rect.y = scissor.y = y;
    rect.width = scissor.width = width;
    rect.height = scissor.height = height;
    scissor.enabled = true;
    renderer->SetViewport(rect);
    renderer->SetScissorState(scissor);
}

void Viewport::Restore(Renderer::IRenderer* renderer) {
    renderer->SetViewport(savedViewport_);
    renderer->SetScissorState(savedScissor_);
}

void Viewport::Clear(Renderer::IRenderer* renderer) { renderer->ClearBuffers(clearColor_, 1.0f, 0); }

void Viewport::ClearColor(Renderer::IRenderer* renderer) { renderer->ClearColorBuffer(clearColor_); }

void Viewport::DrawBackground() {
    RenderQueue* const queue = RenderQueue::GetInstance();
    if (!background_ || queue == nullptr) return;
    const float left = static_cast<float>(x);
    const float bottom = static_cast<float>(y);
    const float right = static_cast<float>(x + width);
    const float top = static_cast<float>(y + height);
    TextRenderContext context;
    // Corners are in back-buffer pixels. The queue draws backgrounds at one unit per pixel over
    // the renderer's current viewport, so this quad fills the rectangle that Activate set.
    context.corners[0] = Math::Vector3D(left, bottom, 0.0f);
    context.corners[1] = Math::Vector3D(right, bottom, 0.0f);
    context.corners[2] = Math::Vector3D(right, top, 0.0f);
    context.corners[3] = Math::Vector3D(left, top, 0.0f);
    // Texture coordinates from 0 to 1 stretch the whole image over the rectangle.
    context.texCoords[0] = Math::Point2D(0.0f, 0.0f);
    context.texCoords[1] = Math::Point2D(1.0f, 0.0f);
    context.texCoords[2] = Math::Point2D(1.0f, 1.0f);
    context.texCoords[3] = Math::Point2D(0.0f, 1.0f);
    context.color = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    context.texture = background_;
    // The queue gives it the background effect.
    queue->SubmitScreenObject(context);
}

} // namespace Engine
