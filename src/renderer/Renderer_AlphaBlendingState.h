/*
 * Blending state: the factors default to source alpha and one minus source alpha, but blending
 * stays off until enabled.
 */
#pragma once
// Blending with the frame buffer.

#include "Renderer_State.h"

namespace Renderer {

class AlphaBlendingState : public State {
public:
    AlphaBlendingState() = default;
    ~AlphaBlendingState() override;

    AlphaBlendingState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    int sourceFactor = BlendSourceAlpha; // BlendFactor
    int destinationFactor = BlendOneMinusSourceAlpha; // BlendFactor
    bool enabled = false;
};

} // namespace Renderer
