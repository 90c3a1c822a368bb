/*
 * Runs one table of 26 render state kinds through Clone, Reset, Capture and Apply. Traits and the
 * free ResetOf and RendererInitial functions give, for each kind, the value to start from, what a
 * reset should leave and what the renderer starts with. Change moves a state away from those
 * values, and FieldsOf ties its fields so they can be compared. MakeCase turns these into
 * type-erased makers and a same-kind comparer, and AllKinds lists one row per kind. Tests without
 * a renderer check cloning and resetting; the fixture tests check that Capture and Apply carry
 * every field between state and renderer.
 */
#include "RendererTestSupport.h"

#include "Core_File.h"
#include "Renderer_AlphaBlendingState.h"
#include "Renderer_AlphaTestingState.h"
#include "Renderer_ColorMaskState.h"
#include "Renderer_CullingState.h"
#include "Renderer_CurrentColorState.h"
#include "Renderer_DepthBufferState.h"
#include "Renderer_DitheringState.h"
#include "Renderer_FillingState.h"
#include "Renderer_FogState.h"
#include "Renderer_LightingState.h"
#include "Renderer_LineState.h"
#include "Renderer_MaterialState.h"
#include "Renderer_NormalizeNormalsState.h"
#include "Renderer_PointState.h"
#include "Renderer_ScissorState.h"
#include "Renderer_ShadingState.h"
#include "Renderer_StencilBufferState.h"
#include "Renderer_TexturingState.h"
#include "Renderer_TriangleOffsetState.h"

#include <functional>
#include <tuple>
#include <typeinfo>

namespace {

using namespace Renderer;
using Math::Color;

// Per kind: how to make one, the state a reset leaves and the state the renderer starts with.
template <typename Kind>
struct Traits {
    // By default every kind starts, resets and begins in the renderer as its default-constructed
    // value.
    static Kind Make() { return Kind(); }
    static Kind ResetOf(const Kind&) { return Kind(); }
    static Kind RendererInitial() { return Kind(); }
};

template <>
struct Traits<Material> {
    // Unlike other kinds, a Material is built from 17 explicit numbers rather than
    // default-constructed.
    static Material Make() { return Material(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17); }
    static void Change(Material& s) {
        s.ambient = Color(0.1f, 0.2f, 0.3f, 0.4f);
        s.diffuse = Color(0.5f, 0.6f, 0.7f, 0.8f);
        s.specular = Color(0.9f, 0.8f, 0.7f, 0.6f);
        s.emission = Color(0.5f, 0.4f, 0.3f, 0.2f);
        s.shininess = 12.0f;
    }
    // ResetOf ignores its input and differs from RendererInitial only in values five to seven. The
    // reset test below shows these are the diffuse colour: a reset leaves black, while the
    // renderer starts at 0.8 grey.
    static Material ResetOf(const Material&) {
        return Material(0.2f, 0.2f, 0.2f, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0);
    }
    static Material RendererInitial() {
        return Material(0.2f, 0.2f, 0.2f, 1, 0.8f, 0.8f, 0.8f, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0);
    }
};

// std::tie binds references, so two tuples compare field by field with ==. A field left out of a
// tie is never compared.
auto FieldsOf(const Material& s) { return std::tie(s.ambient, s.diffuse, s.specular, s.emission, s.shininess); }
auto FieldsOf(const NormalizeNormalsState& s) { return std::tie(s.enabled); }
auto FieldsOf(const LightingState& s) { return std::tie(s.ambient, s.localViewer, s.enabled); }
// The texture unit kinds have no overload of their own and are compared through this one.
auto FieldsOf(const TexturingState& s) {
    return std::tie(s.environmentMode, s.filter, s.wrapS, s.wrapT, s.parameter, s.enabled, s.generateCoordinates,
                    s.oneDimensional);
}
auto FieldsOf(const LineState& s) { return std::tie(s.width); }
auto FieldsOf(const PointState& s) { return std::tie(s.size); }
auto FieldsOf(const DitheringState& s) { return std::tie(s.enabled); }
auto FieldsOf(const TriangleOffsetState& s) { return std::tie(s.factor, s.units, s.enabled); }
auto FieldsOf(const StencilBufferState& s) {
    return std::tie(s.function, s.failOperation, s.depthFailOperation, s.depthPassOperation, s.reference,
                    s.compareMask, s.writeMask, s.enabled);
}
auto FieldsOf(const DepthBufferState& s) { return std::tie(s.function, s.testEnabled, s.writeEnabled); }
auto FieldsOf(const ShadingState& s) { return std::tie(s.model); }
auto FieldsOf(const FillingState& s) { return std::tie(s.mode); }
auto FieldsOf(const FogState& s) { return std::tie(s.mode, s.color, s.start, s.end, s.density, s.enabled); }
auto FieldsOf(const CullingState& s) { return std::tie(s.face, s.enabled); }
auto FieldsOf(const AlphaTestingState& s) { return std::tie(s.function, s.reference, s.enabled); }
auto FieldsOf(const AlphaBlendingState& s) { return std::tie(s.sourceFactor, s.destinationFactor, s.enabled); }
auto FieldsOf(const ScissorState& s) { return std::tie(s.x, s.y, s.width, s.height, s.enabled); }
auto FieldsOf(const ColorMaskState& s) { return std::tie(s.red, s.green, s.blue, s.alpha); }
auto FieldsOf(const CurrentColorState& s) { return std::tie(s.color); }

// Each Change moves fields away from what the tests expect after a reset or a capture, so a Reset
// or Capture that did nothing would show.
void Change(NormalizeNormalsState& s) { s.enabled = true; }
void Change(LightingState& s) {
    s.ambient = Color(0.4f, 0.3f, 0.2f, 0.5f);
    s.localViewer = false;
    s.enabled = true;
}
void Change(LineState& s) { s.width = 3.0f; }
void Change(PointState& s) { s.size = 4.0f; }
void Change(DitheringState& s) { s.enabled = false; }
void Change(TriangleOffsetState& s) {
    s.factor = 1.5f;
    s.units = 2.0f;
    s.enabled = true;
}
void Change(StencilBufferState& s) {
    s.function = CompareEqual;
    s.failOperation = StencilReplace;
    s.depthFailOperation = StencilIncrement;
    s.depthPassOperation = StencilInvert;
    s.reference = 3;
    s.compareMask = 0x0Fu;
    s.writeMask = 0xF0u;
    s.enabled = true;
}
void Change(DepthBufferState& s) {
    s.function = CompareGreaterOrEqual;
    s.testEnabled = false;
    s.writeEnabled = false;
}
void Change(ShadingState& s) { s.model = ShadingFlat; }
void Change(FillingState& s) { s.mode = FillLines; }
void Change(FogState& s) {
    s.mode = FogExponential;
    s.color = Color(0.1f, 0.2f, 0.3f, 0.4f);
    s.start = 5.0f;
    s.end = 50.0f;
    s.density = 0.5f;
    s.enabled = true;
}
void Change(CullingState& s) {
    s.face = CullFront;
    s.enabled = false;
}
void Change(AlphaTestingState& s) {
    s.function = CompareNotEqual;
    s.reference = 0.25f;
    s.enabled = true;
}
void Change(AlphaBlendingState& s) {
    s.sourceFactor = BlendOne;
    s.destinationFactor = BlendOne;
    s.enabled = true;
}
void Change(ScissorState& s) {
    s.x = 4;
    s.y = 5;
    s.width = 20;
    s.height = 10;
    s.enabled = true;
}
// Only red and alpha are switched off; green and blue keep their values.
void Change(ColorMaskState& s) {
    s.red = false;
    s.alpha = false;
}
void Change(CurrentColorState& s) { s.color = Color(0.25f, 0.5f, 0.75f, 1.0f); }
void Change(TexturingState& s) {
    s.environmentMode = EnvironmentModulate;
    s.filter = FilterLinear;
    s.wrapS = WrapClampToEdge;
    s.wrapT = WrapClamp;
    s.parameter = 7;
    s.enabled = true;
    s.generateCoordinates = true;
    s.oneDimensional = true;
}
void Change(Material& s) { Traits<Material>::Change(s); }

// What a reset keeps differs per kind.
template <typename Kind>
Kind ResetOf(const Kind& changed) {
    return Traits<Kind>::ResetOf(changed);
}
// A fog reset keeps the colour: the expected value is a default FogState carrying the changed
// colour.
template <>
FogState ResetOf(const FogState& changed) {
    FogState expected;
    expected.color = changed.color;
    return expected;
}
// A texturing reset keeps generateCoordinates and oneDimensional. Each unit is a separate type, so
// AllKinds passes this function explicitly instead of relying on a specialization.
template <typename Kind>
Kind TexturingResetOf(const Kind& changed) {
    Kind expected;
    expected.generateCoordinates = changed.generateCoordinates;
    expected.oneDimensional = changed.oneDimensional;
    return expected;
}

template <typename Kind>
Kind RendererInitial() {
    return Traits<Kind>::RendererInitial();
}
// The renderer's current colour starts as opaque black, so the default-constructed value cannot
// stand for it.
template <>
CurrentColorState RendererInitial() {
    CurrentColorState initial;
    initial.color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    return initial;
}

// One row of the table: the operations of one kind, type-erased.
struct KindCase {
    const char* name;
    std::function<Core::Pointer<State>()> makeChanged;
    std::function<Core::Pointer<State>()> makeResetOfChanged;
    std::function<Core::Pointer<State>()> makeRendererInitial;
    std::function<Core::Pointer<State>()> makeDefault;
    std::function<bool(State&, State&)> same;
};

template <typename Kind>
KindCase MakeCase(const char* name, Kind (*resetOf)(const Kind&) = &ResetOf<Kind>) {
    KindCase c;
    c.name = name;
    c.makeChanged = [] {
        Kind* const s = new (__FILE__, __LINE__) Kind(Traits<Kind>::Make());
        Change(*s);
        return Core::Pointer<State>(s);
    };
    // The expected value is derived from a state built exactly like makeChanged's, so both sides
    // start from the same changed fields.
    c.makeResetOfChanged = [resetOf] {
        Kind changed = Traits<Kind>::Make();
        Change(changed);
        return Core::Pointer<State>(new (__FILE__, __LINE__) Kind(resetOf(changed)));
    };
    c.makeRendererInitial = [] { return Core::Pointer<State>(new (__FILE__, __LINE__) Kind(RendererInitial<Kind>())); };
    c.makeDefault = [] { return Core::Pointer<State>(new (__FILE__, __LINE__) Kind(Traits<Kind>::Make())); };
    // dynamic_cast to a pointer yields null for any other kind, so states of different kinds never
    // compare as the same.
    c.same = [](State& a, State& b) {
        auto* const x = dynamic_cast<Kind*>(&a);
        auto* const y = dynamic_cast<Kind*>(&b);
        return x != nullptr && y != nullptr && FieldsOf(*x) == FieldsOf(*y);
    };
    return c;
}

// The order has no meaning for the tests. The next test checks that the count is 26 and that no
// kind appears twice.
std::vector<KindCase> AllKinds() {
    return {
        MakeCase<Material>("Material"),
        MakeCase<NormalizeNormalsState>("NormalizeNormals"),
        MakeCase<LightingState>("Lighting"),
        MakeCase<TextureUnit7State>("TextureUnit7", &TexturingResetOf<TextureUnit7State>),
        MakeCase<TextureUnit6State>("TextureUnit6", &TexturingResetOf<TextureUnit6State>),
        MakeCase<TextureUnit5State>("TextureUnit5", &TexturingResetOf<TextureUnit5State>),
        MakeCase<TextureUnit4State>("TextureUnit4", &TexturingResetOf<TextureUnit4State>),
        MakeCase<TextureUnit3State>("TextureUnit3", &TexturingResetOf<TextureUnit3State>),
        MakeCase<TextureUnit2State>("TextureUnit2", &TexturingResetOf<TextureUnit2State>),
        MakeCase<TextureUnit1State>("TextureUnit1", &TexturingResetOf<TextureUnit1State>),
        MakeCase<TextureUnit0State>("TextureUnit0", &TexturingResetOf<TextureUnit0State>),
        MakeCase<LineState>("Line"),
        MakeCase<PointState>("Point"),
        MakeCase<DitheringState>("Dithering"),
        MakeCase<TriangleOffsetState>("TriangleOffset"),
        MakeCase<StencilBufferState>("StencilBuffer"),
        MakeCase<DepthBufferState>("DepthBuffer"),
        MakeCase<ShadingState>("Shading"),
        MakeCase<FillingState>("Filling"),
        MakeCase<FogState>("Fog"),
        MakeCase<CullingState>("Culling"),
        MakeCase<AlphaTestingState>("AlphaTesting"),
        MakeCase<AlphaBlendingState>("AlphaBlending"),
        MakeCase<ScissorState>("Scissor"),
        MakeCase<ColorMaskState>("ColorMask"),
        MakeCase<CurrentColorState>("CurrentColor"),
    };
}

// Compares every pair of default objects, 26 * 25 / 2 = 325 pairs, so a row made with the wrong
// template argument is caught.
TEST(RenderState, TableCoversEveryKindOnce) {
    const std::vector<KindCase> kinds = AllKinds();
    ASSERT_EQ(kinds.size(), 26u);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        for (std::size_t j = i + 1; j < kinds.size(); ++j) {
            const Core::Pointer<State> a = kinds[i].makeDefault();
            const Core::Pointer<State> b = kinds[j].makeDefault();
            EXPECT_NE(typeid(*a), typeid(*b)) << kinds[i].name << " and " << kinds[j].name;
        }
    }
}

TEST(RenderState, CloneIsTheSameKindWithTheSameSettingsAndNoReferences) {
    for (const KindCase& kind : AllKinds()) {
        const Core::Pointer<State> original = kind.makeChanged();
        const Core::Pointer<State> extra = original; // the source's count must not travel
        State* const clone = original->Clone();
        ASSERT_NE(clone, nullptr) << kind.name;
        EXPECT_NE(clone, original.Get()) << kind.name;
        EXPECT_EQ(typeid(*clone), typeid(*original)) << kind.name;
        // The original has two owners at this point, yet a new clone must report no references.
        EXPECT_EQ(clone->GetReferenceCount(), 0) << kind.name;
        EXPECT_TRUE(kind.same(*clone, *original)) << kind.name;
        // Handing the clone to a Pointer takes ownership, so each clone is released at the end of
        // its iteration.
        const Core::Pointer<State> owned(clone);
    }
    // The base clones to a plain state.
    State base;
    const Core::Pointer<State> clone(base.Clone());
    EXPECT_EQ(typeid(*clone), typeid(State));
}

TEST(RenderState, ResetRestoresTheResetValuesAndKeepsWhatItKeeps) {
    for (const KindCase& kind : AllKinds()) {
        const Core::Pointer<State> state = kind.makeChanged();
        state->Reset();
        EXPECT_TRUE(kind.same(*state, *kind.makeResetOfChanged())) << kind.name;
    }
}

// Resetting a default state must change nothing, except for Material, whose Make values are not
// its reset values.
TEST(RenderState, ResetOfADefaultStateChangesNothingExceptTheMaterial) {
    for (const KindCase& kind : AllKinds()) {
        const Core::Pointer<State> state = kind.makeDefault();
        state->Reset();
        if (typeid(*state) == typeid(Material)) continue;
        EXPECT_TRUE(kind.same(*state, *kind.makeDefault())) << kind.name;
    }
    // Reset is checked here from the renderer's starting material, where the diffuse colour
    // differs before and after.
    Material material = Traits<Material>::RendererInitial();
    material.Reset();
    EXPECT_EQ(material.diffuse, Color(0.0f, 0.0f, 0.0f, 1.0f));
}

// State kinds report Core::Object's class name and size, and Save writes no bytes.
TEST(RenderState, KeepsTheRootObjectsIdentityAndWritesNothing) {
    for (const KindCase& kind : AllKinds()) {
        const Core::Pointer<State> state = kind.makeChanged();
        EXPECT_STREQ(state->GetClassName(), "Object") << kind.name;
        EXPECT_EQ(state->GetSize(), static_cast<int>(sizeof(Core::Object))) << kind.name;
        Core::MemoryFile file;
        state->Save(&file);
        EXPECT_EQ(file.GetBuffer().GetSize(), 0u) << kind.name;
    }
}

// The default scissor is a fixed 640 x 480 rectangle, switched off, whatever size the test window
// is.
TEST(RenderState, DefaultScissorCoversTheOldScreenWhateverTheWindow) {
    const ScissorState scissor;
    EXPECT_EQ(std::tie(scissor.x, scissor.y, scissor.width, scissor.height, scissor.enabled),
              std::make_tuple(0, 0, 640, 480, false));
}

class RenderStateWithRenderer : public RendererTest::RendererFixture {};

// Capture must write every field, including those a reset keeps (the fog colour and the texturing
// flags). Otherwise the reset copy would differ from the renderer's initial values.
TEST_F(RenderStateWithRenderer, CaptureOverwritesEverySettingWithTheRenderersRecord) {
    for (const KindCase& kind : AllKinds()) {
        // Changed and reset states alike end up as the renderer's values, kept fields included.
        const Core::Pointer<State> changed = kind.makeChanged();
        changed->Capture(renderer_.Get());
        EXPECT_TRUE(kind.same(*changed, *kind.makeRendererInitial())) << kind.name;
        const Core::Pointer<State> reset = kind.makeChanged();
        reset->Reset();
        reset->Capture(renderer_.Get());
        EXPECT_TRUE(kind.same(*reset, *kind.makeRendererInitial())) << kind.name;
    }
}

// Apply must leave the state itself as it was. A default state that then captures must read back
// exactly what was applied.
TEST_F(RenderStateWithRenderer, ApplyHandsEverySettingToTheRendererAndKeepsTheState) {
    for (const KindCase& kind : AllKinds()) {
        const Core::Pointer<State> changed = kind.makeChanged();
        changed->Apply(renderer_.Get());
        EXPECT_TRUE(kind.same(*changed, *kind.makeChanged())) << kind.name << ": Apply changed the state";
        const Core::Pointer<State> read = kind.makeDefault();
        read->Capture(renderer_.Get());
        EXPECT_TRUE(kind.same(*read, *changed)) << kind.name;
    }
}

// Changed values are applied, captured into a default state and applied again. Capturing once more
// must give the changed values, so the round trip loses nothing.
TEST_F(RenderStateWithRenderer, CaptureThenApplyLeavesTheRecordUnchanged) {
    for (const KindCase& kind : AllKinds()) {
        kind.makeChanged()->Apply(renderer_.Get());
        const Core::Pointer<State> captured = kind.makeDefault();
        captured->Capture(renderer_.Get());
        captured->Apply(renderer_.Get());
        const Core::Pointer<State> after = kind.makeDefault();
        after->Capture(renderer_.Get());
        EXPECT_TRUE(kind.same(*after, *kind.makeChanged())) << kind.name;
    }
}

} // namespace
