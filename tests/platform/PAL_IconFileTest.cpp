/*
 * Builds ICO files in memory: a 6-byte header, one 16-byte directory entry per image, then the
 * images, which are 32-bit DIBs or a bare PNG signature. The tests check that IconToBitmap picks
 * the largest DIB and prefixes it with a 14-byte BM header, and that it returns nothing for
 * malformed input. They also check that Window::SetIcon loads a file or writes one report line for
 * a path that fails.
 */
#include "Core_LoadReport.h"
#include "PAL_IconFile.h"
#include "PAL_Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian, as ICO and BMP fields are stored.
void PutU16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t GetU32(const Bytes& b, std::size_t at) {
    // The top byte is widened before shifting by 24 so the shift is done on an unsigned value.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A 32-bit icon image: info header, colours, then the 1-bit mask rows.
Bytes Dib(int width, int height) {
    // Mask rows are padded to 4 bytes: width 2 gives (2 + 31) / 32 * 4 = 4, and width 256 gives
    // 32.
    const std::size_t maskRow = static_cast<std::size_t>((width + 31) / 32 * 4);
    // For 4x4 the size is 40 + 64 + 4 * 4 = 120 bytes.
    Bytes dib(40 + static_cast<std::size_t>(width * height * 4) + maskRow * static_cast<std::size_t>(height), 0);
    PutU32(dib, 0, 40);
    PutU32(dib, 4, static_cast<std::uint32_t>(width));
    // The stored height covers the colour rows plus the mask rows, so it is twice the image
    // height.
    PutU32(dib, 8, static_cast<std::uint32_t>(height * 2));
    PutU16(dib, 12, 1);
    PutU16(dib, 14, 32);
    // The colour bytes are filled and the mask stays zero.
    for (std::size_t i = 40; i < 40 + static_cast<std::size_t>(width * height * 4); ++i) dib[i] = 0xFF;
    return dib;
}

Bytes Png() {
    Bytes png(64, 0);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::copy(std::begin(signature), std::end(signature), png.begin());
    return png;
}

// Type 1 goes at offset 2 and the count at 4. Each entry's size is at +8 and its offset at +12.
// The offset is the buffer size before the image is appended, so with one image the entry sits at
// 6 and the image at 22.
Bytes Icon(const std::vector<Bytes>& images) {
    Bytes icon(6 + 16 * images.size(), 0);
    PutU16(icon, 2, 1);
    PutU16(icon, 4, static_cast<std::uint32_t>(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        PutU32(icon, 6 + 16 * i + 8, static_cast<std::uint32_t>(images[i].size()));
        PutU32(icon, 6 + 16 * i + 12, static_cast<std::uint32_t>(icon.size()));
        icon.insert(icon.end(), images[i].begin(), images[i].end());
    }
    return icon;
}

TEST(IconFile, LargestBitmapImageBecomesABitmapFile) {
    // The 4x4 DIB is the largest; the PNG entry is skipped.
    const Bytes icon = Icon({Dib(2, 2), Png(), Dib(4, 4), Dib(3, 3)});
    const Bytes bmp = PAL::IconToBitmap(icon.data(), icon.size());
    // 14 + 120 = 134 bytes.
    ASSERT_EQ(bmp.size(), 14 + Dib(4, 4).size());
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // Offset 2 holds the whole file size, and offset 10 holds where the pixels start.
    EXPECT_EQ(GetU32(bmp, 2), bmp.size());
    EXPECT_EQ(GetU32(bmp, 10), 14u + 40u); // no palette at 32 bits
    EXPECT_EQ(GetU32(bmp, 14 + 4), 4u);
    EXPECT_EQ(GetU32(bmp, 14 + 8), 4u); // the mask's half of the height is gone
}

TEST(IconFile, UnusableOrCorruptFilesGiveNothing) {
    const Bytes good = Icon({Dib(2, 2)});
    // Patches one 16-bit or 32-bit field in a copy of the good one-image icon. Offsets from 22 are
    // info header fields: size, width at +4, height at +8, bit count at +14, compression at +16,
    // colours used at +32.
    const auto corrupt = [&good](std::size_t at, std::uint32_t value, bool wide) {
        Bytes b = good;
        if (wide) {
            PutU32(b, at, value);
        } else {
            PutU16(b, at, value);
        }
        return b;
    };
    // An 8-bit image with a colours-used count of 0 is cut to 16 bytes after its info header, too
    // few for its palette.
    Bytes eightBitWithoutPalette = Icon({Dib(2, 2)});
    PutU16(eightBitWithoutPalette, 22 + 14, 8);
    PutU32(eightBitWithoutPalette, 22 + 32, 0);
    eightBitWithoutPalette.resize(22 + 40 + 16);
    PutU32(eightBitWithoutPalette, 6 + 8, 40 + 16);

    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"shorter than the header", Bytes(good.begin(), good.begin() + 5)},
        {"cursor file type", corrupt(2, 2, false)},
        {"more entries than bytes", corrupt(4, 100, false)},
        {"image past the end", corrupt(6 + 12, static_cast<std::uint32_t>(good.size()), true)},
        {"image size past the end", corrupt(6 + 8, 0xFFFFFFF0u, true)},
        {"image offset wraps", corrupt(6 + 12, 0xFFFFFFFFu, true)},
        {"info header too small", corrupt(22, 12, true)},
        {"info header larger than the image", corrupt(22, 4096, true)},
        {"zero width", corrupt(22 + 4, 0, true)},
        {"negative width", corrupt(22 + 4, 0xFFFFFFFEu, true)},
        {"stored height below two", corrupt(22 + 8, 1, true)},
        {"huge palette", corrupt(22 + 32, 0x40000000u, true)},
        {"palette past the end", eightBitWithoutPalette},
        {"only a PNG image", Icon({Png()})},
        // A header that declares a huge bitmap must not size anything: a reader of the bitmap
        // would allocate what it says.
        {"width past 256", corrupt(22 + 4, 257, true)},
        {"height past 256", corrupt(22 + 8, 2 * 257, true)},
        {"huge bitmap", corrupt(22 + 4, 0x7FFFFFFFu, true)},
        {"colour rows past the image", corrupt(22 + 8, 2 * 200, true)},
        {"compressed", corrupt(22 + 16, 1, true)},
        {"odd bit count", corrupt(22 + 14, 7, false)},
    };
    for (const auto& c : cases) EXPECT_TRUE(PAL::IconToBitmap(c.second.data(), c.second.size()).empty()) << c.first;
    // A null pointer gives nothing even with a nonzero size.
    EXPECT_TRUE(PAL::IconToBitmap(nullptr, 100).empty());
    EXPECT_FALSE(PAL::IconToBitmap(good.data(), good.size()).empty());
    // The largest icon image there is still loads.
    const Bytes largest = Icon({Dib(256, 256)});
    // 256x256 is accepted: 14 + 40 + 262144 + 32 * 256 = 270390 bytes.
    EXPECT_EQ(PAL::IconToBitmap(largest.data(), largest.size()).size(), 14 + Dib(256, 256).size());
}

TEST(IconFile, WindowTakesAnIconFromAFile) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    const Bytes icon = Icon({Dib(16, 16)});
    const char* const nativePath = "/tmp/brk_platform_test_icon.ico";
    std::FILE* const file = std::fopen(nativePath, "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(icon.data(), 1, icon.size(), file);
    std::fclose(file);

    std::vector<std::string> lines;
    const Core::LoadReportSink previous =
        Core::SetLoadReportSink([&](const std::string& line) { lines.push_back(line); });
    PAL::Window window(64, 64);
    ASSERT_NE(window.GetHandle(), nullptr);
    // The engine-form path names the file just written under /tmp.
    window.SetIcon("\\tmp\\brk_platform_test_icon.ico");
    EXPECT_STREQ(window.GetIconPath(), "\\tmp\\brk_platform_test_icon.ico");
    // A successful load writes no report line.
    EXPECT_TRUE(lines.empty());
    Core::SetLoadReportSink(previous);
    std::remove(nativePath);
}

TEST(IconFile, AnIconThatDoesNotLoadWritesOneLineNamingIt) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    const Bytes whole = Icon({Dib(16, 16)});
    struct Case {
        const char* name;
        bool written;
        Bytes bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"missing", false, {}, "no such file"},
        {"truncated", true, Bytes(whole.begin(), whole.begin() + 30),
         "no usable bitmap image in the icon file (damaged or truncated)"},
        {"png_only", true, Icon({Png()}), "no usable bitmap image in the icon file (damaged or truncated)"},
    };
    std::vector<std::string> lines;
    const Core::LoadReportSink previous =
        Core::SetLoadReportSink([&](const std::string& line) { lines.push_back(line); });
    PAL::Window window(64, 64);
    ASSERT_NE(window.GetHandle(), nullptr);
    for (const Case& c : cases) {
        const std::string native = std::string("/tmp/brk_platform_icon_") + c.name + ".ico";
        // Removed first so that "missing" is really absent and stale files from earlier runs don't
        // matter.
        std::remove(native.c_str());
        if (c.written) {
            std::FILE* const file = std::fopen(native.c_str(), "wb");
            ASSERT_NE(file, nullptr);
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
            std::fclose(file);
        }
        const std::string path = std::string("\\tmp\\brk_platform_icon_") + c.name + ".ico";
        lines.clear();
        window.SetIcon(path.c_str());
        // A second SetIcon with the same failing path must not add another line.
        window.SetIcon(path.c_str());
        ASSERT_EQ(lines.size(), 1u) << c.name;
        // Each line names the path in engine form, followed by the problem.
        EXPECT_EQ(lines[0], "Brackwell: cannot load \"" + path + "\": " + c.problem) << c.name;
        std::remove(native.c_str());
    }
    Core::SetLoadReportSink(previous);
}

} // namespace
