#pragma once
// The screen object of one GUI quad: a textured quad that also says how its texture is
// filtered. Just before the render queue draws it, it hands its filter mode to its effect.

#include "Engine_TextRenderContext.h"

namespace GUI {

class ImageRenderContext : public Engine::TextRenderContext {
public:
    ImageRenderContext() = default;
    ~ImageRenderContext() override;

    // Nearest filtering, then every field of the quad back to its default.
    void Reset() override;
    // Writes the filter mode into the effect, when that is a GUI image effect, and prepares it.
    void BeforeDraw() override;

    int filterMode = 0; // 0 nearest, 1 linear
};

} // namespace GUI
