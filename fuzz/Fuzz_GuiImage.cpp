// Skin frame files (".gui") beside a missing picture, drawn once at an odd size.

#include "FuzzSupport.h"
#include "Gui_Graphics.h"
#include "Gui_GuiImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Drawing builds its vertices through the GUI's graphics, without a renderer.
    static GUI::Graphics* const graphics = [] {
        Fuzz::SilenceMessageBoxes();
        GUI::Graphics* const made = new GUI::Graphics;
        GUI::Graphics::SetInstance(made);
        return made;
    }();
    (void)graphics;
    const Core::String path = Fuzz::WriteScratchFile("skin.gui", data, size);
    const Core::String base(path.c_str(), path.size() - 4);
    const Core::Pointer<GUI::GuiImage> image(new GUI::GuiImage(base, GUI::Size(37.0f, 19.0f)));
    image->SetWidth(3.0f);
    image->Draw(GUI::NRectangle(0.0f, 0.0f, 100.0f, 100.0f));
    return 0;
}
