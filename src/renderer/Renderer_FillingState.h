#pragma once
// How polygons are filled: as points, as lines or solid.

#include "Renderer_State.h"

namespace Renderer {

class FillingState : public State {
public:
    FillingState() = default;
    ~FillingState() override;

    FillingState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    int mode = FillSolid; // FillMode
};

} // namespace Renderer
