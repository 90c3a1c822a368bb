/*
 * Ties the state to the renderer's alpha-test set and get calls; Reset reassigns the defaults.
 */
#include "Renderer_AlphaTestingState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(AlphaTestingState, SetAlphaTestingState, GetAlphaTestingState)

void AlphaTestingState::Reset() {
    *this = AlphaTestingState();
}

} // namespace Renderer
