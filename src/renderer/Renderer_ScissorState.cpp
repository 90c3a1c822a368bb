/*
 * Scissor state operations; Reset restores the disabled 640 by 480 rectangle at the origin.
 */
#include "Renderer_ScissorState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(ScissorState, SetScissorState, GetScissorState)

void ScissorState::Reset() {
    *this = ScissorState();
}

} // namespace Renderer
