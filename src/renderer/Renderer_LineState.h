/*
 * A State with a single setting, the line width, which starts at one pixel and returns there on
 * Reset.
 */
#pragma once
// Line width.

#include "Renderer_State.h"

namespace Renderer {

class LineState : public State {
public:
    LineState() = default;
    ~LineState() override;

    LineState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    float width = 1.0f; // pixels
};

} // namespace Renderer
