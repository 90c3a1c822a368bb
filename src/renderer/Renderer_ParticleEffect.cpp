/*
 * Clones and prepares the particle effect, moving its two blend factors into a copy or into the
 * target blending state.
 */
#include "Renderer_ParticleEffect.h"

namespace Renderer {

ParticleEffect::ParticleEffect() = default;

ParticleEffect::~ParticleEffect() = default;

ParticleEffect* ParticleEffect::Clone() {
    ParticleEffect* const clone = CORE_NEW ParticleEffect;
    CopyInto(*clone);
    // The factors are this class's own fields, so they are copied here after CopyInto.
    clone->sourceFactor = sourceFactor;
    clone->destinationFactor = destinationFactor;
    return clone;
}

void ParticleEffect::Prepare() {
    if (!target) return;
    target->sourceFactor = sourceFactor;
    target->destinationFactor = destinationFactor;
}

} // namespace Renderer
