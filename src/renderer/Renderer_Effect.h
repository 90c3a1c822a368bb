#pragma once
// How something is drawn: techniques of passes of render states, and 32 texture slots. Drawers
// use technique 0 and its pass 0: SaveStates on the technique, Apply on the pass, bind the
// texture of slot 1 and draw, then RestoreStates. Built in code, never saved nor created by name.

#include "Renderer_ITexture.h"
#include "Renderer_Technique.h"

#include <vector>

namespace Renderer {

constexpr int kEffectTextureSlots = 32;

class Effect : public Core::Object {
public:
    Effect();
    ~Effect() override;

    // A new plain effect with clones of the techniques, the same textures (shared) and the same
    // depth-sorted flag.
    Effect* Clone() override;

    void AddTechnique(Core::Pointer<Technique> technique);
    // The index is not tested.
    Core::Pointer<Technique> GetTechnique(int index) const { return techniques_[static_cast<std::size_t>(index)]; }
    int GetTechniqueCount() const { return static_cast<int>(techniques_.size()); }

    // Slots 0 to 31, not tested. The engine draws the texture of slot 1.
    void SetTexture(int slot, Core::Pointer<ITexture> texture);
    Core::Pointer<ITexture> GetTexture(int slot) const { return textures_[slot]; }

    // Runs just before a drawer applies the effect's states.
    virtual void Prepare();

    // Items drawn with a depth-sorted effect go to the render queue's back-to-front list.
    bool depthSorted = false;

protected:
    // Copies techniques (cloned), textures and the flag into `clone`.
    void CopyInto(Effect& clone) const;

private:
    std::vector<Core::Pointer<Technique>> techniques_;
    Core::Pointer<ITexture> textures_[kEffectTextureSlots];
};

} // namespace Renderer
