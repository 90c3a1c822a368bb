/*
 * Declares the point-size state, whose Reset gives back the member default of 1 pixel.
 */
#pragma once
// Point size.

#include "Renderer_State.h"

namespace Renderer {

class PointState : public State {
public:
    PointState() = default;
    ~PointState() override;

    PointState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    float size = 1.0f; // pixels
};

} // namespace Renderer
