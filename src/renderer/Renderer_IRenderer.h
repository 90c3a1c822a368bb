#pragma once
// The engine's one rendering interface. Everything that draws talks to OpenGL only through it;
// Renderer::OGLRenderer is its implementation, reached through Renderer::GetRenderer.
//
// A Set operation of a state kind copies every setting of the given state into the renderer's
// record of that kind and issues it; a Get copies the record into the given state and issues
// nothing.

#include "Core_Object.h"
#include "Math_Color.h"
#include "Math_Matrix4x4.h"
#include "Math_Vector3D.h"
#include "Renderer_DisplaySettings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Renderer {

class AlphaBlendingState;
class AlphaTestingState;
class ColorMaskState;
class CullingState;
class DepthBufferState;
class DitheringState;
class FillingState;
class FogState;
class IBuffer;
class ITexture;
class Light;
class LightingState;
class LineState;
class Material;
class NormalizeNormalsState;
class PointState;
class ScissorState;
class ShadingState;
class StencilBufferState;
class Surface;
class TextureUnit0State;
class TextureUnit1State;
class TextureUnit2State;
class TextureUnit3State;
class TextureUnit4State;
class TextureUnit5State;
class TextureUnit6State;
class TextureUnit7State;
class TriangleOffsetState;

// Primitive kinds of the draws. 3 has no primitive: a draw of kind 3, or of any other value,
// issues nothing.
enum PrimitiveKind { PrimitivePoints = 0, PrimitiveLines = 1, PrimitiveLineStrip = 2, PrimitiveTriangles = 4,
                     PrimitiveTriangleStrip = 5, PrimitiveTriangleFan = 6 };

// The OpenGL viewport and depth range.
struct ViewportRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float minDepth = 0.0f;
    float maxDepth = 1.0f;
};

// Constants of the renderer that nothing reads.
struct ConstantSettings {
    bool flag0 = false;
    int value = 1;
    bool flag1 = false;
};

// Counts of the fixed stores the unit- and index-addressed operations reach; an index outside
// its store is ignored.
constexpr int kTextureSlotCount = 32;    // SetTexture, SetTexCoordPointer
constexpr int kTextureMatrixCount = 8;   // SetTextureMatrix
constexpr int kLightCount = 8;           // SetLight
constexpr int kVertexBufferCount = 16;   // SetVertexBuffer

class IRenderer : public Core::Object {
public:
    ~IRenderer() override = default;

    virtual void SetMaterial(const Material& state) = 0;
    virtual void SetNormalizeNormalsState(const NormalizeNormalsState& state) = 0;
    virtual void SetLightingState(const LightingState& state) = 0;
    virtual void SetTextureUnit7State(const TextureUnit7State& state) = 0;
    virtual void SetTextureUnit6State(const TextureUnit6State& state) = 0;
    virtual void SetTextureUnit5State(const TextureUnit5State& state) = 0;
    virtual void SetTextureUnit4State(const TextureUnit4State& state) = 0;
    virtual void SetTextureUnit3State(const TextureUnit3State& state) = 0;
    virtual void SetTextureUnit2State(const TextureUnit2State& state) = 0;
    virtual void SetTextureUnit1State(const TextureUnit1State& state) = 0;
    virtual void SetTextureUnit0State(const TextureUnit0State& state) = 0;
    virtual void SetLineState(const LineState& state) = 0;
    virtual void SetPointState(const PointState& state) = 0;
    virtual void SetDitheringState(const DitheringState& state) = 0;
    virtual void SetTriangleOffsetState(const TriangleOffsetState& state) = 0;
    virtual void SetStencilBufferState(const StencilBufferState& state) = 0;
    virtual void SetDepthBufferState(const DepthBufferState& state) = 0;
    virtual void SetShadingState(const ShadingState& state) = 0;
    virtual void SetFillingState(const FillingState& state) = 0;
    virtual void SetFogState(const FogState& state) = 0;
    virtual void SetCullingState(const CullingState& state) = 0;
    virtual void SetAlphaTestingState(const AlphaTestingState& state) = 0;
    virtual void SetAlphaBlendingState(const AlphaBlendingState& state) = 0;
    virtual void SetScissorState(const ScissorState& state) = 0;
    virtual void SetColorMaskState(const ColorMaskState& state) = 0;

    virtual void GetMaterial(Material& state) = 0;
    virtual void GetNormalizeNormalsState(NormalizeNormalsState& state) = 0;
    virtual void GetLightingState(LightingState& state) = 0;
    virtual void GetTextureUnit7State(TextureUnit7State& state) = 0;
    virtual void GetTextureUnit6State(TextureUnit6State& state) = 0;
    virtual void GetTextureUnit5State(TextureUnit5State& state) = 0;
    virtual void GetTextureUnit4State(TextureUnit4State& state) = 0;
    virtual void GetTextureUnit3State(TextureUnit3State& state) = 0;
    virtual void GetTextureUnit2State(TextureUnit2State& state) = 0;
    virtual void GetTextureUnit1State(TextureUnit1State& state) = 0;
    virtual void GetTextureUnit0State(TextureUnit0State& state) = 0;
    virtual void GetLineState(LineState& state) = 0;
    virtual void GetPointState(PointState& state) = 0;
    virtual void GetDitheringState(DitheringState& state) = 0;
    virtual void GetTriangleOffsetState(TriangleOffsetState& state) = 0;
    virtual void GetStencilBufferState(StencilBufferState& state) = 0;
    virtual void GetDepthBufferState(DepthBufferState& state) = 0;
    virtual void GetShadingState(ShadingState& state) = 0;
    virtual void GetFillingState(FillingState& state) = 0;
    virtual void GetFogState(FogState& state) = 0;
    virtual void GetCullingState(CullingState& state) = 0;
    virtual void GetAlphaTestingState(AlphaTestingState& state) = 0;
    virtual void GetAlphaBlendingState(AlphaBlendingState& state) = 0;
    virtual void GetScissorState(ScissorState& state) = 0;
    virtual void GetColorMaskState(ColorMaskState& state) = 0;

    // Units 0 to 31.
    virtual void SetTexture(int unit, Core::Pointer<ITexture> texture) = 0;
    virtual Core::Pointer<ITexture> GetTexture(int unit) = 0;

    // OpenGL lights 0 to 7; a null light switches the OpenGL light off.
    virtual void SetLight(int index, Core::Pointer<Light> light) = 0;
    virtual Core::Pointer<Light> GetLight(int index) = 0;

    // The object plane of one-dimensional texture-coordinate generation; issued when a texture
    // unit that generates coordinates is applied.
    virtual void SetTexGenPlane(const float plane[4]) = 0;

    virtual void SetCurrentColor(const Math::Color& color) = 0;
    virtual Math::Color GetCurrentColor() = 0;

    // Client arrays: plain pointers into the caller's memory, which must stay valid until the
    // draw; null switches an array off.
    virtual void SetVertexPointer(const float* vertices) = 0;         // x, y, z
    virtual void SetNormalPointer(const float* normals) = 0;          // x, y, z
    virtual void SetColorPointer(const float* colors) = 0;            // r, g, b, a
    virtual void SetSecondaryColorPointer(const float* colors) = 0;   // r, g, b
    virtual void SetTexCoordPointer(int unit, const float* texCoords) = 0; // s, t
    virtual void SetIndexPointer32(const unsigned int* indices) = 0;
    virtual void SetIndexPointer16(const unsigned short* indices) = 0;

    // The primitive kind of Draw and DrawRange.
    virtual void SetPrimitiveType(int kind) = 0;
    virtual int GetPrimitiveType() = 0;

    // Draws elements first to last of the client arrays (only triangle lists start at first).
    virtual void DrawRange(int first, int last) = 0;
    virtual void Draw(int count) = 0;
    virtual void DrawPrimitives(int kind, int start, int primitiveCount) = 0;
    // Reads its indices from the attached index buffer; nothing without one.
    virtual void DrawIndexedPrimitives(int kind, int start, int primitiveCount) = 0;

    // Slots 0 to 15.
    virtual void SetVertexBuffer(int slot, Core::Pointer<IBuffer> buffer) = 0;
    virtual void SetIndexBuffer(Core::Pointer<IBuffer> buffer) = 0;

    // Queues a copy of a surface region into the frame, run by the next Present.
    virtual void DrawSurface(const Core::Pointer<Surface>& surface, int x, int y, int sourceX, int sourceY, int width,
                             int height, bool flipX, bool flipY) = 0;
    virtual void DrawRectangle(float x1, float y1, float x2, float y2) = 0;

    virtual void SetLineStipple(bool on) = 0;
    virtual bool IsLineStipple() = 0;
    virtual void SetLineStipplePattern(std::uint16_t pattern) = 0;
    virtual std::uint16_t GetLineStipplePattern() = 0;
    virtual void SetLineStippleFactor(int factor) = 0;
    virtual int GetLineStippleFactor() = 0;

    virtual void Present() = 0;

    virtual void SetViewport(const ViewportRect& viewport) = 0;
    // OpenGL's own viewport and depth range, read back.
    virtual ViewportRect GetViewport() = 0;

    virtual void SetWorldMatrix(const Math::Matrix4x4& m) = 0;
    virtual Math::Matrix4x4 GetWorldMatrix() = 0;
    virtual void SetViewMatrix(const Math::Matrix4x4& m) = 0;
    virtual Math::Matrix4x4 GetViewMatrix() = 0;
    virtual void SetProjectionMatrix(const Math::Matrix4x4& m) = 0;
    virtual Math::Matrix4x4 GetProjectionMatrix() = 0;
    // Units 0 to 7.
    virtual void SetTextureMatrix(int unit, const Math::Matrix4x4& m) = 0;
    virtual Math::Matrix4x4 GetTextureMatrix(int unit) = 0;

    // Object to window coordinates and back through the stored matrices and viewport; false
    // (and the output untouched) when the point cannot be mapped.
    virtual bool Project(Math::Vector3D& window, const Math::Vector3D& object) = 0;
    virtual bool Unproject(Math::Vector3D& object, const Math::Vector3D& window) = 0;

    virtual void ClearColorBuffer(const Math::Color& color) = 0;
    virtual void ClearDepthBuffer(float depth) = 0;
    virtual void ClearStencilBuffer(int stencil) = 0;
    virtual void ClearBuffers(const Math::Color& color, float depth, int stencil) = 0;

    // The back buffer as RGB bytes, bottom row first, each row padded to 4 bytes. False, with
    // nothing written, when the buffer is smaller than GetPixelBufferSize of the settings' size.
    virtual bool ReadPixels(std::vector<unsigned char>& buffer) = 0;

    virtual void SetDisplaySettings(const DisplaySettings& settings) = 0;
    virtual DisplaySettings GetDisplaySettings() = 0;

    virtual ConstantSettings GetConstantSettings() = 0;

    // Windowed to full screen or back; the result shows in GetDisplaySettings().fullScreen.
    virtual void ToggleFullScreen() = 0;

    virtual void SetVSync(bool on) = 0;
    virtual bool GetVSync() = 0;

    // Bytes ReadPixels needs for an image of this size.
    static std::size_t GetPixelBufferSize(int width, int height);
};

// Makes the process's one renderer (over SDL's OpenGL context on settings.window).
Core::Pointer<IRenderer> CreateRenderer(const DisplaySettings& settings);
// Null while no renderer exists.
Core::Pointer<IRenderer> GetRenderer();

} // namespace Renderer
