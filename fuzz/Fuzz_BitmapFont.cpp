// Bitmap font metrics (".fbf") beside a missing atlas, then text measured with them.

#include "Engine_BitmapFont.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Core::String path = Fuzz::WriteScratchFile("font.fbf", data, size);
    const Core::String base(path.c_str(), path.size() - 4);
    const Core::Pointer<Engine::BitmapFont> font(new Engine::BitmapFont(base));
    float width = 0.0f;
    float height = 0.0f;
    font->MeasureString(Core::String("Fuzz \x7F\x80 text\n2"), width, height);
    return 0;
}
