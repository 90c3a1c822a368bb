#include "Internal_ImageDecoder.h"

#include "Core_Path.h"

#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image_resize.h>
#pragma GCC diagnostic pop

#include <cstdint>
#include <cstring>
#include <fstream>

namespace Renderer {

namespace {

// The largest image file read: a 16384x16384 RGBA image stored raw, and its headers.
constexpr std::uint64_t kMaxImageFileBytes = 1100ull << 20;

bool StartsWith(const unsigned char* data, std::size_t size, const unsigned char* prefix, std::size_t count) {
    return size >= count && std::memcmp(data, prefix, count) == 0;
}

} // namespace

bool HasDecodedImageExtension(const Core::String& fileName) {
    Core::String upper = fileName;
    upper.ToUpper();
    return upper.EndsWith(".PNG") || upper.EndsWith(".BMP") || upper.EndsWith(".JPG");
}

bool DecodeImageFile(const Core::String& fileName, DecodedImage& image) {
    image = DecodedImage();
    if (!HasDecodedImageExtension(fileName)) return false;
    return DecodeImageNativeFile(Core::ToNativePath(fileName), image);
}

bool DecodeImageNativeFile(const std::string& nativePath, DecodedImage& image) {
    image = DecodedImage();
    std::ifstream file(nativePath, std::ios::binary);
    if (!file.is_open()) return false;
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    file.seekg(0, std::ios::beg);
    if (!file || end <= 0 || static_cast<std::uint64_t>(end) > kMaxImageFileBytes) return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(end));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
    return DecodeImageBytes(bytes.data(), bytes.size(), image);
}

bool DecodeImageBytes(const unsigned char* data, std::size_t size, DecodedImage& image, int maxSide) {
    image = DecodedImage();
    if (data == nullptr) return false;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const unsigned char kJpeg[2] = {0xFF, 0xD8};
    static const unsigned char kBmp[2] = {'B', 'M'};
    bool decoded = false;
    if (StartsWith(data, size, kPng, sizeof(kPng))) {
        decoded = Internal::DecodePng(data, size, image, maxSide);
    } else if (StartsWith(data, size, kJpeg, sizeof(kJpeg))) {
        decoded = Internal::DecodeJpeg(data, size, image, maxSide);
    } else if (StartsWith(data, size, kBmp, sizeof(kBmp))) {
        decoded = Internal::DecodeBmp(data, size, image, maxSide);
    }
    const bool whole = decoded && image.width > 0 && image.height > 0 && image.width <= maxSide &&
                       image.height <= maxSide &&
                       image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u;
    if (!whole) image = DecodedImage();
    return whole;
}

DecodedImage ResampleImage(const DecodedImage& source, int width, int height) {
    DecodedImage result;
    result.width = width;
    result.height = height;
    if (width == source.width && height == source.height) {
        result.pixels = source.pixels;
        return result;
    }
    result.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    ResampleImageInto(source, width, height, result.pixels.data());
    return result;
}

void ResampleImageInto(const DecodedImage& source, int width, int height, unsigned char* out) {
    if (width == source.width && height == source.height) {
        std::memcpy(out, source.pixels.data(), source.pixels.size());
        return;
    }
    // Every channel is filtered alike: transparent texels are bled after resampling, as for the
    // source image itself.
    stbir_resize_uint8(source.pixels.data(), source.width, source.height, 0, out, width, height, 0, 4);
}

LinearImage ToLinearImage(const DecodedImage& source) {
    LinearImage image;
    image.width = source.width;
    image.height = source.height;
    const std::size_t count = source.pixels.size();
    image.values.reset(new float[count]);
    // The resampler's own decoding of a byte in linear colour space.
    for (std::size_t i = 0; i < count; ++i) image.values[i] = static_cast<float>(source.pixels[i]) / stbir__max_uint8_as_float;
    return image;
}

void ResampleLinearImageInto(const LinearImage& source, int width, int height, unsigned char* out) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    const float* values = source.values.get();
    std::unique_ptr<float[]> resampled;
    // The image's own size is its own bytes, as ResampleImageInto copies them: encoding a decoded
    // byte gives the byte back.
    if (width != source.width || height != source.height) {
        resampled.reset(new float[count]);
        // stbir_resize_uint8 with float samples: the same filters, edges, colour space and alpha
        // handling, so the same values before encoding.
        stbir_resize_float(values, source.width, source.height, 0, resampled.get(), width, height, 0, 4);
        values = resampled.get();
    }
    // The resampler's own encoding of a linear value into a byte (its sum in double precision).
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<unsigned char>(static_cast<int>(stbir__saturate(values[i]) * stbir__max_uint8_as_float + 0.5));
    }
}

} // namespace Renderer
