#pragma once
// The nine ready-made effects of the engine's drawables, render queue and GUI. Every call builds
// a new, independent effect of one technique with one pass; none sets a texture (drawers put
// theirs into slot 1). Each holds a depth state with testing on and writing off, so nothing
// drawn with them writes the depth buffer.

#include "Renderer_Effect.h"
#include "Renderer_ParticleEffect.h"

namespace Renderer {

// Depth, blending, no culling. Depth-sorted. Bounds outlines.
Core::Pointer<Effect> CreateDebugEffect();
// Unit 0 (linear, modulate, repeat), depth, blending, alpha test, lighting off, no culling.
Core::Pointer<Effect> CreateTexturedEffect();
// Unit 0 (nearest, modulate, clamp to edge), depth, blending, alpha test, lighting off.
Core::Pointer<Effect> CreateTexturedNoCullEffect();
// Unit 0 (linear, replace, repeat), depth: the texel replaces the fragment's colour.
Core::Pointer<Effect> CreateOpaqueTexturedEffect();
// White, unit 0 (linear, modulate, clamp to edge), depth, blending, alpha test, lighting off,
// no culling. Depth-sorted. Sprite quads.
Core::Pointer<Effect> CreateColoredTexturedEffect();
// Unit 0 (nearest, modulate, clamp to edge), depth, blending, alpha test, lighting off, no
// culling. Depth-sorted.
Core::Pointer<Effect> CreateTileMapEffect();
// White, unit 0 (linear, modulate, repeat), depth, blending (the effect's target, factors 6 and
// 7), alpha test, lighting off, no culling. Depth-sorted.
Core::Pointer<ParticleEffect> CreateParticleEffect();
// White, lighting off, depth, blending, alpha test. Lines.
Core::Pointer<Effect> CreateColoredEffect();
// The same as CreateColoredEffect. Points.
Core::Pointer<Effect> CreateColoredPointEffect();

} // namespace Renderer
