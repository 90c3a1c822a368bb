// Replay files: the reader takes a whole file or nothing, and what it took writes back.

#include "Brackwell_Game.h"
#include "Core_File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Core::MemoryFile in(data, static_cast<int>(size));
    std::vector<Brackwell::ReplayFrame> frames;
    if (!Brackwell::Game::ReadReplayFrames(&in, frames)) {
        if (!frames.empty()) __builtin_trap();
        return 0;
    }
    Core::MemoryFile out;
    Brackwell::Game::WriteReplayFrames(&out, frames);
    return 0;
}
