#pragma once
// A technique: its passes, and one saved state of every kind its passes hold, which keeps the
// renderer's values of those kinds from SaveStates until RestoreStates so that a draw leaves no
// state behind.

#include "Renderer_Pass.h"

#include <vector>

namespace Renderer {

class Technique : public Core::Object {
public:
    Technique();
    ~Technique() override;

    // A new technique holding clones of every pass and every saved state, in order.
    Technique* Clone() override;

    void AddPass(Core::Pointer<Pass> pass);
    // The index is not tested.
    Core::Pointer<Pass> GetPass(int index) const { return passes_[static_cast<std::size_t>(index)]; }
    int GetPassCount() const { return static_cast<int>(passes_.size()); }

    // Adds a reset clone of every state of every pass to the saved states, keeping one state per
    // kind. Run it once the passes are complete; the list is not emptied first.
    void CollectStates();
    // Each saved state captures the renderer's recorded values of its kind.
    void SaveStates();
    // Each saved state is applied again.
    void RestoreStates();

    unsigned GetSavedStateCount() const { return static_cast<unsigned>(savedStates_.size()); }
    Core::Pointer<State> GetSavedState(int index) const { return savedStates_[static_cast<std::size_t>(index)]; }

private:
    std::vector<Core::Pointer<Pass>> passes_;
    std::vector<Core::Pointer<State>> savedStates_;
};

} // namespace Renderer
