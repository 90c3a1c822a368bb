// Saved games loaded into a running game: whatever the bytes, the game either takes the whole
// state or stays as it was, every object a refused file made is freed, and a taken state can be
// saved again (walking everything it holds).

#include "Core_File.h"
#include "FuzzGame.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Brackwell::Game& game = Fuzz::HeadlessGame();
    Core::MemoryFile in(data, static_cast<int>(size));
    game.LoadGameFromStream(&in);
    Core::MemoryFile out;
    game.Save(&out);
    return 0;
}
