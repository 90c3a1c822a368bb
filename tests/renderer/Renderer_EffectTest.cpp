/*
 * Exercises how passes, techniques and effects hold and hand out render states, with and without a
 * live renderer. A pass keeps one state per kind, and a technique gathers a reset copy of each
 * kind its passes use, so it can capture the renderer's values before a pass is applied and put
 * them back afterwards. Effect clones keep the same texture objects but get their own copies of
 * every state. The fixture tests check that the save, apply and restore cycle leaves each touched
 * kind and the matching GL values as they were, and that a particle effect's blend factors reach
 * GL through its target.
 */
#include "RendererTestSupport.h"

#include "Renderer_AlphaBlendingState.h"
#include "Renderer_AlphaTestingState.h"
#include "Renderer_BuiltInEffects.h"
#include "Renderer_CullingState.h"
#include "Renderer_CurrentColorState.h"
#include "Renderer_DepthBufferState.h"
#include "Renderer_Effect.h"
#include "Renderer_LightingState.h"
#include "Renderer_TexturingState.h"

namespace {

using namespace Renderer;
using RendererTest::FakeTexture;
using RendererTest::RendererFixture;

// Gives each test a fresh default-constructed state of the wanted kind, already in the shared
// pointer type that SetState takes.
template <typename Kind>
Core::Pointer<State> Make() {
    return Core::Pointer<State>(new Kind);
}

// The reference form of dynamic_cast throws std::bad_cast when the state is another kind, so a
// wrong slot fails the test instead of reading the wrong fields.
template <typename Kind>
Kind& As(const Core::Pointer<State>& state) {
    return dynamic_cast<Kind&>(*state);
}

// SetState returns the slot it used. Kinds new to the pass are appended (0, 1, 2), while a second
// DepthBufferState replaces slot 0, so the count stays 3.
TEST(Pass, HoldsOneStatePerKindInFirstSetOrder) {
    const Core::Pointer<Pass> pass(new Pass);
    EXPECT_EQ(pass->SetState(Make<DepthBufferState>()), 0);
    EXPECT_EQ(pass->SetState(Make<TextureUnit0State>()), 1);
    // Another unit is another kind.
    EXPECT_EQ(pass->SetState(Make<TextureUnit1State>()), 2);
    // Kept by name so the test can check that slot 0 now holds this newer object rather than the
    // first one.
    const Core::Pointer<State> second = Make<DepthBufferState>();
    EXPECT_EQ(pass->SetState(second), 0);
    EXPECT_EQ(pass->GetStateCount(), 3u);
    EXPECT_EQ(pass->GetState(0), second);
}

// The passes hold {depth, culling} and {depth, alpha testing}, so collecting must give three saved
// kinds, with depth counted once.
TEST(Technique, CollectsOneResetStatePerKindAcrossItsPasses) {
    const Core::Pointer<Technique> technique(new Technique);
    const Core::Pointer<Pass> first(new Pass);
    const Core::Pointer<Pass> second(new Pass);
    Core::Pointer<State> depth = Make<DepthBufferState>();
    // A non-default value on the pass's own state, so a saved copy with writeEnabled true shows it
    // was reset, not copied.
    As<DepthBufferState>(depth).writeEnabled = false;
    first->SetState(depth);
    first->SetState(Make<CullingState>());
    second->SetState(Make<DepthBufferState>());
    second->SetState(Make<AlphaTestingState>());
    technique->AddPass(first);
    technique->AddPass(second);
    technique->CollectStates();

    ASSERT_EQ(technique->GetSavedStateCount(), 3u);
    int depthStates = 0;
    for (unsigned i = 0; i < 3; ++i) {
        const Core::Pointer<State> saved = technique->GetSavedState(static_cast<int>(i));
        // Saved states are the technique's own: never the passes' objects.
        EXPECT_NE(saved, depth);
        // Saved states are found by type because the test does not rely on the order in which
        // kinds were collected.
        if (auto* d = dynamic_cast<DepthBufferState*>(saved.Get())) {
            ++depthStates;
            EXPECT_TRUE(d->writeEnabled); // reset
        }
    }
    EXPECT_EQ(depthStates, 1);
    // Collecting again after another pass only adds its new kinds.
    const Core::Pointer<Pass> third(new Pass);
    third->SetState(Make<CullingState>());
    third->SetState(Make<LightingState>());
    technique->AddPass(third);
    // The third pass adds Culling, already saved, and Lighting, which is new, so the count goes
    // from 3 to 4 and not to 5.
    technique->CollectStates();
    EXPECT_EQ(technique->GetSavedStateCount(), 4u);
}

TEST(Effect, ClonesShareTexturesButNotStates) {
    const Core::Pointer<Effect> source = CreateTexturedEffect();
    for (int slot = 0; slot < kEffectTextureSlots; ++slot) EXPECT_FALSE(source->GetTexture(slot)) << slot;
    // A texture that needs no context: it only reads its size.
    const Core::Pointer<ITexture> texture = LoadTexture("", false);
    source->SetTexture(1, texture);
    // Setting the same texture into the same slot twice still leaves two references: this local
    // pointer and the effect's slot.
    source->SetTexture(1, texture);
    EXPECT_EQ(texture->GetReferenceCount(), 2);

    // The clone's slot 1 is checked for the very same texture object, so textures are shared
    // rather than reloaded.
    const Core::Pointer<Effect> clone(source->Clone());
    EXPECT_EQ(clone->GetTexture(1), texture);
    EXPECT_FALSE(clone->depthSorted);
    const Core::Pointer<Pass> sourcePass = source->GetTechnique(0)->GetPass(0);
    const Core::Pointer<Pass> clonePass = clone->GetTechnique(0)->GetPass(0);
    ASSERT_EQ(clonePass->GetStateCount(), sourcePass->GetStateCount());
    // Changing the clone's unit 0 filter must leave the source at FilterLinear, which proves the
    // pass states were copied.
    As<TextureUnit0State>(clonePass->GetState(0)).filter = FilterNearest;
    EXPECT_EQ(As<TextureUnit0State>(sourcePass->GetState(0)).filter, FilterLinear);
    EXPECT_EQ(clone->GetTechnique(0)->GetSavedStateCount(), source->GetTechnique(0)->GetSavedStateCount());
    // Saved states are separate objects too, so restoring through one effect cannot alter the
    // other's copies.
    EXPECT_NE(clone->GetTechnique(0)->GetSavedState(0), source->GetTechnique(0)->GetSavedState(0));
}

// A cloned particle effect copies its factors and depth sorting but has no target. Prepare must
// then do nothing rather than write through a null target.
TEST(Effect, ParticleClonesKeepTheFactorsButNoTarget) {
    const Core::Pointer<ParticleEffect> source = CreateParticleEffect();
    source->sourceFactor = BlendOne;
    const Core::Pointer<ParticleEffect> clone(source->Clone());
    EXPECT_FALSE(clone->target);
    EXPECT_EQ(clone->sourceFactor, BlendOne);
    EXPECT_EQ(clone->destinationFactor, BlendOneMinusSourceAlpha);
    EXPECT_TRUE(clone->depthSorted);
    clone->Prepare(); // nothing to write into
}

// The renderer's recorded values of the kinds the built-in effects touch.
struct Recorded {
    DepthBufferState depth;
    AlphaBlendingState blending;
    AlphaTestingState alphaTest;
    LightingState lighting;
    CullingState culling;
    TextureUnit0State unit0;
    Math::Color color;

    // Reads each kind the built-in effects touch, and the current colour, from the renderer
    // through its Get methods.
    explicit Recorded(IRenderer& renderer) {
        renderer.GetDepthBufferState(depth);
        renderer.GetAlphaBlendingState(blending);
        renderer.GetAlphaTestingState(alphaTest);
        renderer.GetLightingState(lighting);
        renderer.GetCullingState(culling);
        renderer.GetTextureUnit0State(unit0);
        color = renderer.GetCurrentColor();
    }
    // States define no equality, so the snapshots are compared field by field, colour included.
    bool operator==(const Recorded& o) const {
        return depth.function == o.depth.function && depth.testEnabled == o.depth.testEnabled &&
               depth.writeEnabled == o.depth.writeEnabled && blending.enabled == o.blending.enabled &&
               blending.sourceFactor == o.blending.sourceFactor &&
               blending.destinationFactor == o.blending.destinationFactor && alphaTest.enabled == o.alphaTest.enabled &&
               alphaTest.function == o.alphaTest.function && alphaTest.reference == o.alphaTest.reference &&
               lighting.enabled == o.lighting.enabled && lighting.localViewer == o.lighting.localViewer &&
               lighting.ambient == o.lighting.ambient && culling.enabled == o.culling.enabled &&
               culling.face == o.culling.face && unit0.enabled == o.unit0.enabled && unit0.filter == o.unit0.filter &&
               unit0.environmentMode == o.unit0.environmentMode && unit0.wrapS == o.unit0.wrapS &&
               unit0.wrapT == o.unit0.wrapT && color == o.color;
    }
};

using EffectDrawing = RendererFixture;

TEST_F(EffectDrawing, SaveApplyRestoreLeavesEveryTouchedKindAsItWas) {
    // Values unlike any pass's, so that a missed restore shows.
    DepthBufferState depth;
    depth.function = CompareAlways;
    renderer_->SetDepthBufferState(depth);
    CullingState culling;
    culling.face = CullFront;
    renderer_->SetCullingState(culling);
    AlphaBlendingState blending;
    blending.sourceFactor = BlendZero;
    renderer_->SetAlphaBlendingState(blending);
    renderer_->SetCurrentColor(Math::Color(0.5f, 0.25f, 0.0f, 1.0f));
    // A fake texture bound to unit 0 makes the texture state differ from what the effect applies.
    renderer_->SetTexture(0, new FakeTexture(false));

    const Core::Pointer<Effect> effect = CreateColoredTexturedEffect();
    const Core::Pointer<Technique> technique = effect->GetTechnique(0);
    // The snapshot has to be taken before SaveStates and Apply, so that it shows the values a
    // restore must bring back.
    const Recorded before(*renderer_);
    // SaveStates captures the current renderer values into the technique's saved copies before the
    // pass overwrites them. RestoreStates applies those copies back.
    technique->SaveStates();
    technique->GetPass(0)->Apply();
    const Recorded during(*renderer_);
    EXPECT_FALSE(during == before);
    EXPECT_TRUE(during.blending.enabled);
    EXPECT_FALSE(during.depth.writeEnabled);
    EXPECT_EQ(during.color, Math::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Integer queries GL directly, so this checks that the pass reached GL and not only the
    // renderer's record.
    EXPECT_EQ(Integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    technique->RestoreStates();
    EXPECT_TRUE(Recorded(*renderer_) == before);
    // GL_ZERO and GL_ALWAYS are the GL forms of the BlendZero and CompareAlways values set at the
    // start, now back in place.
    EXPECT_EQ(Integer(GL_BLEND_SRC), GL_ZERO);
    EXPECT_EQ(Integer(GL_DEPTH_FUNC), GL_ALWAYS);
    // Unbinds the fake texture so it does not outlive the test inside the renderer.
    renderer_->SetTexture(0, nullptr);
}

TEST_F(EffectDrawing, TheParticleEffectsTargetIsItsPassesBlendingState) {
    const Core::Pointer<ParticleEffect> effect = CreateParticleEffect();
    const Core::Pointer<Pass> pass = effect->GetTechnique(0)->GetPass(0);
    bool found = false;
    // Compares object identity: the target must be the very blending state stored in the pass, not
    // a copy.
    for (unsigned i = 0; i < pass->GetStateCount(); ++i) found = found || pass->GetState(static_cast<int>(i)) == effect->target.Get();
    EXPECT_TRUE(found);

    effect->sourceFactor = BlendOne;
    effect->destinationFactor = BlendOne;
    // Prepare writes the effect's factors into the target. Only then does the pass's Apply send
    // BlendOne / BlendOne to the renderer and to GL.
    effect->Prepare();
    pass->Apply();
    AlphaBlendingState applied;
    renderer_->GetAlphaBlendingState(applied);
    EXPECT_EQ(applied.sourceFactor, BlendOne);
    EXPECT_EQ(applied.destinationFactor, BlendOne);
    EXPECT_EQ(Integer(GL_BLEND_DST), GL_ONE);
}

} // namespace
