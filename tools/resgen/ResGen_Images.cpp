// Images the renderer's tests read, below "Resources/TestImages": PNGs of known pixels and
// sizes, the same image as BMP and under names of mixed and unusual case, and files in
// the engine's raw image format, and a JPEG. Also the image writers of every generator.

#include "ResGen.h"
#include "ResGen_Png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <zlib.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ResGen {

namespace {

void PutBig32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>((v >> shift) & 0xFFu));
}

// A PNG chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, std::size_t size) {
    PutBig32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBig32(out, static_cast<std::uint32_t>(crc));
}

// The scanlines, each led by its filter: Sub or Up, whichever makes the row's bytes smaller as
// signed values (flat placeholder art compresses well with either; trying all five filters
// costs more time than it saves bytes).
void FilterRows(int width, int height, const std::vector<unsigned char>& rgba, std::vector<unsigned char>& out) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4u;
    out.resize((stride + 1) * static_cast<std::size_t>(height));
    const auto magnitude = [](unsigned v) { return v < 128u ? v : 256u - v; };
    for (int y = 0; y < height; ++y) {
        const unsigned char* const row = rgba.data() + stride * static_cast<std::size_t>(y);
        const unsigned char* const above = y > 0 ? row - stride : nullptr;
        unsigned long sub = 0;
        unsigned long up = 0;
        for (std::size_t i = 0; i < stride; ++i) {
            sub += magnitude(static_cast<unsigned char>(row[i] - (i >= 4 ? row[i - 4] : 0)));
            up += magnitude(static_cast<unsigned char>(row[i] - (above != nullptr ? above[i] : 0)));
        }
        unsigned char* const line = out.data() + (stride + 1) * static_cast<std::size_t>(y);
        const bool useUp = up < sub;
        line[0] = useUp ? 2 : 1;
        for (std::size_t i = 0; i < stride; ++i) {
            const unsigned char before = useUp ? (above != nullptr ? above[i] : 0) : (i >= 4 ? row[i - 4] : 0);
            line[i + 1] = static_cast<unsigned char>(row[i] - before);
        }
    }
}

void Append(void* context, void* data, int size) {
    auto* const out = static_cast<std::vector<unsigned char>*>(context);
    const auto* const bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::vector<unsigned char> WithoutAlpha(const std::vector<unsigned char>& rgba) {
    std::vector<unsigned char> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

} // namespace

// 8-bit RGBA, no interlacing, deflated by zlib: quick for the large pictures and the same
// bytes on every run.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        return false;
    }
    // Kept from image to image: the large pictures would otherwise fault in fresh pages each time.
    thread_local std::vector<unsigned char> filtered;
    thread_local std::vector<unsigned char> packed;
    FilterRows(width, height, rgba, filtered);
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    if (packed.size() < packedSize) packed.resize(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 6) != Z_OK) {
        return false;
    }

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.reserve(packedSize + 64);
    std::vector<unsigned char> header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, filtered rows, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    return WriteFile(path, out.data(), out.size());
}

bool WriteBmp(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    std::vector<unsigned char> out;
    const std::vector<unsigned char> rgb = WithoutAlpha(rgba);
    if (stbi_write_bmp_to_func(&Append, &out, width, height, 3, rgb.data()) == 0) return false;
    return WriteFile(path, out.data(), out.size());
}

// The block's only coefficient is DC = 8 x (grey - 128) under a quantiser of all ones; both
// Huffman tables hold one code, "0": the DC table for the coefficient's bit count, the AC table
// for end-of-block. (stb's JPEG writer shifts negative values, which the sanitizers stop.)
bool WriteFlatGreyJpg(const std::string& path, int grey) {
    if (grey <= 128 || grey > 255) return false;
    const unsigned dc = static_cast<unsigned>(8 * (grey - 128));
    unsigned category = 0;
    while ((dc >> category) != 0u) ++category;

    std::vector<unsigned char> out = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
    out.insert(out.end(), 64, 0x01);
    // Frame: 8 bits, 8 x 8, one component (id 1, no subsampling, quantiser 0).
    out.insert(out.end(), {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00});
    for (const unsigned char tableClass : {0x00, 0x10}) {
        out.insert(out.end(), {0xFF, 0xC4, 0x00, 0x14, tableClass, 0x01});
        out.insert(out.end(), 15, 0x00);
        out.push_back(tableClass == 0x00 ? static_cast<unsigned char>(category) : 0x00);
    }
    out.insert(out.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
    // "0", the coefficient's bits, "0", then ones up to the byte boundary.
    std::vector<int> bits = {0};
    for (unsigned i = category; i-- > 0;) bits.push_back(static_cast<int>((dc >> i) & 1u));
    bits.push_back(0);
    while (bits.size() % 8 != 0) bits.push_back(1);
    for (std::size_t i = 0; i < bits.size(); i += 8) {
        unsigned byte = 0;
        for (std::size_t b = 0; b < 8; ++b) byte = (byte << 1) | static_cast<unsigned>(bits[i + b]);
        out.push_back(static_cast<unsigned char>(byte));
        if (byte == 0xFF) out.push_back(0x00);
    }
    out.insert(out.end(), {0xFF, 0xD9});
    return WriteFile(path, out.data(), out.size());
}

} // namespace ResGen

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba; // top row first
};

// pixel(x, y) gives R, G, B, A of column x, row y counted from the top.
template <typename Pixel>
Image Make(int width, int height, Pixel pixel) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<unsigned char, 4> p = pixel(x, y);
            image.rgba.insert(image.rgba.end(), p.begin(), p.end());
        }
    }
    return image;
}

unsigned char Byte(int v) { return static_cast<unsigned char>(v & 0xFF); }

void Put32(std::vector<unsigned char>& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>((u >> shift) & 0xFF));
}

// The engine's raw format: format, width, height, pitch, then the pixels bottom row first.
bool WriteRaw(const std::string& path, const Image& image, std::int32_t format, std::int32_t pitch) {
    std::vector<unsigned char> out;
    Put32(out, format);
    Put32(out, image.width);
    Put32(out, image.height);
    Put32(out, pitch);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4u;
    for (int y = image.height - 1; y >= 0; --y) {
        const auto first = image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        out.insert(out.end(), first, first + static_cast<std::ptrdiff_t>(row));
    }
    return ResGen::WriteFile(path, out.data(), out.size());
}

bool GenerateTestImages(const std::string& resources) {
    const std::string dir = resources + "/TestImages/";
    bool ok = true;

    // A visible pixel beside a transparent one, whose colour bleeds from its neighbour.
    const Image twoPixels = Make(2, 1, [](int x, int) {
        return x == 0 ? std::array<unsigned char, 4>{10, 20, 30, 255} : std::array<unsigned char, 4>{200, 200, 200, 0};
    });
    ok = ok && ResGen::WritePng(dir + "TwoPixels.png", twoPixels.width, twoPixels.height, twoPixels.rgba);

    // Nothing visible: every colour stays.
    const Image transparent =
        Make(3, 2, [](int x, int y) { return std::array<unsigned char, 4>{Byte(40 * x), Byte(90 * y), 7, 0}; });
    ok = ok && ResGen::WritePng(dir + "Transparent.png", transparent.width, transparent.height, transparent.rgba);

    // Four opaque rows, each its own colour: row y (from the top) is (60 y + 10, 5 x + 1, 100, 255).
    const Image rows =
        Make(2, 4, [](int x, int y) { return std::array<unsigned char, 4>{Byte(60 * y + 10), Byte(5 * x + 1), 100, 255}; });
    ok = ok && ResGen::WritePng(dir + "Rows.png", rows.width, rows.height, rows.rgba);
    ok = ok && ResGen::WritePng(dir + "MixedCase.Png", rows.width, rows.height, rows.rgba);
    ok = ok && ResGen::WriteBmp(dir + "Rows.bmp", rows.width, rows.height, rows.rgba);

    // Flat grey 200; ".jpeg" is not a decoded ending.
    ok = ok && ResGen::WriteFlatGreyJpg(dir + "Grey.jpg", 200);
    ok = ok && ResGen::WriteFlatGreyJpg(dir + "Grey.jpeg", 200);

    // Sizes for the texture loader's rescaling and mipmap levels.
    const auto gradient = [](int x, int y) {
        return std::array<unsigned char, 4>{Byte(x), Byte(y), Byte(x + y), 255};
    };
    const Image wide = Make(1280, 720, gradient);
    ok = ok && ResGen::WritePng(dir + "Wide1280x720.png", wide.width, wide.height, wide.rgba);
    const Image strip = Make(256, 64, gradient);
    ok = ok && ResGen::WritePng(dir + "Strip256x64.png", strip.width, strip.height, strip.rgba);
    const Image square = Make(64, 64, gradient);
    ok = ok && ResGen::WritePng(dir + "Square64.png", square.width, square.height, square.rgba);

    // Raw files: 3 x 3 opaque pixels (x, y) -> (x * 80, y * 80, 33, 255) with y from the top;
    // another keeps a format and a pitch the engine does not act on.
    const Image raw3 = Make(3, 3, [](int x, int y) { return std::array<unsigned char, 4>{Byte(80 * x), Byte(80 * y), 33, 255}; });
    ok = ok && WriteRaw(dir + "Raw3x3.raw", raw3, 0, 12);
    const Image raw2 = Make(2, 1, [](int x, int) { return std::array<unsigned char, 4>{Byte(1 + x), 2, 3, 4}; });
    ok = ok && WriteRaw(dir + "Raw2x1.dat", raw2, 7, 99);
    return ok;
}

RESGEN_REGISTER("test images", &GenerateTestImages);

} // namespace
