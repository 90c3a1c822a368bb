#pragma once
// The scissor test and its rectangle.

#include "Renderer_State.h"

namespace Renderer {

class ScissorState : public State {
public:
    ScissorState() = default;
    ~ScissorState() override;

    ScissorState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    int x = 0; // pixels
    int y = 0;
    int width = 640;
    int height = 480;
    bool enabled = false;
};

} // namespace Renderer
