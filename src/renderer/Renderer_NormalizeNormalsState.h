/*
 * A State with a single switch, off at construction and after Reset, paired with the renderer's
 * normalize-normals Set and Get.
 */
#pragma once
// Rescaling of normals to unit length.

#include "Renderer_State.h"

namespace Renderer {

class NormalizeNormalsState : public State {
public:
    NormalizeNormalsState() = default;
    ~NormalizeNormalsState() override;

    NormalizeNormalsState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    bool enabled = false;
};

} // namespace Renderer
