#include "Internal_ImageDecoder.h"

#include "Core_Path.h"

// The decoder knows only the three formats the engine reads, so a file of any other kind
// never reaches a decoder by accident.
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#include <stb_image_resize.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace Renderer {

static_assert(STBI_MAX_DIMENSIONS == kMaxImageSide, "the decoder's bound is the engine's");

bool HasDecodedImageExtension(const Core::String& fileName) {
    Core::String upper = fileName;
    upper.ToUpper();
    return upper.EndsWith(".PNG") || upper.EndsWith(".BMP") || upper.EndsWith(".JPG");
}

bool DecodeImageFile(const Core::String& fileName, DecodedImage& image) {
    image = DecodedImage();
    if (!HasDecodedImageExtension(fileName)) return false;
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* const pixels = stbi_load(Core::ToNativePath(fileName).c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) return false;
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        stbi_image_free(pixels);
        return false;
    }
    image.width = width;
    image.height = height;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    image.pixels.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return true;
}

DecodedImage ResampleImage(const DecodedImage& source, int width, int height) {
    DecodedImage result;
    result.width = width;
    result.height = height;
    result.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    if (width == source.width && height == source.height) {
        result.pixels = source.pixels;
        return result;
    }
    // Every channel is filtered alike: transparent texels are bled after resampling, as for the
    // source image itself.
    stbir_resize_uint8(source.pixels.data(), source.width, source.height, 0, result.pixels.data(), width, height, 0,
                       4);
    return result;
}

} // namespace Renderer
