/*
 * Ties the state to the renderer's culling set and get calls; Reset reassigns the defaults.
 */
#include "Renderer_CullingState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(CullingState, SetCullingState, GetCullingState)

void CullingState::Reset() {
    *this = CullingState();
}

} // namespace Renderer
