#pragma once
// The effect of every GUI quad and string: texture unit 0 modulated by the vertex colour and
// clamped to the edge, depth test without depth writes, alpha blending, fully transparent texels
// discarded, lighting off. Its filter mode (0 nearest, 1 linear) reaches the texture unit when
// the effect is prepared.

#include "Renderer_Effect.h"
#include "Renderer_TexturingState.h"

namespace GUI {

class ImageEffect : public Renderer::Effect {
public:
    enum FilterMode { FilterNearest = 0, FilterLinear = 1 };

    ImageEffect();
    ~ImageEffect() override;

    // Copies the filter mode into the texture unit's state.
    void Prepare() override;

    void SetFilterMode(int mode) { filterMode_ = mode; }
    int GetFilterMode() const { return filterMode_; }
    const Core::Pointer<Renderer::TextureUnit0State>& GetTextureUnitState() const { return unitState_; }

private:
    int filterMode_ = FilterNearest;
    Core::Pointer<Renderer::TextureUnit0State> unitState_;
};

} // namespace GUI
