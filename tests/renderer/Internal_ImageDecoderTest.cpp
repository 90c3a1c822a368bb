// The image decoders on bytes made here: what each format's variants decode to (the values the
// engine's images have always had), corrupt or oversized images refused before their pixels are
// allocated, and resampling that gives the bytes of stb's own resize.

#include "Internal_ImageDecoder.h"
#include "Internal_StbImageResize.h" // the reference the engine's resampling matches byte for byte
#include "RendererTestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Rgba = std::array<int, 4>;
using Renderer::DecodedImage;

void Put32BE(Bytes& b, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16LE(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32LE(Bytes& b, std::uint32_t v) {
    Put16LE(b, v & 0xFFFFu);
    Put16LE(b, v >> 16);
}

std::uint32_t Crc32(const Bytes& b, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < b.size(); ++i) {
        crc ^= b[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Chunk(Bytes& png, const char* type, const Bytes& data) {
    Put32BE(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    Put32BE(png, Crc32(png, start));
}

// A zlib stream of one stored (uncompressed) block.
Bytes Stored(const Bytes& raw) {
    Bytes z = {0x78, 0x01, 0x01};
    Put16LE(z, static_cast<std::uint32_t>(raw.size()));
    Put16LE(z, static_cast<std::uint32_t>(~raw.size() & 0xFFFFu));
    z.insert(z.end(), raw.begin(), raw.end());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const unsigned char c : raw) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    Put32BE(z, (b << 16) | a);
    return z;
}

// A PNG of one row (filter byte 0 is added) with optional PLTE, tRNS and gAMA chunks.
Bytes Png(std::uint32_t width, int depth, int colorType, const Bytes& row, const Bytes& palette = {},
          const Bytes& transparency = {}, std::uint32_t height = 1) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32BE(header, width);
    Put32BE(header, height);
    header.insert(header.end(), {static_cast<unsigned char>(depth), static_cast<unsigned char>(colorType), 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "gAMA", {0, 1, 0x86, 0xA0}); // gamma 1.0: ignored, as it always was
    if (!palette.empty()) Chunk(png, "PLTE", palette);
    if (!transparency.empty()) Chunk(png, "tRNS", transparency);
    Bytes raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    Chunk(png, "IDAT", Stored(raw));
    Chunk(png, "IEND", {});
    return png;
}

// A BMP: file header, the info header given, then palette or masks, then the rows.
Bytes Bmp(const Bytes& infoHeader, const Bytes& between, const Bytes& rows) {
    Bytes bmp = {'B', 'M'};
    const std::uint32_t offset = static_cast<std::uint32_t>(14 + infoHeader.size() + between.size());
    Put32LE(bmp, offset + static_cast<std::uint32_t>(rows.size()));
    Put32LE(bmp, 0);
    Put32LE(bmp, offset);
    bmp.insert(bmp.end(), infoHeader.begin(), infoHeader.end());
    bmp.insert(bmp.end(), between.begin(), between.end());
    bmp.insert(bmp.end(), rows.begin(), rows.end());
    return bmp;
}

Bytes Info(std::uint32_t size, std::int32_t width, std::int32_t height, int bits, std::uint32_t compression = 0,
           const std::vector<std::uint32_t>& masks = {}) {
    Bytes h;
    Put32LE(h, size);
    Put32LE(h, static_cast<std::uint32_t>(width));
    Put32LE(h, static_cast<std::uint32_t>(height));
    Put16LE(h, 1);
    Put16LE(h, static_cast<std::uint32_t>(bits));
    Put32LE(h, compression);
    while (h.size() < 40) h.push_back(0);
    for (const std::uint32_t m : masks) Put32LE(h, m);
    while (h.size() < size) h.push_back(0);
    return h;
}

Rgba At(const DecodedImage& image, int x, int y) {
    const unsigned char* const p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
}

struct Case {
    const char* what;
    Bytes bytes;
    int width;
    int height;
    Rgba first;  // top-left pixel
    Rgba second; // the pixel right of it, or below it in a one-column image (itself in a 1 x 1 image)
};

void ExpectDecodes(const Case& c) {
    DecodedImage image;
    ASSERT_TRUE(Renderer::DecodeImageBytes(c.bytes.data(), c.bytes.size(), image)) << c.what;
    ASSERT_EQ(image.width, c.width) << c.what;
    ASSERT_EQ(image.height, c.height) << c.what;
    EXPECT_EQ(At(image, 0, 0), c.first) << c.what;
    const Rgba second = c.width > 1 ? At(image, 1, 0) : (c.height > 1 ? At(image, 0, 1) : At(image, 0, 0));
    EXPECT_EQ(second, c.second) << c.what;
}

TEST(ImageDecoder, PngVariantsDecodeToEightBitRgba) {
    const Bytes palette = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    const Case cases[] = {
        {"RGBA 8", Png(2, 8, 6, {1, 2, 3, 4, 5, 6, 7, 8}), 2, 1, {1, 2, 3, 4}, {5, 6, 7, 8}},
        {"RGB 8", Png(2, 8, 2, {1, 2, 3, 4, 5, 6}), 2, 1, {1, 2, 3, 255}, {4, 5, 6, 255}},
        // 16-bit samples keep their high byte.
        {"RGB 16", Png(1, 16, 2, {0x12, 0xFF, 0x34, 0x80, 0x56, 0x01}), 1, 1, {0x12, 0x34, 0x56, 255}, {0x12, 0x34, 0x56, 255}},
        {"grey 2-bit", Png(2, 2, 0, {0x70}), 2, 1, {0x55, 0x55, 0x55, 255}, {0xFF, 0xFF, 0xFF, 255}},
        {"grey + alpha 8", Png(1, 8, 4, {9, 200}), 1, 1, {9, 9, 9, 200}, {9, 9, 9, 200}},
        // Palette entries with a transparency table; entries past it are opaque.
        {"palette 4-bit", Png(2, 4, 3, {0x13}, palette, {0x80}), 2, 1, {40, 50, 60, 255}, {100, 110, 120, 255}},
        {"palette + tRNS", Png(2, 8, 3, {0, 1}, palette, {0x80}), 2, 1, {10, 20, 30, 0x80}, {40, 50, 60, 255}},
        // A transparent colour turns alpha off for exactly that colour.
        {"RGB + tRNS", Png(2, 8, 2, {1, 2, 3, 1, 2, 4}, {}, {0, 1, 0, 2, 0, 3}), 2, 1, {1, 2, 3, 0}, {1, 2, 4, 255}},
    };
    for (const Case& c : cases) ExpectDecodes(c);
}

TEST(ImageDecoder, BmpVariantsDecodeToEightBitRgbaTopRowFirst) {
    const Bytes palette = {30, 20, 10, 0, 60, 50, 40, 0}; // B, G, R, reserved
    const Case cases[] = {
        // Two rows, bottom row first in the file.
        {"24-bit", Bmp(Info(40, 1, 2, 24), {}, {1, 2, 3, 0, 4, 5, 6, 0}), 1, 2, {6, 5, 4, 255}, {3, 2, 1, 255}},
        {"24-bit top-down", Bmp(Info(40, 1, -2, 24), {}, {1, 2, 3, 0, 4, 5, 6, 0}), 1, 2, {3, 2, 1, 255}, {6, 5, 4, 255}},
        {"1-bit", Bmp(Info(40, 2, 1, 1), palette, {0x40, 0, 0, 0}), 2, 1, {10, 20, 30, 255}, {40, 50, 60, 255}},
        {"4-bit", Bmp(Info(40, 2, 1, 4), palette, {0x10, 0, 0, 0}), 2, 1, {40, 50, 60, 255}, {10, 20, 30, 255}},
        {"8-bit, core header", Bmp({12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 8, 0}, {30, 20, 10, 60, 50, 40}, {1, 0, 0, 0}), 2, 1,
         {40, 50, 60, 255}, {10, 20, 30, 255}},
        // 5-5-5 channels widen by repeating their bits: 31 gives 255, 16 gives 132.
        {"16-bit", Bmp(Info(40, 2, 1, 16), {}, {0xFF, 0x7F, 0x10, 0x42}), 2, 1, {255, 255, 255, 255}, {132, 132, 132, 255}},
        {"16-bit 5-6-5", Bmp(Info(40, 1, 1, 16, 3), {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}, {0x20, 0x08, 0, 0}),
         1, 1, {8, 4, 0, 255}, {8, 4, 0, 255}},
        // Alpha bytes that are all zero mean an opaque image; any other alpha is kept.
        {"32-bit, zero alpha", Bmp(Info(40, 2, 1, 32), {}, {1, 2, 3, 0, 4, 5, 6, 0}), 2, 1, {3, 2, 1, 255}, {6, 5, 4, 255}},
        {"32-bit, alpha", Bmp(Info(40, 2, 1, 32), {}, {1, 2, 3, 0, 4, 5, 6, 9}), 2, 1, {3, 2, 1, 0}, {6, 5, 4, 9}},
        {"32-bit, V4 masks", Bmp(Info(108, 1, 1, 32, 3, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}), {}, {1, 2, 3, 4}), 1, 1,
         {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) ExpectDecodes(c);
}

TEST(ImageDecoder, TheGeneratedImagesDecodeAsBefore) {
    // Row y of the image (from the top) is (60 y + 10, 5 x + 1, 100, 255) in every format.
    for (const char* name : {"Rows.png", "Rows.bmp"}) {
        const Bytes bytes = RendererTest::ReadBytes(RendererTest::TestImage(name));
        const Case c = {name, bytes, 2, 4, {10, 1, 100, 255}, {10, 6, 100, 255}};
        ExpectDecodes(c);
    }
}

TEST(ImageDecoder, CorruptAndOversizedImagesAreRefusedBeforeAllocating) {
    const Bytes rgba = Png(2, 8, 6, {1, 2, 3, 4, 5, 6, 7, 8});
    const Bytes bmp = Bmp(Info(40, 1, 2, 24), {}, {1, 2, 3, 0, 4, 5, 6, 0});
    const Bytes jpg = RendererTest::ReadBytes(RendererTest::TestImage("Grey.jpg"));
    ASSERT_GT(jpg.size(), 100u);
    // A PNG chunk that claims a gigabyte.
    Bytes hugeChunk(rgba.begin(), rgba.begin() + 33);
    Put32BE(hugeChunk, 0x40000000u);
    hugeChunk.insert(hugeChunk.end(), {'t', 'E', 'X', 't', 'a', 'b'});
    // A PNG header of 16384 x 16384 pixels in a file of a hundred bytes.
    Bytes hugePng = Png(16384, 8, 6, {}, {}, {}, 0);
    // A BMP header of 16384 x 16384 pixels with a few rows of data.
    const Bytes hugeBmp = Bmp(Info(40, 16384, 16384, 24), {}, Bytes(200, 0x55));
    Bytes tinyJpeg = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x04, 0x00, 0xFF, 0xD9, 0x00};
    // A JPEG frame header claiming 65535 x 65535.
    Bytes wideJpeg = jpg;
    for (std::size_t i = 0; i + 8 < wideJpeg.size(); ++i) {
        if (wideJpeg[i] == 0xFF && wideJpeg[i + 1] == 0xC0) {
            for (std::size_t k = 5; k < 9; ++k) wideJpeg[i + k] = 0xFF;
            break;
        }
    }
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"no known signature", Bytes(64, 0xAB)},
        {"PNG cut in its header", Bytes(rgba.begin(), rgba.begin() + 20)},
        {"PNG cut in its data", Bytes(rgba.begin(), rgba.end() - 20)},
        {"PNG chunk of a gigabyte", hugeChunk},
        {"PNG of 16384 x 16384 in a small file", hugePng},
        {"BMP of 16384 x 16384 with a few rows", hugeBmp},
        {"BMP cut in its rows", Bytes(bmp.begin(), bmp.end() - 5)},
        {"BMP run-length compressed", Bmp(Info(40, 1, 1, 8, 1), {0, 0, 0, 0}, {1, 0, 0, 0})},
        {"BMP without a palette", Bmp(Info(40, 1, 1, 8), {}, {1, 0, 0, 0})},
        // The palette is what lies between the headers and the pixels: an offset past the end
        // must not read a palette from beyond it.
        {"BMP pixel offset past the end", [] {
             Bytes b = Bmp(Info(40, 1, 1, 8), {}, {1, 0, 0, 0});
             b[10] = 0x00;
             b[11] = 0x04;
             return b;
         }()},
        {"BMP with two planes", [&bmp] { Bytes b = bmp; b[26] = 2; return b; }()},
        {"BMP of zero width", Bmp(Info(40, 0, 1, 24), {}, {1, 2, 3, 0})},
        {"BMP channel mask wider than 8 bits", Bmp(Info(40, 1, 1, 32, 3), {0xFF, 0x0F, 0, 0, 0, 0xF0, 0, 0, 0, 0, 0xFF, 0}, {1, 2, 3, 4})},
        {"tiny JPEG", tinyJpeg},
        {"JPEG cut in half", Bytes(jpg.begin(), jpg.begin() + static_cast<std::ptrdiff_t>(jpg.size() / 2))},
        {"JPEG of 65535 x 65535", wideJpeg},
    };
    for (const auto& c : cases) {
        DecodedImage image;
        image.width = 3;
        EXPECT_FALSE(Renderer::DecodeImageBytes(c.second.data(), c.second.size(), image)) << c.first;
        EXPECT_EQ(image.width, 0) << c.first;
        EXPECT_TRUE(image.pixels.empty()) << c.first;
    }
    // The bound is a parameter: an image exactly at it decodes, one pixel more does not.
    DecodedImage image;
    EXPECT_TRUE(Renderer::DecodeImageBytes(rgba.data(), rgba.size(), image, 2));
    EXPECT_FALSE(Renderer::DecodeImageBytes(rgba.data(), rgba.size(), image, 1));
    EXPECT_TRUE(Renderer::DecodeImageBytes(bmp.data(), bmp.size(), image, 2));
    EXPECT_FALSE(Renderer::DecodeImageBytes(bmp.data(), bmp.size(), image, 1));
    EXPECT_TRUE(Renderer::DecodeImageBytes(jpg.data(), jpg.size(), image, 8));
    EXPECT_FALSE(Renderer::DecodeImageBytes(jpg.data(), jpg.size(), image, 7));
}

// Every byte value, hard edges from 0 to 255 (the filters overshoot them, so both ends of the
// encoding saturate) and fully transparent pixels, in a deterministic pattern.
DecodedImage ResampleSource(int width, int height) {
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    std::uint32_t state = 2463534242u;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const std::size_t pixel = i / 4;
        const bool edge = (pixel / 3) % 4 == 0;
        image.pixels[i] = edge ? ((pixel / 3) % 8 == 0 ? 255 : 0) : static_cast<unsigned char>(i % 7 == 0 ? i : state);
    }
    return image;
}

TEST(ImageDecoder, ResamplingMakesTheBytesOfStbsResize) {
    struct Case {
        int sourceWidth, sourceHeight;
        int width, height;
    };
    // Shrinking and growing each side, to powers of two and odd sizes, down to one pixel.
    const Case cases[] = {
        {64, 64, 32, 32},    {64, 64, 1, 1},     {100, 37, 50, 18},  {100, 37, 25, 9},   {100, 37, 3, 1},
        {100, 37, 128, 64},  {100, 37, 128, 32}, {100, 37, 50, 64},  {381, 111, 190, 55}, {381, 111, 95, 27},
        {257, 129, 128, 64}, {257, 129, 300, 150}, {257, 129, 1, 129}, {257, 129, 2, 1},  {7, 5, 16, 8},
        {7, 5, 3, 2},        {1, 1, 4, 4},       {2, 3, 1, 1},       {2, 3, 5, 1},       {1, 300, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceWidth << "x" << c.sourceHeight << " to " << c.width << "x"
                                        << c.height);
        const DecodedImage source = ResampleSource(c.sourceWidth, c.sourceHeight);
        const std::size_t bytes = static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height) * 4u;
        Bytes expected(bytes);
        ASSERT_EQ(stbir_resize_uint8(source.pixels.data(), c.sourceWidth, c.sourceHeight, 0, expected.data(), c.width,
                                     c.height, 0, 4),
                  1);
        Bytes resampled(bytes);
        Renderer::ResampleImageInto(source, c.width, c.height, resampled.data());
        EXPECT_TRUE(resampled == expected);
    }
}

} // namespace
