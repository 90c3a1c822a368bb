#pragma once
// The per-scene-graph queue of deferred draws. While the scene graph is traversed, drawables
// submit render items; at the end of each viewport's pass the queue sorts and draws them and
// empties its lists:
// - opaque items, grouped by effect, mesh and subset;
// - depth-sorted items (transparent subsets, depth-sorted effects, sprite quads, lines and
//   points), drawn back to front by the z of their world translation;
// - overlay (HUD) items, accepted and drawn only in the frame's last pass, at pixel scale with
//   (0, 0) at the centre of the back buffer.
// It also keeps two screen-space lists drawn with an orthographic projection of one unit per
// pixel: the viewport backgrounds (drawn first in each pass) and the GUI's screen objects (drawn
// once per frame over the whole back buffer by RenderScreenObjects).
//
// The last queue constructed is the current one, which drawables reach through GetInstance; it
// reads the pass counters of the current scene graph. Main thread only.

#include "Core_Object.h"
#include "Engine_Mesh.h"
#include "Engine_RenderItem.h"
#include "Engine_ScreenObject.h"
#include "Engine_TextRenderContext.h"
#include "Renderer_Effect.h"
#include "Renderer_IRenderer.h"
#include "Renderer_ParticleEffect.h"

#include <vector>

namespace Engine {

class Camera;

class RenderQueue {
public:
    // Empty lists, no renderer, no camera; builds the queue's effects and unit quad and becomes
    // the current render queue.
    RenderQueue();
    // Stops being the current render queue when it is.
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    // The current render queue; null once it is destroyed and before any exists.
    static RenderQueue* GetInstance();

    void SetRenderer(Renderer::IRenderer* renderer) { renderer_ = renderer; }
    Renderer::IRenderer* GetRenderer() const { return renderer_; }
    // The camera of the pass; held, not otherwise used.
    void SetCamera(Core::Pointer<Camera> camera);
    Camera* GetCamera() const;

    // Routes a copy of the item into a list (or drops it). A quad item gets the quad effect and
    // unit quad, and an overlay or mesh item with useParticleEffect the particle effect, in the
    // caller's record too; nothing else of the caller's record changes.
    void Submit(RenderItem& item);
    // Draws the pass: backgrounds, opaque items, depth-sorted items, then the overlay on the
    // last pass.
    void Render();
    // Empties the opaque and depth-sorted lists and the backgrounds, and the overlay list on the
    // last pass. The GUI's screen objects stay.
    void Clear();

    // Queues a copy of a textured context as a background of the pass, setting its effect (in
    // the caller's record too) to the background effect. A context without texture is ignored.
    void SubmitScreenObject(TextRenderContext& context);
    // Queues a GUI screen object for this frame; an object that is not ready is ignored.
    void AddScreenObject(Core::Pointer<ScreenObject> object);
    // Draws the GUI's screen objects in ascending depth over the whole back buffer, then empties
    // the list. The renderer's viewport, scissor, view and projection come back as they were;
    // the texture matrix of unit 0 is left identity.
    void RenderScreenObjects();
    void ClearScreenObjects();

    const std::vector<RenderItem>& GetOpaqueItems() const { return opaqueItems_; }
    const std::vector<RenderItem>& GetDepthSortedItems() const { return depthSortedItems_; }
    const std::vector<RenderItem>& GetOverlayItems() const { return overlayItems_; }
    const std::vector<TextRenderContext>& GetBackgrounds() const { return backgrounds_; }
    const std::vector<Core::Pointer<ScreenObject>>& GetScreenObjects() const { return screenObjects_; }

    const Core::Pointer<Renderer::Effect>& GetLineEffect() const { return lineEffect_; }
    const Core::Pointer<Renderer::Effect>& GetPointEffect() const { return pointEffect_; }
    const Core::Pointer<Renderer::Effect>& GetQuadEffect() const { return quadEffect_; }
    const Core::Pointer<Renderer::Effect>& GetBackgroundEffect() const { return backgroundEffect_; }
    const Core::Pointer<Renderer::ParticleEffect>& GetParticleEffect() const { return particleEffect_; }
    // The unit quad in the x-y plane centred at the origin, one transparent subset of six
    // vertices, that sprite items draw.
    const Core::Pointer<Mesh>& GetQuadMesh() const { return quadMesh_; }

    // Whether the current scene graph is in its last pass (passIndex == passCount - 1).
    static bool IsLastPass();

private:
    void DrawBackgrounds();
    void DrawItems(std::vector<RenderItem>& items);
    void DrawItem(RenderItem& item);
    void DrawOverlay();

    Renderer::IRenderer* renderer_ = nullptr;
    Core::Pointer<Camera> camera_;
    std::vector<RenderItem> opaqueItems_;
    std::vector<RenderItem> overlayItems_;
    std::vector<RenderItem> depthSortedItems_;
    std::vector<Core::Pointer<ScreenObject>> screenObjects_;
    std::vector<TextRenderContext> backgrounds_;
    Core::Pointer<Renderer::Effect> lineEffect_;
    Core::Pointer<Renderer::Effect> pointEffect_;
    Core::Pointer<Renderer::Effect> quadEffect_;
    Core::Pointer<Renderer::Effect> backgroundEffect_;
    Core::Pointer<Renderer::ParticleEffect> particleEffect_;
    Core::Pointer<Mesh> quadMesh_;
};

} // namespace Engine
