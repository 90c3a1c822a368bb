#pragma once
// Image files for the generators: PNG and BMP from 8-bit RGBA pixels, top row first, and a
// flat grey JPEG.

#include <string>
#include <vector>

namespace ResGen {

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
// 24-bit: alpha is dropped.
bool WriteBmp(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
// An 8 x 8 baseline greyscale JPEG of one flat grey level (129 to 255), assembled by hand: it
// decodes to exactly that level.
bool WriteFlatGreyJpg(const std::string& path, int grey);

} // namespace ResGen
