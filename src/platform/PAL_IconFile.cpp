#include "PAL_IconFile.h"

#include "Core_ByteOrder.h"

#include <cstdint>
#include <cstring>

namespace PAL {

namespace {

constexpr std::size_t kFileHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kBitmapFileHeaderSize = 14;
constexpr std::uint32_t kMinimumInfoHeaderSize = 40;
// An icon image is at most 256 pixels on each side.
constexpr std::int32_t kMaximumSide = 256;
constexpr std::uint32_t kUncompressed = 0;

struct BitmapImage {
    const unsigned char* dib = nullptr; // the info header, palette and pixels
    std::uint32_t size = 0;
    std::uint32_t headerAndPalette = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // of the colour image, half the stored height
};

// The entry's image when it is an uncompressed bitmap of at most 256x256 pixels whose header,
// palette and colour rows lie inside it (the mask below them is not read).
bool ReadBitmapImage(const unsigned char* dib, std::uint32_t size, BitmapImage& image) {
    if (size < kMinimumInfoHeaderSize) return false;
    static const unsigned char kPngSignature[4] = {0x89, 'P', 'N', 'G'};
    if (std::memcmp(dib, kPngSignature, sizeof(kPngSignature)) == 0) return false;
    const std::uint32_t headerSize = Core::ReadLittleU32(dib);
    const auto width = static_cast<std::int32_t>(Core::ReadLittleU32(dib + 4));
    const auto storedHeight = static_cast<std::int32_t>(Core::ReadLittleU32(dib + 8));
    const std::uint32_t bitCount = Core::ReadLittleU16(dib + 14);
    const std::uint32_t compression = Core::ReadLittleU32(dib + 16);
    const std::uint32_t colorsUsed = Core::ReadLittleU32(dib + 32);
    if (headerSize < kMinimumInfoHeaderSize || headerSize > size) return false;
    if (width <= 0 || width > kMaximumSide || storedHeight < 2 || storedHeight / 2 > kMaximumSide) return false;
    if (compression != kUncompressed) return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
        return false;
    }
    const std::uint64_t paletteColors = colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? (1u << bitCount) : 0u);
    const std::uint64_t headerAndPalette = headerSize + paletteColors * 4u;
    // Rows are padded to 4 bytes.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitCount + 31u) / 32u * 4u;
    const std::uint64_t colourBytes = rowBytes * static_cast<std::uint64_t>(storedHeight / 2);
    if (headerAndPalette + colourBytes > size) return false;
    image.dib = dib;
    image.size = size;
    image.headerAndPalette = static_cast<std::uint32_t>(headerAndPalette);
    image.width = width;
    image.height = storedHeight / 2;
    return true;
}

} // namespace

std::vector<unsigned char> IconToBitmap(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size < kFileHeaderSize) return {};
    if (Core::ReadLittleU16(data) != 0 || Core::ReadLittleU16(data + 2) != 1) return {};
    const std::size_t count = Core::ReadLittleU16(data + 4);
    if (size < kFileHeaderSize + count * kEntrySize) return {};

    BitmapImage best;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* const entry = data + kFileHeaderSize + i * kEntrySize;
        const std::uint64_t bytes = Core::ReadLittleU32(entry + 8);
        const std::uint64_t offset = Core::ReadLittleU32(entry + 12);
        if (offset + bytes > size) continue;
        BitmapImage image;
        if (!ReadBitmapImage(data + offset, static_cast<std::uint32_t>(bytes), image)) continue;
        if (best.dib == nullptr ||
            static_cast<std::int64_t>(image.width) * image.height > static_cast<std::int64_t>(best.width) * best.height) {
            best = image;
        }
    }
    if (best.dib == nullptr) return {};

    std::vector<unsigned char> bitmap(kBitmapFileHeaderSize + best.size);
    bitmap[0] = 'B';
    bitmap[1] = 'M';
    Core::WriteLittleU32(&bitmap[2], static_cast<std::uint32_t>(bitmap.size()));
    Core::WriteLittleU32(&bitmap[10], static_cast<std::uint32_t>(kBitmapFileHeaderSize) + best.headerAndPalette);
    std::memcpy(&bitmap[kBitmapFileHeaderSize], best.dib, best.size);
    // The stored height covers the colours and the mask; a bitmap file holds the colours only.
    Core::WriteLittleU32(&bitmap[kBitmapFileHeaderSize + 8], static_cast<std::uint32_t>(best.height));
    return bitmap;
}

} // namespace PAL
