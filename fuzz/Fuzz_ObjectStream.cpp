// Object streams naming any registered class: every object read is saved again (walking what it
// holds), and whatever the stream made must be freed when the stream goes.

#include "Core_File.h"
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
    Core::MemoryFile in(data, static_cast<int>(size));
    for (int i = 0; i < 8 && in.Remaining() > 0 && !in.Failed(); ++i) {
        const Core::Pointer<Core::Object> object(in.ReadObject());
        if (!object) continue;
        Core::MemoryFile out;
        out.WriteObject(object.Get());
    }
    return 0;
}
