#pragma once
// The screen object of one laid-out string: glyph quads as an indexed triangle list, four
// vertices and six 16-bit indices per quad, drawn with one effect and the font's atlas.

#include "Engine_ScreenObject.h"
#include "Math_Point2D.h"
#include "Math_Vector3D.h"

#include <vector>

namespace Engine {

class StringRenderContext : public ScreenObject {
public:
    // 16-bit indices address at most this many quads (65,536 vertices).
    static constexpr std::size_t kMaxQuads = 16384;

    StringRenderContext() = default;
    ~StringRenderContext() override;

    int GetKind() const override { return KindGlyphMesh; }
    Core::Pointer<Renderer::Effect> GetEffect() const override { return effect; }
    Core::Pointer<Renderer::ITexture> GetTexture() const override { return texture; }
    const Math::Matrix4x4* GetWorldMatrix() const override { return &worldMatrix; }
    const Math::Matrix4x4* GetTextureMatrix() const override { return &textureMatrix; }
    const float* GetVertices() const override { return vertices.empty() ? nullptr : &vertices[0].x; }
    const float* GetTexCoords() const override { return texCoords.empty() ? nullptr : &texCoords[0].x; }
    Math::Color GetColor() const override { return color; }
    const unsigned short* GetIndices() const override { return indices.empty() ? nullptr : indices.data(); }
    int GetIndexCount() const override { return static_cast<int>(indices.size()); }
    float GetDepth() const override { return depth; }
    // Empty arrays, no effect or texture, depth 0, identity matrices, colour (0, 0, 0, 1),
    // visible.
    void Reset() override;
    bool IsVisible() const override { return visible; }
    // Ready once both an effect and a texture are set.
    bool IsReady() const override { return effect && texture; }
    void BeforeDraw() override {}
    int GetPrimitiveType() const override { return 4; } // triangles

    Core::Pointer<Renderer::Effect> effect;
    Core::Pointer<Renderer::ITexture> texture;
    Math::Matrix4x4 worldMatrix;
    Math::Matrix4x4 textureMatrix;
    std::vector<Math::Vector3D> vertices; // pixels
    std::vector<Math::Point2D> texCoords; // (u, v) per vertex
    Math::Color color;
    std::vector<unsigned short> indices;
    float depth = 0.0f;
    bool visible = true;
};

} // namespace Engine
