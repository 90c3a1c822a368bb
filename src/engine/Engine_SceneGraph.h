#pragma once
// The root of the node tree. It owns the render queue, knows the renderer, keeps a copy of the
// active camera's frustum for the drawables' culling, and drives one frame: UpdateAll once, then
// Render once per viewport with that viewport's camera, after the caller has set passCount and
// passIndex (overlay items are drawn only in the pass whose index is passCount - 1).
//
// The last scene graph constructed, or whose UpdateAll ran, is the current one. It is never
// serialised: it reports "Engine::SceneGraph" and writes nothing, and a stream naming it reads
// back as the current scene graph, so a saved node whose parent is the root loads back with
// the same parent and the stream stays in step.

#include "Engine_Camera.h"
#include "Engine_Group.h"
#include "Engine_RenderQueue.h"
#include "Engine_Viewport.h"
#include "Math_Color.h"
#include "Math_Frustum.h"
#include "Renderer_Effect.h"
#include "Renderer_IRenderer.h"

namespace Engine {

class SceneGraph : public Group {
public:
    // Becomes the current scene graph; its queue becomes the current render queue.
    explicit SceneGraph(Renderer::IRenderer* renderer);
    // A deep copy of the tree with a new queue on the same renderer; both become current.
    SceneGraph(const SceneGraph& other);
    // Stops being the current scene graph when it is.
    ~SceneGraph() override;

    // The current scene graph; null before any exists and once it is destroyed.
    static SceneGraph* GetCurrent();
    // The registry's creator: the current scene graph, which a stream's reference names.
    static Core::Object* Create();

    SceneGraph* Clone() override;
    void Save(Core::File*) override {}
    void Load(Core::File*) override {}
    const char* GetClassName() const override;
    int GetSize() const override;

    int GetType() const override { return TypeSceneGraph; }
    // Callback, controllers, its own box, then the children; no parent matrix, no merge.
    void Update(float dt) override;
    // Draws its world box when bounds are shown.
    void RenderSelf() override;

    virtual void Reserved() {}
    // The current render queue draws the pass and empties its lists.
    virtual void FlushRenderQueue();
    // Makes this the current scene graph, then updates the tree; dt in seconds.
    virtual void UpdateAll(float dt);

    // One viewport's pass: the camera and viewport set up, the traversal, the viewport's clear
    // and background, the queue's draw, then the camera's and viewport's restore.
    void Render(const Core::Pointer<Camera>& camera, const Core::Pointer<Viewport>& viewport);
    // Clears the colour of the whole back buffer; depth and stencil stay.
    void ClearBackBuffer(const Math::Color& color);

    RenderQueue& GetRenderQueue() { return renderQueue_; }
    const Core::Pointer<Renderer::Effect>& GetBoundsEffect() const { return boundsEffect_; }

    // During Render, a copy of the camera's frustum.
    Math::Frustum frustum;
    Renderer::IRenderer* renderer = nullptr;
    // The frame's number of passes and the current one (0-based), set before each Render.
    int passCount = 0;
    int passIndex = 0;

private:
    Core::Pointer<Renderer::Effect> boundsEffect_;
    RenderQueue renderQueue_;
};

} // namespace Engine
