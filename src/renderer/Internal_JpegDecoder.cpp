// JPEG images through libjpeg-turbo, fed from memory and decoded straight into RGBA. Adobe CMYK
// images are turned into RGB by multiplying each (inverted) ink by the black channel.

#include "Internal_ImageDecoder.h"

#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>

namespace Renderer {
namespace Internal {

namespace {

// A progressive image rarely has more than a dozen scans; thousands of tiny scans only make a
// small file take seconds to decode.
constexpr int kMaxScans = 256;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr, int) {}

void OnProgress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    const auto* const decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans) OnError(info);
}

// The product of two 8-bit values scaled back to 8 bits, rounded.
unsigned char Multiply(unsigned value, unsigned by) {
    const unsigned t = value * by + 128u;
    return static_cast<unsigned char>((t + (t >> 8)) >> 8);
}

struct Decoding {
    jpeg_decompress_struct info;
    ErrorManager errors;
    jpeg_progress_mgr progress;
    std::vector<unsigned char> row; // one row of CMYK samples
    int maxSide = 0;
};

bool Read(Decoding& d, const unsigned char* data, std::size_t size, DecodedImage& image) {
    if (setjmp(d.errors.jump) != 0) return false;
    jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) return false;
    const JDIMENSION width = d.info.image_width;
    const JDIMENSION height = d.info.image_height;
    if (width == 0 || height == 0 || width > static_cast<JDIMENSION>(d.maxSide) ||
        height > static_cast<JDIMENSION>(d.maxSide)) {
        return false;
    }
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&d.info);
    if (d.info.output_width != width || d.info.output_height != height || d.info.output_components != 4) return false;

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4u, 0);
    while (d.info.output_scanline < height) {
        unsigned char* const out = image.pixels.data() + static_cast<std::size_t>(d.info.output_scanline) * width * 4u;
        JSAMPROW row = out;
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1) return false;
        if (!cmyk) continue;
        // Adobe writes the inks inverted: each byte is already 255 minus the ink.
        for (JDIMENSION x = 0; x < width; ++x) {
            unsigned char* const pixel = out + static_cast<std::size_t>(x) * 4u;
            const unsigned black = pixel[3];
            pixel[0] = Multiply(pixel[0], black);
            pixel[1] = Multiply(pixel[1], black);
            pixel[2] = Multiply(pixel[2], black);
            pixel[3] = 0xFF;
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

} // namespace

bool DecodeJpeg(const unsigned char* data, std::size_t size, DecodedImage& image, int maxSide) {
    Decoding d{};
    d.maxSide = maxSide;
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = &OnError;
    d.errors.base.emit_message = &OnMessage;
    if (setjmp(d.errors.jump) != 0) return false; // jpeg_create_decompress failed
    jpeg_create_decompress(&d.info);
    d.progress.progress_monitor = &OnProgress;
    d.info.progress = &d.progress;
    const bool read = Read(d, data, size, image);
    jpeg_destroy_decompress(&d.info);
    return read;
}

} // namespace Internal
} // namespace Renderer
