#pragma once
// One pass of a technique: the render states in force while its draw calls run, at most one
// state of each kind (each dynamic class is a kind; the texture-unit kinds differ by unit), in
// the order in which each kind was first set.

#include "Renderer_State.h"

#include <vector>

namespace Renderer {

class Pass : public Core::Object {
public:
    Pass();
    ~Pass() override;

    // A new pass holding clones of every state, in order.
    Pass* Clone() override;

    // Replaces the held state of the same kind in place, or appends; returns its index. The
    // state must not be null.
    int SetState(Core::Pointer<State> state);
    // The index is not tested: keep it below GetStateCount.
    Core::Pointer<State> GetState(int index) const { return states_[static_cast<std::size_t>(index)]; }
    unsigned GetStateCount() const { return static_cast<unsigned>(states_.size()); }

    // Applies every state, in order, to the process's renderer.
    void Apply();

private:
    std::vector<Core::Pointer<State>> states_;
};

} // namespace Renderer
