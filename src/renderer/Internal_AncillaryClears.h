#pragma once
// What the renderer knows of the depth and stencil buffers' contents, so that it clears them only
// when a clear can change them. A software rasteriser pays for every clear of these buffers in
// every tile, although the 2D screens only test depth and never write it: once cleared in a
// frame, the buffers keep their value for the rest of it (the renderer forgets at each present,
// as the window system may give the window new buffers between frames).

namespace Renderer {

class AncillaryClears {
public:
    // Whether a clear to the value can change the buffer: false only while every pixel is
    // known to hold exactly that value.
    bool DepthClearNeeded(float depth) const { return !depthKnown_ || !(depth == depth_); }
    bool StencilClearNeeded(int stencil) const { return !stencilKnown_ || stencil != stencil_; }

    // An issued clear: the whole buffer holds the value if the clear reached every pixel (no
    // scissor rectangle smaller than the buffer, every bit of the buffer writable); otherwise
    // nothing is known.
    void NoteDepthClear(float depth, bool wholeBuffer);
    void NoteStencilClear(int stencil, bool wholeBuffer);

    // An issued draw that may write the buffer (the depth test on with depth writes, the stencil
    // test on) leaves its contents unknown.
    void NoteDraw(bool mayWriteDepth, bool mayWriteStencil);

    // The buffers were made anew or may have been (another size, another mode).
    void Forget();

private:
    float depth_ = 1.0f;
    int stencil_ = 0;
    bool depthKnown_ = false;
    bool stencilKnown_ = false;
};

} // namespace Renderer
