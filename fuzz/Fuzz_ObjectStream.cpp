// Object streams naming any registered class: every object read is saved again (walking what it
// holds), and whatever the stream made must be freed when the stream goes.

#include "Engine_SceneGraph.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A live root, as in the game: streams may name it and load children under it.
    static const Core::Pointer<Engine::SceneGraph> root = [] {
        Fuzz::SilenceMessageBoxes();
        return Core::Pointer<Engine::SceneGraph>(new Engine::SceneGraph(nullptr));
    }();
    Fuzz::ReadAndSaveObjects(data, size);
    return 0;
}
