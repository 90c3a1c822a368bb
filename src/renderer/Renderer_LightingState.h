#pragma once
// Fixed-function lighting: on or off, the global ambient light and the local viewer.

#include "Math_Color.h"
#include "Renderer_State.h"

namespace Renderer {

class LightingState : public State {
public:
    LightingState() = default;
    ~LightingState() override;

    LightingState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    Math::Color ambient{0.2f, 0.2f, 0.2f, 1.0f}; // global ambient light
    bool localViewer = true;
    bool enabled = false; // lighting on
};

} // namespace Renderer
