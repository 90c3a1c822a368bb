#pragma once
// The current vertex colour, used where a draw has no colour array.

#include "Math_Color.h"
#include "Renderer_State.h"

namespace Renderer {

class CurrentColorState : public State {
public:
    CurrentColorState() = default;
    ~CurrentColorState() override;

    CurrentColorState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    Math::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Renderer
