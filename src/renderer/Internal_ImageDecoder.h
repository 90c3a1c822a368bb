#pragma once
// Decoding of PNG, BMP and JPG files (by the upper-cased name's ending) into 8-bit RGBA pixels,
// top row first, and resampling of decoded images. Everything else is the caller's to read.

#include "Core_String.h"

#include <vector>

namespace Renderer {

// Images wider or higher than this many pixels are refused, decoded or raw.
constexpr int kMaxImageSide = 16384;

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // width x height x 4, R, G, B, A, top row first
};

// True when the upper-cased name ends in ".PNG", ".BMP" or ".JPG" (".jpeg" does not).
bool HasDecodedImageExtension(const Core::String& fileName);

// Decodes the file (engine path) when its name has one of the three endings and its content
// decodes; false otherwise, with `image` emptied.
bool DecodeImageFile(const Core::String& fileName, DecodedImage& image);

// `source` resampled to width x height (both at least 1) from the whole image.
DecodedImage ResampleImage(const DecodedImage& source, int width, int height);

} // namespace Renderer
