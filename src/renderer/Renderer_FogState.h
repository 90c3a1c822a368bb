/*
 * Fog settings a State carries to the renderer: mode, colour, start and end distances, density and
 * the on switch; fog starts off.
 */
#pragma once
// Fog.

#include "Math_Color.h"
#include "Renderer_State.h"

namespace Renderer {

class FogState : public State {
public:
    FogState() = default;
    ~FogState() override;

    FogState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    int mode = FogLinear; // FogMode
    // Survives Reset, unlike every other field.
    Math::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float start = 0.0f;
    float end = 100.0f;
    float density = 0.0f;
    bool enabled = false;
};

} // namespace Renderer
