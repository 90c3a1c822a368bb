// Saved games of Tambervale's real levels loaded into the running game: whatever the bytes, the
// game takes the whole state or stays as it was, a taken state plays on for a few frames and
// can be saved again (walking everything it holds), and every object a refused file made is
// freed.

#include "Core_File.h"
#include "FuzzTambervale.h"
#include "Tambervale_Tambervale.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr int kFramesAfterLoad = 3;

std::vector<char> SavedBytes(Tambervale& game) {
    Core::MemoryFile saved;
    game.Save(&saved);
    return std::vector<char>(saved.GetBuffer().bytes.begin(), saved.GetBuffer().bytes.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Tambervale& game = Fuzz::HeadlessTambervale(Fuzz::kLevel0);
    // Every input meets the same game: "level_0" as it stood after its first frames, put back
    // after each input, so a finding plays back from its one input.
    static const std::vector<char> plain = SavedBytes(game);
    // A refused file leaves the plain game as it was; a taken one is replaced by it afterwards.
    Core::MemoryFile in(data, static_cast<int>(size));
    if (game.LoadGameFromStream(&in) != Brackwell::Game::FileOperationSucceeded) return 0;
    Fuzz::PlayFrames(game, kFramesAfterLoad);
    SavedBytes(game);
    Core::MemoryFile again(plain.data(), static_cast<int>(plain.size()));
    if (game.LoadGameFromStream(&again) != Brackwell::Game::FileOperationSucceeded) __builtin_trap();
    return 0;
}
