/*
 * Polygon offset state operations; Reset turns the offset off, with factor and units back at zero.
 */
#include "Renderer_TriangleOffsetState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

RENDERER_STATE_OPERATIONS(TriangleOffsetState, SetTriangleOffsetState, GetTriangleOffsetState)

void TriangleOffsetState::Reset() {
    *this = TriangleOffsetState();
}

} // namespace Renderer
