/*
 * Colour mask state: one write flag per channel, with all four channels written by default.
 */
#pragma once
// Which colour channels are written.

#include "Renderer_State.h"

namespace Renderer {

class ColorMaskState : public State {
public:
    ColorMaskState() = default;
    ~ColorMaskState() override;

    ColorMaskState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    bool red = true;
    bool green = true;
    bool blue = true;
    bool alpha = true;
};

} // namespace Renderer
