/*
 * Depth state: by default a fragment passes when its depth is less than the stored one, with
 * testing and depth writes both on.
 */
#pragma once
// The depth test and depth writes.

#include "Renderer_State.h"

namespace Renderer {

class DepthBufferState : public State {
public:
    DepthBufferState() = default;
    ~DepthBufferState() override;

    DepthBufferState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    int function = CompareLess; // Comparison
    bool testEnabled = true;
    bool writeEnabled = true;
};

} // namespace Renderer
