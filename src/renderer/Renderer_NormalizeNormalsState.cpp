/*
 * Pairs normal rescaling with the renderer's Set/Get; Reset reassigns a default, switching it off.
 */
#include "Renderer_NormalizeNormalsState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(NormalizeNormalsState, SetNormalizeNormalsState, GetNormalizeNormalsState)

void NormalizeNormalsState::Reset() {
    *this = NormalizeNormalsState();
}

} // namespace Renderer
