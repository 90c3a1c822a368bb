/*
 * Owns a technique's passes and a list of saved states, with one state per dynamic kind found
 * across the passes. CollectStates builds that list from reset clones sorted by type_index.
 * SaveStates captures the renderer's values into the list before a draw, and RestoreStates applies
 * them back afterwards. Both do nothing without a renderer.
 */
#include "Renderer_Technique.h"

#include "Renderer_IRenderer.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>

namespace Renderer {

namespace {

// The dynamic class of the pointed-to state; the pointer must not be null.
std::type_index KindOf(const Core::Pointer<State>& state) { return std::type_index(typeid(*state)); }

} // namespace

Technique::Technique() = default;

Technique::~Technique() = default;

Technique* Technique::Clone() {
    Technique* const clone = CORE_NEW Technique;
    for (const Core::Pointer<Pass>& pass : passes_) clone->passes_.emplace_back(pass->Clone());
    for (const Core::Pointer<State>& state : savedStates_) clone->savedStates_.emplace_back(state->Clone());
    return clone;
}

void Technique::AddPass(Core::Pointer<Pass> pass) { passes_.push_back(std::move(pass)); }

void Technique::CollectStates() {
    for (const Core::Pointer<Pass>& pass : passes_) {
        for (unsigned i = 0; i < pass->GetStateCount(); ++i) {
            // The clone keeps the kind; Reset then puts it to the kind's reset values before any
            // capture.
            Core::Pointer<State> saved(pass->GetState(static_cast<int>(i))->Clone());
            saved->Reset();
            savedStates_.push_back(std::move(saved));
        }
    }
    // Sorting by kind puts equal kinds side by side so that unique can drop them. The saved order
    // follows type_index ordering, which is implementation-defined, not the pass order.
    std::sort(savedStates_.begin(), savedStates_.end(),
              [](const Core::Pointer<State>& a, const Core::Pointer<State>& b) { return KindOf(a) < KindOf(b); });
    // Two passes that each hold a ScissorState leave one saved ScissorState. Because sort is not
    // stable, which of the equal clones survives is not fixed.
    savedStates_.erase(std::unique(savedStates_.begin(), savedStates_.end(),
                                   [](const Core::Pointer<State>& a, const Core::Pointer<State>& b) {
                                       return KindOf(a) == KindOf(b);
                                   }),
                       savedStates_.end());
}

void Technique::SaveStates() {
    const Core::Pointer<IRenderer> renderer = GetRenderer();
    if (!renderer) return;
    // Capture overwrites each saved state, so RestoreStates later applies exactly these values.
    for (const Core::Pointer<State>& state : savedStates_) state->Capture(renderer.Get());
}

void Technique::RestoreStates() {
    const Core::Pointer<IRenderer> renderer = GetRenderer();
    if (!renderer) return;
    // States go back in the same order in which they were captured.
    for (const Core::Pointer<State>& state : savedStates_) state->Apply(renderer.Get());
}

} // namespace Renderer
