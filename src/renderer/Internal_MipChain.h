#pragma once
// The levels of a texture made from a decoded image, ready for upload: level 0 at the stored
// size and, with mipmaps, each level half the one above down to 1 x 1. Every level is resampled
// from the whole source image (never from the level above), then stored as a Surface holds it:
// bottom row first, transparent pixels bled. Resampling is pure computation, so the levels are
// shared out among threads; the upload stays with the caller (the thread owning the context).

#include "Internal_ImageDecoder.h"

#include <vector>

namespace Renderer::Internal {

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // width x height x 4, bottom row first
};

// The sizes of the chain for a texture stored at width x height (both at least 1).
std::vector<MipLevel> MipLevelSizes(int width, int height, bool mipmaps);

// The chain with its pixels, made by up to `threads` threads (the calling thread among them;
// 0 or 1 makes it alone). The result does not depend on the number of threads.
std::vector<MipLevel> BuildMipChain(const DecodedImage& source, int width, int height, bool mipmaps, unsigned threads);

// The threads BuildMipChain is given for a texture from `source`: the machine's hardware
// threads, or 1 for an image of at most 256 x 256 pixels, whose levels are too little work to
// be worth starting threads for.
unsigned MipChainThreads(const DecodedImage& source);

} // namespace Renderer::Internal
