#include "Engine_SceneGraph.h"

#include "Renderer_BuiltInEffects.h"

namespace Engine {

namespace {

// The current scene graph: the last one constructed or updated, until it is destroyed.
SceneGraph* s_current = nullptr;

} // namespace

CORE_REGISTER_CLASS("Engine::SceneGraph", &SceneGraph::Create);

SceneGraph::SceneGraph(Renderer::IRenderer* renderer_)
    : renderer(renderer_), boundsEffect_(Renderer::CreateDebugEffect()) {
    renderQueue_.SetRenderer(renderer);
    s_current = this;
}

SceneGraph::SceneGraph(const SceneGraph& other)
    : Group(other),
      renderer(other.renderer),
      passCount(other.passCount),
      passIndex(other.passIndex),
      boundsEffect_(Renderer::CreateDebugEffect()) {
    renderQueue_.SetRenderer(renderer);
    for (int i = 0; i < GetChildCount(); ++i) GetChild(i)->SetSceneGraph(this);
    s_current = this;
}

SceneGraph::~SceneGraph() {
    // Drawables and the queue reach the graph through GetCurrent: a destroyed graph must not stay
    // reachable.
    if (s_current == this) s_current = nullptr;
}

SceneGraph* SceneGraph::GetCurrent() { return s_current; }

Core::Object* SceneGraph::Create() { return s_current; }

SceneGraph* SceneGraph::Clone() { return CORE_NEW SceneGraph(*this); }

const char* SceneGraph::GetClassName() const { return "Engine::SceneGraph"; }

int SceneGraph::GetSize() const { return static_cast<int>(sizeof(SceneGraph)); }

void SceneGraph::Update(float dt) {
    RunCallbackAndControllers(dt);
    // The root's world matrix stays identity: nothing writes it.
    boundingVolume.Transform(worldMatrix);
    UpdateChildren(dt);
}

void SceneGraph::RenderSelf() {
    if (IsShowingBounds()) SubmitBounds(boundsEffect_);
}

void SceneGraph::FlushRenderQueue() {
    RenderQueue* const queue = RenderQueue::GetInstance();
    if (queue == nullptr) return;
    queue->Render();
    queue->Clear();
}

void SceneGraph::UpdateAll(float dt) {
    s_current = this;
    Update(dt);
}

void SceneGraph::Render(const Core::Pointer<Camera>& camera, const Core::Pointer<Viewport>& viewport) {
    if (!camera || !viewport || renderer == nullptr) return;
    RenderQueue* const queue = RenderQueue::GetInstance();
    if (queue != nullptr) queue->SetCamera(camera);
    viewport->Activate(renderer);
    camera->Apply(renderer, viewport->width, viewport->height);
    frustum = camera->GetFrustum();
    // The traversal only fills the queue: nothing is drawn before the flush, after the clear.
    Draw(&frustum);
    viewport->Clear(renderer);
    viewport->DrawBackground();
    FlushRenderQueue();
    camera->Restore(renderer);
    viewport->Restore(renderer);
}

void SceneGraph::ClearBackBuffer(const Math::Color& color) {
    if (renderer == nullptr) return;
    const Renderer::DisplaySettings display = renderer->GetDisplaySettings();
    const Core::Pointer<Viewport> whole(CORE_NEW Viewport(0, 0, display.width, display.height, 0));
    whole->Activate(renderer);
    whole->SetClearColor(color);
    whole->ClearColor(renderer);
    whole->Restore(renderer);
}

} // namespace Engine
