/*
 * Pairs dithering with the renderer's Set/Get operations; Reset reassigns a default state.
 */
#include "Renderer_DitheringState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(DitheringState, SetDitheringState, GetDitheringState)

void DitheringState::Reset() {
    *this = DitheringState();
}

} // namespace Renderer
