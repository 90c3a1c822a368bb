#pragma once
// The record a drawable fills and submits to the render queue for one draw. The queue copies it
// (a copy holds a reference to each counted field) and draws it with its effect at the end of the
// pass.
//
// What the drawables fill: tile maps and text set effect, mesh, subset and colour; sprites set
// useQuad, texture, colour and subset 0; particle systems set mesh, texture, subset 0,
// useParticleEffect and the blend factors; lines and circles set vertices, count, colour and
// primitive 1; bounds outlines set effect, mesh and subset 0. All but the bounds outlines set
// worldMatrix to their placement, and all but those and the camera copy their node's HUD flag
// into overlay.

#include "Core_Object.h"
#include "Engine_Mesh.h"
#include "Math_Color.h"
#include "Math_Matrix4x4.h"
#include "Renderer_Effect.h"
#include "Renderer_ITexture.h"
#include "Renderer_State.h"

namespace Engine {

struct RenderItem {
    Math::Matrix4x4 worldMatrix;
    // Loaded into texture unit 0 for mesh items.
    Math::Matrix4x4 textureMatrix;
    Math::Color color = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Core::Pointer<Renderer::Effect> effect;
    Core::Pointer<Mesh> mesh;
    Core::Pointer<Renderer::ITexture> texture;
    int primitive = 4; // Renderer::PrimitiveKind: 0 points, 1 lines, 4 triangles
    // Packed x, y, z floats of an item without mesh; the submitter keeps them alive until the
    // queue has drawn the item.
    const float* vertices = nullptr;
    // Written by the queue when it sorts by depth: the z of the world translation.
    float depth = 0.0f;
    // The mesh subset to draw.
    int subset = -1;
    // Vertices of an item without mesh.
    int count = 0;
    int sourceBlend = Renderer::BlendSourceAlpha;              // particle items
    int destinationBlend = Renderer::BlendOneMinusSourceAlpha; // particle items
    // Draw the queue's unit quad with its quad effect and this item's texture (sprites).
    bool useQuad = false;
    // A screen-overlay (HUD) item, drawn only in the frame's last pass at pixel scale.
    bool overlay = false;
    // Draw with the queue's particle effect and the blend factors above.
    bool useParticleEffect = false;
};

} // namespace Engine
