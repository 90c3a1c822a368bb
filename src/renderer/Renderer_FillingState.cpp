/*
 * Pairs fill mode with the renderer's Set/Get; Reset restores solid filling.
 */
#include "Renderer_FillingState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(FillingState, SetFillingState, GetFillingState)

void FillingState::Reset() {
    *this = FillingState();
}

} // namespace Renderer
