// RIFF WAVE files through the sound loader.

#include "FuzzSupport.h"
#include "Fuzz_SoundFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::ReadSoundFile(Fuzz::WriteScratchFile("input.wav", data, size));
    return 0;
}
