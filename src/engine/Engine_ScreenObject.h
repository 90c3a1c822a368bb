#pragma once
// Anything the render queue draws in back-buffer pixels outside the scene graph: a textured quad
// or an indexed glyph mesh with its own matrices, colour and effect. The GUI's image and string
// contexts and the viewport backgrounds are screen objects; the queue draws them with an
// orthographic projection of one unit per pixel, origin at the bottom-left corner.
//
// Screen objects are never cloned, saved or created by name: they keep Core::Object's Clone,
// Save, Load and class name.

#include "Core_Object.h"
#include "Math_Color.h"
#include "Math_Matrix4x4.h"
#include "Renderer_Effect.h"
#include "Renderer_ITexture.h"

namespace Engine {

class ScreenObject : public Core::Object {
public:
    enum Kind { KindTexturedQuad = 0, KindGlyphMesh = 1 };

    ~ScreenObject() override;

    virtual int GetKind() const = 0;
    // The effect to draw with: technique 0, pass 0.
    virtual Core::Pointer<Renderer::Effect> GetEffect() const = 0;
    // Bound to texture unit 0; null for none.
    virtual Core::Pointer<Renderer::ITexture> GetTexture() const = 0;
    // Placement in screen space.
    virtual const Math::Matrix4x4* GetWorldMatrix() const = 0;
    // Loaded into texture unit 0.
    virtual const Math::Matrix4x4* GetTextureMatrix() const = 0;
    // Packed x, y, z floats, pixels.
    virtual const float* GetVertices() const = 0;
    // Packed u, v floats, one pair per vertex.
    virtual const float* GetTexCoords() const = 0;
    // The renderer's current colour for the draw.
    virtual Math::Color GetColor() const = 0;
    // A triangle list of GetIndexCount() indices.
    virtual const unsigned short* GetIndices() const = 0;
    virtual int GetIndexCount() const = 0;
    // Drawing order among screen objects: lower first.
    virtual float GetDepth() const = 0;
    // Back to the default state.
    virtual void Reset() = 0;
    // The submitter's visibility flag; the queue does not read it.
    virtual bool IsVisible() const = 0;
    // Whether the object can be drawn; the queue accepts only ready objects.
    virtual bool IsReady() const = 0;
    // Runs just before the queue applies the object's states.
    virtual void BeforeDraw() = 0;
    // A primitive kind of the renderer (Renderer::PrimitiveKind).
    virtual int GetPrimitiveType() const = 0;
};

} // namespace Engine
