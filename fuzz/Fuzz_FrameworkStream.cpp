// Object streams of the framework's classes (levels, layers, game objects and their kinds) read
// while a game runs, as a saved game's objects are: every object read is saved again, and
// whatever the stream made is freed when the stream and the objects go.

#include "Core_File.h"
#include "FuzzGame.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::HeadlessGame();
    Core::MemoryFile in(data, static_cast<int>(size));
    for (int i = 0; i < 8 && in.Remaining() > 0 && !in.Failed(); ++i) {
        const Core::Pointer<Core::Object> object(in.ReadObject());
        if (!object) continue;
        Core::MemoryFile out;
        out.WriteObject(object.Get());
    }
    return 0;
}
