/*
 * Copies effects: Clone makes a fresh object and fills it through CopyInto, which clones
 * techniques but shares texture pointers.
 */
#include "Renderer_Effect.h"

namespace Renderer {

Effect::Effect() = default;

Effect::~Effect() = default;

Effect* Effect::Clone() {
    // Always a base Effect, even when called on a subclass that does not override Clone.
    Effect* const clone = CORE_NEW Effect;
    CopyInto(*clone);
    return clone;
}

void Effect::CopyInto(Effect& clone) const {
    // Each technique is cloned, so changing the copy's passes leaves the original's untouched.
    for (const Core::Pointer<Technique>& technique : techniques_) clone.techniques_.emplace_back(technique->Clone());
    for (int slot = 0; slot < kEffectTextureSlots; ++slot) clone.textures_[slot] = textures_[slot];
    clone.depthSorted = depthSorted;
}

void Effect::AddTechnique(Core::Pointer<Technique> technique) { techniques_.push_back(std::move(technique)); }

void Effect::SetTexture(int slot, Core::Pointer<ITexture> texture) { textures_[slot] = std::move(texture); }

void Effect::Prepare() {}

} // namespace Renderer
