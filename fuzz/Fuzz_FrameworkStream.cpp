// Object streams of the framework's classes (levels, layers, game objects and their kinds) read
// while a game runs, as a saved game's objects are: every object read is saved again, and
// whatever the stream made is freed when the stream and the objects go.

#include "FuzzGame.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::HeadlessGame();
    Fuzz::ReadAndSaveObjects(data, size);
    return 0;
}
