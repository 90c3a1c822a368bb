#include "Internal_ImageDecoder.h"

#include "Core_Path.h"
#include "Internal_StbImageResize.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>

namespace Renderer {

namespace {

// The largest image file read: a 16384x16384 RGBA image stored raw, and its headers.
constexpr std::uint64_t kMaxImageFileBytes = 1100ull << 20;

bool StartsWith(const unsigned char* data, std::size_t size, const unsigned char* prefix, std::size_t count) {
    return size >= count && std::memcmp(data, prefix, count) == 0;
}

// A byte as the resampler decodes it in linear colour space: the same division, made once.
struct DecodedBytes {
    float values[256];
    DecodedBytes() {
        for (int byte = 0; byte < 256; ++byte) values[byte] = static_cast<float>(byte) / stbir__max_uint8_as_float;
    }
};

// stbir__decode_and_resample_downsample for 4 channels without an alpha channel and with clamped
// edges, its division by 255 looked up.
void DecodeAndResampleRow(stbir__info& info, int y) {
    static const DecodedBytes decoded;
    const int width = info.input_w;
    const unsigned char* const row = static_cast<const unsigned char*>(info.input_data) +
                                     static_cast<std::size_t>(stbir__edge_wrap(STBIR_EDGE_CLAMP, y, info.input_h)) *
                                         static_cast<std::size_t>(info.input_stride_bytes);
    float* const buffer = stbir__get_decode_buffer(&info);
    const int margin = info.horizontal_filter_pixel_margin;
    for (int x = -margin; x < width + margin; ++x) {
        const unsigned char* const pixel = row + static_cast<std::size_t>(x < 0 ? 0 : (x < width ? x : width - 1)) * 4u;
        float* const out = buffer + x * 4;
        for (int c = 0; c < 4; ++c) out[c] = decoded.values[pixel[c]];
    }
    std::memset(info.horizontal_buffer, 0, static_cast<std::size_t>(info.output_w) * 4u * sizeof(float));
    if (stbir__use_width_upsampling(&info)) {
        stbir__resample_horizontal_upsample(&info, info.horizontal_buffer);
    } else {
        stbir__resample_horizontal_downsample(&info, info.horizontal_buffer);
    }
}

// stbir_resize_uint8's steps (4 channels, no alpha channel, clamped edges, linear colour space)
// with two changes when the height shrinks, neither of which changes a bit of the result:
// - a byte is decoded by looking its value up, not by dividing it again for every level;
// - a row outside the image repeats the edge row nearest it, so its decoded and horizontally
//   resampled values are the ones already in the horizontal buffer and are used again. Each
//   output row still takes every input row, margin rows included, in the same order and with
//   the same weights. For the small levels of a large image the margins are most of the rows (a
//   level 1/1024 of the height reads 4096 margin rows), so this saves most of their cost.
// A growing height reads each input row once, margins or not, and is left to stb whole.
void ResizeSharingEdgeRows(const unsigned char* input, int inputWidth, int inputHeight, unsigned char* output,
                           int outputWidth, int outputHeight) {
    constexpr int kChannels = 4;
    stbir__info info;
    stbir__setup(&info, inputWidth, inputHeight, outputWidth, outputHeight, kChannels);
    stbir__calculate_transform(&info, 0.0f, 0.0f, 1.0f, 1.0f, nullptr);
    stbir__choose_filter(&info, STBIR_FILTER_DEFAULT, STBIR_FILTER_DEFAULT);
    if (stbir__use_height_upsampling(&info)) {
        stbir_resize_uint8(input, inputWidth, inputHeight, 0, output, outputWidth, outputHeight, 0, kChannels);
        return;
    }
    const std::size_t memory = stbir__calculate_memory(&info);
    const std::unique_ptr<unsigned char[]> scratch(new unsigned char[memory]);
    std::memset(scratch.get(), 0, memory);

    info.input_data = input;
    info.input_stride_bytes = inputWidth * kChannels;
    info.output_data = output;
    info.output_stride_bytes = outputWidth * kChannels;
    info.alpha_channel = -1;
    info.flags = STBIR_FLAG_ALPHA_USES_COLORSPACE | STBIR_FLAG_ALPHA_PREMULTIPLIED;
    info.type = STBIR_TYPE_UINT8;
    info.edge_horizontal = STBIR_EDGE_CLAMP;
    info.edge_vertical = STBIR_EDGE_CLAMP;
    info.colorspace = STBIR_COLORSPACE_LINEAR;
    info.horizontal_coefficient_width = stbir__get_coefficient_width(info.horizontal_filter, info.horizontal_scale);
    info.vertical_coefficient_width = stbir__get_coefficient_width(info.vertical_filter, info.vertical_scale);
    info.horizontal_filter_pixel_width = stbir__get_filter_pixel_width(info.horizontal_filter, info.horizontal_scale);
    info.vertical_filter_pixel_width = stbir__get_filter_pixel_width(info.vertical_filter, info.vertical_scale);
    info.horizontal_filter_pixel_margin = stbir__get_filter_pixel_margin(info.horizontal_filter, info.horizontal_scale);
    info.vertical_filter_pixel_margin = stbir__get_filter_pixel_margin(info.vertical_filter, info.vertical_scale);
    info.ring_buffer_length_bytes = outputWidth * kChannels * static_cast<int>(sizeof(float));
    info.decode_buffer_pixels = inputWidth + info.horizontal_filter_pixel_margin * 2;

    // The scratch memory laid out as stb lays it out for a shrinking height.
    unsigned char* next = scratch.get();
    const auto take = [&next](std::size_t bytes) {
        unsigned char* const taken = next;
        next += bytes;
        return taken;
    };
    info.horizontal_contributors = reinterpret_cast<stbir__contributors*>(take(info.horizontal_contributors_size));
    info.horizontal_coefficients = reinterpret_cast<float*>(take(info.horizontal_coefficients_size));
    info.vertical_contributors = reinterpret_cast<stbir__contributors*>(take(info.vertical_contributors_size));
    info.vertical_coefficients = reinterpret_cast<float*>(take(info.vertical_coefficients_size));
    info.decode_buffer = reinterpret_cast<float*>(take(info.decode_buffer_size));
    info.horizontal_buffer = reinterpret_cast<float*>(take(info.horizontal_buffer_size));
    info.ring_buffer = reinterpret_cast<float*>(take(info.ring_buffer_size));
    info.encode_buffer = nullptr;
    info.ring_buffer_begin_index = -1;

    stbir__calculate_filters(info.horizontal_contributors, info.horizontal_coefficients, info.horizontal_filter,
                             info.horizontal_scale, info.horizontal_shift, info.input_w, info.output_w);
    stbir__calculate_filters(info.vertical_contributors, info.vertical_coefficients, info.vertical_filter,
                             info.vertical_scale, info.vertical_shift, info.input_h, info.output_h);

    // stbir__buffer_loop_downsample, but for the row kept in the horizontal buffer.
    const float scale = info.vertical_scale;
    const float radius = stbir__filter_info_table[info.vertical_filter].support(scale) / scale;
    const int margin = info.vertical_filter_pixel_margin;
    int resampledRow = -1; // the input row whose values the horizontal buffer holds
    for (int y = -margin; y < inputHeight + margin; ++y) {
        float center = 0.0f;
        int firstOut = 0;
        int lastOut = 0;
        stbir__calculate_sample_range_downsample(y, radius, scale, info.vertical_shift, &firstOut, &lastOut, &center);
        if (lastOut < 0 || firstOut >= outputHeight) continue;
        stbir__empty_ring_buffer(&info, firstOut);
        const int row = stbir__edge_wrap(STBIR_EDGE_CLAMP, y, inputHeight);
        if (row != resampledRow) {
            DecodeAndResampleRow(info, y);
            resampledRow = row;
        }
        if (info.ring_buffer_begin_index < 0) stbir__add_empty_ring_buffer_entry(&info, firstOut);
        while (lastOut > info.ring_buffer_last_scanline) {
            stbir__add_empty_ring_buffer_entry(&info, info.ring_buffer_last_scanline + 1);
        }
        stbir__resample_vertical_downsample(&info, y);
    }
    stbir__empty_ring_buffer(&info, outputHeight);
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
    ResizeSharingEdgeRows(source.pixels.data(), source.width, source.height, out, width, height);
}

} // namespace Renderer
