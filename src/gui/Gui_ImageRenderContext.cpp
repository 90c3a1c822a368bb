/*
 * Hands each quad's filter choice to the shared GUI image effect. Reset restores nearest filtering
 * before the base reset, and BeforeDraw writes the mode and prepares the effect just before the
 * quad is drawn.
 */
#include "Gui_ImageRenderContext.h"

#include "Gui_ImageEffect.h"

namespace GUI {

ImageRenderContext::~ImageRenderContext() = default;

void ImageRenderContext::Reset() {
    filterMode = 0;
    Engine::TextRenderContext::Reset();
}

void ImageRenderContext::BeforeDraw() {
    auto* const imageEffect = dynamic_cast<ImageEffect*>(effect.Get());
    if (imageEffect == nullptr) return;
    imageEffect->SetFilterMode(filterMode);
    imageEffect->Prepare();
}

} // namespace GUI
