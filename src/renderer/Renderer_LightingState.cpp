/*
 * Pairs lighting with the renderer's Set/Get; Reset returns defaults, with lighting off.
 */
#include "Renderer_LightingState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(LightingState, SetLightingState, GetLightingState)

void LightingState::Reset() {
    *this = LightingState();
}

} // namespace Renderer
