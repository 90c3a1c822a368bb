// Saved games loaded into a running game: whatever the bytes, the game either takes the whole
// state or stays as it was, every object a refused file made is freed, and a taken state can be
// saved again (walking everything it holds).

#include "Core_File.h"
#include "FuzzGame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Brackwell::Game& game = Fuzz::HeadlessGame();
    // Every input meets the same game: the plain state is taken once and put back after each
    // input, so a finding plays back from its one input.
    static const std::vector<char> plain = [&game] {
        Core::MemoryFile saved;
        game.Save(&saved);
        return std::vector<char>(saved.GetBuffer().bytes.begin(), saved.GetBuffer().bytes.end());
    }();
    Core::MemoryFile in(data, static_cast<int>(size));
    game.LoadGameFromStream(&in);
    Core::MemoryFile out;
    game.Save(&out);
    Core::MemoryFile again(plain.data(), static_cast<int>(plain.size()));
    game.LoadGameFromStream(&again);
    return 0;
}
