/*
 * Drives the OpenGL renderer built by RendererFixture and checks each call against real OpenGL
 * state, read back with glGet*, glIsEnabled, glReadPixels and feedback mode. The enum tests pass
 * every value of a renderer constant, including values past its table, and compare the result with
 * a table of GL constants. Subclasses override Prepare to change the extensions, platform
 * extensions or texture limit that reports_ offers, or replace SetUp so that a test calls Build
 * itself. Several tests set OpenGL state behind the renderer's back to show where its own record
 * and OpenGL disagree, and when a call is skipped because the record says nothing would change.
 */
#include "RendererTestSupport.h"

#include "Renderer_AlphaBlendingState.h"
#include "Renderer_AlphaTestingState.h"
#include "Renderer_BuiltInEffects.h"
#include "Renderer_ColorMaskState.h"
#include "Renderer_CullingState.h"
#include "Renderer_DepthBufferState.h"
#include "Renderer_DitheringState.h"
#include "Renderer_Extensions.h"
#include "Renderer_FillingState.h"
#include "Renderer_FogState.h"
#include "Renderer_LightingState.h"
#include "Renderer_LineState.h"
#include "Renderer_MaterialState.h"
#include "Renderer_NormalizeNormalsState.h"
#include "Renderer_Pass.h"
#include "Renderer_PointState.h"
#include "Renderer_ScissorState.h"
#include "Renderer_ShadingState.h"
#include "Renderer_StencilBufferState.h"
#include "Renderer_Technique.h"
#include "Renderer_TexturingState.h"
#include "Renderer_TriangleOffsetState.h"

#include <GL/glext.h>

#include <array>
#include <cmath>
#include <set>

namespace {

using namespace Renderer;
using Math::Color;
using Math::Matrix4x4;
using Math::Vector3D;
using RendererTest::FakeTexture;
using RendererTest::RecordingBuffer;
using RendererTest::RendererFixture;

using Floats4 = std::array<GLfloat, 4>;

// Reads all four floats of a light parameter. Scalar parameters such as GL_SPOT_CUTOFF fill
// element 0 only; the rest stays at the zero the array starts with, so comparing whole vectors
// stays deterministic.
Floats4 LightVector(GLenum light, GLenum name) {
    Floats4 v{};
    glGetLightfv(light, name, v.data());
    return v;
}

// glIsEnabled returns a GLboolean, so the result is compared with GL_TRUE rather than used as a
// bool.
bool IsEnabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

// Compares the 16 floats in storage order, the order both glGetFloatv and Matrix4x4::m hold them,
// with a 1e-5 tolerance for float rounding in the driver.
void ExpectMatrix(const GLfloat* actual, const Matrix4x4& expected, const char* what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected.m[i], 1e-5f) << what << " element " << i;
}

using OGLRenderer_ = RendererFixture;

// The renderer's record starts with culling and depth testing on while OpenGL still has both off,
// so reading the record does not tell what OpenGL does until a Set call has been issued.
TEST_F(OGLRenderer_, StartsWithItsRecordsWhileOpenGLKeepsItsOwnState) {
    CullingState culling;
    renderer_->GetCullingState(culling);
    DepthBufferState depth;
    renderer_->GetDepthBufferState(depth);
    EXPECT_TRUE(culling.enabled);
    EXPECT_TRUE(depth.testEnabled);
    EXPECT_FALSE(IsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(IsEnabled(GL_DEPTH_TEST));

    EXPECT_EQ(Integer(GL_LIGHT_MODEL_TWO_SIDE), 1);
    EXPECT_EQ(Integer(GL_LIGHT_MODEL_COLOR_CONTROL), GL_SEPARATE_SPECULAR_COLOR);
    EXPECT_TRUE(IsEnabled(GL_LINE_SMOOTH));
    EXPECT_TRUE(IsEnabled(GL_POINT_SMOOTH));
    // Construction leaves GL_TEXTURE as the current matrix mode.
    EXPECT_EQ(Integer(GL_MATRIX_MODE), GL_TEXTURE);
    EXPECT_EQ(renderer_->GetCurrentColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(renderer_->GetPrimitiveType(), PrimitiveTriangles);
    EXPECT_EQ(renderer_->GetLineStipplePattern(), 0xAAAA);
    EXPECT_EQ(renderer_->GetLineStippleFactor(), 1);

    const ViewportRect viewport = renderer_->GetViewport();
    EXPECT_EQ(viewport.width, kWidth);
    EXPECT_EQ(viewport.height, kHeight);

    // The window's visual is what the platform layer asked for.
    EXPECT_EQ(gl_->GetPixelFormat().depthBits, 24);
    EXPECT_EQ(gl_->GetPixelFormat().stencilBits, 8);
    // The window's pixel format number is the one gl_ chose, so both sides agree on the visual.
    EXPECT_EQ(window_->GetPixelFormat(), gl_->GetPixelFormat().formatNumber);
}

// Values 0 to 7 map in order; value 8, one past the eight comparisons, yields GL_NEVER, the same
// as value 0.
TEST_F(OGLRenderer_, ComparisonFunctionsMapThroughTheTable) {
    const GLenum expected[] = {GL_NEVER,   GL_LESS,   GL_EQUAL,    GL_LEQUAL, GL_GREATER,
                               GL_GEQUAL,  GL_NOTEQUAL, GL_ALWAYS, GL_NEVER};
    // The same value goes to depth, alpha and stencil in one pass, so a single table checks that
    // all three share one mapping.
    for (int value = 0; value < 9; ++value) {
        DepthBufferState depth;
        depth.function = value;
        renderer_->SetDepthBufferState(depth);
        AlphaTestingState alpha;
        alpha.function = value;
        renderer_->SetAlphaTestingState(alpha);
        StencilBufferState stencil;
        stencil.function = value;
        renderer_->SetStencilBufferState(stencil);
        EXPECT_EQ(Integer(GL_DEPTH_FUNC), static_cast<GLint>(expected[value])) << value;
        EXPECT_EQ(Integer(GL_ALPHA_TEST_FUNC), static_cast<GLint>(expected[value])) << value;
        EXPECT_EQ(Integer(GL_STENCIL_FUNC), static_cast<GLint>(expected[value])) << value;
    }
}

// Values 0 to 10 map in order, and value 11, past the table, yields GL_ZERO.
TEST_F(OGLRenderer_, BlendFactorsAndStencilOperationsMapThroughTheirTables) {
    const GLenum factors[] = {GL_ZERO,          GL_ONE,           GL_SRC_COLOR,          GL_ONE_MINUS_SRC_COLOR,
                              GL_DST_COLOR,     GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA,    GL_ONE_MINUS_SRC_ALPHA,
                              GL_DST_ALPHA,     GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ZERO};
    for (int value = 0; value < 12; ++value) {
        AlphaBlendingState blending;
        blending.enabled = true;
        blending.sourceFactor = value;
        // Saturation is a source factor only.
        blending.destinationFactor = value == BlendSourceAlphaSaturate ? BlendOne : value;
        renderer_->SetAlphaBlendingState(blending);
        EXPECT_EQ(Integer(GL_BLEND_SRC), static_cast<GLint>(factors[value])) << value;
        // For saturation the destination was set to BlendOne above, so it is not compared with the
        // table.
        if (value != BlendSourceAlphaSaturate) {
            EXPECT_EQ(Integer(GL_BLEND_DST), static_cast<GLint>(factors[value])) << value;
        }
    }
    // Every state in the loop had blending enabled, so GL_BLEND is still on afterwards.
    EXPECT_TRUE(IsEnabled(GL_BLEND));

    // Values 0 to 5 map in order and value 6 falls back to GL_KEEP.
    const GLenum operations[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_KEEP};
    for (int value = 0; value < 7; ++value) {
        StencilBufferState stencil;
        stencil.failOperation = value;
        // Offsetting the three operations by 0, 1 and 2 modulo 7 checks each field against a
        // different entry in the same pass; for value 5 the fail operation is GL_INVERT while both
        // pass operations wrap to 6 and 0 and read GL_KEEP.
        stencil.depthFailOperation = (value + 1) % 7;
        stencil.depthPassOperation = (value + 2) % 7;
        renderer_->SetStencilBufferState(stencil);
        EXPECT_EQ(Integer(GL_STENCIL_FAIL), static_cast<GLint>(operations[value])) << value;
        EXPECT_EQ(Integer(GL_STENCIL_PASS_DEPTH_FAIL), static_cast<GLint>(operations[(value + 1) % 7])) << value;
        EXPECT_EQ(Integer(GL_STENCIL_PASS_DEPTH_PASS), static_cast<GLint>(operations[(value + 2) % 7])) << value;
    }
}

TEST_F(OGLRenderer_, EverySetReadsBackAsIssued) {
    // Of the 17 values, the fifth to eighth read back as the back face's diffuse, the thirteenth
    // to sixteenth as the front face's emission and the last as shininess, so the material reaches
    // both faces.
    Material material(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f,
                      32.0f);
    renderer_->SetMaterial(material);
    Floats4 value{};
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, value.data());
    EXPECT_EQ(value, (Floats4{0.5f, 0.6f, 0.7f, 0.8f}));
    glGetMaterialfv(GL_FRONT, GL_EMISSION, value.data());
    EXPECT_EQ(value, (Floats4{0.5f, 0.4f, 0.3f, 0.2f}));
    glGetMaterialfv(GL_FRONT, GL_SHININESS, value.data());
    EXPECT_EQ(value[0], 32.0f);

    LightingState lighting;
    lighting.enabled = true;
    lighting.localViewer = false;
    lighting.ambient = Color(0.5f, 0.25f, 0.125f, 1.0f);
    renderer_->SetLightingState(lighting);
    EXPECT_TRUE(IsEnabled(GL_LIGHTING));
    EXPECT_EQ(Integer(GL_LIGHT_MODEL_LOCAL_VIEWER), 0);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, value.data());
    EXPECT_EQ(value, (Floats4{0.5f, 0.25f, 0.125f, 1.0f}));

    NormalizeNormalsState normalize;
    normalize.enabled = true;
    renderer_->SetNormalizeNormalsState(normalize);
    EXPECT_TRUE(IsEnabled(GL_NORMALIZE));
    DitheringState dithering;
    dithering.enabled = false;
    renderer_->SetDitheringState(dithering);
    EXPECT_FALSE(IsEnabled(GL_DITHER));

    LineState line;
    line.width = 2.0f;
    renderer_->SetLineState(line);
    PointState point;
    point.size = 3.0f;
    renderer_->SetPointState(point);
    GLfloat size = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &size);
    EXPECT_EQ(size, 2.0f);
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 3.0f);

    TriangleOffsetState offset;
    offset.enabled = true;
    offset.factor = 1.5f;
    offset.units = 4.0f;
    renderer_->SetTriangleOffsetState(offset);
    EXPECT_TRUE(IsEnabled(GL_POLYGON_OFFSET_FILL));
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &size);
    EXPECT_EQ(size, 1.5f);

    StencilBufferState stencil;
    stencil.enabled = true;
    stencil.reference = 3;
    stencil.compareMask = 0x0Fu;
    stencil.writeMask = 0xF0u;
    renderer_->SetStencilBufferState(stencil);
    EXPECT_TRUE(IsEnabled(GL_STENCIL_TEST));
    EXPECT_EQ(Integer(GL_STENCIL_REF), 3);
    EXPECT_EQ(Integer(GL_STENCIL_VALUE_MASK), 0x0F);
    EXPECT_EQ(Integer(GL_STENCIL_WRITEMASK), 0xF0);

    DepthBufferState depth;
    depth.testEnabled = true;
    depth.writeEnabled = false;
    renderer_->SetDepthBufferState(depth);
    EXPECT_TRUE(IsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(Integer(GL_DEPTH_WRITEMASK), GL_FALSE);

    // Model 7 is neither smooth nor flat and is issued as GL_FLAT.
    const std::pair<int, GLenum> shading[] = {{ShadingSmooth, GL_SMOOTH}, {ShadingFlat, GL_FLAT}, {7, GL_FLAT}};
    for (const auto& c : shading) {
        ShadingState state;
        state.model = c.first;
        renderer_->SetShadingState(state);
        EXPECT_EQ(Integer(GL_SHADE_MODEL), static_cast<GLint>(c.second)) << c.first;
    }
    // GL_POLYGON_MODE returns front and back modes as a pair; both must match, and mode 9 falls
    // back to GL_FILL.
    const std::pair<int, GLenum> filling[] = {{FillPoints, GL_POINT}, {FillLines, GL_LINE}, {FillSolid, GL_FILL},
                                              {9, GL_FILL}};
    for (const auto& c : filling) {
        FillingState state;
        state.mode = c.first;
        renderer_->SetFillingState(state);
        GLint modes[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        EXPECT_EQ(modes[0], static_cast<GLint>(c.second)) << c.first;
        EXPECT_EQ(modes[1], static_cast<GLint>(c.second)) << c.first;
    }
    // Mode 5 falls back to GL_EXP2. Every state in the loop carries the same colour, end and
    // density, so the reads after the loop check what the last set left.
    const std::pair<int, GLenum> fogModes[] = {{FogLinear, GL_LINEAR}, {FogExponential, GL_EXP},
                                               {FogSquaredExponential, GL_EXP2}, {5, GL_EXP2}};
    for (const auto& c : fogModes) {
        FogState fog;
        fog.enabled = true;
        fog.mode = c.first;
        fog.color = Color(0.25f, 0.5f, 0.75f, 1.0f);
        fog.start = 2.0f;
        fog.end = 20.0f;
        fog.density = 0.5f;
        renderer_->SetFogState(fog);
        EXPECT_EQ(Integer(GL_FOG_MODE), static_cast<GLint>(c.second)) << c.first;
    }
    EXPECT_TRUE(IsEnabled(GL_FOG));
    glGetFloatv(GL_FOG_COLOR, value.data());
    EXPECT_EQ(value, (Floats4{0.25f, 0.5f, 0.75f, 1.0f}));
    glGetFloatv(GL_FOG_END, &size);
    EXPECT_EQ(size, 20.0f);
    glGetFloatv(GL_FOG_DENSITY, &size);
    EXPECT_EQ(size, 0.5f);

    // Any face other than CullBack, including a negative value, is issued as GL_FRONT.
    const std::pair<int, GLenum> faces[] = {{CullBack, GL_BACK}, {CullFront, GL_FRONT}, {-3, GL_FRONT}};
    for (const auto& c : faces) {
        CullingState culling;
        culling.face = c.first;
        renderer_->SetCullingState(culling);
        EXPECT_EQ(Integer(GL_CULL_FACE_MODE), static_cast<GLint>(c.second)) << c.first;
    }
    EXPECT_TRUE(IsEnabled(GL_CULL_FACE));

    AlphaTestingState alpha;
    alpha.enabled = true;
    alpha.reference = 0.5f;
    renderer_->SetAlphaTestingState(alpha);
    EXPECT_TRUE(IsEnabled(GL_ALPHA_TEST));
    glGetFloatv(GL_ALPHA_TEST_REF, &size);
    EXPECT_EQ(size, 0.5f);

    ScissorState scissor;
    scissor.enabled = true;
    scissor.x = 2;
    scissor.y = 3;
    scissor.width = 10;
    scissor.height = 5;
    renderer_->SetScissorState(scissor);
    EXPECT_TRUE(IsEnabled(GL_SCISSOR_TEST));
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // GL_SCISSOR_BOX reads back as x, y, width and height, the same order the state stores them.
    EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{2, 3, 10, 5}));

    ColorMaskState mask;
    mask.green = false;
    mask.alpha = false;
    renderer_->SetColorMaskState(mask);
    // Only green and alpha were switched off; red and blue keep the state's default of writable.
    GLboolean channels[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
    glGetBooleanv(GL_COLOR_WRITEMASK, channels);
    EXPECT_EQ(std::vector<GLboolean>(channels, channels + 4),
              (std::vector<GLboolean>{GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE}));

    renderer_->SetCurrentColor(Color(0.25f, 0.5f, 0.75f, 1.0f));
    glGetFloatv(GL_CURRENT_COLOR, value.data());
    EXPECT_EQ(value, (Floats4{0.25f, 0.5f, 0.75f, 1.0f}));
}

// With no texture bound the unit's settings reach no OpenGL call: the GL_TEXTURE_2D the test
// switched on stays on although the state asks for it off.
TEST_F(OGLRenderer_, TextureUnitWithoutATextureIssuesNothing) {
    glEnable(GL_TEXTURE_2D);
    TextureUnit0State unit;
    unit.enabled = false;
    renderer_->SetTextureUnit0State(unit);
    EXPECT_TRUE(IsEnabled(GL_TEXTURE_2D));
    // The record takes the settings all the same.
    unit.enabled = true;
    // The get overwrites the true just written, so the false it returns comes from the renderer's
    // record.
    renderer_->GetTextureUnit0State(unit);
    EXPECT_FALSE(unit.enabled);
}

TEST_F(OGLRenderer_, TextureUnitSettingsReachTheBoundTexture) {
    struct Case {
        int filter;
        bool mipmaps;
        GLenum magnification;
        GLenum minification;
    };
    // The minification filter takes its mipmap variant only when the bound texture has mipmaps;
    // filter 2, neither nearest nor linear, falls back to GL_NEAREST for both, even with mipmaps.
    const Case filters[] = {
        {FilterNearest, true, GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST},
        {FilterNearest, false, GL_NEAREST, GL_NEAREST},
        {FilterLinear, true, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
        {FilterLinear, false, GL_LINEAR, GL_LINEAR},
        {2, true, GL_NEAREST, GL_NEAREST},
    };
    for (const Case& c : filters) {
        // Each case binds a fresh texture, so its parameters start from OpenGL's defaults rather
        // than from the previous case.
        renderer_->SetTexture(0, Core::Pointer<ITexture>(new FakeTexture(c.mipmaps)));
        TextureUnit0State unit;
        unit.enabled = true;
        unit.filter = c.filter;
        renderer_->SetTextureUnit0State(unit);
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
        EXPECT_EQ(value, static_cast<GLint>(c.magnification)) << c.filter << " " << c.mipmaps;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        EXPECT_EQ(value, static_cast<GLint>(c.minification)) << c.filter << " " << c.mipmaps;
    }
    EXPECT_TRUE(IsEnabled(GL_TEXTURE_2D));

    // Environment values 0 to 3 map in order and 4 falls back to GL_BLEND; wrap values 0 to 3 map
    // in order and 4 falls back to GL_CLAMP. Setting wrapT to 4 - value walks the wrap table
    // backwards in the same loop.
    const GLenum environments[] = {GL_REPLACE, GL_DECAL, GL_MODULATE, GL_BLEND, GL_BLEND};
    const GLenum wraps[] = {GL_REPEAT, GL_CLAMP, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER, GL_CLAMP};
    for (int value = 0; value < 5; ++value) {
        TextureUnit0State unit;
        unit.environmentMode = value;
        unit.wrapS = value;
        unit.wrapT = 4 - value;
        renderer_->SetTextureUnit0State(unit);
        GLint read = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &read);
        EXPECT_EQ(read, static_cast<GLint>(environments[value])) << value;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &read);
        EXPECT_EQ(read, static_cast<GLint>(wraps[value])) << value;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &read);
        EXPECT_EQ(read, static_cast<GLint>(wraps[4 - value])) << value;
    }
    // The units in this loop leave enabled at its default, and with a texture still bound from the
    // first loop the last set switches GL_TEXTURE_2D off.
    EXPECT_FALSE(IsEnabled(GL_TEXTURE_2D));
}

TEST_F(OGLRenderer_, CoordinateGenerationFollowsTheTarget) {
    renderer_->SetTexture(0, Core::Pointer<ITexture>(new FakeTexture(false)));
    const float plane[4] = {0.5f, 0.25f, 0.0f, 1.0f};
    renderer_->SetTexGenPlane(plane);
    const GLenum generators[] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};

    TextureUnit0State unit;
    unit.generateCoordinates = true;
    renderer_->SetTextureUnit0State(unit);
    // A two-dimensional unit with generation on enables all four generators, using eye-linear
    // mode.
    for (GLenum generator : generators) EXPECT_TRUE(IsEnabled(generator));
    GLint mode = 0;
    glGetTexGeniv(GL_Q, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(mode, GL_EYE_LINEAR);

    unit.generateCoordinates = false;
    unit.oneDimensional = true;
    renderer_->SetTextureUnit0State(unit);
    // The one-dimensional target switches S off and leaves the others as they were.
    EXPECT_FALSE(IsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_TRUE(IsEnabled(GL_TEXTURE_GEN_T));

    // A one-dimensional unit with generation on switches S back on in object-linear mode, with the
    // plane given to SetTexGenPlane as its object plane.
    unit.generateCoordinates = true;
    renderer_->SetTextureUnit0State(unit);
    EXPECT_TRUE(IsEnabled(GL_TEXTURE_GEN_S));
    Floats4 read{};
    glGetTexGenfv(GL_S, GL_OBJECT_PLANE, read.data());
    EXPECT_EQ(read, (Floats4{0.5f, 0.25f, 0.0f, 1.0f}));
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(mode, GL_OBJECT_LINEAR);

    unit.generateCoordinates = false;
    unit.oneDimensional = false;
    renderer_->SetTextureUnit0State(unit);
    // A two-dimensional unit with generation off switches all four generators off, unlike the
    // one-dimensional case above.
    for (GLenum generator : generators) EXPECT_FALSE(IsEnabled(generator));
}

// Clearing a slot unbinds both targets, including a 1D texture that the test bound directly and
// the renderer never saw.
TEST_F(OGLRenderer_, SettingNoTextureUnbindsBothTargets) {
    const Core::Pointer<ITexture> texture(new FakeTexture(false));
    renderer_->SetTexture(0, texture);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture->GetHandle()));
    EXPECT_EQ(renderer_->GetTexture(0), texture);
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_1D, other);

    renderer_->SetTexture(0, nullptr);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_1D), 0);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_FALSE(renderer_->GetTexture(0));
    glDeleteTextures(1, &other);

    // Slots past the table are ignored.
    renderer_->SetTexture(32, texture);
    renderer_->SetTexture(-1, texture);
    EXPECT_FALSE(renderer_->GetTexture(32));
    // Slots 32 and -1 took no reference, and slot 0 was released, so the test's own pointer is the
    // only holder left.
    EXPECT_EQ(texture->GetReferenceCount(), 1);
}

// Setting unit 3's state makes unit 3 active both in gl_'s record and in OpenGL.
TEST_F(OGLRenderer_, UnitSetsSelectTheirUnitWithMultitexture) {
    ASSERT_TRUE(gl_->HasMultitexture());
    ASSERT_GE(gl_->GetTextureUnitCount(), 4);
    TextureUnit3State unit;
    renderer_->SetTextureUnit3State(unit);
    EXPECT_EQ(gl_->GetActiveUnit(), 3);
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE), GL_TEXTURE3);

    // The texture matrix of a unit goes to that unit.
    const Matrix4x4 scale = Matrix4x4::Scaling(2.0f, 3.0f, 1.0f);
    // Setting a texture matrix selects its unit first, so the GL_TEXTURE_MATRIX read below belongs
    // to unit 1.
    renderer_->SetTextureMatrix(1, scale);
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    GLfloat read[16];
    glGetFloatv(GL_TEXTURE_MATRIX, read);
    ExpectMatrix(read, scale, "texture matrix 1");
    // Units past the eight stored matrices are ignored.
    renderer_->SetTextureMatrix(8, scale);
    // Index 8 neither changes the active unit nor stores a matrix: reading it returns a
    // default-constructed Matrix4x4, and unit 1 keeps its scale.
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    ExpectMatrix(renderer_->GetTextureMatrix(8).m, Matrix4x4(), "texture matrix 8");
    ExpectMatrix(renderer_->GetTextureMatrix(1).m, scale, "stored texture matrix 1");
}

class OGLRendererWithoutMultitexture : public RendererFixture {
    // The double space and the trailing space test how the extension string is split.
    void Prepare() override { reports_.glExtensions = "GL_EXT_bgra  GL_ARB_texture_non_power_of_two "; }
};

TEST_F(OGLRendererWithoutMultitexture, NeverSelectsAUnit) {
    EXPECT_FALSE(gl_->HasMultitexture());
    EXPECT_EQ(gl_->GetTextureUnitCount(), 1);
    // The double space yields an empty entry in the list, while the trailing space adds none.
    EXPECT_EQ(gl_->GetGLExtensions(),
              (std::vector<Core::String>{"GL_EXT_bgra", "", "GL_ARB_texture_non_power_of_two"}));
    EXPECT_TRUE(HasGLExtension("GL_ARB_texture_non_power_of_two"));
    EXPECT_FALSE(HasGLExtension("GL_ARB_multitexture"));

    // OpenGL itself can; the renderer must not, so the unit a test picks stays active.
    glActiveTexture(GL_TEXTURE2);
    const Core::Pointer<ITexture> texture(new FakeTexture(false));
    renderer_->SetTexture(5, texture);
    TextureUnit3State unit;
    unit.enabled = true;
    renderer_->SetTextureUnit3State(unit);
    renderer_->SetTextureMatrix(4, Matrix4x4::Scaling(2.0f, 2.0f, 2.0f));
    // OpenGL still has unit 2 active, which only the test selected, and gl_ reports unit 0 because
    // without multitexture it never switches.
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE), GL_TEXTURE2);
    EXPECT_EQ(gl_->GetActiveUnit(), 0);
    // Slot 5 is stored, but without units the bind landed on the active unit.
    EXPECT_EQ(renderer_->GetTexture(5), texture);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture->GetHandle()));
}

// Each light kind uploads its own parameters; a null light switches its slot off and writes fixed
// values back.
TEST_F(OGLRenderer_, LightsUploadByKindAndNoLightSwitchesOff) {
    const Core::Pointer<DirectionalLight> directional(new DirectionalLight);
    directional->enabled = true;
    directional->diffuse = Color(0.5f, 0.5f, 0.5f, 1.0f);
    renderer_->SetLight(0, directional);
    EXPECT_TRUE(IsEnabled(GL_LIGHT0));
    // A directional light with no direction set uploads position (0, 0, 1, 0); w = 0 makes it
    // directional in OpenGL.
    EXPECT_EQ(LightVector(GL_LIGHT0, GL_POSITION), (Floats4{0.0f, 0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(LightVector(GL_LIGHT0, GL_DIFFUSE), (Floats4{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(renderer_->GetLight(0), directional);

    const Core::Pointer<PointLight> point(new PointLight);
    point->enabled = true;
    point->position = Vector3D(1.0f, 2.0f, 3.0f);
    point->linearAttenuation = 0.5f;
    renderer_->SetLight(1, point);
    EXPECT_EQ(LightVector(GL_LIGHT1, GL_POSITION), (Floats4{1.0f, 2.0f, 3.0f, 1.0f}));
    EXPECT_EQ(LightVector(GL_LIGHT1, GL_LINEAR_ATTENUATION)[0], 0.5f);
    // A point light uploads a cutoff of 180, OpenGL's value for a light that is not a spot.
    EXPECT_EQ(LightVector(GL_LIGHT1, GL_SPOT_CUTOFF)[0], 180.0f);

    const Core::Pointer<SpotLight> spot(new SpotLight);
    spot->enabled = true;
    spot->direction = Vector3D(0.0f, -1.0f, 0.0f);
    spot->cutoff = 30.0f;
    spot->exponent = 2.0f;
    spot->quadraticAttenuation = 0.25f;
    renderer_->SetLight(2, spot);
    EXPECT_EQ(LightVector(GL_LIGHT2, GL_SPOT_CUTOFF)[0], 30.0f);
    EXPECT_EQ(LightVector(GL_LIGHT2, GL_SPOT_EXPONENT)[0], 2.0f);
    const Floats4 spotDirection = LightVector(GL_LIGHT2, GL_SPOT_DIRECTION);
    EXPECT_EQ(spotDirection[1], -1.0f);
    EXPECT_EQ(LightVector(GL_LIGHT2, GL_QUADRATIC_ATTENUATION)[0], 0.25f);

    // Clearing slot 2 disables GL_LIGHT2 and writes white diffuse, black ambient and position (0,
    // 0, 1, 0) into it.
    renderer_->SetLight(2, nullptr);
    EXPECT_FALSE(IsEnabled(GL_LIGHT2));
    EXPECT_EQ(LightVector(GL_LIGHT2, GL_DIFFUSE), (Floats4{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(LightVector(GL_LIGHT2, GL_AMBIENT), (Floats4{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(LightVector(GL_LIGHT2, GL_POSITION), (Floats4{0.0f, 0.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(renderer_->GetLight(2));

    // A light of no known kind is stored and uploads nothing; indexes past the eight are ignored.
    const Core::Pointer<Light> plain(new Light);
    renderer_->SetLight(0, plain);
    EXPECT_TRUE(IsEnabled(GL_LIGHT0));
    EXPECT_EQ(renderer_->GetLight(0), plain);
    renderer_->SetLight(8, directional);
    renderer_->SetLight(-1, directional);
    EXPECT_FALSE(renderer_->GetLight(8));
    // Slot 0 now holds plain and indexes 8 and -1 were refused, so the renderer holds no reference
    // to directional.
    EXPECT_EQ(directional->GetReferenceCount(), 1);
}

TEST_F(OGLRenderer_, ModelViewIsViewTimesWorld) {
    const Matrix4x4 view = Matrix4x4::Translation(1.0f, 2.0f, 3.0f);
    const Matrix4x4 world = Matrix4x4::Scaling(2.0f, 2.0f, 2.0f);
    renderer_->SetViewMatrix(view);
    renderer_->SetWorldMatrix(world);
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.5f, 1.0f, 100.0f);
    renderer_->SetProjectionMatrix(projection);
    GLfloat read[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, read);
    // OpenGL's model-view is the product view * world, in that order, while the renderer keeps
    // both factors apart for its getters.
    ExpectMatrix(read, view * world, "model-view");
    glGetFloatv(GL_PROJECTION_MATRIX, read);
    ExpectMatrix(read, projection, "projection");
    ExpectMatrix(renderer_->GetWorldMatrix().m, world, "world");
    ExpectMatrix(renderer_->GetViewMatrix().m, view, "view");
}

TEST_F(OGLRenderer_, ProjectAndUnprojectRoundTrip) {
    renderer_->SetProjectionMatrix(Matrix4x4::Perspective(60.0f, 1.5f, 1.0f, 100.0f));
    renderer_->SetViewMatrix(Matrix4x4::Translation(0.0f, 0.0f, -10.0f));
    renderer_->SetWorldMatrix(Matrix4x4::Translation(1.0f, -1.0f, 0.0f));
    const Vector3D object(0.5f, 0.25f, 2.0f);
    Vector3D window;
    // World translation x 1 plus object x 0.5 puts the point right of the view axis, so its window
    // x lies past the centre column; its depth falls strictly between 0 and 1.
    ASSERT_TRUE(renderer_->Project(window, object));
    EXPECT_GT(window.x, kWidth / 2.0f);
    EXPECT_GT(window.z, 0.0f);
    EXPECT_LT(window.z, 1.0f);
    Vector3D back;
    ASSERT_TRUE(renderer_->Unproject(back, window));
    EXPECT_NEAR(back.x, object.x, 1e-3f);
    EXPECT_NEAR(back.y, object.y, 1e-3f);
    EXPECT_NEAR(back.z, object.z, 1e-3f);

    // A projection that sends every point to w = 0 cannot map: the output stays as it was.
    Matrix4x4 flat = Matrix4x4::Scaling(0.0f, 0.0f, 0.0f);
    // Zeroing m[15] as well makes w zero for every input point, so neither direction can divide by
    // it.
    flat.m[15] = 0.0f;
    renderer_->SetProjectionMatrix(flat);
    Vector3D untouched(7.0f, 8.0f, 9.0f);
    EXPECT_FALSE(renderer_->Project(untouched, object));
    EXPECT_EQ(untouched, Vector3D(7.0f, 8.0f, 9.0f));
    EXPECT_FALSE(renderer_->Unproject(untouched, window));
    EXPECT_EQ(untouched, Vector3D(7.0f, 8.0f, 9.0f));
}

// GetViewport reads OpenGL rather than a record, so a glViewport issued directly by the test shows
// up in it.
TEST_F(OGLRenderer_, ViewportIsReadBackFromOpenGL) {
    renderer_->SetViewport(ViewportRect{2, 3, 20, 10, 0.25f, 0.75f});
    ViewportRect read = renderer_->GetViewport();
    EXPECT_EQ(std::make_tuple(read.x, read.y, read.width, read.height, read.minDepth, read.maxDepth),
              std::make_tuple(2, 3, 20, 10, 0.25f, 0.75f));
    glViewport(1, 1, 5, 6);
    read = renderer_->GetViewport();
    EXPECT_EQ(std::make_tuple(read.x, read.y, read.width, read.height), std::make_tuple(1, 1, 5, 6));
}

TEST_F(OGLRenderer_, ClearsAreReadBackWithPaddedRows) {
    const std::size_t size = IRenderer::GetPixelBufferSize(kWidth, kHeight);
    // Pixels take 3 bytes and rows start 92 bytes apart, so any bytes after a row's last pixel are
    // padding; the pixel at row 1, column 0 starts at byte 92.
    ASSERT_EQ(size, 92u * kHeight);
    std::vector<unsigned char> pixels(size, 7);
    renderer_->ClearColorBuffer(Color(1.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(renderer_->ReadPixels(pixels));
    // Offset of the last pixel: start of the last row plus 3 bytes for each pixel before it.
    const std::size_t last = 92u * (kHeight - 1) + 3u * (kWidth - 1);
    for (std::size_t at : {std::size_t{0}, std::size_t{92}, last}) {
        EXPECT_EQ(std::vector<int>(pixels.begin() + at, pixels.begin() + at + 3), (std::vector<int>{255, 0, 0})) << at;
    }

    // One call clears colour, depth and stencil to the given values; depth and stencil are read at
    // pixel (0, 0).
    renderer_->ClearBuffers(Color(0.0f, 1.0f, 0.0f, 1.0f), 0.5f, 3);
    ASSERT_TRUE(renderer_->ReadPixels(pixels));
    EXPECT_EQ(std::vector<int>(pixels.begin() + last, pixels.begin() + last + 3), (std::vector<int>{0, 255, 0}));
    GLfloat depth = 0.0f;
    glReadPixels(0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_NEAR(depth, 0.5f, 1e-3f);
    GLint stencil = 0;
    glReadPixels(0, 0, 1, 1, GL_STENCIL_INDEX, GL_INT, &stencil);
    EXPECT_EQ(stencil, 3);

    // A buffer one byte short is refused and left alone.
    std::vector<unsigned char> shortBuffer(size - 1, 7);
    // The size check runs before any write, so all bytes keep the 7 they started with.
    EXPECT_FALSE(renderer_->ReadPixels(shortBuffer));
    EXPECT_EQ(shortBuffer, std::vector<unsigned char>(size - 1, 7));
}

// Each client array is enabled when its pointer is set and disabled when it is cleared to null.
TEST_F(OGLRenderer_, ClientArraysAndStippleSwitchWithTheirPointers) {
    const float data[16] = {};
    renderer_->SetColorPointer(data);
    renderer_->SetNormalPointer(data);
    renderer_->SetTexCoordPointer(0, data);
    EXPECT_TRUE(IsEnabled(GL_COLOR_ARRAY));
    EXPECT_TRUE(IsEnabled(GL_NORMAL_ARRAY));
    EXPECT_TRUE(IsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLvoid* pointer = nullptr;
    glGetPointerv(GL_COLOR_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, data);
    renderer_->SetColorPointer(nullptr);
    renderer_->SetNormalPointer(nullptr);
    renderer_->SetTexCoordPointer(0, nullptr);
    EXPECT_FALSE(IsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(IsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(IsEnabled(GL_TEXTURE_COORD_ARRAY));
    renderer_->SetSecondaryColorPointer(data);
    // With the fixture's default extensions the secondary-colour array is switched on.
    EXPECT_TRUE(IsEnabled(GL_SECONDARY_COLOR_ARRAY));

    renderer_->SetLineStipple(true);
    renderer_->SetLineStipplePattern(0x0F0F);
    renderer_->SetLineStippleFactor(3);
    EXPECT_TRUE(IsEnabled(GL_LINE_STIPPLE));
    EXPECT_EQ(Integer(GL_LINE_STIPPLE_PATTERN), 0x0F0F);
    EXPECT_EQ(Integer(GL_LINE_STIPPLE_REPEAT), 3);
    EXPECT_TRUE(renderer_->IsLineStipple());
}

class OGLRendererWithoutSecondaryColor : public RendererFixture {
    // This extension list has no entry for secondary colour, so the renderer must not enable its
    // array.
    void Prepare() override { reports_.glExtensions = "GL_ARB_multitexture"; }
};

TEST_F(OGLRendererWithoutSecondaryColor, NeverSwitchesTheSecondaryColorArrayOn) {
    const float data[12] = {};
    renderer_->SetSecondaryColorPointer(data);
    EXPECT_FALSE(IsEnabled(GL_SECONDARY_COLOR_ARRAY));
}

// Draws in feedback mode and returns the vertices that reached the pipeline, each identified by
// its x coordinate (vertex i sits at x = -0.95 + 0.08 i).
class OGLRendererDraws : public RendererFixture {
protected:
    // Vertex i sits at x = -0.95 + 0.08 i, so the 24 vertices span x from -0.95 to 0.89, all
    // inside the viewport.
    static constexpr int kVertexCount = 24;

    void SetUp() override {
        RendererFixture::SetUp();
        for (int i = 0; i < kVertexCount; ++i) {
            vertices_[i * 3] = -0.95f + 0.08f * static_cast<float>(i);
            // Three consecutive vertices always take the three different heights -0.5, 0.5 and
            // -0.2, so no triangle among them is degenerate.
            vertices_[i * 3 + 1] = i % 3 == 0 ? -0.5f : (i % 3 == 1 ? 0.5f : -0.2f);
            vertices_[i * 3 + 2] = 0.0f;
        }
    }

    // The 4096-float buffer in GL_2D mode holds two floats per vertex; switching back to GL_RENDER
    // returns how many floats were written.
    std::set<int> Drawn(const std::function<void()>& draw) {
        std::vector<GLfloat> buffer(4096);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const GLint count = glRenderMode(GL_RENDER);
        std::set<int> drawn;
        auto vertex = [&](GLint at) {
            // Turns a window x back into normalised x, then into the vertex index; vertex 5 at x =
            // -0.55 gives (-0.55 + 0.95) / 0.08 = 5.
            const float x = buffer[static_cast<std::size_t>(at)] / (kWidth / 2.0f) - 1.0f;
            drawn.insert(static_cast<int>(std::lround((x + 0.95f) / 0.08f)));
        };
        // Points carry one vertex, lines and line resets two, polygons a count stored after the
        // token, and a pass-through token one value to skip; any other token consumes itself only.
        for (GLint at = 0; at < count;) {
            const auto token = static_cast<GLint>(buffer[static_cast<std::size_t>(at++)]);
            int vertices = 0;
            if (token == GL_POINT_TOKEN) vertices = 1;
            if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) vertices = 2;
            if (token == GL_POLYGON_TOKEN) vertices = static_cast<int>(buffer[static_cast<std::size_t>(at++)]);
            if (token == GL_PASS_THROUGH_TOKEN) ++at;
            for (int v = 0; v < vertices; ++v, at += 2) vertex(at);
        }
        return drawn;
    }

    // Both ends are included: Range(0, 5) holds six indexes.
    static std::set<int> Range(int first, int last) {
        std::set<int> range;
        for (int i = first; i <= last; ++i) range.insert(i);
        return range;
    }

    float vertices_[kVertexCount * 3] = {};
};

// Only triangle lists start at the range's first element; every other kind draws last - first + 1
// vertices from vertex 0, so lines over 10 to 19 draw vertices 0 to 9. Kinds 3 and 9 draw nothing,
// nor does a range whose first element lies past its last.
TEST_F(OGLRendererDraws, OnlyTriangleListsStartAtTheRangesFirstElement) {
    renderer_->SetVertexPointer(vertices_);
    struct Case {
        int kind;
        int first;
        int last;
        std::set<int> drawn;
    };
    const Case cases[] = {
        {PrimitiveTriangles, 9, 14, Range(9, 14)},
        {PrimitiveLines, 10, 19, Range(0, 9)},
        {PrimitiveLineStrip, 6, 9, Range(0, 3)},
        {PrimitivePoints, 3, 5, Range(0, 2)},
        {PrimitiveTriangleStrip, 2, 5, Range(0, 3)},
        {PrimitiveTriangleFan, 2, 5, Range(0, 3)},
        {3, 0, 5, {}},
        {9, 0, 5, {}},
        {PrimitiveTriangles, 5, 4, {}},
    };
    for (const Case& c : cases) {
        renderer_->SetPrimitiveType(c.kind);
        // Feedback mode produces no fragments, so a missing vertex means the renderer issued no
        // draw at all.
        EXPECT_EQ(Drawn([&] { renderer_->DrawRange(c.first, c.last); }), c.drawn)
            << "kind " << c.kind << " range " << c.first << ".." << c.last;
    }
    renderer_->SetPrimitiveType(PrimitiveTriangles);
    // Draw takes a vertex count from vertex 0; zero draws nothing, and nor does either call once
    // the vertex pointer is cleared.
    EXPECT_EQ(Drawn([&] { renderer_->Draw(6); }), Range(0, 5));
    EXPECT_EQ(Drawn([&] { renderer_->Draw(0); }), std::set<int>());
    renderer_->SetVertexPointer(nullptr);
    EXPECT_EQ(Drawn([&] { renderer_->Draw(6); }), std::set<int>());
    EXPECT_EQ(Drawn([&] { renderer_->DrawRange(0, 5); }), std::set<int>());
}

TEST_F(OGLRendererDraws, IndexArraysOfBothWidthsAreHonoured) {
    renderer_->SetVertexPointer(vertices_);
    const unsigned short shortIndices[9] = {0, 1, 2, 12, 13, 14, 3, 4, 5};
    const unsigned int wideIndices[6] = {20, 21, 6, 7, 8, 9};
    renderer_->SetPrimitiveType(PrimitiveTriangles);
    renderer_->SetIndexPointer16(shortIndices);
    // A triangle list over 3 to 5 reads index positions 3 to 5, which hold 12, 13 and 14.
    EXPECT_EQ(Drawn([&] { renderer_->DrawRange(3, 5); }), Range(12, 14));
    renderer_->SetIndexPointer32(wideIndices);
    renderer_->SetPrimitiveType(PrimitiveLines);
    // Lines over 2 to 5 read four indexes from position 0, namely 20, 21, 6 and 7, following the
    // rule for kinds other than triangle lists.
    EXPECT_EQ(Drawn([&] { renderer_->DrawRange(2, 5); }), (std::set<int>{6, 7, 20, 21}));
}

TEST_F(OGLRendererDraws, PrimitiveDrawsCountVerticesByKind) {
    renderer_->SetVertexPointer(vertices_);
    struct Case {
        int kind;
        int start;
        int count;
        std::set<int> drawn;
    };
    const Case cases[] = {
        {PrimitivePoints, 4, 3, Range(4, 6)},        {PrimitiveLines, 4, 2, Range(4, 7)},
        {PrimitiveLineStrip, 4, 3, Range(4, 7)},     {PrimitiveTriangles, 3, 2, Range(3, 8)},
        {PrimitiveTriangleStrip, 2, 2, Range(2, 5)}, {PrimitiveTriangleFan, 2, 2, Range(2, 5)},
        {3, 0, 2, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Drawn([&] { renderer_->DrawPrimitives(c.kind, c.start, c.count); }), c.drawn) << "kind " << c.kind;
    }

    // Indexed primitives read the attached index buffer from its start-th index; none, nothing.
    EXPECT_EQ(Drawn([&] { renderer_->DrawIndexedPrimitives(PrimitiveTriangles, 0, 1); }), std::set<int>());
    std::string log;
    const unsigned short shortIndices[6] = {0, 1, 2, 15, 16, 17};
    renderer_->SetIndexBuffer(Core::Pointer<IBuffer>(new RecordingBuffer("short", &log, shortIndices, false)));
    // Starting at index 3, one triangle reads the indexes 15, 16 and 17.
    EXPECT_EQ(Drawn([&] { renderer_->DrawIndexedPrimitives(PrimitiveTriangles, 3, 1); }), Range(15, 17));
    const unsigned int wideIndices[4] = {1, 2, 10, 11};
    renderer_->SetIndexBuffer(Core::Pointer<IBuffer>(new RecordingBuffer("wide", &log, wideIndices, true)));
    EXPECT_EQ(Drawn([&] { renderer_->DrawIndexedPrimitives(PrimitiveLines, 2, 1); }), (std::set<int>{10, 11}));
    renderer_->SetIndexBuffer(nullptr);
    // Each buffer is bound once and unbound once, and the replaced one is unbound before the next
    // is bound.
    EXPECT_EQ(log, "bind short;unbind short;bind wide;unbind wide;");
}

// A draw is left out when the current colour's alpha cannot pass the alpha test; the cases below
// show which settings make the renderer keep it.
TEST_F(OGLRendererDraws, DrawsWhoseEveryFragmentTheAlphaTestDiscardsAreLeftOut) {
    renderer_->SetVertexPointer(vertices_);
    renderer_->SetPrimitiveType(PrimitiveTriangles);
    renderer_->SetTexture(0, Core::Pointer<ITexture>(new FakeTexture(false)));
    const float colors[kVertexCount * 4] = {};
    struct Case {
        const char* what;
        float alpha;
        int alphaFunction;
        int environment;
        bool lighting;
        bool colorArray;
        bool drawn;
    };
    const Case cases[] = {
        {"faded out", 0.0f, CompareNotEqual, EnvironmentModulate, false, false, false},
        {"faded below 0", -0.01f, CompareNotEqual, EnvironmentModulate, false, false, false},
        {"decal keeps the colour's alpha", 0.0f, CompareGreater, EnvironmentDecal, false, false, false},
        {"visible", 0.01f, CompareNotEqual, EnvironmentModulate, false, false, true},
        {"the test keeps alpha 0", 0.0f, CompareAlways, EnvironmentModulate, false, false, true},
        {"replace takes the texture's alpha", 0.0f, CompareNotEqual, EnvironmentReplace, false, false, true},
        {"lighting takes the material's alpha", 0.0f, CompareNotEqual, EnvironmentModulate, true, false, true},
        {"per-vertex colours", 0.0f, CompareNotEqual, EnvironmentModulate, false, true, true},
    };
    for (const Case& c : cases) {
        AlphaTestingState test;
        test.enabled = true;
        test.function = c.alphaFunction;
        renderer_->SetAlphaTestingState(test);
        TextureUnit0State unit;
        unit.enabled = true;
        unit.environmentMode = c.environment;
        renderer_->SetTextureUnit0State(unit);
        LightingState lighting;
        lighting.enabled = c.lighting;
        renderer_->SetLightingState(lighting);
        // The colour array is all zeros, yet the draw with it is kept: colours read from an array
        // do not feed the decision.
        renderer_->SetColorPointer(c.colorArray ? colors : nullptr);
        renderer_->SetCurrentColor(Color(1.0f, 1.0f, 1.0f, c.alpha));
        const std::set<int> expected = c.drawn ? Range(0, 5) : std::set<int>();
        EXPECT_EQ(Drawn([&] { renderer_->DrawRange(0, 5); }), expected) << c.what;
        EXPECT_EQ(Drawn([&] { renderer_->DrawPrimitives(PrimitiveTriangles, 0, 2); }), expected) << c.what;
    }

    // After a draw that read colours from an array OpenGL's current colour is not the record's.
    renderer_->SetColorPointer(nullptr);
    // The last case left the test on not-equal under modulate with lighting off, so with recorded
    // alpha 0 this draw would be left out; after the array draw it is kept, since the record no
    // longer matches OpenGL's current colour.
    renderer_->SetCurrentColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    renderer_->SetColorPointer(colors);
    renderer_->DrawRange(0, 5);
    renderer_->SetColorPointer(nullptr);
    EXPECT_EQ(Drawn([&] { renderer_->DrawRange(0, 5); }), Range(0, 5));
}

// The sprites' effect over a cleared frame: a faded-out sprite leaves every pixel as the clear
// left it, whether it was drawn and discarded or left out; a replacing unit still draws.
TEST_F(OGLRenderer_, AFadedOutSpriteLeavesTheFrameAsItWas) {
    const Core::Pointer<Effect> sprite = CreateColoredTexturedEffect();
    const float quad[18] = {-1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 0.0f,
                            1.0f,  1.0f,  0.0f, -1.0f, 1.0f, 0.0f, -1.0f, -1.0f, 0.0f};
    const float texCoords[12] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    const std::size_t size = IRenderer::GetPixelBufferSize(kWidth, kHeight);
    std::vector<unsigned char> cleared(size);
    // The first clear gives the frame each case must either keep or change.
    renderer_->ClearBuffers(Color(0.2f, 0.4f, 0.6f, 1.0f), 1.0f, 0);
    ASSERT_TRUE(renderer_->ReadPixels(cleared));

    struct Case {
        float alpha;
        int environment;
        bool changes;
    };
    const Case cases[] = {
        {0.0f, EnvironmentModulate, false},
        {-0.01f, EnvironmentModulate, false},
        {0.5f, EnvironmentModulate, true},
        {0.0f, EnvironmentReplace, true},
    };
    for (const Case& c : cases) {
        renderer_->ClearBuffers(Color(0.2f, 0.4f, 0.6f, 1.0f), 1.0f, 0);
        renderer_->SetTexture(0, Core::Pointer<ITexture>(new FakeTexture(false)));
        const Core::Pointer<Technique> technique = sprite->GetTechnique(0);
        // States are saved before the pass is applied and restored after the draw, so each case
        // starts from the same renderer state.
        technique->SaveStates();
        technique->GetPass(0)->Apply();
        TextureUnit0State unit;
        renderer_->GetTextureUnit0State(unit);
        // Only the environment mode changes; the pass's other unit settings stay as it applied
        // them.
        unit.environmentMode = c.environment;
        renderer_->SetTextureUnit0State(unit);
        renderer_->SetVertexPointer(quad);
        renderer_->SetTexCoordPointer(0, texCoords);
        renderer_->SetCurrentColor(Color(1.0f, 1.0f, 1.0f, c.alpha));
        renderer_->SetPrimitiveType(PrimitiveTriangles);
        renderer_->DrawRange(0, 5);
        renderer_->SetVertexPointer(nullptr);
        renderer_->SetTexCoordPointer(0, nullptr);
        technique->RestoreStates();
        renderer_->SetTexture(0, nullptr);
        std::vector<unsigned char> frame(size);
        ASSERT_TRUE(renderer_->ReadPixels(frame));
        // Alpha 0 and -0.01 under modulate leave every pixel as cleared, whether the sprite was
        // drawn and discarded or left out.
        EXPECT_EQ(frame != cleared, c.changes) << c.alpha << " " << c.environment;
    }
}

TEST_F(OGLRenderer_, DepthAndStencilAreClearedOnlyWhenAClearCanChangeThem) {
    auto depthAt = [](int x, int y) {
        GLfloat depth = 0.0f;
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return depth;
    };
    auto stencilAt = [](int x, int y) {
        GLint stencil = 0;
        glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_INT, &stencil);
        return stencil;
    };
    // Writes depth 0 and stencil 5 behind the renderer's back: only an issued clear removes them.
    auto markBehindTheRenderer = [] {
        glClearDepth(0.0);
        glClearStencil(5);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    };
    const Color grey(0.5f, 0.5f, 0.5f, 1.0f);

    // The first clear makes both buffers hold known values; the identical clear after the marks is
    // skipped, so the marks survive.
    renderer_->ClearBuffers(grey, 1.0f, 0);
    markBehindTheRenderer();
    renderer_->ClearBuffers(grey, 1.0f, 0);
    EXPECT_EQ(depthAt(3, 3), 0.0f) << "the buffer already held 1 everywhere";
    EXPECT_EQ(stencilAt(3, 3), 5);
    // New depth and stencil values can change the buffers, so this clear runs and replaces the
    // marks.
    renderer_->ClearBuffers(grey, 0.25f, 1);
    EXPECT_NEAR(depthAt(3, 3), 0.25f, 1e-3f);
    EXPECT_EQ(stencilAt(3, 3), 1);

    // A draw with depth writes or the stencil test on may have written its buffer: the next clear
    // of that buffer runs.
    const float triangle[9] = {-1.0f, -1.0f, 0.0f, 3.0f, -1.0f, 0.0f, -1.0f, 3.0f, 0.0f};
    // Each case clears to known values, draws a triangle covering the whole viewport with depth
    // always passing, then marks and clears again; a buffer is cleared only if the draw may have
    // written it.
    struct Case {
        const char* what;
        bool depthWrites;
        bool stencilTest;
        bool depthCleared;
        bool stencilCleared;
    };
    const Case cases[] = {
        {"neither", false, false, false, false},
        {"depth writes", true, false, true, false},
        {"stencil test", false, true, false, true},
        {"both", true, true, true, true},
    };
    for (const Case& c : cases) {
        renderer_->ClearBuffers(grey, 1.0f, 0);
        DepthBufferState depth;
        depth.testEnabled = true;
        depth.writeEnabled = c.depthWrites;
        depth.function = CompareAlways;
        renderer_->SetDepthBufferState(depth);
        StencilBufferState stencil;
        stencil.enabled = c.stencilTest;
        renderer_->SetStencilBufferState(stencil);
        renderer_->SetVertexPointer(triangle);
        renderer_->SetPrimitiveType(PrimitiveTriangles);
        renderer_->DrawRange(0, 2);
        renderer_->SetVertexPointer(nullptr);
        // Writable again, so that the marks and the clears reach both buffers.
        renderer_->SetDepthBufferState(DepthBufferState());
        renderer_->SetStencilBufferState(StencilBufferState());
        markBehindTheRenderer();
        renderer_->ClearBuffers(grey, 1.0f, 0);
        EXPECT_EQ(depthAt(3, 3), c.depthCleared ? 1.0f : 0.0f) << c.what;
        EXPECT_EQ(stencilAt(3, 3), c.stencilCleared ? 0 : 5) << c.what;
    }

    // A scissored clear reaches part of the buffer only: the next whole clear still runs.
    ScissorState scissor;
    scissor.enabled = true;
    // The scissor covers the left half only, so the pixel at x = kWidth - 1 is outside it.
    scissor.width = kWidth / 2;
    scissor.height = kHeight;
    renderer_->SetScissorState(scissor);
    renderer_->ClearDepthBuffer(0.75f);
    renderer_->ClearStencilBuffer(2);
    scissor.enabled = false;
    renderer_->SetScissorState(scissor);
    // The same values as the scissored clear, yet this clear runs because the right half was not
    // reached.
    renderer_->ClearDepthBuffer(0.75f);
    renderer_->ClearStencilBuffer(2);
    EXPECT_NEAR(depthAt(kWidth - 1, 3), 0.75f, 1e-3f);
    EXPECT_EQ(stencilAt(kWidth - 1, 3), 2);

    // A present ends what is known: the next frame's first clear runs.
    renderer_->ClearBuffers(grey, 1.0f, 0);
    // After Present the renderer no longer treats the buffers as known, so the identical clear
    // below runs and removes the marks.
    renderer_->Present();
    markBehindTheRenderer();
    renderer_->ClearBuffers(grey, 1.0f, 0);
    EXPECT_EQ(depthAt(3, 3), 1.0f);
    EXPECT_EQ(stencilAt(3, 3), 0);
}

// Slot 15 is accepted and slot 16 is ignored, so c is never bound; each replacement unbinds the
// old buffer first.
TEST_F(OGLRenderer_, VertexBuffersAreUnboundBeforeTheirReplacementIsBound) {
    std::string log;
    renderer_->SetVertexBuffer(15, Core::Pointer<IBuffer>(new RecordingBuffer("a", &log, nullptr, false)));
    renderer_->SetVertexBuffer(15, Core::Pointer<IBuffer>(new RecordingBuffer("b", &log, nullptr, false)));
    renderer_->SetVertexBuffer(15, nullptr);
    renderer_->SetVertexBuffer(16, Core::Pointer<IBuffer>(new RecordingBuffer("c", &log, nullptr, false)));
    EXPECT_EQ(log, "bind a;unbind a;bind b;unbind b;");
}

class OGLRendererWithSwapControl : public RendererFixture {
    // The platform offers swap control, so vertical sync reaches the driver as swap intervals.
    void Prepare() override { reports_.platformExtensions = "GLX_ARB_create_context GLX_EXT_swap_control"; }
};

TEST_F(OGLRendererWithSwapControl, AsksForTheIntervalAndIgnoresARefusal) {
    EXPECT_TRUE(gl_->HasSwapControl());
    // Construction already asked for interval 1.
    EXPECT_EQ(reports_.swapIntervals, (std::vector<int>{1}));
    renderer_->SetVSync(false);
    EXPECT_EQ(reports_.swapIntervals, (std::vector<int>{1, 0}));
    EXPECT_FALSE(renderer_->GetVSync());
    // The driver now refuses the interval, yet the renderer still records vertical sync as on.
    reports_.refuseSwapInterval = true;
    renderer_->SetVSync(true);
    EXPECT_EQ(reports_.swapIntervals, (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(renderer_->GetVSync());
}

class OGLRendererWithoutSwapControl : public RendererFixture {
    void Prepare() override { reports_.platformExtensions = "GLX_ARB_create_context"; }
};

// Without swap control no interval is ever requested; the flag is only stored, in both the getter
// and the display settings.
TEST_F(OGLRendererWithoutSwapControl, OnlyStoresTheFlag) {
    EXPECT_FALSE(gl_->HasSwapControl());
    renderer_->SetVSync(false);
    renderer_->SetVSync(true);
    EXPECT_TRUE(reports_.swapIntervals.empty());
    EXPECT_TRUE(renderer_->GetVSync());
    EXPECT_TRUE(renderer_->GetDisplaySettings().vsync);
}

TEST_F(OGLRenderer_, SingletonAndExtensionQueriesEndWithTheRenderer) {
    EXPECT_EQ(GetRenderer(), renderer_);
    EXPECT_TRUE(HasGLExtension("GL_ARB_multitexture"));
    EXPECT_FALSE(gl_->GetGLUExtensions().empty());
    EXPECT_GT(gl_->GetMaxTextureSize(), 0);
    const ConstantSettings constants = renderer_->GetConstantSettings();
    // These constant settings read false, 1 and false.
    EXPECT_EQ(std::make_tuple(constants.flag0, constants.value, constants.flag1), std::make_tuple(false, 1, false));
    // Releasing both the renderer and gl_ ends the singleton, and extension queries then answer
    // false.
    renderer_ = nullptr;
    gl_ = nullptr;
    EXPECT_FALSE(GetRenderer());
    EXPECT_FALSE(HasGLExtension("GL_ARB_multitexture"));
}

class OGLRendererWithSmallTextures : public RendererFixture {
    void Prepare() override { reports_.maxTextureSize = 1024; }
};

// The driver's reported maximum passes through unchanged.
TEST_F(OGLRendererWithSmallTextures, ReportsTheDriversLimit) { EXPECT_EQ(gl_->GetMaxTextureSize(), 1024); }

// Each toggle into full screen saves the windowed position and removes the border; toggling back
// restores border and position, twice in a row.
TEST_F(OGLRenderer_, FullScreenToggleTwiceRestoresTheWindow) {
    window_->SetVisible(true);
    window_->SetPosition(40, 30);
    int x = 0;
    int y = 0;
    window_->GetPosition(x, y);
    const std::size_t intervalsBefore = reports_.swapIntervals.size();

    for (int round = 0; round < 2; ++round) {
        renderer_->ToggleFullScreen();
        EXPECT_TRUE(renderer_->GetDisplaySettings().fullScreen);
        EXPECT_TRUE(adapter_->IsFullScreen());
        EXPECT_EQ(displayLog_.enterCalls, round + 1);
        EXPECT_FALSE(window_->HasBorder());
        EXPECT_TRUE(window_->IsTopMost());
        EXPECT_TRUE(window_->IsVisible());
        int windowedX = -1;
        int windowedY = -1;
        gl_->GetWindowedPosition(windowedX, windowedY);
        // The windowed position saved on entry is the one set before the toggle.
        EXPECT_EQ(std::make_pair(windowedX, windowedY), std::make_pair(x, y));

        renderer_->ToggleFullScreen();
        EXPECT_FALSE(renderer_->GetDisplaySettings().fullScreen);
        EXPECT_FALSE(adapter_->IsFullScreen());
        EXPECT_EQ(displayLog_.leaveCalls, round + 1);
        EXPECT_TRUE(window_->HasBorder());
        EXPECT_FALSE(window_->IsTopMost());
        int afterX = 0;
        int afterY = 0;
        window_->GetPosition(afterX, afterY);
        EXPECT_EQ(std::make_pair(afterX, afterY), std::make_pair(x, y));
    }
    EXPECT_EQ(displayLog_.lastMode, (DisplayMode{kWidth, kHeight, 24, 60}));
    // Every switch applies vertical sync again (the fixture asks for it on).
    EXPECT_EQ(reports_.swapIntervals.size() - intervalsBefore, gl_->HasSwapControl() ? 4u : 0u);
}

class OGLRendererFullScreen : public RendererFixture {
protected:
    // An empty SetUp builds nothing, so each test calls Build with its own full-screen flag and
    // mode list.
    void SetUp() override {}
};

TEST_F(OGLRendererFullScreen, StartsFullScreenInAnExactModeAndLeavesItAtTheEnd) {
    // The first mode matches the window size exactly, so the renderer starts in full screen and
    // records (0, 0) as its windowed position.
    Build(true, {{kWidth, kHeight, 24, 60}, {kWidth, kHeight, 32, 60}});
    if (IsSkipped()) return;
    EXPECT_TRUE(renderer_->GetDisplaySettings().fullScreen);
    EXPECT_EQ(displayLog_.enterCalls, 1);
    int x = -1;
    int y = -1;
    gl_->GetWindowedPosition(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));
    // Releasing the renderer leaves full screen once.
    renderer_ = nullptr;
    EXPECT_EQ(displayLog_.leaveCalls, 1);
}

TEST_F(OGLRendererFullScreen, StaysInItsWindowWithoutAnExactMode) {
    // The only mode is two pixels wider than the window, so no mode matches exactly and the
    // renderer stays windowed.
    Build(true, {{kWidth + 2, kHeight, 24, 60}});
    if (IsSkipped()) return;
    EXPECT_FALSE(renderer_->GetDisplaySettings().fullScreen);
    EXPECT_EQ(displayLog_.enterCalls, 0);
    // A toggle cannot switch either: nothing changes.
    renderer_->ToggleFullScreen();
    EXPECT_FALSE(renderer_->GetDisplaySettings().fullScreen);
    EXPECT_EQ(displayLog_.enterCalls, 0);
    EXPECT_TRUE(window_->HasBorder());
    // Full screen was never entered, so releasing the renderer leaves nothing.
    renderer_ = nullptr;
    EXPECT_EQ(displayLog_.leaveCalls, 0);
}

} // namespace
