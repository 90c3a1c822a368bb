#pragma once
// Pictures of rendered frames for a person to look at: a frame read back from the renderer
// turned into an image, top row first, and saved as a PNG file in the "screenshots" folder
// below the build folder.

#include <string>
#include <vector>

namespace Screenshot {

// The pixels of a frame read back from the renderer (rows bottom up, three bytes a pixel, each
// row padded to four bytes) as width x height pixels of three bytes, top row first; empty when
// the buffer is too small for the frame.
std::vector<unsigned char> FromBackBuffer(const std::vector<unsigned char>& pixels, int width, int height);

// Saves such an image as screenshots/<name>.png below the build folder (the folder above the
// executables'); the file's path, empty when it could not be written.
std::string Save(const std::string& name, const std::vector<unsigned char>& image, int width, int height);

} // namespace Screenshot
