/*
 * Declares the stencil state. Its defaults disable the test; if the test were enabled, it would
 * always pass and keep every stored value.
 */
#pragma once
// The stencil test and what it writes.

#include "Renderer_State.h"

#include <cstdint>

namespace Renderer {

class StencilBufferState : public State {
public:
    StencilBufferState() = default;
    ~StencilBufferState() override;

    StencilBufferState* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    int function = CompareAlways; // Comparison
    int failOperation = StencilKeep; // StencilOperation
    int depthFailOperation = StencilKeep;
    int depthPassOperation = StencilKeep;
    int reference = 0;
    // All 32 bits are set, so the comparison reads every stencil bit; the write mask below is the
    // same.
    std::uint32_t compareMask = 0xFFFFFFFFu;
    std::uint32_t writeMask = 0xFFFFFFFFu;
    bool enabled = false;
};

} // namespace Renderer
