// BMP images: a bounded reader of the uncompressed forms (1, 4 and 8 bits with a palette; 16 and
// 32 bits with default or given channel masks; 24 bits), with the 12-byte core header and the
// 40-, 56-, 108- and 124-byte info headers. Every header value is checked and every pixel row
// must lie in the file before the image is allocated; run-length and embedded compressions are
// not read. Channels narrower than 8 bits are widened by repeating their bits, and a 32-bit
// image whose alpha bytes are all zero is opaque (writers that know no alpha leave them zero).

#include "Internal_ImageDecoder.h"

#include "Core_ByteOrder.h"

#include <array>
#include <cstdint>

namespace Renderer {
namespace Internal {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kMaxPaletteColors = 256;

// One channel mask: where its top bit is and how many bits it has (at most 8).
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0; // right shift that puts the top bit at bit 7 (negative: a left shift)
    int bits = 0;

    explicit Channel(std::uint32_t m) : mask(m) {
        int high = -1;
        for (int bit = 31; bit >= 0 && high < 0; --bit) {
            if ((m >> bit) & 1u) high = bit;
        }
        shift = high - 7;
        for (std::uint32_t v = m; v != 0; v &= v - 1u) ++bits;
    }
    // The channel's value widened to 8 bits by repeating its bits.
    unsigned Extract(std::uint32_t value) const {
        static const unsigned kMultiply[9] = {0, 0xFF, 0x55, 0x49, 0x11, 0x21, 0x41, 0x81, 0x01};
        static const unsigned kShift[9] = {0, 0, 0, 1, 0, 2, 4, 6, 0};
        std::uint32_t v = value & mask;
        v = shift < 0 ? v << -shift : v >> shift;
        v >>= 8 - bits;
        return (v * kMultiply[bits]) >> kShift[bits];
    }
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0; // rows, whatever the order
    bool bottomUp = true;
    std::uint32_t bitCount = 0;
    std::uint32_t masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha
    bool zeroAlphaIsOpaque = false;
    std::size_t headerEnd = 0;   // where the palette starts
    std::size_t paletteEntry = 4; // bytes per palette entry
};

// Reads the file and info headers; false for anything this reader does not take.
bool ReadHeader(const unsigned char* data, std::size_t size, int maxSide, Header& h) {
    if (size < kFileHeaderBytes + 4u) return false;
    const std::uint32_t headerBytes = Core::ReadLittleU32(data + kFileHeaderBytes);
    if (headerBytes != kCoreHeaderBytes && headerBytes != 40 && headerBytes != 56 && headerBytes != 108 &&
        headerBytes != 124) {
        return false;
    }
    if (size < kFileHeaderBytes + headerBytes) return false;
    const unsigned char* const info = data + kFileHeaderBytes;
    h.headerEnd = kFileHeaderBytes + headerBytes;
    std::uint32_t compression = kUncompressed;
    if (headerBytes == kCoreHeaderBytes) {
        h.width = Core::ReadLittleU16(info + 4);
        h.height = Core::ReadLittleU16(info + 6);
        if (Core::ReadLittleU16(info + 8) != 1) return false;
        h.bitCount = Core::ReadLittleU16(info + 10);
        h.paletteEntry = 3;
    } else {
        h.width = static_cast<std::int32_t>(Core::ReadLittleU32(info + 4));
        const std::int64_t height = static_cast<std::int32_t>(Core::ReadLittleU32(info + 8));
        h.bottomUp = height > 0;
        h.height = height < 0 ? -height : height;
        if (Core::ReadLittleU16(info + 12) != 1) return false;
        h.bitCount = Core::ReadLittleU16(info + 14);
        compression = Core::ReadLittleU32(info + 16);
    }
    if (h.width <= 0 || h.height <= 0 || h.width > maxSide || h.height > maxSide) return false;
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16 && h.bitCount != 24 &&
        h.bitCount != 32) {
        return false;
    }
    if (compression != kUncompressed && compression != kBitFields) return false;
    if (compression == kBitFields && h.bitCount != 16 && h.bitCount != 32) return false;

    const bool direct = h.bitCount == 16 || h.bitCount == 32;
    if (headerBytes >= 108) {
        for (int i = 0; i < 4; ++i) h.masks[i] = Core::ReadLittleU32(info + 40 + 4 * i);
    } else if (direct && compression == kBitFields) {
        // The three masks follow the header.
        if (size < h.headerEnd + 12u) return false;
        for (int i = 0; i < 3; ++i) h.masks[i] = Core::ReadLittleU32(data + h.headerEnd + 4 * i);
        h.headerEnd += 12;
        if (h.masks[0] == h.masks[1] && h.masks[1] == h.masks[2]) return false;
    }
    if (headerBytes != kCoreHeaderBytes && compression == kUncompressed) {
        // The default masks: 5-5-5 at 16 bits, B, G, R, A bytes at 32.
        if (h.bitCount == 16) {
            h.masks[0] = 0x7C00u;
            h.masks[1] = 0x03E0u;
            h.masks[2] = 0x001Fu;
        } else if (h.bitCount == 32) {
            h.masks[0] = 0x00FF0000u;
            h.masks[1] = 0x0000FF00u;
            h.masks[2] = 0x000000FFu;
            h.masks[3] = 0xFF000000u;
            h.zeroAlphaIsOpaque = true;
        } else {
            h.masks[0] = h.masks[1] = h.masks[2] = h.masks[3] = 0;
        }
    }
    return true;
}

} // namespace

bool DecodeBmp(const unsigned char* data, std::size_t size, DecodedImage& image, int maxSide) {
    Header h;
    if (!ReadHeader(data, size, maxSide, h)) return false;
    const std::uint64_t pixelOffset = Core::ReadLittleU32(data + 10);
    const std::size_t width = static_cast<std::size_t>(h.width);
    const std::size_t height = static_cast<std::size_t>(h.height);

    // The palette: the entries between the headers and the pixels.
    std::array<std::array<unsigned char, 3>, kMaxPaletteColors> palette{};
    std::uint64_t colors = 0;
    if (pixelOffset > size) return false;
    if (h.bitCount <= 8) {
        if (pixelOffset < h.headerEnd) return false;
        colors = (pixelOffset - h.headerEnd) / h.paletteEntry;
        if (colors == 0 || colors > kMaxPaletteColors) return false;
        for (std::size_t i = 0; i < colors; ++i) {
            const unsigned char* const entry = data + h.headerEnd + i * h.paletteEntry;
            palette[i] = {entry[2], entry[1], entry[0]};
        }
    } else if (pixelOffset < h.headerEnd) {
        return false;
    }

    // Rows are padded to 4 bytes; the last row's padding may be missing.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * h.bitCount + 31u) / 32u * 4u;
    const std::uint64_t lastRowBytes = (static_cast<std::uint64_t>(width) * h.bitCount + 7u) / 8u;
    if (rowBytes * (height - 1u) + lastRowBytes > size - pixelOffset) return false;

    const bool masked = h.bitCount == 16 || h.bitCount == 32;
    const bool plain32 = h.bitCount == 32 && h.masks[0] == 0x00FF0000u && h.masks[1] == 0x0000FF00u &&
                         h.masks[2] == 0x000000FFu && h.masks[3] == 0xFF000000u;
    if (masked && !plain32) {
        if (h.masks[0] == 0 || h.masks[1] == 0 || h.masks[2] == 0) return false;
        for (const std::uint32_t mask : h.masks) {
            if (Channel(mask).bits > 8) return false;
        }
    }
    const Channel red(h.masks[0]);
    const Channel green(h.masks[1]);
    const Channel blue(h.masks[2]);
    const Channel alpha(h.masks[3]);

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.assign(width * height * 4u, 0);
    unsigned alphaSeen = 0;
    for (std::size_t row = 0; row < height; ++row) {
        const unsigned char* const in = data + pixelOffset + row * rowBytes;
        const std::size_t y = h.bottomUp ? height - 1u - row : row;
        unsigned char* out = image.pixels.data() + y * width * 4u;
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            unsigned a = 0xFF;
            if (h.bitCount <= 8) {
                const unsigned perByte = 8u / h.bitCount;
                const unsigned shift = 8u - h.bitCount * (1u + static_cast<unsigned>(x % perByte));
                const unsigned index = (in[x / perByte] >> shift) & ((1u << h.bitCount) - 1u);
                out[0] = palette[index][0];
                out[1] = palette[index][1];
                out[2] = palette[index][2];
            } else if (h.bitCount == 24 || plain32) {
                const unsigned char* const p = in + x * (h.bitCount / 8u);
                out[0] = p[2];
                out[1] = p[1];
                out[2] = p[0];
                if (plain32) a = p[3];
            } else {
                const std::uint32_t v =
                    h.bitCount == 16 ? Core::ReadLittleU16(in + x * 2u) : Core::ReadLittleU32(in + x * 4u);
                out[0] = static_cast<unsigned char>(red.Extract(v));
                out[1] = static_cast<unsigned char>(green.Extract(v));
                out[2] = static_cast<unsigned char>(blue.Extract(v));
                if (h.masks[3] != 0) a = alpha.Extract(v);
            }
            out[3] = static_cast<unsigned char>(a);
            alphaSeen |= a;
        }
    }
    if (h.zeroAlphaIsOpaque && alphaSeen == 0) {
        for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 0xFF;
    }
    return true;
}

} // namespace Internal
} // namespace Renderer
