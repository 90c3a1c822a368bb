/*
 * Stencil state operations; Reset restores a disabled test that always passes, keeps values and
 * masks every bit.
 */
#include "Renderer_StencilBufferState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(StencilBufferState, SetStencilBufferState, GetStencilBufferState)

void StencilBufferState::Reset() {
    *this = StencilBufferState();
}

} // namespace Renderer
