/*
 * Ties the state to the renderer's depth-buffer set and get calls; Reset reassigns the defaults.
 */
#include "Renderer_DepthBufferState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(DepthBufferState, SetDepthBufferState, GetDepthBufferState)

void DepthBufferState::Reset() {
    *this = DepthBufferState();
}

} // namespace Renderer
