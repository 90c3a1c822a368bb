#pragma once
// One frame of a skin: where it lies in the atlas and where its borders end, all in atlas pixels.
// A ".gui" file holds a 32-bit frame count and that many 32-byte records of eight floats, in the
// order of the fields below, little-endian, nothing else.

#include "Core_String.h"

#include <vector>

namespace Core {
class File;
}

namespace GUI {

struct SkinFrame {
    static constexpr unsigned kRecordSize = 32; // bytes

    float x = 0.0f;           // left edge, from the atlas's left edge
    float y = 0.0f;           // bottom edge, upward from the atlas's bottom edge
    float width = 0.0f;
    float height = 0.0f;
    float innerLeft = 0.0f;   // start of the middle column, from the frame's left edge
    float innerRight = 0.0f;  // end of the middle column
    float innerBottom = 0.0f; // start of the middle row, from the frame's bottom edge
    float innerTop = 0.0f;    // end of the middle row
};

// Reads a count and that many records into frames (replacing them). A count that the bytes
// left cannot hold, or a short read, returns false and leaves frames as they were.
bool ReadSkinFrames(Core::File& file, std::vector<SkinFrame>& frames);
void WriteSkinFrames(Core::File& file, const std::vector<SkinFrame>& frames);

// The frames of the ".gui" file at path; false (and no frames), with one line to the load
// report, when it cannot be opened or read.
bool LoadSkinFile(const Core::String& path, std::vector<SkinFrame>& frames);

} // namespace GUI
