#pragma once
// Reading ".ico" files: an icon file holds several images, each an uncompressed device-
// independent bitmap (twice as tall, with a 1-bit mask below the colours) or a PNG stream.

#include <cstddef>
#include <vector>

namespace PAL {

// The largest bitmap image of the icon file, rewritten as a complete ".bmp" file (file header
// added, mask cut off). PNG images, compressed bitmaps and images larger than 256x256 pixels
// are passed over, as are images whose colour rows do not fit in their entry. Empty when the
// bytes hold no usable bitmap image: a truncated or corrupt file gives empty, never a read past
// its end, and the bitmap never promises more pixels than it holds.
std::vector<unsigned char> IconToBitmap(const unsigned char* data, std::size_t size);

} // namespace PAL
