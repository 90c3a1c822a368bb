/*
 * Builds a surface from a decoded PNG, BMP or JPG image, then from the engine's raw format, then
 * from a grey pattern, and reports only the last case. Decoded rows are stored bottom row first,
 * and each fully transparent pixel takes the average colour of its visible neighbours. The raw
 * reader checks the header's sides and that the file holds every pixel before it changes any
 * member. DescribeImageFailure builds the report line from file access, the file extension and the
 * first bytes of the file.
 */
#include "Renderer_Surface.h"

#include "Core_File.h"
#include "Core_LoadReport.h"
#include "Internal_ImageDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace Renderer {

namespace {

// The four int32 fields are read as one block into header[0..3].
constexpr int kRawHeaderSize = 16; // bytes
// With 256, i ^ j runs from 0 to 255, so the grey fits a byte without wrapping.
constexpr int kFallbackSide = 256; // pixels

// What is wrong with an image file that neither decodes nor reads as a raw image.
std::string DescribeImageFailure(const Core::String& fileName) {
    // A non-null description from DescribeFileAccess is the reason, and nothing is read.
    const char* const access = Core::DescribeFileAccess(fileName);
    if (access != nullptr) return access;
    // A name without a decoded extension was only tried as a raw image, so the message covers
    // both.
    if (!HasDecodedImageExtension(fileName)) return "not a PNG, BMP or JPG file, nor a raw image";
    unsigned char head[8] = {};
    Core::DiskFile file(fileName, Core::DiskFile::ModeRead);
    const std::uint64_t size = file.Remaining();
    // Reads at most 8 bytes; a shorter file leaves the rest of head zero, which is why each
    // signature test checks size first.
    if (!file.Read(head, static_cast<int>(std::min<std::uint64_t>(size, sizeof(head))))) return "cannot read file";
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const char* format = nullptr;
    if (size >= sizeof(kPng) && std::memcmp(head, kPng, sizeof(kPng)) == 0) {
        format = "PNG";
    } else if (size >= 2 && head[0] == 0xFF && head[1] == 0xD8) {
        format = "JPEG";
    } else if (size >= 2 && head[0] == 'B' && head[1] == 'M') {
        format = "BMP";
    }
    if (format == nullptr) return "not a PNG, BMP or JPEG image (unknown signature)";
    // The signature matched but decoding failed, so the message names the possible causes and the
    // side limit.
    return std::string(format) + " data does not decode (damaged, truncated or over " + std::to_string(kMaxImageSide) +
           " pixels a side)";
}

} // namespace

// The pitch is tight at width x 4. Sizes are multiplied as size_t, so 1024 x 1024 x 4 = 4194304
// bytes are computed without int overflow.
Surface::Surface(int width, int height, int format)
    : format_(format), width_(width), height_(height), pitch_(width * 4),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0) {}

// Each loader leaves the surface unchanged when it fails. Decoding is tried first, then the raw
// format, and only then are the report line and the pattern made.
Surface::Surface(const Core::String& fileName) {
    if (LoadImageFile(fileName)) return;
    // An empty name skips the raw read.
    if (!fileName.empty() && LoadRawFile(fileName)) return;
    Core::ReportLoadFailure(fileName, DescribeImageFailure(fileName));
    MakeFallbackPattern();
}

Surface::~Surface() = default;

void Surface::BleedTransparentPixel(const unsigned char* pixels, int width, int height, int pitch, int x, int y,
                                    unsigned char& r, unsigned char& g, unsigned char& b, unsigned char& a) {
    float sumR = 0.0f;
    float sumG = 0.0f;
    float sumB = 0.0f;
    int visible = 0;
    // Scans the 3 x 3 window around (x, y), skipping the centre and positions off the image, so a
    // corner pixel sees at most 3 neighbours.
    for (int ny = y - 1; ny <= y + 1; ++ny) {
        for (int nx = x - 1; nx <= x + 1; ++nx) {
            if ((nx == x && ny == y) || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const unsigned char* const p = pixels + static_cast<std::ptrdiff_t>(ny) * pitch + nx * 4;
            // Transparent neighbours add nothing to the sums or the count.
            if (p[3] == 0) continue;
            sumR += p[0];
            sumG += p[1];
            sumB += p[2];
            ++visible;
        }
    }
    const unsigned char* const self = pixels + static_cast<std::ptrdiff_t>(y) * pitch + x * 4;
    // With no visible neighbour, the pixel's own four values are handed back.
    if (visible == 0) {
        r = self[0];
        g = self[1];
        b = self[2];
        a = self[3];
        return;
    }
    const float count = static_cast<float>(visible);
    // Float division, then truncation: neighbours 10, 11 and 12 give 11; neighbours 10 and 11 give
    // 10.5, stored as 10.
    r = static_cast<unsigned char>(sumR / count);
    g = static_cast<unsigned char>(sumG / count);
    b = static_cast<unsigned char>(sumB / count);
    // The pixel stays transparent; only its colour changes.
    a = 0;
}

void Surface::FillFromImage(const DecodedImage& image) {
    // Format 0, as for the fallback pattern, with a tight pitch.
    format_ = 0;
    width_ = image.width;
    height_ = image.height;
    pitch_ = width_ * 4;
    // Reads the decoder's top-down rows and writes them into pixels_ bottom row first.
    StoreBottomUpBled(image.pixels.data(), width_, height_, pixels_);
}

void Surface::StoreBottomUpBled(const unsigned char* topDown, int width, int height, std::vector<unsigned char>& out) {
    const std::size_t pitch = static_cast<std::size_t>(width) * 4u;
    out.clear();
    // Reserving the full size up front avoids growth during the row inserts.
    out.reserve(pitch * static_cast<std::size_t>(height));
    // Rows are copied whole, bottom row first; then each transparent pixel of the row takes its
    // bled colour, which reads only the source.
    for (int y = height - 1; y >= 0; --y) {
        const unsigned char* const row = topDown + static_cast<std::size_t>(y) * pitch;
        out.insert(out.end(), row, row + pitch);
        // The pointer is taken after the insert, because the insert may move the buffer.
        unsigned char* const copied = out.data() + out.size() - pitch;
        for (int x = 0; x < width; ++x) {
            // The alpha test reads the source row, so only pixels transparent in the decoded image
            // are bled.
            if (row[x * 4 + 3] != 0) continue;
            unsigned char* const p = copied + x * 4;
            // Neighbours come from topDown, so colours already bled never feed another pixel's
            // average.
            BleedTransparentPixel(topDown, width, height, static_cast<int>(pitch), x, y, p[0], p[1], p[2], p[3]);
        }
    }
}

bool Surface::LoadImageFile(const Core::String& fileName) {
    DecodedImage image;
    // On a decode failure the surface is left untouched.
    if (!DecodeImageFile(fileName, image)) return false;
    FillFromImage(image);
    return true;
}

bool Surface::LoadRawFile(const Core::String& fileName) {
    Core::DiskFile file(fileName, Core::DiskFile::ModeRead);
    std::int32_t header[4] = {0, 0, 0, 0};
    // A file that failed to open, or whose 16-byte header does not read, is not taken as raw.
    if (file.Failed() || !file.Read(header, kRawHeaderSize)) return false;
    const std::int32_t width = header[1];
    const std::int32_t height = header[2];
    // The header is trusted only as far as the file backs it.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
    // Computed in 64 bits and compared with the bytes left; a 100 x 50 header needs 20000 bytes
    // after it.
    const std::uint64_t size = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4u;
    if (file.Remaining() < size) return false;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size), 0);
    if (!file.Read(pixels.data(), static_cast<int>(size))) return false;
    // Members change only after every check has passed.
    format_ = header[0];
    width_ = width;
    height_ = height;
    // GetPitch then returns the header's value, which need not equal width x 4.
    pitch_ = header[3];
    pixels_ = std::move(pixels);
    return true;
}

void Surface::MakeFallbackPattern() {
    format_ = 0;
    width_ = kFallbackSide;
    height_ = kFallbackSide;
    pitch_ = kFallbackSide * 4;
    // Resizes to 256 x 256 x 4 = 262144 zero bytes before the fill.
    pixels_.assign(static_cast<std::size_t>(kFallbackSide) * kFallbackSide * 4u, 0);
    unsigned char* p = pixels_.data();
    for (int i = 0; i < kFallbackSide; ++i) {
        for (int j = 0; j < kFallbackSide; ++j) {
            // Row XOR column gives the grey: (3, 5) gives 6 and (255, 0) gives 255; every pixel is
            // opaque.
            const unsigned char grey = static_cast<unsigned char>(i ^ j);
            p[0] = grey;
            p[1] = grey;
            p[2] = grey;
            p[3] = 255;
            p += 4;
        }
    }
}

} // namespace Renderer
