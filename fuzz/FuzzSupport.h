#pragma once
// What the fuzz targets share: a scratch folder of the process for loaders that read files, and
// a quiet message-box handler (nothing may block or print per input).

#include "Core_String.h"

#include <cstddef>
#include <cstdint>

namespace Fuzz {

// Writes the bytes to `name` in the process's scratch folder and returns the file's engine path
// (backslashes).
Core::String WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size);

// Reads up to eight object references from the bytes and saves each object read again (walking
// what it holds); whatever the stream made goes with the stream and the objects.
void ReadAndSaveObjects(const std::uint8_t* data, std::size_t size);

// Message boxes answer at once without showing anything.
void SilenceMessageBoxes();

} // namespace Fuzz
