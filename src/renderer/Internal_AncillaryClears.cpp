/*
 * Updates the known-value flags; the stored value stays after a flag clears, but only the flags
 * decide whether a clear is needed.
 */
#include "Internal_AncillaryClears.h"

namespace Renderer {

void AncillaryClears::NoteDepthClear(float depth, bool wholeBuffer) {
    depth_ = depth;
    depthKnown_ = wholeBuffer;
}

void AncillaryClears::NoteStencilClear(int stencil, bool wholeBuffer) {
    stencil_ = stencil;
    stencilKnown_ = wholeBuffer;
}

// A draw can only make a value unknown; only a clear reaching every pixel makes it known.
void AncillaryClears::NoteDraw(bool mayWriteDepth, bool mayWriteStencil) {
    if (mayWriteDepth) depthKnown_ = false;
    if (mayWriteStencil) stencilKnown_ = false;
}

void AncillaryClears::Forget() {
    depthKnown_ = false;
    stencilKnown_ = false;
}

} // namespace Renderer
