/*
 * Checks every built-in effect in two ways. Structurally, it walks each effect's single technique
 * and pass, spells the pass's state kinds as letters and compares them and each state's settings
 * with the kBuiltIns table. By drawing, BuiltInDrawing applies an effect to a quad over the
 * fixture's real 30 x 20 viewport, then reads back colour, depth and stencil. Textures come from
 * raw files written into a scratch folder, whose files are deleted when the fixture goes.
 */
#include "RendererTestFiles.h"
#include "RendererTestSupport.h"

#include "Renderer_AlphaTestingState.h"
#include "Renderer_BuiltInEffects.h"
#include "Renderer_CullingState.h"
#include "Renderer_CurrentColorState.h"
#include "Renderer_DepthBufferState.h"
#include "Renderer_LightingState.h"
#include "Renderer_StencilBufferState.h"
#include "Renderer_TexturingState.h"

#include <typeinfo>

namespace {

using namespace Renderer;
using RendererTest::RendererFixture;

using Builder = Core::Pointer<Effect> (*)();

// Takes no arguments so it fits Builder, the type each table row holds.
Core::Pointer<Effect> BuildParticle() { return CreateParticleEffect(); }

// Kinds, by the letter of their short name: W white, U unit 0, D depth, B blending, A alpha
// test, L lighting off, C no culling.
char Letter(const State& state) {
    // typeid compares exact dynamic types, so a subclass of any of these states yields '?' and
    // makes the kinds string mismatch.
    if (typeid(state) == typeid(CurrentColorState)) return 'W';
    if (typeid(state) == typeid(TextureUnit0State)) return 'U';
    if (typeid(state) == typeid(DepthBufferState)) return 'D';
    if (typeid(state) == typeid(AlphaBlendingState)) return 'B';
    if (typeid(state) == typeid(AlphaTestingState)) return 'A';
    if (typeid(state) == typeid(LightingState)) return 'L';
    if (typeid(state) == typeid(CullingState)) return 'C';
    return '?';
}

// One row per built-in: its kinds in pass order, whether it is depth sorted and the unit 0
// settings expected; filter, environment mode and wrap are 0 for effects with no U state and are
// then never compared.
struct BuiltIn {
    const char* name;
    Builder build;
    const char* kinds;
    bool depthSorted;
    int filter, environmentMode, wrap; // of unit 0, where there is one
};

// For example "textured" expects "UDBALC": unit 0, depth, blending, alpha test, lighting off, no
// culling, in that order.
const BuiltIn kBuiltIns[] = {
    {"debug", &CreateDebugEffect, "DBC", true, 0, 0, 0},
    {"textured", &CreateTexturedEffect, "UDBALC", false, FilterLinear, EnvironmentModulate, WrapRepeat},
    {"textured no cull", &CreateTexturedNoCullEffect, "UDBAL", false, FilterNearest, EnvironmentModulate,
     WrapClampToEdge},
    {"opaque textured", &CreateOpaqueTexturedEffect, "UD", false, FilterLinear, EnvironmentReplace, WrapRepeat},
    {"coloured textured", &CreateColoredTexturedEffect, "WUDBALC", true, FilterLinear, EnvironmentModulate,
     WrapClampToEdge},
    {"tile map", &CreateTileMapEffect, "UDBALC", true, FilterNearest, EnvironmentModulate, WrapClampToEdge},
    {"particle", &BuildParticle, "WUDBALC", true, FilterLinear, EnvironmentModulate, WrapRepeat},
    {"coloured", &CreateColoredEffect, "WLDBA", false, 0, 0, 0},
    {"coloured point", &CreateColoredPointEffect, "WLDBA", false, 0, 0, 0},
};

TEST(BuiltInEffects, EachHoldsItsStatesInOrderWithTheirSettings) {
    for (const BuiltIn& b : kBuiltIns) {
        const Core::Pointer<Effect> effect = b.build();
        EXPECT_EQ(effect->depthSorted, b.depthSorted) << b.name;
        ASSERT_EQ(effect->GetTechniqueCount(), 1) << b.name;
        const Core::Pointer<Technique> technique = effect->GetTechnique(0);
        ASSERT_EQ(technique->GetPassCount(), 1) << b.name;
        const Core::Pointer<Pass> pass = technique->GetPass(0);
        std::string kinds;
        // GetStateCount is unsigned while GetState takes an int, hence the cast.
        for (unsigned i = 0; i < pass->GetStateCount(); ++i) {
            const State& state = *pass->GetState(static_cast<int>(i));
            kinds += Letter(state);
            // Depth, blending, alpha test, culling and lighting settings are the same in every
            // built-in, so they are checked without looking at the row.
            if (const auto* depth = dynamic_cast<const DepthBufferState*>(&state)) {
                EXPECT_EQ(depth->function, CompareLess) << b.name;
                EXPECT_TRUE(depth->testEnabled) << b.name;
                EXPECT_FALSE(depth->writeEnabled) << b.name;
            } else if (const auto* blending = dynamic_cast<const AlphaBlendingState*>(&state)) {
                EXPECT_TRUE(blending->enabled) << b.name;
                EXPECT_EQ(blending->sourceFactor, BlendSourceAlpha) << b.name;
                EXPECT_EQ(blending->destinationFactor, BlendOneMinusSourceAlpha) << b.name;
            } else if (const auto* alpha = dynamic_cast<const AlphaTestingState*>(&state)) {
                EXPECT_TRUE(alpha->enabled) << b.name;
                EXPECT_EQ(alpha->function, CompareNotEqual) << b.name;
                EXPECT_EQ(alpha->reference, 0.0f) << b.name;
            } else if (const auto* culling = dynamic_cast<const CullingState*>(&state)) {
                EXPECT_FALSE(culling->enabled) << b.name;
            } else if (const auto* lighting = dynamic_cast<const LightingState*>(&state)) {
                EXPECT_FALSE(lighting->enabled) << b.name;
            } else if (const auto* white = dynamic_cast<const CurrentColorState*>(&state)) {
                EXPECT_EQ(white->color, Math::Color(1.0f, 1.0f, 1.0f, 1.0f)) << b.name;
            } else if (const auto* unit = dynamic_cast<const TextureUnit0State*>(&state)) {
                EXPECT_TRUE(unit->enabled) << b.name;
                EXPECT_EQ(unit->filter, b.filter) << b.name;
                EXPECT_EQ(unit->environmentMode, b.environmentMode) << b.name;
                EXPECT_EQ(unit->wrapS, b.wrap) << b.name;
                EXPECT_EQ(unit->wrapT, b.wrap) << b.name;
                EXPECT_FALSE(unit->generateCoordinates) << b.name;
            }
        }
        EXPECT_EQ(kinds, b.kinds) << b.name;
        // The technique must save exactly one state for each state the pass applies.
        EXPECT_EQ(technique->GetSavedStateCount(), pass->GetStateCount()) << b.name;
        // No built-in comes with a texture of its own; every slot starts empty.
        for (int slot = 0; slot < kEffectTextureSlots; ++slot) EXPECT_FALSE(effect->GetTexture(slot)) << b.name;
    }
}

TEST(BuiltInEffects, EveryCallBuildsAnIndependentEffect) {
    for (const BuiltIn& b : kBuiltIns) {
        const Core::Pointer<Effect> one = b.build();
        const Core::Pointer<Effect> two = b.build();
        // Two calls must give distinct effects that do not even share their first state, so
        // changing one leaves the other alone.
        ASSERT_NE(one, two) << b.name;
        const Core::Pointer<State> first = one->GetTechnique(0)->GetPass(0)->GetState(0);
        const Core::Pointer<State> second = two->GetTechnique(0)->GetPass(0)->GetState(0);
        EXPECT_NE(first, second) << b.name;
    }
}

// Draws a quad over the whole 30 x 20 viewport (identity matrices) with the effect, the texture
// of unit 0 spanning it once.
class BuiltInDrawing : public RendererFixture {
protected:
    // The texture is set before SaveStates and Apply, and after the draw the pointers are cleared,
    // the states restored and the texture unset, so each Draw starts from the renderer's own
    // state. The two triangles cover clip space at z 0, which lands at depth 0.5; texture
    // coordinates run 0 to 1, so the left half of the viewport samples the left texel.
    void Draw(const Core::Pointer<Effect>& effect, const Core::Pointer<ITexture>& texture) {
        static const float kVertices[18] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, 1, 1, 0, -1, 1, 0, -1, -1, 0};
        static const float kTexCoords[12] = {0, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0};
        const Core::Pointer<Technique> technique = effect->GetTechnique(0);
        renderer_->SetTexture(0, texture);
        technique->SaveStates();
        technique->GetPass(0)->Apply();
        renderer_->SetVertexPointer(kVertices);
        renderer_->SetTexCoordPointer(0, kTexCoords);
        renderer_->SetPrimitiveType(PrimitiveTriangles);
        renderer_->Draw(6);
        renderer_->SetVertexPointer(nullptr);
        renderer_->SetTexCoordPointer(0, nullptr);
        technique->RestoreStates();
        renderer_->SetTexture(0, nullptr);
    }

    // A 2 x 1 raw texture written to the scratch folder: left and right texel R, G, B, A.
    Core::Pointer<ITexture> TwoTexels(const std::vector<unsigned char>& texels) {
        // Header fields give format 0, width 2, height 1 and a pitch of 8 bytes, that is 2 texels
        // of 4 bytes in one row.
        return LoadTexture(folder_.Write("TwoTexels.raw", RendererTest::RawImage(0, 2, 1, 8, texels)), false);
    }

    GLint StencilAt(int x, int y) {
        GLint stencil = -1;
        // Starts at -1 so a read that writes nothing cannot pass for 0 or 1.
        glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_INT, &stencil);
        return stencil;
    }

    RendererTest::ScratchFolder folder_;
};

TEST_F(BuiltInDrawing, FragmentsOfAlphaZeroAreDiscarded) {
    // The stencil marks every fragment that survives the alpha test.
    StencilBufferState stencil;
    stencil.enabled = true;
    stencil.function = CompareAlways;
    stencil.reference = 1;
    stencil.depthPassOperation = StencilReplace;
    stencil.depthFailOperation = StencilReplace;
    renderer_->SetStencilBufferState(stencil);
    renderer_->ClearBuffers(Math::Color(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    Draw(CreateTexturedNoCullEffect(), TwoTexels({255, 255, 255, 0, 255, 255, 255, 1}));
    // At x 7 the left texel's alpha 0 fails the not-equal-0 alpha test, so the stencil keeps its
    // cleared 0; at x 22 the right texel's alpha of 1 passes, and nearest filtering keeps the two
    // texels from mixing.
    EXPECT_EQ(StencilAt(7, 10), 0);
    EXPECT_EQ(StencilAt(22, 10), 1);
}

TEST_F(BuiltInDrawing, NoBuiltInWritesTheDepthBuffer) {
    // Both texels are opaque white, so every effect, modulating or replacing, shows white where it
    // draws.
    const Core::Pointer<ITexture> texture = TwoTexels({255, 255, 255, 255, 255, 255, 255, 255});
    for (const BuiltIn& b : kBuiltIns) {
        // The debug effect draws in the renderer's current colour.
        renderer_->SetCurrentColor(Math::Color(1.0f, 1.0f, 1.0f, 1.0f));
        renderer_->ClearBuffers(Math::Color(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        Draw(b.build(), texture);
        // Sized for 30 x 20 pixels with rows padded from 90 to 92 bytes.
        std::vector<unsigned char> frame(IRenderer::GetPixelBufferSize(kWidth, kHeight));
        ASSERT_TRUE(renderer_->ReadPixels(frame));
        // Drawn (the quad's depth 0.5 passes the test) ...
        EXPECT_EQ(RendererTest::BackBufferPixel(frame, kWidth, 15, 10)[0], 255) << b.name;
        // ... but not written.
        GLfloat depth = 0.0f;
        glReadPixels(15, 10, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        // The depth cleared to 1.0 is still there at the drawn pixel.
        EXPECT_EQ(depth, 1.0f) << b.name;
    }
}

TEST_F(BuiltInDrawing, TheOpaqueEffectReplacesWhereTheOthersModulate) {
    const Core::Pointer<ITexture> green = TwoTexels({0, 255, 0, 255, 0, 255, 0, 255});
    // The opaque effect leaves the current colour as the renderer has it: blue.
    renderer_->SetCurrentColor(Math::Color(0.0f, 0.0f, 1.0f, 1.0f));
    renderer_->ClearBuffers(Math::Color(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    Draw(CreateOpaqueTexturedEffect(), green);
    std::vector<unsigned char> frame(IRenderer::GetPixelBufferSize(kWidth, kHeight));
    ASSERT_TRUE(renderer_->ReadPixels(frame));
    // Replace ignores the blue current colour, leaving the texel's pure green.
    EXPECT_EQ(RendererTest::BackBufferPixel(frame, kWidth, 15, 10), (RendererTest::Rgb{0, 255, 0}));
    // Applying and restoring the opaque effect leaves the current colour as it was.
    EXPECT_EQ(renderer_->GetCurrentColor(), Math::Color(0.0f, 0.0f, 1.0f, 1.0f));

    renderer_->ClearBuffers(Math::Color(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    Draw(CreateTexturedNoCullEffect(), green);
    ASSERT_TRUE(renderer_->ReadPixels(frame));
    // This effect has no colour state of its own, so the green texel (0, 255, 0) is multiplied by
    // the blue current colour (0, 0, 1), giving 0 in every channel.
    EXPECT_EQ(RendererTest::BackBufferPixel(frame, kWidth, 15, 10), (RendererTest::Rgb{0, 0, 0}));
}

} // namespace
