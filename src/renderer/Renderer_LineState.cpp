/*
 * Pairs line width with the renderer's Set/Get; Reset gives one pixel.
 */
#include "Renderer_LineState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(LineState, SetLineState, GetLineState)

void LineState::Reset() {
    *this = LineState();
}

} // namespace Renderer
