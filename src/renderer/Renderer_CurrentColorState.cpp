#include "Renderer_CurrentColorState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

CurrentColorState::~CurrentColorState() = default;

CurrentColorState* CurrentColorState::Clone() { return new (__FILE__, __LINE__) CurrentColorState(*this); }

// The renderer's pair works on the colour itself, not on a state.
void CurrentColorState::Apply(IRenderer* renderer) { renderer->SetCurrentColor(color); }

void CurrentColorState::Capture(IRenderer* renderer) { color = renderer->GetCurrentColor(); }

void CurrentColorState::Reset() { *this = CurrentColorState(); }

} // namespace Renderer
