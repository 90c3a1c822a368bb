#pragma once
// The load report line of a sound file that could not be opened or read.

#include "Core_String.h"
#include "Sound_SoundData.h"

namespace Sound {
namespace Internal {

// Writes the one line for `name` that failed with `result` (nothing for SoundResult::Ok).
void ReportSoundFailure(const Core::String& name, SoundResult result);

} // namespace Internal
} // namespace Sound
