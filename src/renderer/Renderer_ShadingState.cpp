/*
 * Shading state operations; Reset returns the model to smooth shading.
 */
#include "Renderer_ShadingState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(ShadingState, SetShadingState, GetShadingState)

void ShadingState::Reset() {
    *this = ShadingState();
}

} // namespace Renderer
