// The render queue: routing, sorting and drawing of render items, and the screen-space lists of
// viewport backgrounds and GUI screen objects.

#include "Engine_Camera.h"
#include "Engine_RenderQueue.h"
#include "Engine_SceneGraph.h"
#include "Renderer_BuiltInEffects.h"
#include "Renderer_ScissorState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace Engine {

namespace {

// The current render queue: the last one constructed, until it is destroyed.
RenderQueue* s_current = nullptr;

// Vertical field of view of the overlay camera, degrees, and its near and far distances.
constexpr float kOverlayFov = 45.0f;
constexpr float kOverlayNear = 1.0f;
constexpr float kOverlayFar = 10000.0f;

// Ascending order of depths that stays a strict weak ordering with NaN depths, which all come
// first as one class of equals.
bool DepthLess(float a, float b) {
    const bool aNaN = std::isnan(a);
    const bool bNaN = std::isnan(b);
    if (aNaN || bNaN) return aNaN && !bNaN;
    return a < b;
}

// The total order of the opaque list: items without effect first, then by effect; within one
// effect items without mesh first, then by mesh; within one mesh by subset as unsigned. It groups
// items by state as the draw wants and, being total, is safe for std::sort.
bool StateLess(const RenderItem& a, const RenderItem& b) {
    const std::less<const void*> before;
    const Renderer::Effect* const ea = a.effect.Get();
    const Renderer::Effect* const eb = b.effect.Get();
    if (ea != eb) {
        if (ea == nullptr || eb == nullptr) return ea == nullptr;
        return before(ea, eb);
    }
    const Mesh* const ma = a.mesh.Get();
    const Mesh* const mb = b.mesh.Get();
    if (ma != mb) {
        if (ma == nullptr || mb == nullptr) return ma == nullptr;
        return before(ma, mb);
    }
    return static_cast<std::uint32_t>(a.subset) < static_cast<std::uint32_t>(b.subset);
}

// Each item's depth is the z of its world translation; the camera is not consulted. Items of
// equal depth keep the order they were submitted in (the scene graph's order): a HUD panel and
// the bars drawn over it share one depth, and an unstable sort let the panel cover the bars
// whenever the number of items changed.
void SortByDepth(std::vector<RenderItem>& items) {
    for (RenderItem& item : items) item.depth = item.worldMatrix.m[14];
    std::stable_sort(items.begin(), items.end(),
              [](const RenderItem& a, const RenderItem& b) { return DepthLess(a.depth, b.depth); });
}

// The whole back buffer as viewport and scissor rectangle (scissor test off) with the view and
// projection the caller sets; puts the renderer's view, projection, viewport and scissor back
// when it ends.
class FullBackBufferScope {
public:
    explicit FullBackBufferScope(Renderer::IRenderer* renderer) : renderer_(renderer) {
        const Renderer::DisplaySettings display = renderer_->GetDisplaySettings();
        width_ = display.width;
        height_ = display.height;
        renderer_->GetScissorState(savedScissor_);
        Renderer::ScissorState scissor;
        scissor.x = 0;
        scissor.y = 0;
        scissor.width = width_;
        scissor.height = height_;
        scissor.enabled = false;
        renderer_->SetScissorState(scissor);
        savedViewport_ = renderer_->GetViewport();
        Renderer::ViewportRect viewport;
        viewport.width = width_;
        viewport.height = height_;
        renderer_->SetViewport(viewport);
        savedView_ = renderer_->GetViewMatrix();
        savedProjection_ = renderer_->GetProjectionMatrix();
    }
    ~FullBackBufferScope() {
        renderer_->SetProjectionMatrix(savedProjection_);
        renderer_->SetViewMatrix(savedView_);
        renderer_->SetViewport(savedViewport_);
        renderer_->SetScissorState(savedScissor_);
    }
    FullBackBufferScope(const FullBackBufferScope&) = delete;
    FullBackBufferScope& operator=(const FullBackBufferScope&) = delete;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

private:
    Renderer::IRenderer* renderer_;
    int width_ = 0;
    int height_ = 0;
    Renderer::ScissorState savedScissor_;
    Renderer::ViewportRect savedViewport_;
    Math::Matrix4x4 savedView_;
    Math::Matrix4x4 savedProjection_;
};

// Sets the renderer's arrays, matrices and colour from a screen object and draws its indices
// as the given primitive kind, then switches the arrays off again.
void DrawScreenGeometry(Renderer::IRenderer* renderer, const ScreenObject& object, int primitive) {
    renderer->SetWorldMatrix(*object.GetWorldMatrix());
    renderer->SetTextureMatrix(0, *object.GetTextureMatrix());
    renderer->SetColorPointer(nullptr);
    renderer->SetSecondaryColorPointer(nullptr);
    renderer->SetNormalPointer(nullptr);
    renderer->SetVertexPointer(object.GetVertices());
    renderer->SetIndexPointer16(object.GetIndices());
    renderer->SetTexCoordPointer(0, object.GetTexCoords());
    renderer->SetCurrentColor(object.GetColor());
    renderer->SetPrimitiveType(primitive);
    const int count = object.GetIndexCount();
    if (count != 0) renderer->DrawRange(0, count - 1);
    renderer->SetColorPointer(nullptr);
    renderer->SetSecondaryColorPointer(nullptr);
    renderer->SetNormalPointer(nullptr);
    renderer->SetVertexPointer(nullptr);
    renderer->SetIndexPointer16(nullptr);
    renderer->SetTexCoordPointer(0, nullptr);
}

Core::Pointer<Renderer::Technique> FirstTechnique(const Renderer::Effect* effect) {
    return effect != nullptr && effect->GetTechniqueCount() > 0 ? effect->GetTechnique(0) : nullptr;
}

Core::Pointer<Renderer::Pass> FirstPass(const Core::Pointer<Renderer::Technique>& technique) {
    return technique && technique->GetPassCount() > 0 ? technique->GetPass(0) : nullptr;
}

} // namespace

RenderQueue::RenderQueue()
    : lineEffect_(Renderer::CreateColoredEffect()),
      pointEffect_(Renderer::CreateColoredPointEffect()),
      quadEffect_(Renderer::CreateColoredTexturedEffect()),
      backgroundEffect_(Renderer::CreateOpaqueTexturedEffect()),
      particleEffect_(Renderer::CreateParticleEffect()),
      quadMesh_(CORE_NEW Mesh) {
    MeshSubset subset;
    subset.firstIndex = 0;
    subset.lastIndex = 5;
    subset.transparent = true;
    quadMesh_->AddSubset(subset);
    // Two triangles of the unit quad in the x-y plane, centred at the origin.
    const float corners[6][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}};
    for (std::uint32_t i = 0; i < 6; ++i) {
        quadMesh_->AddPosition(Math::Vector3D(corners[i][0], corners[i][1], 0.0f));
        quadMesh_->AddIndex(i);
        quadMesh_->AddTexCoord(Math::Point2D(corners[i][0] + 0.5f, corners[i][1] + 0.5f));
    }
    s_current = this;
}

RenderQueue::~RenderQueue() {
    // Drawables reach the queue through GetInstance: a destroyed queue must not stay reachable.
    if (s_current == this) s_current = nullptr;
}

RenderQueue* RenderQueue::GetInstance() { return s_current; }

void RenderQueue::SetCamera(Core::Pointer<Camera> camera) { camera_ = std::move(camera); }

Camera* RenderQueue::GetCamera() const { return camera_.Get(); }

bool RenderQueue::IsLastPass() {
    const SceneGraph* const sceneGraph = SceneGraph::GetCurrent();
    return sceneGraph != nullptr && sceneGraph->passIndex == sceneGraph->passCount - 1;
}

void RenderQueue::Submit(RenderItem& item) {
    if (item.useQuad) {
        item.effect = quadEffect_;
        item.mesh = quadMesh_;
        if (!item.overlay) {
            depthSortedItems_.push_back(item);
        } else if (IsLastPass()) {
            overlayItems_.push_back(item);
        }
        return;
    }
    if (item.overlay) {
        // Overlay items are drawn once per frame, in the last pass only.
        if (!IsLastPass()) return;
        if (item.useParticleEffect) item.effect = particleEffect_;
        overlayItems_.push_back(item);
        return;
    }
    if (item.mesh) {
        // Noted before the particle effect (itself depth-sorted) may replace the item's effect.
        const bool depthSortedEffect = item.effect && item.effect->depthSorted;
        if (item.useParticleEffect) item.effect = particleEffect_;
        const bool transparent = item.mesh->GetSubset(item.subset).transparent;
        if (!transparent && !depthSortedEffect) {
            opaqueItems_.push_back(item);
        } else {
            depthSortedItems_.push_back(item);
        }
        return;
    }
    if (item.primitive == Renderer::PrimitivePoints || item.primitive == Renderer::PrimitiveLines) {
        depthSortedItems_.push_back(item);
    }
}

void RenderQueue::Render() {
    if (renderer_ == nullptr) return;
    DrawBackgrounds();
    std::sort(opaqueItems_.begin(), opaqueItems_.end(), StateLess);
    DrawItems(opaqueItems_);
    SortByDepth(depthSortedItems_);
    DrawItems(depthSortedItems_);
    if (IsLastPass()) DrawOverlay();
}

void RenderQueue::Clear() {
    opaqueItems_.clear();
    depthSortedItems_.clear();
    if (IsLastPass()) overlayItems_.clear();
    backgrounds_.clear();
}

void RenderQueue::DrawItems(std::vector<RenderItem>& items) {
    for (RenderItem& item : items) DrawItem(item);
}

void RenderQueue::DrawItem(RenderItem& item) {
    if ((item.useQuad || item.useParticleEffect) && item.effect) item.effect->SetTexture(1, item.texture);
    Renderer::Effect* const effect = item.primitive == Renderer::PrimitiveLines    ? lineEffect_.Get()
                                     : item.primitive == Renderer::PrimitivePoints ? pointEffect_.Get()
                                                                                   : item.effect.Get();
    const Core::Pointer<Renderer::Technique> technique = FirstTechnique(effect);
    const Core::Pointer<Renderer::Pass> pass = FirstPass(technique);
    renderer_->SetPrimitiveType(item.primitive);
    renderer_->SetTexture(0, effect != nullptr ? effect->GetTexture(1) : nullptr);
    if (item.useParticleEffect && effect == particleEffect_.Get()) {
        particleEffect_->sourceFactor = item.sourceBlend;
        particleEffect_->destinationFactor = item.destinationBlend;
        particleEffect_->Prepare();
    }
    if (technique) technique->SaveStates();
    if (pass) pass->Apply();
    if (item.mesh) {
        item.mesh->BindArrays(renderer_);
        renderer_->SetCurrentColor(item.color);
        renderer_->SetWorldMatrix(item.worldMatrix);
        renderer_->SetTextureMatrix(0, item.textureMatrix);
        item.mesh->DrawSubset(renderer_, item.subset);
        item.mesh->UnbindArrays(renderer_);
    } else {
        renderer_->SetWorldMatrix(item.worldMatrix);
        renderer_->SetVertexPointer(item.vertices);
        renderer_->SetCurrentColor(item.color);
        renderer_->Draw(item.count);
        renderer_->SetVertexPointer(nullptr);
        renderer_->SetColorPointer(nullptr);
    }
    if (technique) technique->RestoreStates();
    renderer_->SetTexture(0, nullptr);
}

void RenderQueue::DrawOverlay() {
    const FullBackBufferScope scope(renderer_);
    SortByDepth(overlayItems_);
    const float width = static_cast<float>(scope.GetWidth());
    const float height = static_cast<float>(scope.GetHeight());
    renderer_->SetProjectionMatrix(Math::Matrix4x4::Perspective(kOverlayFov, width / height, kOverlayNear, kOverlayFar));
    // At z = 0 this camera maps one world unit to one pixel, (0, 0) at the centre of the screen.
    const double halfFovRadians = 22.5 * 3.14159265358979323846 / 180.0;
    const float distance = static_cast<float>(static_cast<double>(scope.GetHeight()) / (2.0 * std::tan(halfFovRadians)));
    renderer_->SetViewMatrix(Math::Matrix4x4::Translation(0.0f, 0.0f, -distance));
    DrawItems(overlayItems_);
}

void RenderQueue::SubmitScreenObject(TextRenderContext& context) {
    if (!context.texture) return;
    context.effect = backgroundEffect_;
    backgrounds_.push_back(context);
}

void RenderQueue::AddScreenObject(Core::Pointer<ScreenObject> object) {
    if (object && object->IsReady()) screenObjects_.push_back(std::move(object));
}

void RenderQueue::ClearScreenObjects() { screenObjects_.clear(); }

void RenderQueue::DrawBackgrounds() {
    if (backgrounds_.empty()) return;
    // One unit per pixel over the viewport the scene graph activated.
    const Renderer::ViewportRect rect = renderer_->GetViewport();
    const float left = static_cast<float>(static_cast<std::uint32_t>(rect.x));
    const float bottom = static_cast<float>(static_cast<std::uint32_t>(rect.y));
    const float width = static_cast<float>(static_cast<std::uint32_t>(rect.width));
    const float height = static_cast<float>(static_cast<std::uint32_t>(rect.height));
    const Math::Matrix4x4 savedView = renderer_->GetViewMatrix();
    const Math::Matrix4x4 savedProjection = renderer_->GetProjectionMatrix();
    renderer_->SetViewMatrix(Math::Matrix4x4());
    renderer_->SetProjectionMatrix(Math::Matrix4x4::Orthographic(left, left + width, bottom, bottom + height));
    // Neighbours that share technique, pass or texture are set up and restored once.
    const std::size_t count = backgrounds_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TextRenderContext& context = backgrounds_[i];
        const TextRenderContext* const previous = i > 0 ? &backgrounds_[i - 1] : nullptr;
        const TextRenderContext* const next = i + 1 < count ? &backgrounds_[i + 1] : nullptr;
        const Core::Pointer<Renderer::Technique> technique = FirstTechnique(context.effect.Get());
        const Core::Pointer<Renderer::Pass> pass = FirstPass(technique);
        const Core::Pointer<Renderer::Technique> previousTechnique =
            previous != nullptr ? FirstTechnique(previous->effect.Get()) : nullptr;
        const Core::Pointer<Renderer::Technique> nextTechnique =
            next != nullptr ? FirstTechnique(next->effect.Get()) : nullptr;
        if (context.texture && (previous == nullptr || previous->texture != context.texture)) {
            renderer_->SetTexture(0, context.texture);
        }
        if (technique && technique != previousTechnique) technique->SaveStates();
        if (pass && pass != FirstPass(previousTechnique)) pass->Apply();
        // Triangles whatever the context's own primitive kind.
        DrawScreenGeometry(renderer_, context, Renderer::PrimitiveTriangles);
        if (technique && technique != nextTechnique) technique->RestoreStates();
        if (context.texture && (next == nullptr || next->texture != context.texture)) {
            renderer_->SetTexture(0, nullptr);
        }
    }
    renderer_->SetTextureMatrix(0, Math::Matrix4x4());
    renderer_->SetProjectionMatrix(savedProjection);
    renderer_->SetViewMatrix(savedView);
}

void RenderQueue::RenderScreenObjects() {
    if (renderer_ == nullptr) {
        screenObjects_.clear();
        return;
    }
    // Equal depths keep the order the objects were added in, as items do.
    std::stable_sort(screenObjects_.begin(), screenObjects_.end(),
              [](const Core::Pointer<ScreenObject>& a, const Core::Pointer<ScreenObject>& b) {
                  return DepthLess(a->GetDepth(), b->GetDepth());
              });
    {
        const FullBackBufferScope scope(renderer_);
        renderer_->SetViewMatrix(Math::Matrix4x4());
        renderer_->SetProjectionMatrix(Math::Matrix4x4::Orthographic(0.0f, static_cast<float>(scope.GetWidth()), 0.0f,
                                                                     static_cast<float>(scope.GetHeight())));
        for (const Core::Pointer<ScreenObject>& object : screenObjects_) {
            const Core::Pointer<Renderer::Effect> effect = object->GetEffect();
            const Core::Pointer<Renderer::Technique> technique = FirstTechnique(effect.Get());
            const Core::Pointer<Renderer::Pass> pass = FirstPass(technique);
            const Core::Pointer<Renderer::ITexture> texture = object->GetTexture();
            object->BeforeDraw();
            if (texture) renderer_->SetTexture(0, texture);
            if (technique) technique->SaveStates();
            if (pass) pass->Apply();
            DrawScreenGeometry(renderer_, *object, object->GetPrimitiveType());
            if (technique) technique->RestoreStates();
            if (texture) renderer_->SetTexture(0, nullptr);
        }
        renderer_->SetTextureMatrix(0, Math::Matrix4x4());
    }
    screenObjects_.clear();
}

} // namespace Engine
