// PNG images through libpng, transformed to what the engine's images have always held: 8-bit
// RGBA, palettes and low bit depths expanded, a transparent colour turned into alpha, 16-bit
// samples cut to their high byte, and no gamma correction.

#include "Internal_ImageDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace Renderer {
namespace Internal {

namespace {

// Deflate turns at most 1032 bytes out of one, so a file cannot hold more image data than this
// many times its size: a header that claims more is refused before anything is allocated.
constexpr std::uint64_t kMaxDeflateRatio = 1032;
// Ancillary chunks (text, profiles) are small; a larger one is not read into memory.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkFrameBytes = 12; // length, type, CRC

std::uint32_t U32BE(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// Whether every chunk up to the end chunk lies inside the bytes: libpng allocates (and clears) a
// buffer of the length a chunk claims before it finds the data missing.
bool ChunksFit(const unsigned char* data, std::size_t size) {
    std::size_t offset = kSignatureBytes;
    while (offset < size) {
        if (size - offset < kChunkFrameBytes) return false;
        const std::uint64_t length = U32BE(data + offset);
        if (length > size - offset - kChunkFrameBytes) return false;
        if (std::memcmp(data + offset + 4, "IEND", 4) == 0) return true;
        offset += kChunkFrameBytes + static_cast<std::size_t>(length);
    }
    return false;
}

struct Source {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    Source* const source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > source->size - source->offset) png_error(png, "read past the end of the image");
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// What the read fills; it lives outside the function that sets the jump point, so it stays
// valid when libpng jumps back there.
struct Decoding {
    Source source;
    std::vector<png_bytep> rows;
    int maxSide = 0;
};

// Reads the whole image into image.pixels; false on any error libpng reports.
bool Read(png_structp png, png_infop info, Decoding& decoding, DecodedImage& image) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_read_fn(png, &decoding.source, &ReadFromMemory);
    png_set_user_limits(png, static_cast<png_uint_32>(decoding.maxSide), static_cast<png_uint_32>(decoding.maxSide));
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const int channels = png_get_channels(png, info);
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(channels) *
                                        static_cast<std::uint64_t>(bitDepth) + 7u) / 8u;
    if (width == 0 || height == 0 || width > static_cast<png_uint_32>(decoding.maxSide) ||
        height > static_cast<png_uint_32>(decoding.maxSide) ||
        (rowBytes + 1u) * height > kMaxDeflateRatio * decoding.source.size) {
        return false;
    }

    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4u) return false;

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4u, 0);
    decoding.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) decoding.rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * width * 4u;
    png_read_image(png, decoding.rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

bool DecodePng(const unsigned char* data, std::size_t size, DecodedImage& image, int maxSide) {
    if (!ChunksFit(data, size)) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnError, &OnWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    Decoding decoding;
    decoding.source.data = data;
    decoding.source.size = size;
    decoding.maxSide = maxSide;
    const bool read = Read(png, info, decoding, image);
    png_destroy_read_struct(&png, &info, nullptr);
    return read;
}

} // namespace Internal
} // namespace Renderer
