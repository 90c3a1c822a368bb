#pragma once
// A rectangle of the back buffer in pixels (origin bottom-left) with a clear colour and an
// optional background image. The scene graph renders one camera into it: Activate, the camera's
// set-up for width x height, the traversal, Clear, DrawBackground, the queue's draw, then the
// camera's and the viewport's Restore. Never saved nor created by name.

#include "Core_Object.h"
#include "Core_String.h"
#include "Math_Color.h"
#include "Renderer_IRenderer.h"
#include "Renderer_ITexture.h"
#include "Renderer_ScissorState.h"

namespace Engine {

class Viewport : public Core::Object {
public:
    // tag is stored and read by nothing. Sizes are not tested: callers clamp them to 0 first.
    Viewport(int x, int y, int width, int height, int tag);
    ~Viewport() override;

    void SetClearColor(const Math::Color& color) { clearColor_ = color; }
    const Math::Color& GetClearColor() const { return clearColor_; }
    int GetTag() const { return tag_; }

    // The texture cache's shared texture of the file (no mipmaps), loaded on first use.
    void SetBackground(const Core::String& imageFile);
    const Core::Pointer<Renderer::ITexture>& GetBackground() const { return background_; }

    // Saves the renderer's viewport and scissor state, then limits both to the rectangle (the
    // scissor test on, depth range 0 to 1).
    void Activate(Renderer::IRenderer* renderer);
    // Puts back what Activate saved.
    void Restore(Renderer::IRenderer* renderer);
    // Colour, depth (1.0) and stencil (0) at once, inside the scissor rectangle of Activate.
    void Clear(Renderer::IRenderer* renderer);
    // The colour buffer only.
    void ClearColor(Renderer::IRenderer* renderer);
    // With a background, queues a white quad over the rectangle as a background of the current
    // render queue; without one, nothing.
    void DrawBackground();

    int x = 0; // pixels
    int y = 0;
    int width = 0;
    int height = 0;

private:
    int tag_ = 0;
    Math::Color clearColor_;
    Renderer::ViewportRect savedViewport_;
    Renderer::ScissorState savedScissor_;
    Core::Pointer<Renderer::ITexture> background_;
};

} // namespace Engine
