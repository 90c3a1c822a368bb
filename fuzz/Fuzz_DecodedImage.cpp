// PNG, BMP and JPEG bytes through the image decoders, bounded to 2048 pixels a side so that each
// input stays quick.

#include "Internal_ImageDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Renderer::DecodedImage image;
    if (Renderer::DecodeImageBytes(data, size, image, 2048) && image.width > 1 && image.height > 1) {
        Renderer::ResampleImage(image, image.width / 2, image.height / 2);
    }
    return 0;
}
