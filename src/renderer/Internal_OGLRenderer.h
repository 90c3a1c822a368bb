#pragma once
// The OpenGL 1.x fixed-function renderer. It keeps a record of the whole pipeline state, one
// render-state object per kind, so that a Get never asks OpenGL; every Set issues its calls,
// even when the value is unchanged.

#include "Internal_AncillaryClears.h"
#include "Renderer_AdapterInformation.h"
#include "Renderer_GraphicsDriver.h"
#include "Renderer_IRenderer.h"
#include "Renderer_Light.h"
#include "Renderer_State.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Renderer {

class RasterCommand;
class TextureCache;
class TexturingState;

class OGLRenderer : public IRenderer {
public:
    OGLRenderer(const DisplaySettings& settings, std::unique_ptr<IGraphicsDriver> driver);
    ~OGLRenderer() override;

    void SetMaterial(const Material& state) override;
    void SetNormalizeNormalsState(const NormalizeNormalsState& state) override;
    void SetLightingState(const LightingState& state) override;
    void SetTextureUnit7State(const TextureUnit7State& state) override;
    void SetTextureUnit6State(const TextureUnit6State& state) override;
    void SetTextureUnit5State(const TextureUnit5State& state) override;
    void SetTextureUnit4State(const TextureUnit4State& state) override;
    void SetTextureUnit3State(const TextureUnit3State& state) override;
    void SetTextureUnit2State(const TextureUnit2State& state) override;
    void SetTextureUnit1State(const TextureUnit1State& state) override;
    void SetTextureUnit0State(const TextureUnit0State& state) override;
    void SetLineState(const LineState& state) override;
    void SetPointState(const PointState& state) override;
    void SetDitheringState(const DitheringState& state) override;
    void SetTriangleOffsetState(const TriangleOffsetState& state) override;
    void SetStencilBufferState(const StencilBufferState& state) override;
    void SetDepthBufferState(const DepthBufferState& state) override;
    void SetShadingState(const ShadingState& state) override;
    void SetFillingState(const FillingState& state) override;
    void SetFogState(const FogState& state) override;
    void SetCullingState(const CullingState& state) override;
    void SetAlphaTestingState(const AlphaTestingState& state) override;
    void SetAlphaBlendingState(const AlphaBlendingState& state) override;
    void SetScissorState(const ScissorState& state) override;
    void SetColorMaskState(const ColorMaskState& state) override;

    void GetMaterial(Material& state) override;
    void GetNormalizeNormalsState(NormalizeNormalsState& state) override;
    void GetLightingState(LightingState& state) override;
    void GetTextureUnit7State(TextureUnit7State& state) override;
    void GetTextureUnit6State(TextureUnit6State& state) override;
    void GetTextureUnit5State(TextureUnit5State& state) override;
    void GetTextureUnit4State(TextureUnit4State& state) override;
    void GetTextureUnit3State(TextureUnit3State& state) override;
    void GetTextureUnit2State(TextureUnit2State& state) override;
    void GetTextureUnit1State(TextureUnit1State& state) override;
    void GetTextureUnit0State(TextureUnit0State& state) override;
    void GetLineState(LineState& state) override;
    void GetPointState(PointState& state) override;
    void GetDitheringState(DitheringState& state) override;
    void GetTriangleOffsetState(TriangleOffsetState& state) override;
    void GetStencilBufferState(StencilBufferState& state) override;
    void GetDepthBufferState(DepthBufferState& state) override;
    void GetShadingState(ShadingState& state) override;
    void GetFillingState(FillingState& state) override;
    void GetFogState(FogState& state) override;
    void GetCullingState(CullingState& state) override;
    void GetAlphaTestingState(AlphaTestingState& state) override;
    void GetAlphaBlendingState(AlphaBlendingState& state) override;
    void GetScissorState(ScissorState& state) override;
    void GetColorMaskState(ColorMaskState& state) override;

    void SetTexture(int unit, Core::Pointer<ITexture> texture) override;
    Core::Pointer<ITexture> GetTexture(int unit) override;
    void SetLight(int index, Core::Pointer<Light> light) override;
    Core::Pointer<Light> GetLight(int index) override;
    void SetTexGenPlane(const float plane[4]) override;
    void SetCurrentColor(const Math::Color& color) override;
    Math::Color GetCurrentColor() override;

    void SetVertexPointer(const float* vertices) override;
    void SetNormalPointer(const float* normals) override;
    void SetColorPointer(const float* colors) override;
    void SetSecondaryColorPointer(const float* colors) override;
    void SetTexCoordPointer(int unit, const float* texCoords) override;
    void SetIndexPointer32(const unsigned int* indices) override;
    void SetIndexPointer16(const unsigned short* indices) override;
    void SetPrimitiveType(int kind) override;
    int GetPrimitiveType() override;
    void DrawRange(int first, int last) override;
    void Draw(int count) override;
    void DrawPrimitives(int kind, int start, int primitiveCount) override;
    void DrawIndexedPrimitives(int kind, int start, int primitiveCount) override;
    void SetVertexBuffer(int slot, Core::Pointer<IBuffer> buffer) override;
    void SetIndexBuffer(Core::Pointer<IBuffer> buffer) override;
    void DrawSurface(const Core::Pointer<Surface>& surface, int x, int y, int sourceX, int sourceY, int width,
                     int height, bool flipX, bool flipY) override;
    void DrawRectangle(float x1, float y1, float x2, float y2) override;

    void SetLineStipple(bool on) override;
    bool IsLineStipple() override;
    void SetLineStipplePattern(std::uint16_t pattern) override;
    std::uint16_t GetLineStipplePattern() override;
    void SetLineStippleFactor(int factor) override;
    int GetLineStippleFactor() override;

    void Present() override;

    void SetViewport(const ViewportRect& viewport) override;
    ViewportRect GetViewport() override;
    void SetWorldMatrix(const Math::Matrix4x4& m) override;
    Math::Matrix4x4 GetWorldMatrix() override;
    void SetViewMatrix(const Math::Matrix4x4& m) override;
    Math::Matrix4x4 GetViewMatrix() override;
    void SetProjectionMatrix(const Math::Matrix4x4& m) override;
    Math::Matrix4x4 GetProjectionMatrix() override;
    void SetTextureMatrix(int unit, const Math::Matrix4x4& m) override;
    Math::Matrix4x4 GetTextureMatrix(int unit) override;
    bool Project(Math::Vector3D& window, const Math::Vector3D& object) override;
    bool Unproject(Math::Vector3D& object, const Math::Vector3D& window) override;

    void ClearColorBuffer(const Math::Color& color) override;
    void ClearDepthBuffer(float depth) override;
    void ClearStencilBuffer(int stencil) override;
    void ClearBuffers(const Math::Color& color, float depth, int stencil) override;
    bool ReadPixels(std::vector<unsigned char>& buffer) override;

    void SetDisplaySettings(const DisplaySettings& settings) override;
    DisplaySettings GetDisplaySettings() override;
    ConstantSettings GetConstantSettings() override;
    void ToggleFullScreen() override;
    void SetVSync(bool on) override;
    bool GetVSync() override;

    // What the driver offered, as detected at construction.
    const std::vector<Core::String>& GetGLExtensions() const { return glExtensions_; }
    const std::vector<Core::String>& GetGLUExtensions() const { return gluExtensions_; }
    const std::vector<Core::String>& GetPlatformExtensions() const { return platformExtensions_; }
    bool HasMultitexture() const { return multitexture_; }
    int GetTextureUnitCount() const { return textureUnitCount_; }
    bool HasSwapControl() const { return swapControl_; }
    int GetMaxTextureSize() const { return maxTextureSize_; } // pixels
    int GetActiveUnit() const { return activeUnit_; }
    // The pixel format the window's context was made with.
    const PixelFormatDescription& GetPixelFormat() const { return context_->GetPixelFormat(); }
    void GetWindowedPosition(int& x, int& y) const {
        x = windowedX_;
        y = windowedY_;
    }
    TextureCache* GetTextureCache() const { return textureCache_.get(); }
    int GetQueuedRasterCommandCount() const { return static_cast<int>(rasterCommands_.size()); }

    // Runs the queued raster commands over the back buffer in window pixels, without depth
    // testing, then empties the queue. Present does this before it swaps; with an empty queue
    // nothing at all is issued.
    void FlushRasterCommands();
    // Copies a region of the surface to window pixels (x, y), clipped to the surface and the
    // viewport; a mirrored copy fills the same rectangle.
    void ExecuteDrawSurface(const Surface* surface, int x, int y, int sourceX, int sourceY, int width, int height,
                            bool flipX, bool flipY);

private:
    void FillExtensions();
    void DetectExtensions();
    void ApplyVSync();
    void SelectUnit(int unit);
    void SetTextureUnitState(int unit, const TexturingState& state);
    // The unit kinds carry no fields of their own: the shared settings are the whole state.
    void GetTextureUnitState(int unit, TexturingState& state) const;
    void ApplyTextureUnit(const TexturingState& state);
    void UploadLight(int index, const LightParameters& parameters);
    void DrawCurrent();
    // True when the alpha test would discard every fragment of a draw now: it is left out.
    bool IsDrawHidden() const;
    // Before a draw goes to OpenGL: the textures it may sample get their held-back levels, and
    // what it may change (the current colour, the depth and stencil buffers) is noted.
    void NoteIssuedDraw();
    // Whether a clear now reaches every pixel of the buffers: no smaller scissor rectangle.
    bool ClearReachesEveryPixel() const;
    // Sets the clear values of the requested depth and stencil clears that can change their
    // buffer and returns their bits for glClear.
    unsigned PrepareAncillaryClears(bool depth, float depthValue, bool stencil, int stencilValue);
    void LoadModelView();
    // gluProject or gluUnProject through the stored matrices and viewport.
    using MapFunction = int (*)(double, double, double, const double*, const double*, const int*, double*, double*,
                                  double*);
    bool MapPoint(MapFunction map, Math::Vector3D& out, const Math::Vector3D& in) const;

    DisplaySettings settings_;
    std::unique_ptr<IGraphicsDriver> driver_;
    AdapterHolder adapter_;
    bool multitexture_ = false;
    int textureUnitCount_ = 1;
    bool swapControl_ = false;
    bool secondaryColor_ = false;
    int maxTextureSize_ = 0;
    Core::Pointer<ITexture> textures_[kTextureSlotCount];
    Math::Matrix4x4 world_;
    Math::Matrix4x4 view_;
    Math::Matrix4x4 modelView_; // always view x world
    Math::Matrix4x4 projection_;
    Math::Matrix4x4 textureMatrices_[kTextureMatrixCount];
    ViewportRect viewport_;
    int activeUnit_ = 0;
    int openGLUnit_ = 0;          // the unit OpenGL has active, which activeUnit_ may not name
    unsigned replacingUnits_ = 0; // a bit per unit whose environment mode issued was replace
    std::uint32_t pendingUnits_ = 0; // a bit per slot bound to a texture still holding back levels
    Core::Pointer<IBuffer> vertexBuffers_[kVertexBufferCount];
    Core::Pointer<IBuffer> indexBuffer_;
    const float* vertices_ = nullptr;
    const float* colors_ = nullptr;
    const float* secondaryColors_ = nullptr;
    const float* texCoords_ = nullptr;
    const float* normals_ = nullptr;
    const void* indices_ = nullptr;
    bool indices16_ = false;
    int count_ = 0;
    int first_ = 0;
    int last_ = 0;
    int primitiveType_ = PrimitiveTriangles;
    Math::Color currentColor_{0.0f, 0.0f, 0.0f, 1.0f};
    bool currentColorKnown_ = true;
    AncillaryClears ancillaryClears_;
    Core::Pointer<Material> material_;
    Core::Pointer<Light> lights_[kLightCount];
    float texGenPlane_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    Core::Pointer<ColorMaskState> colorMask_;
    Core::Pointer<ScissorState> scissor_;
    Core::Pointer<AlphaBlendingState> alphaBlending_;
    Core::Pointer<AlphaTestingState> alphaTesting_;
    Core::Pointer<CullingState> culling_;
    Core::Pointer<FogState> fog_;
    Core::Pointer<FillingState> filling_;
    Core::Pointer<ShadingState> shading_;
    Core::Pointer<DepthBufferState> depthBuffer_;
    Core::Pointer<StencilBufferState> stencilBuffer_;
    Core::Pointer<TriangleOffsetState> triangleOffset_;
    Core::Pointer<DitheringState> dithering_;
    Core::Pointer<PointState> point_;
    Core::Pointer<LineState> line_;
    Core::Pointer<TexturingState> textureUnits_[8]; // unit 0 to 7, each of its own kind
    Core::Pointer<LightingState> lighting_;
    Core::Pointer<NormalizeNormalsState> normalizeNormals_;
    int windowedX_ = 0;
    int windowedY_ = 0;
    bool lineStipple_ = false;
    std::uint16_t lineStipplePattern_ = 0xAAAA;
    int lineStippleFactor_ = 1;
    std::vector<Core::String> glExtensions_;
    std::vector<Core::String> gluExtensions_;
    std::vector<Core::String> platformExtensions_;
    std::vector<Core::Pointer<RasterCommand>> rasterCommands_;
    std::unique_ptr<TextureCache> textureCache_;
    Core::Pointer<RenderingContext> context_;
};

// Makes the process's one renderer over the given driver.
Core::Pointer<IRenderer> CreateRendererWithDriver(const DisplaySettings& settings,
                                                  std::unique_ptr<IGraphicsDriver> driver);

} // namespace Renderer
