#pragma once
// The engine's textured-quad screen object: four corners in pixels with a texture coordinate
// each, drawn as two triangles. Viewports fill one for their background; the GUI derives its
// image context from it. The fields are public: submitters fill them directly.

#include "Engine_ScreenObject.h"
#include "Math_Point2D.h"
#include "Math_Vector3D.h"

namespace Engine {

class TextRenderContext : public ScreenObject {
public:
    static constexpr int kCornerCount = 4;
    static constexpr int kIndexCount = 6;

    // No effect, no texture, identity matrices, zero corners and texture coordinates, colour
    // (0, 0, 0, 1), depth 0, visible, triangles.
    TextRenderContext() = default;
    // Copies every field, adding a reference to effect and texture.
    TextRenderContext(const TextRenderContext& other) = default;
    TextRenderContext& operator=(const TextRenderContext& other) = default;
    ~TextRenderContext() override;

    int GetKind() const override { return KindTexturedQuad; }
    Core::Pointer<Renderer::Effect> GetEffect() const override { return effect; }
    Core::Pointer<Renderer::ITexture> GetTexture() const override { return texture; }
    const Math::Matrix4x4* GetWorldMatrix() const override { return &worldMatrix; }
    const Math::Matrix4x4* GetTextureMatrix() const override { return &textureMatrix; }
    const float* GetVertices() const override { return &corners[0].x; }
    const float* GetTexCoords() const override { return &texCoords[0].x; }
    Math::Color GetColor() const override { return color; }
    const unsigned short* GetIndices() const override { return indices; }
    int GetIndexCount() const override { return kIndexCount; }
    float GetDepth() const override { return depth; }
    // Every field back to its default, dropping effect and texture.
    void Reset() override;
    bool IsVisible() const override { return visible; }
    // Ready exactly when an effect is set.
    bool IsReady() const override { return static_cast<bool>(effect); }
    void BeforeDraw() override {}
    int GetPrimitiveType() const override { return primitive; }

    Core::Pointer<Renderer::Effect> effect;
    Core::Pointer<Renderer::ITexture> texture;
    Math::Matrix4x4 worldMatrix;
    Math::Matrix4x4 textureMatrix;
    // Bottom-left, bottom-right, top-right, top-left; pixels.
    Math::Vector3D corners[kCornerCount];
    // One (u, v) per corner.
    Math::Point2D texCoords[kCornerCount];
    Math::Color color;
    // Two triangles over the four corners.
    unsigned short indices[kIndexCount] = {0, 1, 2, 0, 2, 3};
    float depth = 0.0f;
    bool visible = true;
    int primitive = 4; // Renderer::PrimitiveTriangles
};

} // namespace Engine
