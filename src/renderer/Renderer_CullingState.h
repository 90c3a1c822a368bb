#pragma once
// Face culling.

#include "Renderer_State.h"

namespace Renderer {

class CullingState : public State {
public:
    CullingState() = default;
    ~CullingState() override;

    CullingState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    int face = CullBack; // CulledFace: 0 back faces, any other value front faces
    bool enabled = true;
};

} // namespace Renderer
