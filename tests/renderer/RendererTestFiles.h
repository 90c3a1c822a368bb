#pragma once
// Files for the image and texture tests: the generated test images beside the executable, a
// scratch folder for files a test makes (corrupt copies), and reading the back buffer.

#include "Core_Path.h"
#include "Core_String.h"
#include "PAL_FileSystem.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace RendererTest {

// A generated test image (engine path).
inline Core::String TestImage(const char* name) {
    return Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\TestImages\\" + name;
}

inline std::vector<unsigned char> ReadBytes(const Core::String& enginePath) {
    std::vector<unsigned char> bytes;
    std::FILE* const f = std::fopen(Core::ToNativePath(enginePath).c_str(), "rb");
    if (f == nullptr) return bytes;
    int c = 0;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    return bytes;
}

// A folder of its own below /tmp, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/brk_test_XXXXXX";
        const char* const made = mkdtemp(pattern);
        native_ = made != nullptr ? made : "";
    }
    ~ScratchFolder() {
        for (const std::string& file : files_) unlink(file.c_str());
        if (!native_.empty()) rmdir(native_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes the file and returns its engine path.
    Core::String Write(const char* name, const std::vector<unsigned char>& bytes) {
        const std::string path = native_ + "/" + name;
        std::FILE* const f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr) << path;
        if (f != nullptr) {
            if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        files_.push_back(path);
        return EnginePath(name);
    }
    Core::String EnginePath(const char* name) const {
        std::string path = native_ + "/" + name;
        for (char& c : path) {
            if (c == '/') c = '\\';
        }
        return Core::String(path.c_str());
    }

private:
    std::string native_;
    std::vector<std::string> files_;
};

inline void Put32(std::vector<unsigned char>& out, int value) {
    const unsigned u = static_cast<unsigned>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>((u >> shift) & 0xFFu));
}

// A raw image file: header, then `pixels` as given (bottom row first).
inline std::vector<unsigned char> RawImage(int format, int width, int height, int pitch,
                                           const std::vector<unsigned char>& pixels) {
    std::vector<unsigned char> out;
    Put32(out, format);
    Put32(out, width);
    Put32(out, height);
    Put32(out, pitch);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

using Rgb = std::array<int, 3>;

// Pixel (x, y) of a read-back buffer (RGB, bottom row first, rows padded to 4 bytes).
inline Rgb BackBufferPixel(const std::vector<unsigned char>& buffer, int width, int x, int y) {
    const std::size_t row = (static_cast<std::size_t>(width) * 3u + 3u) / 4u * 4u;
    const std::size_t at = row * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) * 3u;
    return Rgb{buffer[at], buffer[at + 1], buffer[at + 2]};
}

} // namespace RendererTest
