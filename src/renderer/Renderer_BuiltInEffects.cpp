/*
 * Builds each ready-made effect from small factories that return a fresh state on every call, so
 * separate effects never share a state object. Build puts the states into one pass in the order
 * given, adds that pass to a new technique, collects the technique's saved states and sets the
 * depth-sorted flag. The particle effect is built in place so that its blending target can be the
 * very state in its pass.
 */
#include "Renderer_BuiltInEffects.h"

#include "Renderer_AlphaTestingState.h"
#include "Renderer_CullingState.h"
#include "Renderer_CurrentColorState.h"
#include "Renderer_DepthBufferState.h"
#include "Renderer_LightingState.h"
#include "Renderer_TexturingState.h"

#include <initializer_list>

namespace Renderer {

namespace {

Core::Pointer<State> Depth() {
    DepthBufferState* const state = CORE_NEW DepthBufferState;
    state->function = CompareLess;
    state->testEnabled = true;
    // Testing stays on while writing is off, so these draws are hidden by depth already written
    // but never write any themselves.
    state->writeEnabled = false;
    return Core::Pointer<State>(state);
}

// Returns its own type rather than State so the particle effect can keep it as its target.
Core::Pointer<AlphaBlendingState> Blending() {
    AlphaBlendingState* const state = CORE_NEW AlphaBlendingState;
    state->sourceFactor = BlendSourceAlpha;
    state->destinationFactor = BlendOneMinusSourceAlpha;
    state->enabled = true;
    return Core::Pointer<AlphaBlendingState>(state);
}

// Fragments whose alpha is exactly 0 are discarded.
Core::Pointer<State> AlphaTest() {
    AlphaTestingState* const state = CORE_NEW AlphaTestingState;
    state->function = CompareNotEqual;
    state->reference = 0.0f;
    state->enabled = true;
    return Core::Pointer<State>(state);
}

Core::Pointer<State> LightingOff() { return Core::Pointer<State>(CORE_NEW LightingState); }

Core::Pointer<State> NoCulling() {
    CullingState* const state = CORE_NEW CullingState;
    state->face = CullBack;
    state->enabled = false;
    return Core::Pointer<State>(state);
}

// The default colour is opaque white, 1 in every channel.
Core::Pointer<State> White() { return Core::Pointer<State>(CORE_NEW CurrentColorState); }

Core::Pointer<State> Unit0(int filter, int environmentMode, int wrap) {
    TextureUnit0State* const state = CORE_NEW TextureUnit0State;
    state->enabled = true;
    state->filter = filter;
    state->environmentMode = environmentMode;
    // One wrap mode covers both S and T.
    state->wrapS = wrap;
    state->wrapT = wrap;
    return Core::Pointer<State>(state);
}

// One technique with one pass holding `states` in order, its saved states collected.
void Build(Effect& effect, std::initializer_list<Core::Pointer<State>> states, bool depthSorted) {
    const Core::Pointer<Technique> technique(CORE_NEW Technique);
    const Core::Pointer<Pass> pass(CORE_NEW Pass);
    for (const Core::Pointer<State>& state : states) pass->SetState(state);
    technique->AddPass(pass);
    // Runs after AddPass so the collection sees this pass's states.
    technique->CollectStates();
    effect.AddTechnique(technique);
    effect.depthSorted = depthSorted;
}

Core::Pointer<Effect> BuildEffect(std::initializer_list<Core::Pointer<State>> states, bool depthSorted) {
    Core::Pointer<Effect> effect(CORE_NEW Effect);
    Build(*effect, states, depthSorted);
    return effect;
}

} // namespace

Core::Pointer<Effect> CreateDebugEffect() { return BuildEffect({Depth(), Blending(), NoCulling()}, true); }

Core::Pointer<Effect> CreateTexturedEffect() {
    return BuildEffect({Unit0(FilterLinear, EnvironmentModulate, WrapRepeat), Depth(), Blending(), AlphaTest(),
                        LightingOff(), NoCulling()},
                       false);
}

Core::Pointer<Effect> CreateTexturedNoCullEffect() {
    // Unlike the textured effect, this uses the nearest filter and clamp to edge, and sets no
    // culling state at all.
    return BuildEffect({Unit0(FilterNearest, EnvironmentModulate, WrapClampToEdge), Depth(), Blending(), AlphaTest(),
                        LightingOff()},
                       false);
}

Core::Pointer<Effect> CreateOpaqueTexturedEffect() {
    // No blending or alpha test: the texel replaces the colour of every fragment that passes the
    // depth test.
    return BuildEffect({Unit0(FilterLinear, EnvironmentReplace, WrapRepeat), Depth()}, false);
}

Core::Pointer<Effect> CreateColoredTexturedEffect() {
    return BuildEffect({White(), Unit0(FilterLinear, EnvironmentModulate, WrapClampToEdge), Depth(), Blending(),
                        AlphaTest(), LightingOff(), NoCulling()},
                       true);
}

Core::Pointer<Effect> CreateTileMapEffect() {
    // The same states as the no-cull textured effect, plus culling off and depth sorting.
    return BuildEffect({Unit0(FilterNearest, EnvironmentModulate, WrapClampToEdge), Depth(), Blending(), AlphaTest(),
                        LightingOff(), NoCulling()},
                       true);
}

Core::Pointer<ParticleEffect> CreateParticleEffect() {
    Core::Pointer<ParticleEffect> effect(CORE_NEW ParticleEffect);
    effect->sourceFactor = BlendSourceAlpha;
    // The effect's own factors copy the ones Blending sets on its target.
    effect->destinationFactor = BlendOneMinusSourceAlpha;
    // The target and the pass hold the same blending state.
    effect->target = Blending();
    // Build runs on the effect itself, since BuildEffect would make a plain Effect.
    Build(*effect,
          {White(), Unit0(FilterLinear, EnvironmentModulate, WrapRepeat), Depth(), effect->target, AlphaTest(),
           LightingOff(), NoCulling()},
          true);
    return effect;
}

Core::Pointer<Effect> CreateColoredEffect() {
    return BuildEffect({White(), LightingOff(), Depth(), Blending(), AlphaTest()}, false);
}

// A separate object from CreateColoredEffect's result, built the same way.
Core::Pointer<Effect> CreateColoredPointEffect() { return CreateColoredEffect(); }

} // namespace Renderer
