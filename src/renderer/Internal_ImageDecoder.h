#pragma once
// Decoding of PNG, BMP and JPG files (by the upper-cased name's ending) into 8-bit RGBA pixels,
// top row first, and resampling of decoded images. Everything else is the caller's to read.
//
// PNG goes through libpng, JPEG through libjpeg-turbo and BMP through SDL's reader, each fed
// from memory and told the largest image it may make: sizes are checked against that bound and
// against the bytes there are before any pixels are allocated.

#include "Core_String.h"

#include <cstddef>
#include <string>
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
// The same for a file by its native path, without the ending's check. It allocates nothing
// from the engine's memory pool, so any thread may call it.
bool DecodeImageNativeFile(const std::string& nativePath, DecodedImage& image);

// Decodes an image held in memory, the format told by its first bytes (as for a file, whatever
// its name says); false, with `image` emptied, for anything else, for a corrupt image and for an
// image with a side above maxSide pixels.
bool DecodeImageBytes(const unsigned char* data, std::size_t size, DecodedImage& image, int maxSide = kMaxImageSide);

// `source` resampled to width x height (both at least 1) from the whole image.
DecodedImage ResampleImage(const DecodedImage& source, int width, int height);
// The same into width x height x 4 bytes at `out`, every one of them written.
void ResampleImageInto(const DecodedImage& source, int width, int height, unsigned char* out);

namespace Internal {

// One decoder per format, each filling `image` (width, height, RGBA pixels top row first) or
// returning false. Their callers have checked the signature.
bool DecodePng(const unsigned char* data, std::size_t size, DecodedImage& image, int maxSide);
bool DecodeJpeg(const unsigned char* data, std::size_t size, DecodedImage& image, int maxSide);
bool DecodeBmp(const unsigned char* data, std::size_t size, DecodedImage& image, int maxSide);

} // namespace Internal

} // namespace Renderer
