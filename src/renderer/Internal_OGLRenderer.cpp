/*
 * Implements the renderer interface on fixed-function OpenGL. The constructor creates the context,
 * reads the driver's extension lists, sets up the texture cache and loads identity matrices and a
 * full-size viewport, so every later OpenGL call finds a current context and known units. Each Set
 * stores a copy in its record and then issues the matching OpenGL calls. The Gets read those
 * records back; only GetViewport asks OpenGL. Every draw first checks IsDrawHidden and then
 * NoteIssuedDraw, which finishes held-back texture uploads and tracks the current colour and the
 * depth and stencil contents. Surface blits are queued and run at Present, before the swap.
 */
#include "Internal_OGLRenderer.h"

#include "Internal_ExtensionEntryPoints.h"
#include "Internal_AncillaryClears.h"
#include "Internal_GLEnumerations.h"
#include "Internal_HiddenDraw.h"
#include "Internal_TextureCache.h"
#include "PAL_Window.h"
#include "Renderer_AlphaBlendingState.h"
#include "Renderer_AlphaTestingState.h"
#include "Renderer_ColorMaskState.h"
#include "Renderer_CullingState.h"
#include "Renderer_DepthBufferState.h"
#include "Renderer_DitheringState.h"
#include "Renderer_DrawSurfaceCommand.h"
#include "Renderer_Extensions.h"
#include "Renderer_FillingState.h"
#include "Renderer_FogState.h"
#include "Renderer_IBuffer.h"
#include "Renderer_ITexture.h"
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

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <iterator>

namespace Renderer {

namespace {

// The process's renderer; cleared when it goes, so GetRenderer never hands out a dead one.
OGLRenderer* s_renderer = nullptr;

// Window-system names under which a driver offers swap-interval control.
const char* const kSwapControlNames[] = {"GLX_EXT_swap_control", "GLX_MESA_swap_control", "GLX_SGI_swap_control"};

// Maps a record's flag onto glEnable or glDisable, so each Set can pass its boolean straight
// through.
void EnableCapability(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// The same for client arrays, which OpenGL switches with their own calls.
void EnableClientArray(GLenum array, bool on) {
    if (on) {
        glEnableClientState(array);
    } else {
        glDisableClientState(array);
    }
}

// Bytes of an RGB image whose rows are padded to `alignment` bytes.
std::size_t PaddedRgbSize(int width, int height, std::size_t alignment) {
    // Non-positive sizes give 0, so GetPixelBufferSize reports an empty buffer for them.
    if (width <= 0 || height <= 0) return 0;
    // Each row is rounded up to a multiple of the alignment. For example, width 5 at alignment 4
    // gives 15 bytes per row, padded to 16, so height 3 needs 48 bytes. The alignment must not be
    // 0, because it is a divisor.
    const std::size_t row = (static_cast<std::size_t>(width) * 3u + alignment - 1u) / alignment * alignment;
    return row * static_cast<std::size_t>(height);
}

// Takes the setter as a pointer, so materials (glMaterialfv) and lights (glLightfv) share the
// packing of a colour into four floats.
void SetColorParameter(void (*set)(GLenum, GLenum, const GLfloat*), GLenum target, GLenum name,
                       const Math::Color& c) {
    const GLfloat values[4] = {c.r, c.g, c.b, c.a};
    set(target, name, values);
}

} // namespace

OGLRenderer::OGLRenderer(const DisplaySettings& settings, std::unique_ptr<IGraphicsDriver> driver)
    : settings_(settings), driver_(std::move(driver)) {
    // Gives raster work a size before the SetViewport call at the end of the constructor.
    viewport_ = ViewportRect{0, 0, settings_.width, settings_.height, 0.0f, 1.0f};

    // The records start at the pipeline's documented defaults; OpenGL keeps its own initial state
    // until the first Set of a kind.
    material_ = CORE_NEW Material(0.2f, 0.2f, 0.2f, 1.0f, 0.8f, 0.8f, 0.8f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                  0.0f, 1.0f, 0.0f);
    colorMask_ = CORE_NEW ColorMaskState;
    scissor_ = CORE_NEW ScissorState;
    alphaBlending_ = CORE_NEW AlphaBlendingState;
    alphaTesting_ = CORE_NEW AlphaTestingState;
    culling_ = CORE_NEW CullingState;
    fog_ = CORE_NEW FogState;
    filling_ = CORE_NEW FillingState;
    shading_ = CORE_NEW ShadingState;
    depthBuffer_ = CORE_NEW DepthBufferState;
    stencilBuffer_ = CORE_NEW StencilBufferState;
    triangleOffset_ = CORE_NEW TriangleOffsetState;
    dithering_ = CORE_NEW DitheringState;
    point_ = CORE_NEW PointState;
    line_ = CORE_NEW LineState;
    // There are eight texture-unit records, indexed 0 to 7. SetTexture falls back to unit 0's
    // record for any slot past them.
    textureUnits_[0] = CORE_NEW TextureUnit0State;
    textureUnits_[1] = CORE_NEW TextureUnit1State;
    textureUnits_[2] = CORE_NEW TextureUnit2State;
    textureUnits_[3] = CORE_NEW TextureUnit3State;
    textureUnits_[4] = CORE_NEW TextureUnit4State;
    textureUnits_[5] = CORE_NEW TextureUnit5State;
    textureUnits_[6] = CORE_NEW TextureUnit6State;
    textureUnits_[7] = CORE_NEW TextureUnit7State;
    lighting_ = CORE_NEW LightingState;
    normalizeNormals_ = CORE_NEW NormalizeNormalsState;

    // Full screen is entered before the context is made, and only when the adapter accepts the
    // requested mode.
    Adapter* const adapter = adapter_.Get();
    adapter->SetWindow(settings_.window);
    // When the mode test fails, fullScreen is cleared, so the destructor and ToggleFullScreen
    // treat the window as windowed.
    if (settings_.fullScreen) {
        adapter->SetRequestedMode(
            DisplayMode{settings_.width, settings_.height, settings_.colorBits, settings_.refreshRate});
        if (adapter->TestRequestedMode()) {
            adapter->SetFullScreen(true);
        } else {
            // The window stays as the application made it: borderless over the desktop.
            settings_.fullScreen = false;
        }
    }

    // The window's pixel format was fixed when it was made; the context records what it got.
    context_ = CORE_NEW RenderingContext(settings_.window, *driver_);
    // Every OpenGL call below needs this context to be current.
    context_->MakeCurrent(nullptr);
    // The window is told the format number the context actually got.
    if (settings_.window != nullptr) settings_.window->SetPixelFormat(context_->GetPixelFormat().formatNumber);

    // Order matters here. Detection reads the lists FillExtensions splits, and ApplyVSync reads
    // swapControl_, which DetectExtensions sets.
    FillExtensions();
    DetectExtensions();
    ApplyVSync();
    // The cache takes the size limit found by DetectExtensions, plus whether non-power-of-two
    // textures are offered.
    textureCache_.reset(CORE_NEW TextureCache(
        maxTextureSize_, HasExtensionName(glExtensions_, "GL_ARB_texture_non_power_of_two")));

    // Two-sided lighting and separate specular colour are fixed for the renderer's life; no record
    // changes them.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glHint(GL_FOG_HINT, GL_NICEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    // Line and point smoothing stay on; the hints above ask for the nicest quality.
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);

    // Loads identity matrices into OpenGL. This runs after DetectExtensions, because
    // SetTextureMatrix selects a unit and needs multitexture_ to be known.
    SetWorldMatrix(Math::Matrix4x4());
    SetViewMatrix(Math::Matrix4x4());
    SetProjectionMatrix(Math::Matrix4x4());
    SetTextureMatrix(0, Math::Matrix4x4());
    // Leaves unit 0 active for the first texture calls.
    SelectUnit(0);

    SetViewport(ViewportRect{0, 0, settings_.width, settings_.height, 0.0f, 1.0f});
}

// Teardown order: the registry entry first, then the OpenGL objects, then the context, then the
// display mode.
OGLRenderer::~OGLRenderer() {
    // Clears the registry only when it still points here, so a renderer created later stays
    // registered.
    if (s_renderer == this) s_renderer = nullptr;
    // OpenGL objects are released while the context still exists.
    for (Core::Pointer<ITexture>& texture : textures_) texture = nullptr;
    for (Core::Pointer<IBuffer>& buffer : vertexBuffers_) buffer = nullptr;
    indexBuffer_ = nullptr;
    // Queued raster commands hold surfaces; they are dropped unrun.
    rasterCommands_.clear();
    // Textures still held elsewhere give up their names now; later they only free themselves.
    textureCache_.reset();
    // The context goes only after every texture and buffer above has let go of it.
    context_ = nullptr;
    // Restores the desktop mode only if full screen was really entered.
    if (settings_.fullScreen) adapter_.Get()->SetFullScreen(false);
}

// --- Extensions and vertical sync ---------------------------------------------------------------

void OGLRenderer::FillExtensions() {
    // Each driver string is split into names that HasExtensionName searches.
    SplitExtensionString(driver_->GetGLExtensions(), glExtensions_);
    SplitExtensionString(driver_->GetGLUExtensions(), gluExtensions_);
    SplitExtensionString(driver_->GetPlatformExtensions(), platformExtensions_);
}

void OGLRenderer::DetectExtensions() {
    // Entry points come from a process-wide table.
    const ExtensionEntryPoints& entries = GetExtensionEntryPoints();
    // An entry point is only trusted together with its extension's name.
    multitexture_ = HasExtensionName(glExtensions_, "GL_ARB_multitexture") && entries.glActiveTextureARB != nullptr &&
                    entries.glClientActiveTextureARB != nullptr;
    // Without multitexture the count is 1, so SelectUnit never tries to make another unit active.
    textureUnitCount_ = multitexture_ ? driver_->GetMaxTextureUnits() : 1;
    secondaryColor_ =
        HasExtensionName(glExtensions_, "GL_EXT_secondary_color") && entries.glSecondaryColorPointerEXT != nullptr;
    // This limit feeds the texture cache.
    maxTextureSize_ = driver_->GetMaxTextureSize();

    // Swap control counts as present if the GL list names the WGL extension or the platform list
    // names any of the three GLX names.
    swapControl_ = HasExtensionName(glExtensions_, "WGL_EXT_swap_control");
    for (const char* name : kSwapControlNames) {
        if (HasExtensionName(platformExtensions_, name)) swapControl_ = true;
    }
}

void OGLRenderer::ApplyVSync() {
    // With no swap-control extension the request is ignored, although settings_.vsync still
    // records it.
    if (!swapControl_) return;
    // A refused interval (a virtual display refuses every one) leaves presentation as it is.
    driver_->SetSwapInterval(settings_.vsync ? 1 : 0);
}

// The setting is stored even when it cannot be applied.
void OGLRenderer::SetVSync(bool on) {
    settings_.vsync = on;
    ApplyVSync();
}

// Returns the requested setting, not what the driver accepted.
bool OGLRenderer::GetVSync() { return settings_.vsync; }

// Returns false when no renderer exists.
bool HasGLExtension(const Core::String& name) {
    return s_renderer != nullptr && HasExtensionName(s_renderer->GetGLExtensions(), name.c_str());
}

// --- Full screen ----------------------------------------------------------------------------------

void OGLRenderer::ToggleFullScreen() {
    // A new mode may bring new depth and stencil buffers.
    ancillaryClears_.Forget();
    // Entering full screen: the mode is tested first. The window is hidden while the mode, border
    // and size change, then shown topmost.
    Adapter* const adapter = adapter_.Get();
    PAL::Window* const window = settings_.window;
    if (!settings_.fullScreen) {
        adapter->SetRequestedMode(
            DisplayMode{settings_.width, settings_.height, settings_.colorBits, settings_.refreshRate});
        // A refused mode, or no window, leaves everything windowed. Vsync is still re-sent.
        if (!adapter->TestRequestedMode() || window == nullptr) {
            ApplyVSync();
            return;
        }
        // Lets pending rendering complete before the window and the mode change under it.
        glFinish();
        // Saves the windowed position; the return branch puts the window back there.
        window->GetPosition(windowedX_, windowedY_);
        window->SetVisible(false);
        adapter->SetFullScreen(true);
        window->SetBorder(false);
        window->SetPosition(0, 0);
        window->SetClientSize(settings_.width, settings_.height);
        window->SetVisible(true);
        window->SetTopMost(true);
        settings_.fullScreen = true;
    } else {
        // Leaving full screen: the mode is restored first, then the border, size and saved
        // position.
        glFinish();
        adapter->SetFullScreen(false);
        // With no window only the display mode changes.
        if (window != nullptr) {
            window->SetBorder(true);
            window->SetClientSize(settings_.width, settings_.height);
            window->SetPosition(windowedX_, windowedY_);
            window->SetVisible(true);
            window->SetTopMost(false);
        }
        settings_.fullScreen = false;
    }
    // Vsync is re-sent after every completed toggle.
    ApplyVSync();
}

// --- Pipeline state -------------------------------------------------------------------------------

void OGLRenderer::SetMaterial(const Material& state) {
    *material_ = state;
    // The material applies to front and back faces alike; two-sided lighting is on.
    SetColorParameter(glMaterialfv, GL_FRONT_AND_BACK, GL_AMBIENT, state.ambient);
    SetColorParameter(glMaterialfv, GL_FRONT_AND_BACK, GL_DIFFUSE, state.diffuse);
    SetColorParameter(glMaterialfv, GL_FRONT_AND_BACK, GL_SPECULAR, state.specular);
    SetColorParameter(glMaterialfv, GL_FRONT_AND_BACK, GL_EMISSION, state.emission);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, state.shininess);
}

void OGLRenderer::SetNormalizeNormalsState(const NormalizeNormalsState& state) {
    *normalizeNormals_ = state;
    // GL_NORMALIZE rescales normals after transformation, which keeps lighting right under scaled
    // world matrices.
    EnableCapability(GL_NORMALIZE, state.enabled);
}

void OGLRenderer::SetLightingState(const LightingState& state) {
    *lighting_ = state;
    EnableCapability(GL_LIGHTING, state.enabled);
    // The local-viewer flag is passed as 1 or 0.
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, state.localViewer ? 1.0f : 0.0f);
    const GLfloat ambient[4] = {state.ambient.r, state.ambient.g, state.ambient.b, state.ambient.a};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

// Each numbered setter forwards to SetTextureUnitState with its unit index, 0 to 7.
void OGLRenderer::SetTextureUnit7State(const TextureUnit7State& state) { SetTextureUnitState(7, state); }
void OGLRenderer::SetTextureUnit6State(const TextureUnit6State& state) { SetTextureUnitState(6, state); }
void OGLRenderer::SetTextureUnit5State(const TextureUnit5State& state) { SetTextureUnitState(5, state); }
void OGLRenderer::SetTextureUnit4State(const TextureUnit4State& state) { SetTextureUnitState(4, state); }
void OGLRenderer::SetTextureUnit3State(const TextureUnit3State& state) { SetTextureUnitState(3, state); }
void OGLRenderer::SetTextureUnit2State(const TextureUnit2State& state) { SetTextureUnitState(2, state); }
void OGLRenderer::SetTextureUnit1State(const TextureUnit1State& state) { SetTextureUnitState(1, state); }
void OGLRenderer::SetTextureUnit0State(const TextureUnit0State& state) { SetTextureUnitState(0, state); }

void OGLRenderer::SetLineState(const LineState& state) {
    *line_ = state;
    // Width and size go to OpenGL unchecked.
    glLineWidth(state.width);
}

void OGLRenderer::SetPointState(const PointState& state) {
    *point_ = state;
    glPointSize(state.size);
}

void OGLRenderer::SetDitheringState(const DitheringState& state) {
    *dithering_ = state;
    EnableCapability(GL_DITHER, state.enabled);
}

void OGLRenderer::SetTriangleOffsetState(const TriangleOffsetState& state) {
    *triangleOffset_ = state;
    EnableCapability(GL_POLYGON_OFFSET_FILL, state.enabled);
    // Factor and units are issued even when the offset is disabled, so OpenGL and the record
    // always agree.
    glPolygonOffset(state.factor, state.units);
}

void OGLRenderer::SetStencilBufferState(const StencilBufferState& state) {
    *stencilBuffer_ = state;
    EnableCapability(GL_STENCIL_TEST, state.enabled);
    // The write mask, test function and three operations are issued on every call, whether or not
    // the test is enabled.
    glStencilMask(state.writeMask);
    glStencilFunc(ToGLComparison(state.function), state.reference, state.compareMask);
    glStencilOp(ToGLStencilOperation(state.failOperation), ToGLStencilOperation(state.depthFailOperation),
                ToGLStencilOperation(state.depthPassOperation));
}

void OGLRenderer::SetDepthBufferState(const DepthBufferState& state) {
    *depthBuffer_ = state;
    EnableCapability(GL_DEPTH_TEST, state.testEnabled);
    // Depth writes are masked independently of the test. NoteIssuedDraw counts a depth write only
    // when both are on.
    glDepthMask(state.writeEnabled ? GL_TRUE : GL_FALSE);
    glDepthFunc(ToGLComparison(state.function));
}

void OGLRenderer::SetShadingState(const ShadingState& state) {
    *shading_ = state;
    // Any model other than ShadingSmooth gives flat shading.
    glShadeModel(state.model == ShadingSmooth ? GL_SMOOTH : GL_FLAT);
}

void OGLRenderer::SetFillingState(const FillingState& state) {
    *filling_ = state;
    glPolygonMode(GL_FRONT_AND_BACK, ToGLFillMode(state.mode));
}

void OGLRenderer::SetFogState(const FogState& state) {
    *fog_ = state;
    EnableCapability(GL_FOG, state.enabled);
    glFogi(GL_FOG_MODE, static_cast<GLint>(ToGLFogMode(state.mode)));
    const GLfloat color[4] = {state.color.r, state.color.g, state.color.b, state.color.a};
    glFogfv(GL_FOG_COLOR, color);
    glFogf(GL_FOG_DENSITY, state.density);
    glFogf(GL_FOG_START, state.start);
    glFogf(GL_FOG_END, state.end);
}

void OGLRenderer::SetCullingState(const CullingState& state) {
    *culling_ = state;
    EnableCapability(GL_CULL_FACE, state.enabled);
    // Any face value other than CullBack culls front faces.
    glCullFace(state.face == CullBack ? GL_BACK : GL_FRONT);
}

void OGLRenderer::SetAlphaTestingState(const AlphaTestingState& state) {
    *alphaTesting_ = state;
    EnableCapability(GL_ALPHA_TEST, state.enabled);
    // The reference is compared against fragment alpha. IsDrawHidden reads the same fields.
    glAlphaFunc(ToGLComparison(state.function), state.reference);
}

void OGLRenderer::SetAlphaBlendingState(const AlphaBlendingState& state) {
    *alphaBlending_ = state;
    EnableCapability(GL_BLEND, state.enabled);
    // Only one source and one destination factor are kept; alpha blends with the colour factors.
    glBlendFunc(ToGLBlendFactor(state.sourceFactor), ToGLBlendFactor(state.destinationFactor));
}

void OGLRenderer::SetScissorState(const ScissorState& state) {
    *scissor_ = state;
    EnableCapability(GL_SCISSOR_TEST, state.enabled);
    // The rectangle is issued even when disabled. ClearReachesEveryPixel judges clears by the
    // record.
    glScissor(state.x, state.y, state.width, state.height);
}

void OGLRenderer::SetColorMaskState(const ColorMaskState& state) {
    *colorMask_ = state;
    // Each channel's write is switched separately.
    glColorMask(state.red ? GL_TRUE : GL_FALSE, state.green ? GL_TRUE : GL_FALSE, state.blue ? GL_TRUE : GL_FALSE,
                state.alpha ? GL_TRUE : GL_FALSE);
}

// The Gets copy the records. They reflect the last Set or the constructor's defaults, never a
// query of OpenGL.
void OGLRenderer::GetMaterial(Material& state) { state = *material_; }
void OGLRenderer::GetNormalizeNormalsState(NormalizeNormalsState& state) { state = *normalizeNormals_; }
void OGLRenderer::GetLightingState(LightingState& state) { state = *lighting_; }
void OGLRenderer::GetTextureUnit7State(TextureUnit7State& state) { GetTextureUnitState(7, state); }
void OGLRenderer::GetTextureUnit6State(TextureUnit6State& state) { GetTextureUnitState(6, state); }
void OGLRenderer::GetTextureUnit5State(TextureUnit5State& state) { GetTextureUnitState(5, state); }
void OGLRenderer::GetTextureUnit4State(TextureUnit4State& state) { GetTextureUnitState(4, state); }
void OGLRenderer::GetTextureUnit3State(TextureUnit3State& state) { GetTextureUnitState(3, state); }
void OGLRenderer::GetTextureUnit2State(TextureUnit2State& state) { GetTextureUnitState(2, state); }
void OGLRenderer::GetTextureUnit1State(TextureUnit1State& state) { GetTextureUnitState(1, state); }
void OGLRenderer::GetTextureUnit0State(TextureUnit0State& state) { GetTextureUnitState(0, state); }
void OGLRenderer::GetLineState(LineState& state) { state = *line_; }
void OGLRenderer::GetPointState(PointState& state) { state = *point_; }
void OGLRenderer::GetDitheringState(DitheringState& state) { state = *dithering_; }
void OGLRenderer::GetTriangleOffsetState(TriangleOffsetState& state) { state = *triangleOffset_; }
void OGLRenderer::GetStencilBufferState(StencilBufferState& state) { state = *stencilBuffer_; }
void OGLRenderer::GetDepthBufferState(DepthBufferState& state) { state = *depthBuffer_; }
void OGLRenderer::GetShadingState(ShadingState& state) { state = *shading_; }
void OGLRenderer::GetFillingState(FillingState& state) { state = *filling_; }
void OGLRenderer::GetFogState(FogState& state) { state = *fog_; }
void OGLRenderer::GetCullingState(CullingState& state) { state = *culling_; }
void OGLRenderer::GetAlphaTestingState(AlphaTestingState& state) { state = *alphaTesting_; }
void OGLRenderer::GetAlphaBlendingState(AlphaBlendingState& state) { state = *alphaBlending_; }
void OGLRenderer::GetScissorState(ScissorState& state) { state = *scissor_; }
void OGLRenderer::GetColorMaskState(ColorMaskState& state) { state = *colorMask_; }

// --- Texture units ------------------------------------------------------------------------------

void OGLRenderer::SelectUnit(int unit) {
    // A unit is selected only with multitexture, inside the driver's count and inside the slot
    // table.
    if (multitexture_ && unit >= 0 && unit < textureUnitCount_ && unit < kTextureSlotCount) {
        // activeUnit_ indexes textures_. openGLUnit_ remembers the unit OpenGL really has active.
        activeUnit_ = unit;
        openGLUnit_ = unit;
        GetExtensionEntryPoints().glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
    } else {
        // Without the unit the operation acts on whatever unit OpenGL has active.
        activeUnit_ = 0;
    }
}

// The record for `unit` is stored even when the unit cannot be selected. ApplyTextureUnit then
// works on unit 0's texture.
void OGLRenderer::SetTextureUnitState(int unit, const TexturingState& state) {
    *textureUnits_[unit] = state;
    SelectUnit(unit);
    ApplyTextureUnit(state);
}

// Reads back the stored record only.
void OGLRenderer::GetTextureUnitState(int unit, TexturingState& state) const { state = *textureUnits_[unit]; }

namespace {

// The minification filter depends on whether the texture has mipmaps, so a mipmapped filter is
// never asked of a single-level texture.
void SetFilterParameters(GLenum target, const TexturingState& state, ITexture& texture) {
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(ToGLMagnificationFilter(state.filter)));
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER,
                    static_cast<GLint>(ToGLMinificationFilter(state.filter, texture.HasMipmaps())));
}

void SetWrapParameters(GLenum target, const TexturingState& state) {
    glTexParameteri(target, GL_TEXTURE_WRAP_S, static_cast<GLint>(ToGLWrap(state.wrapS)));
    // A 1D texture has only an S coordinate to wrap.
    if (target != GL_TEXTURE_1D) glTexParameteri(target, GL_TEXTURE_WRAP_T, static_cast<GLint>(ToGLWrap(state.wrapT)));
}

// The filter and wrap parameters of the texture bound to `target`: OpenGL keeps them per
// texture, so a texture bound without a state being applied after it still samples its image.
void ApplyTextureParameters(GLenum target, const TexturingState& state, ITexture& texture) {
    // Marks the texture, so SetTexture does not apply parameters to it again on a later bind.
    SetFilterParameters(target, state, texture);
    SetWrapParameters(target, state);
    texture.SetHasParameters(true);
}

} // namespace

void OGLRenderer::ApplyTextureUnit(const TexturingState& state) {
    // Uses the texture of the unit SelectUnit left active, which is unit 0 when the requested unit
    // was unavailable.
    ITexture* const texture = textures_[activeUnit_].Get();
    // Without a texture nothing is issued, not even the disable.
    if (texture == nullptr) return;

    // The record, not the texture, chooses the target that is enabled and given parameters.
    const GLenum target = state.oneDimensional ? GL_TEXTURE_1D : GL_TEXTURE_2D;
    EnableCapability(target, state.enabled);
    SetFilterParameters(target, state, *texture);
    const GLenum environmentMode = ToGLEnvironmentMode(state.environmentMode);
    // The environment mode is set for every texture, whatever the record's enabled flag.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(environmentMode));
    // The mode belongs to the unit OpenGL has active, which a unit past the driver's count is not.
    const unsigned unitBit = 1u << openGLUnit_;
    replacingUnits_ = environmentMode == GL_REPLACE ? replacingUnits_ | unitBit : replacingUnits_ & ~unitBit;
    SetWrapParameters(target, state);
    // Only a texture bound on the unit's own target got them.
    const bool twoDimensional = texture->GetType() == 1;
    // A 1D texture applied through a 2D record (or the reverse) keeps its flag unset, so its own
    // parameters are still applied at its next bind.
    if (twoDimensional == !state.oneDimensional) texture->SetHasParameters(true);

    // With generation off, S is always disabled; T, R and Q are disabled only for 2D records.
    if (!state.generateCoordinates) {
        glDisable(GL_TEXTURE_GEN_S);
        if (!state.oneDimensional) {
            glDisable(GL_TEXTURE_GEN_T);
            glDisable(GL_TEXTURE_GEN_R);
            glDisable(GL_TEXTURE_GEN_Q);
        }
    } else if (state.oneDimensional) {
        // 1D generation maps object coordinates through the plane last given to SetTexGenPlane.
        glEnable(GL_TEXTURE_GEN_S);
        glTexGenfv(GL_S, GL_OBJECT_PLANE, texGenPlane_);
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    } else {
        // 2D generation gives each coordinate the plane with a 1 in its own place. S takes eye x,
        // T eye y, R eye z and Q eye w, which passes eye coordinates through.
        static const GLenum kCoordinates[4] = {GL_S, GL_T, GL_R, GL_Q};
        static const GLenum kGenerators[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
        for (int i = 0; i < 4; ++i) {
            GLfloat plane[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            plane[i] = 1.0f;
            glEnable(kGenerators[i]);
            glTexGenfv(kCoordinates[i], GL_EYE_PLANE, plane);
            glTexGeni(kCoordinates[i], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        }
    }
}

void OGLRenderer::SetTexture(int unit, Core::Pointer<ITexture> texture) {
    // Out-of-range slots are ignored without touching OpenGL.
    if (unit < 0 || unit >= kTextureSlotCount) return;
    // Selects first, so the bind lands on this unit.
    SelectUnit(unit);
    textures_[unit] = texture;
    const std::uint32_t unitBit = std::uint32_t{1} << unit;
    // Sets the unit's bit when the texture still has an upload pending. For example, unit 3 is bit
    // 8. NoteIssuedDraw finishes it at the next draw; clearing the slot clears the bit.
    pendingUnits_ = texture && texture->IsUploadPending() ? pendingUnits_ | unitBit : pendingUnits_ & ~unitBit;
    if (texture) {
        // Type 1 binds to the 2D target; every other type binds to the 1D target.
        const GLenum target = texture->GetType() == 1 ? GL_TEXTURE_2D : GL_TEXTURE_1D;
        // The name as it is: a texture whose levels are held back gets them before a draw.
        glBindTexture(target, texture->GetBindName());
        // A texture bound for the first time takes the parameters its unit holds (units past
        // the eight kept ones take unit 0's), so it samples its image even when no pass applies
        // a state after the bind: two backgrounds in one pass share the first one's states.
        if (!texture->HasParameters() && texture->GetBindName() != 0) {
            // Units 0 to 7 use their own record; higher slots borrow unit 0's.
            const int stateUnit = unit < static_cast<int>(std::size(textureUnits_)) ? unit : 0;
            ApplyTextureParameters(target, *textureUnits_[stateUnit], *texture);
        }
    } else {
        // The old texture's target is not known here, so both targets are unbound.
        glBindTexture(GL_TEXTURE_1D, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

Core::Pointer<ITexture> OGLRenderer::GetTexture(int unit) {
    // An out-of-range slot gives a null pointer.
    if (unit < 0 || unit >= kTextureSlotCount) return nullptr;
    return textures_[unit];
}

void OGLRenderer::SetTexGenPlane(const float plane[4]) {
    // Takes effect at the next ApplyTextureUnit with 1D coordinate generation, not now.
    for (int i = 0; i < 4; ++i) texGenPlane_[i] = plane[i];
}

// --- Lights ---------------------------------------------------------------------------------------

void OGLRenderer::SetLight(int index, Core::Pointer<Light> light) {
    // Out-of-range indices are ignored. kLightCount bounds both the table and GL_LIGHT0 + index.
    if (index < 0 || index >= kLightCount) return;
    // The light is stored even when its parameters are rejected, so GetLight still returns it.
    lights_[index] = light;
    LightParameters parameters;
    // A light of none of the three kinds uploads nothing; no light switches the OpenGL light off.
    if (light && !MakeLightParameters(*light, parameters)) return;
    UploadLight(index, parameters);
}

Core::Pointer<Light> OGLRenderer::GetLight(int index) {
    if (index < 0 || index >= kLightCount) return nullptr;
    return lights_[index];
}

void OGLRenderer::UploadLight(int index, const LightParameters& p) {
    // Light ids are consecutive from GL_LIGHT0.
    const GLenum id = GL_LIGHT0 + static_cast<GLenum>(index);
    EnableCapability(id, p.enabled);
    SetColorParameter(glLightfv, id, GL_AMBIENT, p.ambient);
    SetColorParameter(glLightfv, id, GL_DIFFUSE, p.diffuse);
    SetColorParameter(glLightfv, id, GL_SPECULAR, p.specular);
    // A w of 0 makes OpenGL treat the light as directional; its attenuation and spot values are
    // skipped.
    if (p.kind == LightParameters::KindDirectional) {
        // OpenGL wants the direction toward the light.
        const GLfloat position[4] = {-p.direction.x, -p.direction.y, -p.direction.z, 0.0f};
        glLightfv(id, GL_POSITION, position);
        return;
    }
    // A w of 1 places a point or spot light at its position.
    const GLfloat position[4] = {p.position.x, p.position.y, p.position.z, 1.0f};
    glLightfv(id, GL_POSITION, position);
    if (p.kind == LightParameters::KindSpot) {
        glLightf(id, GL_SPOT_CUTOFF, p.cutoff);
        const GLfloat direction[3] = {p.direction.x, p.direction.y, p.direction.z};
        glLightfv(id, GL_SPOT_DIRECTION, direction);
        glLightf(id, GL_SPOT_EXPONENT, p.exponent);
    } else {
        // A cutoff of 180 turns off the cone, so a point light shines in every direction.
        glLightf(id, GL_SPOT_CUTOFF, 180.0f);
    }
    // Attenuation applies to point and spot lights alike.
    glLightf(id, GL_CONSTANT_ATTENUATION, p.constantAttenuation);
    glLightf(id, GL_LINEAR_ATTENUATION, p.linearAttenuation);
    glLightf(id, GL_QUADRATIC_ATTENUATION, p.quadraticAttenuation);
}

void OGLRenderer::SetCurrentColor(const Math::Color& color) {
    currentColor_ = color;
    // IsDrawHidden may rely on the current alpha only while this flag holds.
    currentColorKnown_ = true;
    glColor4f(color.r, color.g, color.b, color.a);
}

// Returns the last colour set, even after a colour-array draw left OpenGL's value undefined.
Math::Color OGLRenderer::GetCurrentColor() { return currentColor_; }

// --- Client arrays and draws ----------------------------------------------------------------------

void OGLRenderer::SetVertexPointer(const float* vertices) {
    // The pointer is kept, because DrawCurrent refuses to draw without vertices. The arrays are
    // tightly packed: three floats per vertex.
    vertices_ = vertices;
    EnableClientArray(GL_VERTEX_ARRAY, vertices != nullptr);
    if (vertices != nullptr) glVertexPointer(3, GL_FLOAT, 0, vertices);
}

void OGLRenderer::SetNormalPointer(const float* normals) {
    normals_ = normals;
    EnableClientArray(GL_NORMAL_ARRAY, normals != nullptr);
    // Normals are three floats each, tightly packed.
    if (normals != nullptr) glNormalPointer(GL_FLOAT, 0, normals);
}

void OGLRenderer::SetColorPointer(const float* colors) {
    colors_ = colors;
    EnableClientArray(GL_COLOR_ARRAY, colors != nullptr);
    // Colours are four floats each. A non-null array also tells IsDrawHidden that alpha can vary
    // per vertex.
    if (colors != nullptr) glColorPointer(4, GL_FLOAT, 0, colors);
}

void OGLRenderer::SetSecondaryColorPointer(const float* colors) {
    // Without the extension the array is never switched on: a draw would read it unset.
    if (!secondaryColor_) return;
    // Secondary colours are three floats each.
    secondaryColors_ = colors;
    EnableClientArray(GL_SECONDARY_COLOR_ARRAY_EXT, colors != nullptr);
    if (colors != nullptr) GetExtensionEntryPoints().glSecondaryColorPointerEXT(3, GL_FLOAT, 0, colors);
}

void OGLRenderer::SetTexCoordPointer(int unit, const float* texCoords) {
    if (unit < 0 || unit >= kTextureSlotCount) return;
    // One field serves every unit, so it holds the last unit's pointer.
    texCoords_ = texCoords;
    // Without multitexture the array is set on whatever unit OpenGL has client-active.
    if (multitexture_) GetExtensionEntryPoints().glClientActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
    EnableClientArray(GL_TEXTURE_COORD_ARRAY, texCoords != nullptr);
    // Texture coordinates are two floats each.
    if (texCoords != nullptr) glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
}

void OGLRenderer::SetIndexPointer32(const unsigned int* indices) {
    // Index pointers are not given to OpenGL. DrawCurrent passes the pointer and chooses the index
    // type from indices16_.
    indices_ = indices;
    indices16_ = false;
}

void OGLRenderer::SetIndexPointer16(const unsigned short* indices) {
    indices_ = indices;
    indices16_ = true;
}

// Only ToGLPrimitive decides whether a kind can be drawn; an unknown kind makes draws do nothing.
void OGLRenderer::SetPrimitiveType(int kind) { primitiveType_ = kind; }

int OGLRenderer::GetPrimitiveType() { return primitiveType_; }

bool OGLRenderer::IsDrawHidden() const {
    FragmentAlphaSources sources;
    sources.currentAlpha = currentColor_.a;
    sources.currentColorKnown = currentColorKnown_;
    // Any bound vertex buffer counts as a colour source, whatever it holds.
    sources.colorArray = colors_ != nullptr ||
                         std::any_of(std::begin(vertexBuffers_), std::end(vertexBuffers_),
                                     [](const Core::Pointer<IBuffer>& buffer) { return static_cast<bool>(buffer); });
    sources.lighting = lighting_->enabled;
    sources.replacingUnit = replacingUnits_ != 0;
    sources.alphaTest = alphaTesting_->enabled;
    sources.alphaFunction = alphaTesting_->function;
    sources.alphaReference = alphaTesting_->reference;
    // True only when the alpha test would reject every fragment; the draw is then skipped along
    // with its side effects.
    return AlphaTestDiscardsEveryFragment(sources);
}

void OGLRenderer::NoteIssuedDraw() {
    // Whether a unit samples is not tracked exactly (a state applied without a texture leaves
    // OpenGL's enable as it was), so every bound texture counts.
    for (int unit = 0; pendingUnits_ != 0 && unit < kTextureSlotCount; ++unit) {
        const std::uint32_t unitBit = std::uint32_t{1} << unit;
        if ((pendingUnits_ & unitBit) == 0) continue;
        pendingUnits_ &= ~unitBit;
        // Runs only for units with a pending bit; SetTexture sets a bit only for a non-null
        // texture.
        textures_[unit]->FinishUpload();
    }
    // OpenGL leaves the current colour undefined after a draw that read a colour array.
    if (colors_ != nullptr) currentColorKnown_ = false;
    // Without the depth test OpenGL writes no depth; without the stencil test no stencil.
    ancillaryClears_.NoteDraw(depthBuffer_->testEnabled && depthBuffer_->writeEnabled, stencilBuffer_->enabled);
}

void OGLRenderer::DrawCurrent() {
    GLenum mode = GL_POINTS;
    // Skips the draw without vertices, with a zero or negative count, with an unknown kind, or
    // when every fragment would be discarded.
    if (vertices_ == nullptr || count_ <= 0 || !ToGLPrimitive(primitiveType_, mode) || IsDrawHidden()) return;
    NoteIssuedDraw();
    // Only triangle lists start at the range's first element; the other kinds at element 0.
    const int start = primitiveType_ == PrimitiveTriangles ? first_ : 0;
    if (indices_ == nullptr) {
        glDrawArrays(mode, start, count_);
    } else if (indices16_) {
        // The index pointer is advanced by whole elements of its own width.
        glDrawElements(mode, count_, GL_UNSIGNED_SHORT, static_cast<const unsigned short*>(indices_) + start);
    } else {
        glDrawElements(mode, count_, GL_UNSIGNED_INT, static_cast<const unsigned int*>(indices_) + start);
    }
}

// count_ is reset after the call, so no later DrawCurrent reuses it.
void OGLRenderer::Draw(int count) {
    count_ = count;
    DrawCurrent();
    count_ = 0;
}

void OGLRenderer::DrawRange(int first, int last) {
    first_ = first;
    last_ = last;
    // The range is inclusive: first 2 and last 5 draw 4 elements.
    count_ = last - first + 1;
    DrawCurrent();
    count_ = 0;
    first_ = 0;
    last_ = 0;
}

// The vertex count comes from VerticesForPrimitives. Unlike DrawCurrent, this does not check that
// a vertex array is set.
void OGLRenderer::DrawPrimitives(int kind, int start, int primitiveCount) {
    GLenum mode = GL_POINTS;
    if (!ToGLPrimitive(kind, mode) || IsDrawHidden()) return;
    NoteIssuedDraw();
    glDrawArrays(mode, start, VerticesForPrimitives(kind, primitiveCount));
}

void OGLRenderer::DrawIndexedPrimitives(int kind, int start, int primitiveCount) {
    GLenum mode = GL_POINTS;
    if (!indexBuffer_ || !ToGLPrimitive(kind, mode) || IsDrawHidden()) return;
    NoteIssuedDraw();
    const bool wide = indexBuffer_->Uses32BitIndices();
    // The offset is in bytes: start 6 with 16-bit indices begins 12 bytes into the buffer's data.
    const auto* const first = static_cast<const unsigned char*>(indexBuffer_->GetData()) +
                              static_cast<std::ptrdiff_t>(start) * (wide ? 4 : 2);
    glDrawElements(mode, VerticesForPrimitives(kind, primitiveCount), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                   first);
}

// The old buffer is unbound before the new one is bound, so at most one buffer per slot stays
// bound.
void OGLRenderer::SetVertexBuffer(int slot, Core::Pointer<IBuffer> buffer) {
    if (slot < 0 || slot >= kVertexBufferCount) return;
    if (vertexBuffers_[slot]) vertexBuffers_[slot]->Unbind();
    vertexBuffers_[slot] = buffer;
    if (buffer) buffer->Bind();
}

// The index buffer follows the same unbind-then-bind order. DrawIndexedPrimitives does nothing
// without one.
void OGLRenderer::SetIndexBuffer(Core::Pointer<IBuffer> buffer) {
    if (indexBuffer_) indexBuffer_->Unbind();
    indexBuffer_ = buffer;
    if (buffer) buffer->Bind();
}

void OGLRenderer::DrawSurface(const Core::Pointer<Surface>& surface, int x, int y, int sourceX, int sourceY, int width,
                              int height, bool flipX, bool flipY) {
    // Only queued here. The copy happens in FlushRasterCommands at Present, after the frame's
    // other draws.
    rasterCommands_.emplace_back(
        CORE_NEW DrawSurfaceCommand(surface, x, y, sourceX, sourceY, width, height, flipX, flipY));
}

void OGLRenderer::DrawRectangle(float x1, float y1, float x2, float y2) {
    // A rectangle is drawn with the current matrices and states, under the same hidden-draw check.
    if (IsDrawHidden()) return;
    NoteIssuedDraw();
    glRectf(x1, y1, x2, y2);
}

void OGLRenderer::SetLineStipple(bool on) {
    lineStipple_ = on;
    // Pattern and factor are kept apart from this switch. Both setters below re-issue the full
    // pair.
    EnableCapability(GL_LINE_STIPPLE, on);
}

bool OGLRenderer::IsLineStipple() { return lineStipple_; }

void OGLRenderer::SetLineStipplePattern(std::uint16_t pattern) {
    lineStipplePattern_ = pattern;
    glLineStipple(lineStippleFactor_, lineStipplePattern_);
}

std::uint16_t OGLRenderer::GetLineStipplePattern() { return lineStipplePattern_; }

void OGLRenderer::SetLineStippleFactor(int factor) {
    lineStippleFactor_ = factor;
    glLineStipple(lineStippleFactor_, lineStipplePattern_);
}

int OGLRenderer::GetLineStippleFactor() { return lineStippleFactor_; }

// Queued surfaces are drawn first, so they reach this frame before the swap.
void OGLRenderer::Present() {
    FlushRasterCommands();
    driver_->SwapBuffers(settings_.window);
    // What the last clears left is known for one frame only: the window system may give the
    // window new depth and stencil buffers between frames (another size) without a word.
    ancillaryClears_.Forget();
}

// --- Raster commands ------------------------------------------------------------------------------

void OGLRenderer::FlushRasterCommands() {
    // With nothing queued, no matrix or depth state is touched.
    if (rasterCommands_.empty()) return;

    // Both matrices are saved and replaced with a pixel-space projection, origin at the bottom
    // left and sized to the viewport, then restored at the end.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, viewport_.width, 0.0, viewport_.height);

    // Depth test and writes are turned off through SetDepthBufferState, so the record and
    // NoteIssuedDraw see them off. The saved state is set back afterwards.
    DepthBufferState saved;
    GetDepthBufferState(saved);
    DepthBufferState off;
    off.function = CompareLess;
    off.testEnabled = false;
    off.writeEnabled = false;
    SetDepthBufferState(off);

    // Taken out first: a command may not see (or grow) the queue it runs from.
    std::vector<Core::Pointer<RasterCommand>> commands;
    commands.swap(rasterCommands_);
    for (const Core::Pointer<RasterCommand>& command : commands) command->Execute(this);

    // Restores the depth state, then pops the matrices; matrix mode ends as GL_MODELVIEW.
    SetDepthBufferState(saved);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void OGLRenderer::ExecuteDrawSurface(const Surface* surface, int x, int y, int sourceX, int sourceY, int width,
                                     int height, bool flipX, bool flipY) {
    // A null surface draws nothing.
    if (surface == nullptr) return;
    // A region starting before the surface's first column or row has nothing there to copy: its
    // destination starts where the surface does.
    if (sourceX < 0) {
        // For example, sourceX -3 with x 10 and width 20 becomes x 13, width 17, sourceX 0.
        x -= sourceX;
        width += sourceX;
        sourceX = 0;
    }
    if (sourceY < 0) {
        y -= sourceY;
        height += sourceY;
        sourceY = 0;
    }
    // Clips the width to the columns left in the surface; a zero or negative result is rejected
    // below.
    width = std::min(width, surface->GetWidth() - sourceX);
    height = std::min(height, surface->GetHeight() - sourceY);

    // Clips the destination to the viewport rectangle in its own pixel space.
    const int x0 = std::max(x, 0);
    const int x1 = std::min(x + width, viewport_.width);
    const int y0 = std::max(y, 0);
    const int y1 = std::min(y + height, viewport_.height);
    if (x1 <= x0 || y1 <= y0) return;
    // The source moves by as much as the destination was clipped. For example, x -5 gives x0 0 and
    // sourceX + 5.
    sourceX += x0 - x;
    sourceY += y0 - y;

    // A negative zoom draws leftward or downward. The raster position is then the far edge, so the
    // flipped image covers the same rectangle.
    const GLfloat zoomX = flipX ? -1.0f : 1.0f;
    const GLfloat zoomY = flipY ? -1.0f : 1.0f;
    const GLint rasterX = flipX ? x1 : x0;
    const GLint rasterY = flipY ? y1 : y0;

    // The current unpack state and zoom are read before being changed, then restored after the
    // copy.
    GLint alignment = 4;
    GLint rowLength = 0;
    GLint skipPixels = 0;
    GLint skipRows = 0;
    GLfloat savedZoomX = 1.0f;
    GLfloat savedZoomY = 1.0f;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels);
    glGetIntegerv(GL_UNPACK_SKIP_ROWS, &skipRows);
    glGetFloatv(GL_ZOOM_X, &savedZoomX);
    glGetFloatv(GL_ZOOM_Y, &savedZoomY);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // With the row length set to the surface's full width, the skip values pick out the
    // sub-rectangle. RGBA rows are whole multiples of 4 bytes.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, surface->GetWidth());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, sourceX);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, sourceY);
    glPixelZoom(zoomX, zoomY);
    glRasterPos2i(rasterX, rasterY);
    // The pixel copy counts as a draw for pending uploads and buffer tracking.
    NoteIssuedDraw();
    glDrawPixels(x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, surface->GetPixels());

    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, skipRows);
    glPixelZoom(savedZoomX, savedZoomY);
    // The raster position is reset to the origin, not to a saved value.
    glRasterPos2i(0, 0);
}

// --- Viewport and matrices ------------------------------------------------------------------------

void OGLRenderer::SetViewport(const ViewportRect& viewport) {
    viewport_ = viewport;
    // The record keeps the rectangle that raster commands clip against.
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthRange(viewport.minDepth, viewport.maxDepth);
}

// Unlike the other Gets, this one queries OpenGL. The defaults shown are returned only if the
// queries write nothing.
ViewportRect OGLRenderer::GetViewport() {
    GLint rect[4] = {0, 0, 0, 0};
    GLfloat range[2] = {0.0f, 1.0f};
    glGetIntegerv(GL_VIEWPORT, rect);
    glGetFloatv(GL_DEPTH_RANGE, range);
    return ViewportRect{rect[0], rect[1], rect[2], rect[3], range[0], range[1]};
}

void OGLRenderer::LoadModelView() {
    // OpenGL receives view times world. The product is kept for MapPoint.
    modelView_ = view_ * world_;
    // Leaves GL_MODELVIEW as the current matrix mode.
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView_.m);
}

void OGLRenderer::SetWorldMatrix(const Math::Matrix4x4& m) {
    world_ = m;
    LoadModelView();
}

Math::Matrix4x4 OGLRenderer::GetWorldMatrix() { return world_; }

void OGLRenderer::SetViewMatrix(const Math::Matrix4x4& m) {
    view_ = m;
    LoadModelView();
}

Math::Matrix4x4 OGLRenderer::GetViewMatrix() { return view_; }

void OGLRenderer::SetProjectionMatrix(const Math::Matrix4x4& m) {
    projection_ = m;
    // Leaves GL_PROJECTION as the current matrix mode.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection_.m);
}

Math::Matrix4x4 OGLRenderer::GetProjectionMatrix() { return projection_; }

void OGLRenderer::SetTextureMatrix(int unit, const Math::Matrix4x4& m) {
    // Out-of-range units are ignored.
    if (unit < 0 || unit >= kTextureMatrixCount) return;
    // Selects the unit so the texture matrix loads there. Without the unit it loads on unit 0,
    // while the array still records it under `unit`.
    SelectUnit(unit);
    textureMatrices_[unit] = m;
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(m.m);
}

Math::Matrix4x4 OGLRenderer::GetTextureMatrix(int unit) {
    // Out-of-range units read as identity.
    if (unit < 0 || unit >= kTextureMatrixCount) return Math::Matrix4x4();
    return textureMatrices_[unit];
}

bool OGLRenderer::Project(Math::Vector3D& window, const Math::Vector3D& object) {
    // Maps object to window coordinates with the stored matrices and viewport.
    return MapPoint(gluProject, window, object);
}

bool OGLRenderer::Unproject(Math::Vector3D& object, const Math::Vector3D& window) {
    // Maps window coordinates back to object space.
    return MapPoint(gluUnProject, object, window);
}

// Uses the stored matrices, not OpenGL's, so matrices pushed during a raster flush do not change
// results. On a GLU failure it returns false and leaves `out` as it was.
bool OGLRenderer::MapPoint(MapFunction map, Math::Vector3D& out, const Math::Vector3D& in) const {
    GLdouble modelView[16];
    GLdouble projection[16];
    for (int i = 0; i < 16; ++i) {
        modelView[i] = modelView_.m[i];
        projection[i] = projection_.m[i];
    }
    const GLint viewport[4] = {viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    GLdouble x = 0.0;
    GLdouble y = 0.0;
    GLdouble z = 0.0;
    if (map(in.x, in.y, in.z, modelView, projection, viewport, &x, &y, &z) != GL_TRUE) return false;
    out = Math::Vector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return true;
}

// --- Clears and read-back -------------------------------------------------------------------------

void OGLRenderer::ClearColorBuffer(const Math::Color& color) {
    // A colour clear does not touch the depth and stencil tracking.
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool OGLRenderer::ClearReachesEveryPixel() const {
    const ScissorState& s = *scissor_;
    // True when scissoring is off, or when its rectangle covers the whole display size. For
    // example, 0, 0, 640, 480 covers a 640 x 480 display.
    return !s.enabled || (s.x <= 0 && s.y <= 0 && s.x + s.width >= settings_.width && s.y + s.height >= settings_.height);
}

// Returns the buffer bits to clear, including a buffer only when the tracker says its contents may
// differ from the requested value.
unsigned OGLRenderer::PrepareAncillaryClears(bool depth, float depthValue, bool stencil, int stencilValue) {
    unsigned bits = 0;
    const bool everyPixel = ClearReachesEveryPixel();
    if (depth && ancillaryClears_.DepthClearNeeded(depthValue)) {
        glClearDepth(depthValue);
        bits |= GL_DEPTH_BUFFER_BIT;
        // The tracker may treat the buffer as holding the value only if the clear reached every
        // pixel and depth writes were allowed.
        ancillaryClears_.NoteDepthClear(depthValue, everyPixel && depthBuffer_->writeEnabled);
    }
    if (stencil && ancillaryClears_.StencilClearNeeded(stencilValue)) {
        glClearStencil(stencilValue);
        bits |= GL_STENCIL_BUFFER_BIT;
        // A mask with one bit per stencil plane. For example, 8 bits give 0xFF. The clamp keeps
        // the shift below 32.
        const std::uint32_t allBits = (1u << std::clamp(context_->GetPixelFormat().stencilBits, 0, 31)) - 1u;
        ancillaryClears_.NoteStencilClear(stencilValue,
                                          everyPixel && (stencilBuffer_->writeMask & allBits) == allBits);
    }
    return bits;
}

void OGLRenderer::ClearDepthBuffer(float depth) {
    const unsigned bits = PrepareAncillaryClears(true, depth, false, 0);
    // Skips glClear entirely when neither buffer needs clearing.
    if (bits != 0) glClear(bits);
}

void OGLRenderer::ClearStencilBuffer(int stencil) {
    const unsigned bits = PrepareAncillaryClears(false, 0.0f, true, stencil);
    if (bits != 0) glClear(bits);
}

void OGLRenderer::ClearBuffers(const Math::Color& color, float depth, int stencil) {
    glClearColor(color.r, color.g, color.b, color.a);
    // Colour is always cleared. Depth and stencil join the same call only when needed.
    glClear(GL_COLOR_BUFFER_BIT | PrepareAncillaryClears(true, depth, true, stencil));
}

// Assumes OpenGL's default pack alignment of 4. For example, 641 x 480 gives rows of 1923 bytes
// padded to 1924, so 923,520 bytes.
std::size_t IRenderer::GetPixelBufferSize(int width, int height) { return PaddedRgbSize(width, height, 4u); }

bool OGLRenderer::ReadPixels(std::vector<unsigned char>& buffer) {
    const int width = settings_.width;
    const int height = settings_.height;
    // The size is taken from the settings, not the viewport.
    if (width <= 0 || height <= 0) return false;
    // Rows are padded to OpenGL's pack alignment; the buffer must hold every padded row.
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // A non-positive alignment is treated as 1 to keep the division valid. A smaller buffer
    // returns false before anything is read.
    if (buffer.size() < PaddedRgbSize(width, height, alignment > 0 ? static_cast<std::size_t>(alignment) : 1u)) {
        return false;
    }
    // Reads the back buffer, the frame being drawn before Present swaps it.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, buffer.data());
    return true;
}

// --- Settings -------------------------------------------------------------------------------------

void OGLRenderer::SetDisplaySettings(const DisplaySettings& settings) {
    // Replaces the stored settings without changing the window, mode or vsync. The tracker is
    // reset, since sizes may differ.
    settings_ = settings;
    ancillaryClears_.Forget();
}

DisplaySettings OGLRenderer::GetDisplaySettings() { return settings_; }

// Returns default-constructed settings.
ConstantSettings OGLRenderer::GetConstantSettings() { return ConstantSettings(); }

// --- The process's renderer -----------------------------------------------------------------------

Core::Pointer<IRenderer> CreateRendererWithDriver(const DisplaySettings& settings,
                                                  std::unique_ptr<IGraphicsDriver> driver) {
    // Each creation replaces the registered renderer.
    s_renderer = CORE_NEW OGLRenderer(settings, std::move(driver));
    return Core::Pointer<IRenderer>(s_renderer);
}

Core::Pointer<IRenderer> CreateRenderer(const DisplaySettings& settings) {
    // The default path uses the SDL graphics driver.
    return CreateRendererWithDriver(settings, CreateSDLGraphicsDriver());
}

// Gives a null pointer when no renderer is registered.
Core::Pointer<IRenderer> GetRenderer() { return Core::Pointer<IRenderer>(s_renderer); }

} // namespace Renderer
