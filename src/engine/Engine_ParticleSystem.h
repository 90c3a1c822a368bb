#pragma once
// The scene-graph leaf that draws a fixed array of particles as textured, tinted, rotated and
// scaled quads facing the camera, all in one render item with the render queue's particle effect
// and the system's own blend factors. It moves nothing: the framework writes the particle records
// every frame and the draw turns them into vertices.
//
// It saves as a plain node and reports "Engine::Node"; its particles are not saved.

#include "Engine_Mesh.h"
#include "Engine_Node.h"
#include "Math_BoundingBox.h"
#include "Renderer_ITexture.h"
#include "Renderer_State.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct Particle {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Multiples of half the texture's width and height.
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float angle = 0.0f; // degrees, counter-clockwise about z
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
};

class ParticleSystem : public Node {
public:
    static constexpr int kVerticesPerParticle = 6;

    // count zeroed particles; one mesh of six vertices per particle whose indices and texture
    // coordinates never change.
    ParticleSystem(Core::Pointer<Renderer::ITexture> texture, std::uint32_t count);
    // The node part, the texture shared, the particles, blend factors, texture size and the
    // coordinate mode copied, the mesh cloned.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    ParticleSystem* Clone() override;
    // Only the update callback; dt in seconds.
    void Update(float dt) override { RunUpdateCallback(dt); }
    void Draw(const Math::Frustum*) override { RenderSelf(); }
    // Culls the system's box (HUD systems never), writes every particle's quad and colour into
    // the mesh and submits one item.
    void RenderSelf() override;
    void RenderTree() override { RenderSelf(); }

    // Set: positions are in the parent's space. Clear: x and y are world positions and only the
    // parent's z translation applies.
    void SetUseLocalCoordinates(bool local) { useLocalCoordinates_ = local; }
    bool GetUseLocalCoordinates() const { return useLocalCoordinates_; }
    // The culling box: size x size around the origin (pixels), from z -1 to 0.
    void SetBoundingSize(float size);
    // The box placed by the parent's world matrix (its virtual one).
    void GetWorldBoundingBox(Math::BoundingBox& out);
    Core::Pointer<Renderer::ITexture> GetTexture() const { return texture_; }
    const Core::Pointer<Mesh>& GetMesh() const { return mesh_; }

    // Written by the framework every frame.
    std::vector<Particle> particles;
    // Blend factors (Renderer::BlendFactor) that replace the particle effect's for this system.
    int sourceBlend = Renderer::BlendSourceAlpha;
    int destinationBlend = Renderer::BlendOneMinusSourceAlpha;

private:
    Core::Pointer<Renderer::ITexture> texture_;
    Core::Pointer<Mesh> mesh_;
    float textureWidth_ = 0.0f;  // pixels, taken at construction
    float textureHeight_ = 0.0f; // pixels
    bool useLocalCoordinates_ = true;
};

} // namespace Engine
