/*
 * Point state operations come from the macro; Reset restores the size to 1.
 */
#include "Renderer_PointState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(PointState, SetPointState, GetPointState)

void PointState::Reset() {
    *this = PointState();
}

} // namespace Renderer
