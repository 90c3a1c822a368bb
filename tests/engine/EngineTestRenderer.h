/*
 * Each setter the scene graph and render queue use stores its value in a member. Draw and
 * DrawRange then snapshot those members into a DrawCall appended to draws. Tests inspect draws,
 * textureBinds, the clear counters and the accessors near the end. Most render-state setters
 * discard their argument and the matching getters leave the output untouched, so a round trip
 * through them yields nothing. FixedDisplayDriver and OffscreenSettings let the renderer build
 * display settings without a real screen, and NamedTexture stands in for a loaded texture.
 */
#pragma once
// A renderer that draws nothing: it keeps the values the scene graph and the render queue set
// and get (viewport, scissor, matrices, colour, arrays, textures, display size) and records each
// draw with the state it was issued in. Render-state objects other than the scissor go nowhere.
// Tests use it where real pixels add nothing; the engine benchmarks use it as a null renderer.

#include "Renderer_AdapterInformation.h"
#include "Renderer_DisplayDriver.h"
#include "Renderer_IRenderer.h"
#include "Renderer_ITexture.h"
#include "Renderer_Light.h"
#include "Renderer_ScissorState.h"

#include <memory>
#include <vector>

namespace EngineTest {

// One draw with the renderer state that was current when it was issued. Array fields hold the
// addresses the caller set, not copies of the data. Compare them as pointers, or read them only
// while the caller's arrays live. texture is the raw pointer of the unit-0 texture bound at the
// time.
struct DrawCall {
    bool ranged = false; // DrawRange, else Draw
    int first = 0;
    int last = 0; // DrawRange's last, or Draw's count
    int primitive = 0;
    Math::Matrix4x4 world;
    Math::Matrix4x4 view;
    Math::Matrix4x4 projection;
    Math::Matrix4x4 textureMatrix; // unit 0
    Math::Color color;
    Renderer::ITexture* texture = nullptr; // unit 0
    const float* vertices = nullptr;
    const float* colors = nullptr;
    const float* texCoords = nullptr; // unit 0
    const unsigned int* indices32 = nullptr;
    const unsigned short* indices16 = nullptr;
    // The viewport as last set, so tests can tell which viewport each draw went to.
    Renderer::ViewportRect viewport;
};

// A desktop of one 24-bit mode at 60 Hz, so that building display settings asks no real screen.
class FixedDisplayDriver : public Renderer::IDisplayDriver {
public:
    // Reports the desktop mode as the only mode available.
    std::vector<Renderer::DisplayMode> ListModes() override { return {Desktop()}; }
    bool GetDesktopMode(Renderer::DisplayMode& mode) override {
        mode = Desktop();
        return true;
    }
    // Both full-screen requests fail and leave the window as it is.
    bool EnterFullScreen(PAL::Window*, const Renderer::DisplayMode&) override { return false; }
    bool LeaveFullScreen(PAL::Window*) override { return false; }

private:
    static Renderer::DisplayMode Desktop() { return {1280, 720, 24, 60}; }
};

// Builds settings of the given size. When no adapter instance exists yet, one backed by
// FixedDisplayDriver is created and held in a local while the settings are built. An existing
// instance is used as it is.
inline Renderer::DisplaySettings OffscreenSettings(int width, int height) {
    Core::Pointer<Renderer::Adapter> adapter;
    if (!Renderer::Adapter::GetInstance()) {
        adapter = Renderer::Adapter::CreateInstanceWithDriver(std::make_unique<FixedDisplayDriver>());
    }
    return Renderer::DisplaySettings(width, height);
}

class RecordingRenderer : public Renderer::IRenderer {
public:
    // Only the viewport's width and height are set here; the rest of the state keeps its
    // default-constructed values.
    RecordingRenderer(int width, int height) : settings_(OffscreenSettings(width, height)) {
        viewport_.width = width;
        viewport_.height = height;
    }

    // Draws are recorded only while this is set; the benchmarks clear it.
    bool recording = true;
    // Grows by one DrawCall for each Draw or DrawRange made while recording is set. Nothing here
    // clears it.
    std::vector<DrawCall> draws;
    // Every texture bound to unit 0, in order; null for an unbind.
    std::vector<Renderer::ITexture*> textureBinds;
    // Counts every Draw and DrawRange, including those made while recording is off, so the count
    // stays meaningful when recording is cleared.
    int drawCount = 0;

    // Every render-state setter from here to SetColorMaskState drops its argument, except
    // SetScissorState.
    void SetMaterial(const Renderer::Material&) override {}
    void SetNormalizeNormalsState(const Renderer::NormalizeNormalsState&) override {}
    void SetLightingState(const Renderer::LightingState&) override {}
    void SetTextureUnit7State(const Renderer::TextureUnit7State&) override {}
    void SetTextureUnit6State(const Renderer::TextureUnit6State&) override {}
    void SetTextureUnit5State(const Renderer::TextureUnit5State&) override {}
    void SetTextureUnit4State(const Renderer::TextureUnit4State&) override {}
    void SetTextureUnit3State(const Renderer::TextureUnit3State&) override {}
    void SetTextureUnit2State(const Renderer::TextureUnit2State&) override {}
    void SetTextureUnit1State(const Renderer::TextureUnit1State&) override {}
    void SetTextureUnit0State(const Renderer::TextureUnit0State&) override {}
    void SetLineState(const Renderer::LineState&) override {}
    void SetPointState(const Renderer::PointState&) override {}
    void SetDitheringState(const Renderer::DitheringState&) override {}
    void SetTriangleOffsetState(const Renderer::TriangleOffsetState&) override {}
    void SetStencilBufferState(const Renderer::StencilBufferState&) override {}
    void SetDepthBufferState(const Renderer::DepthBufferState&) override {}
    void SetShadingState(const Renderer::ShadingState&) override {}
    void SetFillingState(const Renderer::FillingState&) override {}
    void SetFogState(const Renderer::FogState&) override {}
    void SetCullingState(const Renderer::CullingState&) override {}
    void SetAlphaTestingState(const Renderer::AlphaTestingState&) override {}
    void SetAlphaBlendingState(const Renderer::AlphaBlendingState&) override {}
    // Stored through CopyScissor, so GetScissorState and GetScissor return what was last set.
    void SetScissorState(const Renderer::ScissorState& state) override { CopyScissor(state, scissor_); }
    void SetColorMaskState(const Renderer::ColorMaskState&) override {}

    // These getters leave the caller's object as it was, except GetScissorState.
    void GetMaterial(Renderer::Material&) override {}
    void GetNormalizeNormalsState(Renderer::NormalizeNormalsState&) override {}
    void GetLightingState(Renderer::LightingState&) override {}
    void GetTextureUnit7State(Renderer::TextureUnit7State&) override {}
    void GetTextureUnit6State(Renderer::TextureUnit6State&) override {}
    void GetTextureUnit5State(Renderer::TextureUnit5State&) override {}
    void GetTextureUnit4State(Renderer::TextureUnit4State&) override {}
    void GetTextureUnit3State(Renderer::TextureUnit3State&) override {}
    void GetTextureUnit2State(Renderer::TextureUnit2State&) override {}
    void GetTextureUnit1State(Renderer::TextureUnit1State&) override {}
    void GetTextureUnit0State(Renderer::TextureUnit0State&) override {}
    void GetLineState(Renderer::LineState&) override {}
    void GetPointState(Renderer::PointState&) override {}
    void GetDitheringState(Renderer::DitheringState&) override {}
    void GetTriangleOffsetState(Renderer::TriangleOffsetState&) override {}
    void GetStencilBufferState(Renderer::StencilBufferState&) override {}
    void GetDepthBufferState(Renderer::DepthBufferState&) override {}
    void GetShadingState(Renderer::ShadingState&) override {}
    void GetFillingState(Renderer::FillingState&) override {}
    void GetFogState(Renderer::FogState&) override {}
    void GetCullingState(Renderer::CullingState&) override {}
    void GetAlphaTestingState(Renderer::AlphaTestingState&) override {}
    void GetAlphaBlendingState(Renderer::AlphaBlendingState&) override {}
    void GetScissorState(Renderer::ScissorState& state) override { CopyScissor(scissor_, state); }
    void GetColorMaskState(Renderer::ColorMaskState&) override {}

    // Only unit 0 is tracked, and other units are ignored outright. The bind is logged in
    // textureBinds only while recording. texture_ changes either way, so later draws see the
    // texture even when the log skipped it.
    void SetTexture(int unit, Core::Pointer<Renderer::ITexture> texture) override {
        if (unit != 0) return;
        if (recording) textureBinds.push_back(texture.Get());
        texture_ = texture;
    }
    // Other units read back as null, whatever was set on them.
    Core::Pointer<Renderer::ITexture> GetTexture(int unit) override { return unit == 0 ? texture_ : nullptr; }
    // Lights are not kept, and GetLight always answers null.
    void SetLight(int, Core::Pointer<Renderer::Light>) override {}
    Core::Pointer<Renderer::Light> GetLight(int) override { return nullptr; }
    void SetTexGenPlane(const float*) override {}

    void SetCurrentColor(const Math::Color& color) override { color_ = color; }
    Math::Color GetCurrentColor() override { return color_; }

    // Array setters keep only the pointer; nothing here reads the data.
    void SetVertexPointer(const float* vertices) override { vertices_ = vertices; }
    void SetNormalPointer(const float* normals) override { normals_ = normals; }
    void SetColorPointer(const float* colors) override { colors_ = colors; }
    void SetSecondaryColorPointer(const float*) override {}
    // Texture coordinates for units other than 0 are dropped.
    void SetTexCoordPointer(int unit, const float* texCoords) override {
        if (unit == 0) texCoords_ = texCoords;
    }
    void SetIndexPointer32(const unsigned int* indices) override { indices32_ = indices; }
    void SetIndexPointer16(const unsigned short* indices) override { indices16_ = indices; }

    void SetPrimitiveType(int kind) override { primitive_ = kind; }
    int GetPrimitiveType() override { return primitive_; }

    // DrawRange records its first and last indices. Draw records first as 0 and its count in last.
    // The ranged flag tells the two apart.
    void DrawRange(int first, int last) override { Record(true, first, last); }
    void Draw(int count) override { Record(false, 0, count); }
    // Buffer-based, surface and rectangle draws are neither recorded nor counted in drawCount.
    void DrawPrimitives(int, int, int) override {}
    void DrawIndexedPrimitives(int, int, int) override {}
    void SetVertexBuffer(int, Core::Pointer<Renderer::IBuffer>) override {}
    void SetIndexBuffer(Core::Pointer<Renderer::IBuffer>) override {}
    void DrawSurface(const Core::Pointer<Renderer::Surface>&, int, int, int, int, int, int, bool, bool) override {}
    void DrawRectangle(float, float, float, float) override {}
    void SetLineStipple(bool) override {}
    // Stippling is not kept: the getters return off, pattern 0 and factor 1 whatever was set.
    bool IsLineStipple() override { return false; }
    void SetLineStipplePattern(std::uint16_t) override {}
    std::uint16_t GetLineStipplePattern() override { return 0; }
    void SetLineStippleFactor(int) override {}
    int GetLineStippleFactor() override { return 1; }
    void Present() override {}

    // Viewport and matrices are stored and read back as set. Each recorded draw copies them into
    // its DrawCall.
    void SetViewport(const Renderer::ViewportRect& viewport) override { viewport_ = viewport; }
    Renderer::ViewportRect GetViewport() override { return viewport_; }
    void SetWorldMatrix(const Math::Matrix4x4& m) override { world_ = m; }
    Math::Matrix4x4 GetWorldMatrix() override { return world_; }
    void SetViewMatrix(const Math::Matrix4x4& m) override { view_ = m; }
    Math::Matrix4x4 GetViewMatrix() override { return view_; }
    void SetProjectionMatrix(const Math::Matrix4x4& m) override { projection_ = m; }
    Math::Matrix4x4 GetProjectionMatrix() override { return projection_; }
    // Only unit 0's texture matrix is kept. Other units read back as a default-constructed matrix.
    void SetTextureMatrix(int unit, const Math::Matrix4x4& m) override {
        if (unit == 0) textureMatrix_ = m;
    }
    Math::Matrix4x4 GetTextureMatrix(int unit) override { return unit == 0 ? textureMatrix_ : Math::Matrix4x4(); }
    // The projection helpers report failure and leave their output untouched.
    bool Project(Math::Vector3D&, const Math::Vector3D&) override { return false; }
    bool Unproject(Math::Vector3D&, const Math::Vector3D&) override { return false; }

    // Only colour clears and combined clears are counted; depth and stencil clears leave no trace.
    void ClearColorBuffer(const Math::Color&) override { ++colorClears; }
    void ClearDepthBuffer(float) override {}
    void ClearStencilBuffer(int) override {}
    void ClearBuffers(const Math::Color&, float, int) override { ++fullClears; }
    // There are no pixels, so reading back always fails and leaves the buffer unchanged.
    bool ReadPixels(std::vector<unsigned char>&) override { return false; }

    // Display settings are stored and returned whole. The constant settings come back
    // default-constructed.
    void SetDisplaySettings(const Renderer::DisplaySettings& settings) override { settings_ = settings; }
    Renderer::DisplaySettings GetDisplaySettings() override { return settings_; }
    Renderer::ConstantSettings GetConstantSettings() override { return {}; }
    void ToggleFullScreen() override {}
    void SetVSync(bool) override {}
    bool GetVSync() override { return false; }

    // Read-only views of the current state for tests. Normals is reachable only here, because
    // DrawCall keeps no normal pointer.
    const Renderer::ScissorState& GetScissor() const { return scissor_; }
    const Math::Matrix4x4& View() const { return view_; }
    const Math::Matrix4x4& Projection() const { return projection_; }
    const Math::Matrix4x4& TextureMatrix() const { return textureMatrix_; }
    const float* Vertices() const { return vertices_; }
    const float* Colors() const { return colors_; }
    const float* Normals() const { return normals_; }
    const float* TexCoords() const { return texCoords_; }
    const unsigned int* Indices32() const { return indices32_; }
    const unsigned short* Indices16() const { return indices16_; }
    Renderer::ITexture* BoundTexture() const { return texture_.Get(); }

    // ClearColorBuffer and ClearBuffers increment these respectively; nothing resets them.
    int colorClears = 0;
    int fullClears = 0;

private:
    // Copies the rectangle and the enabled flag field by field, for both SetScissorState and
    // GetScissorState.
    static void CopyScissor(const Renderer::ScissorState& from, Renderer::ScissorState& to) {
        to.x = from.x;
        to.y = from.y;
        to.width = from.width;
        to.height = from.height;
        to.enabled = from.enabled;
    }

    // drawCount rises before the recording check, so it also counts draws that leave no DrawCall.
    // The snapshot copies every stored draw member except normals_.
    void Record(bool ranged, int first, int last) {
        ++drawCount;
        if (!recording) return;
        DrawCall call;
        call.ranged = ranged;
        call.first = first;
        call.last = last;
        call.primitive = primitive_;
        call.world = world_;
        call.view = view_;
        call.projection = projection_;
        call.textureMatrix = textureMatrix_;
        call.color = color_;
        call.texture = texture_.Get();
        call.vertices = vertices_;
        call.colors = colors_;
        call.texCoords = texCoords_;
        call.indices32 = indices32_;
        call.indices16 = indices16_;
        call.viewport = viewport_;
        draws.push_back(call);
    }

    // Starts as OffscreenSettings built it and is replaced by SetDisplaySettings.
    Renderer::DisplaySettings settings_;
    Renderer::ViewportRect viewport_;
    Renderer::ScissorState scissor_;
    Math::Matrix4x4 world_;
    Math::Matrix4x4 view_;
    Math::Matrix4x4 projection_;
    Math::Matrix4x4 textureMatrix_;
    Math::Color color_;
    // Holds the unit-0 texture set by SetTexture. BoundTexture and each DrawCall expose only its
    // raw pointer.
    Core::Pointer<Renderer::ITexture> texture_;
    const float* vertices_ = nullptr;
    const float* normals_ = nullptr;
    const float* colors_ = nullptr;
    const float* texCoords_ = nullptr;
    const unsigned int* indices32_ = nullptr;
    const unsigned short* indices16_ = nullptr;
    // Used for draws until SetPrimitiveType sets another kind.
    int primitive_ = 4;
};

// A texture that is only a name and a size (1 x 1 unless given): enough for the queue, which
// binds it and never reads it, and for the drawables, which read only its size.
class NamedTexture : public Renderer::ITexture {
public:
    // Stores only the name and size; no pixel data, handle or format lies behind it.
    explicit NamedTexture(const char* name, int width = 1, int height = 1)
        : name_(name), width_(width), height_(height) {}
    int GetWidth() override { return width_; }
    int GetHeight() override { return height_; }
    // Fixed answers whatever the name: format 0, type 1 and handle 0.
    int GetFormat() override { return 0; }
    int GetType() override { return 1; }
    unsigned GetHandle() override { return 0; }
    // Reload and Release do nothing, since nothing is loaded to reload or free.
    void Reload() override {}
    void Release() override {}
    bool HasMipmaps() override { return false; }
    // Returns the name given at construction.
    const Core::String& GetFileName() override { return name_; }

private:
    Core::String name_;
    int width_;
    int height_;
};

} // namespace EngineTest
