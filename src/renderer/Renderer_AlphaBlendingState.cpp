/*
 * Ties the state to the renderer's blending set and get calls; Reset reassigns the defaults.
 */
#include "Renderer_AlphaBlendingState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(AlphaBlendingState, SetAlphaBlendingState, GetAlphaBlendingState)

void AlphaBlendingState::Reset() {
    *this = AlphaBlendingState();
}

} // namespace Renderer
