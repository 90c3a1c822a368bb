/*
 * A State whose only setting is the dithering switch; it starts on, and Reset turns it back on.
 */
#pragma once
// Colour dithering.

#include "Renderer_State.h"

namespace Renderer {

class DitheringState : public State {
public:
    DitheringState() = default;
    ~DitheringState() override;

    DitheringState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    bool enabled = true;
};

} // namespace Renderer
