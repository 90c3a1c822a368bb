/*
 * Declares the polygon offset state: a factor and a units value, both zero by default, and an
 * enable flag that starts off.
 */
#pragma once
// Depth offset of filled polygons.

#include "Renderer_State.h"

namespace Renderer {

class TriangleOffsetState : public State {
public:
    TriangleOffsetState() = default;
    ~TriangleOffsetState() override;

    TriangleOffsetState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    float factor = 0.0f;
    float units = 0.0f;
    bool enabled = false;
};

} // namespace Renderer
