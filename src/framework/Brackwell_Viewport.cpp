#include "Brackwell_Viewport.h"

#include "Brackwell_Camera.h"
#include "Engine_SceneGraph.h"
#include "Internal_FrameworkServices.h"

namespace Brackwell {

namespace {
CORE_REGISTER_CLASS("Brackwell::Viewport", &Viewport::Create);
}

Viewport::Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
    : viewport_(CORE_NEW Engine::Viewport(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height, 0)) {}

Viewport::~Viewport() = default;

Core::Object* Viewport::Create() { return CORE_NEW Viewport(0, 0, 800, 600); }

void Viewport::SetClearColor(const Math::Color& color) { viewport_->SetClearColor(color); }

void Viewport::Render(float) {
    if (camera_ == nullptr) return;
    Engine::SceneGraph* const scene = Internal::Scene();
    if (scene == nullptr || scene->renderer == nullptr || camera_->GetEngineCamera() == nullptr) return;
    scene->Render(camera_->GetEngineCamera(), viewport_);
}

} // namespace Brackwell
