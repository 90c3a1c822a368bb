#include "Renderer_FogState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(FogState, SetFogState, GetFogState)

void FogState::Reset() {
    // The colour is kept: it is not part of what a reset restores.
    const Math::Color keptColor = color;
    *this = FogState();
    color = keptColor;
}

} // namespace Renderer
