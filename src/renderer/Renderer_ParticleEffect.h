#pragma once
// The effect of particle systems: its pass's blending state takes the blend factors each draw
// gives (written into sourceFactor and destinationFactor, copied over by Prepare).

#include "Renderer_AlphaBlendingState.h"
#include "Renderer_Effect.h"

namespace Renderer {

class ParticleEffect : public Effect {
public:
    ParticleEffect();
    ~ParticleEffect() override;

    // As Effect's clone, with the same factors and no target.
    ParticleEffect* Clone() override;

    // Copies the factors into the target; without a target (a clone) it does nothing.
    void Prepare() override;

    Core::Pointer<AlphaBlendingState> target; // the blending state of its pass
    int sourceFactor = BlendSourceAlpha;           // BlendFactor
    int destinationFactor = BlendOneMinusSourceAlpha; // BlendFactor
};

} // namespace Renderer
