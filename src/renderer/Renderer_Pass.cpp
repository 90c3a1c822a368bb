/*
 * Keeps a pass's states, with at most one per dynamic class, and applies them in order to the
 * renderer.
 */
#include "Renderer_Pass.h"

#include "Renderer_IRenderer.h"

#include <typeinfo>

namespace Renderer {

Pass::Pass() = default;

Pass::~Pass() = default;

Pass* Pass::Clone() {
    Pass* const clone = CORE_NEW Pass;
    for (const Core::Pointer<State>& state : states_) clone->states_.emplace_back(state->Clone());
    return clone;
}

int Pass::SetState(Core::Pointer<State> state) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        // typeid on the pointed-to objects compares dynamic classes. Setting a second ScissorState
        // replaces the first at its old index, so the order in which each kind was first set is
        // kept.
        if (typeid(*states_[i]) == typeid(*state)) {
            states_[i] = std::move(state);
            return static_cast<int>(i);
        }
    }
    states_.push_back(std::move(state));
    return static_cast<int>(states_.size()) - 1;
}

void Pass::Apply() {
    const Core::Pointer<IRenderer> renderer = GetRenderer();
    // Without a renderer nothing is applied.
    if (!renderer) return;
    for (const Core::Pointer<State>& state : states_) state->Apply(renderer.Get());
}

} // namespace Renderer
