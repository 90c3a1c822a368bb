/*
 * Declares the shading-model state; its model holds a ShadingModel value and defaults to
 * ShadingSmooth.
 */
#pragma once
// Flat or smooth shading.

#include "Renderer_State.h"

namespace Renderer {

class ShadingState : public State {
public:
    ShadingState() = default;
    ~ShadingState() override;

    ShadingState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    int model = ShadingSmooth; // ShadingModel
};

} // namespace Renderer
