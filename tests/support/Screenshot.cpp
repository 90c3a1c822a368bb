/*
 * FromBackBuffer turns a bottom-up, row-padded three-byte readback into a packed top-down image;
 * Save writes such an image as a PNG with stb_image_write into a screenshots folder next to the
 * executable directory. Both return empty on a non-positive size or a buffer too small for the
 * frame, and Save also on a folder or write failure.
 */
#include "Screenshot.h"

#include "Core_Path.h"
#include "PAL_FileSystem.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstddef>
#include <filesystem>
#include <system_error>

namespace Screenshot {

std::vector<unsigned char> FromBackBuffer(const std::vector<unsigned char>& pixels, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // Each row rounds up to a multiple of four bytes: width 5 gives 15 bytes of pixels in a
    // 16-byte stride.
    const std::size_t stride = (rowBytes + 3) / 4 * 4;
    if (pixels.size() < stride * static_cast<std::size_t>(height)) return {};
    std::vector<unsigned char> image;
    image.reserve(rowBytes * static_cast<std::size_t>(height));
    // The buffer starts with the bottom row, so rows are copied last to first; only rowBytes of
    // each are taken, dropping the padding.
    for (int y = height - 1; y >= 0; --y) {
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride);
        image.insert(image.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return image;
}

std::string Save(const std::string& name, const std::vector<unsigned char>& image, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    if (image.size() < static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height)) return {};
    const std::filesystem::path folder =
        std::filesystem::path(Core::ToNativePath(PAL::GetExecutableDirectory())).parent_path() / "screenshots";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return {};
    const std::string path = (folder / (name + ".png")).string();
    // The row stride given is width * 3, since the image is packed.
    if (stbi_write_png(path.c_str(), width, height, 3, image.data(), width * 3) == 0) return {};
    return path;
}

} // namespace Screenshot
