#include "Brackwell_Viewport.h"

#include "Brackwell_Camera.h"

namespace Brackwell {

Viewport::Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
    : viewport_(CORE_NEW Engine::Viewport(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height, 0)) {}
Viewport::~Viewport() = default;
Core::Object* Viewport::Create() { return CORE_NEW Viewport(0, 0, 800, 600); }
void Viewport::SetClearColor(const Math::Color& color) { viewport_->SetClearColor(color); }
void Viewport::Render(float) {}

} // namespace Brackwell
