/*
 * Ties the state to the renderer's colour-mask set and get calls; Reset reassigns the defaults.
 */
#include "Renderer_ColorMaskState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(ColorMaskState, SetColorMaskState, GetColorMaskState)

void ColorMaskState::Reset() {
    *this = ColorMaskState();
}

} // namespace Renderer
