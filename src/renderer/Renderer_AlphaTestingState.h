/*
 * Alpha test state: by default every fragment passes against reference 0, and the test is off
 * until enabled.
 */
#pragma once
// The alpha test.

#include "Renderer_State.h"

namespace Renderer {

class AlphaTestingState : public State {
public:
    AlphaTestingState() = default;
    ~AlphaTestingState() override;

    AlphaTestingState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    int function = CompareAlways; // Comparison
    float reference = 0.0f;
    bool enabled = false;
};

} // namespace Renderer
