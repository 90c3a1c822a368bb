#pragma once
// One sound file read every way the engine reads one: whole, then streamed chunk by chunk with a
// rewind and a seek.

#include "Core_String.h"

namespace Fuzz {

void ReadSoundFile(const Core::String& path);

} // namespace Fuzz
