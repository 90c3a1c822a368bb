// Raw image files through a surface (the loader that handles every ending but the decoded ones).

#include "FuzzSupport.h"
#include "Renderer_Surface.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Core::String path = Fuzz::WriteScratchFile("input.raw", data, size);
    const Core::Pointer<Renderer::Surface> surface(new Renderer::Surface(path));
    return 0;
}
