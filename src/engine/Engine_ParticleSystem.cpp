/*
 * Builds the particle system's one mesh at construction, sized for a fixed particle count. On each
 * draw it rewrites only the positions and colours from the particle records, turning each quad to
 * face the camera of the queue's renderer, and then submits one item.
 */
#include "Engine_ParticleSystem.h"

#include "Engine_RenderItem.h"
#include "Engine_RenderQueue.h"
#include "Internal_Drawable.h"

namespace Engine {

ParticleSystem::ParticleSystem(Core::Pointer<Renderer::ITexture> texture, std::uint32_t count)
    : particles(count), texture_(std::move(texture)), mesh_(CORE_NEW Mesh) {
    // Without a texture both sizes are zero, so every quad collapses to its centre point.
    textureWidth_ = texture_ ? static_cast<float>(texture_->GetWidth()) : 0.0f;
    textureHeight_ = texture_ ? static_cast<float>(texture_->GetHeight()) : 0.0f;
    // For 100 particles this is 600 vertices, all in subset 0, the only subset the draw submits.
    const int vertices = static_cast<int>(count) * kVerticesPerParticle;
    mesh_->AddSubset(TransparentRun(vertices));
    mesh_->ReservePositions(vertices);
    mesh_->ReserveColors(vertices);
    // Two triangles per quad, in the same corner order as the positions written in RenderSelf, so
    // (0, 0) maps to (-hw, -hh) and (1, 1) to (hw, hh).
    const Math::Point2D corners[kVerticesPerParticle] = {
        Math::Point2D(0.0f, 0.0f), Math::Point2D(1.0f, 0.0f), Math::Point2D(1.0f, 1.0f),
        Math::Point2D(1.0f, 1.0f), Math::Point2D(0.0f, 1.0f), Math::Point2D(0.0f, 0.0f)};
    for (int v = 0; v < vertices; ++v) {
        mesh_->AddPosition(Math::Vector3D(0.0f, 0.0f, 0.0f));
        mesh_->AddColor(Math::Color(0.0f, 0.0f, 0.0f, 1.0f));
        mesh_->AddIndex(static_cast<std::uint32_t>(v));
        mesh_->AddTexCoord(corners[v % kVerticesPerParticle]);
    }
}

// The mesh is cloned rather than shared, so each copy's draw rewrites its own vertices and leaves
// the source's untouched.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Node(other),
      particles(other.particles),
      sourceBlend(other.sourceBlend),
      destinationBlend(other.destinationBlend),
      texture_(other.texture_),
      mesh_(other.mesh_->Clone()),
      textureWidth_(other.textureWidth_),
      textureHeight_(other.textureHeight_),
      useLocalCoordinates_(other.useLocalCoordinates_) {}

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::Clone() { return CORE_NEW ParticleSystem(*this); }

void ParticleSystem::SetBoundingSize(float size) {
    Math::BoundingBox box;
    // A size of 64 gives x and y from -32 to 32.
    SetBoxCorners(box, -size * 0.5f, size * 0.5f, -size * 0.5f, size * 0.5f, -1.0f, 0.0f);
    boundingVolume.SetBox(box);
}

void ParticleSystem::GetWorldBoundingBox(Math::BoundingBox& out) {
    Math::Matrix4x4 parentWorld;
    // Without a parent the matrix keeps its default identity, so the box stays around the origin.
    if (parent != nullptr) parent->GetWorldMatrix(parentWorld);
    boundingVolume.Transform(parentWorld);
    out = boundingVolume.worldBox;
}

void ParticleSystem::RenderSelf() {
    if (!IsVisible()) return;
    const Math::Matrix4x4 placement = ParentWorldMatrix();
    if (!hudObject) {
        boundingVolume.Transform(placement);
        // A culled system writes no vertices and submits nothing.
        if (IsWorldBoxOutsideView(boundingVolume.worldBox)) return;
    }
    // The camera's rotation without its translation turns a quad of the screen plane to face
    // the camera. The view is the one the queue's renderer draws this pass with.
    const RenderQueue* const queue = RenderQueue::GetInstance();
    Math::Matrix4x4 billboard;
    if (queue != nullptr && queue->GetRenderer() != nullptr) {
        Math::Matrix4x4 inverseView = queue->GetRenderer()->GetViewMatrix();
        inverseView.Invert();
        for (int column = 0; column < 3; ++column) {
            // This copies only the upper-left 3x3, column-major, so the billboard rotates without
            // moving anything. With no renderer it stays identity and the quads lie in the x-y
            // plane.
            for (int row = 0; row < 3; ++row) billboard.m[column * 4 + row] = inverseView.m[column * 4 + row];
        }
    }
    for (std::size_t k = 0; k < particles.size(); ++k) {
        const Particle& p = particles[k];
        const float hw = textureWidth_ * 0.5f * p.scaleX;
        const float hh = textureHeight_ * 0.5f * p.scaleY;
        Math::Matrix4x4 rotation;
        Math::Matrix4x4::SetRotationZ(rotation, p.angle);
        // Each corner is rotated about z in the quad's plane, turned to face the camera, then
        // moved to the particle's position. A 32-pixel texture with scaleX 1 gives hw 16 and a
        // quad 32 pixels wide.
        const Math::Matrix4x4 m = Math::Matrix4x4::Translation(p.x, p.y, p.z) * billboard * rotation;
        const Math::Vector3D corners[kVerticesPerParticle] = {
            m * Math::Vector3D(-hw, -hh, 0.0f), m * Math::Vector3D(hw, -hh, 0.0f), m * Math::Vector3D(hw, hh, 0.0f),
            m * Math::Vector3D(hw, hh, 0.0f),   m * Math::Vector3D(-hw, hh, 0.0f), m * Math::Vector3D(-hw, -hh, 0.0f)};
        const Math::Color colour(p.red, p.green, p.blue, p.alpha);
        const int base = static_cast<int>(k) * kVerticesPerParticle;
        for (int i = 0; i < kVerticesPerParticle; ++i) {
            mesh_->SetPosition(base + i, corners[i]);
            mesh_->SetColor(base + i, colour);
        }
    }
    RenderItem item;
    item.mesh = mesh_;
    item.texture = texture_;
    item.subset = 0;
    item.primitive = Renderer::PrimitiveTriangles;
    item.useParticleEffect = true;
    item.sourceBlend = sourceBlend;
    item.destinationBlend = destinationBlend;
    item.overlay = hudObject;
    if (useLocalCoordinates_) {
        item.worldMatrix = placement;
    } else {
        // World-space particles: only the parent's depth applies.
        item.worldMatrix.m[14] = placement.m[14];
    }
    SubmitToRenderQueue(item);
}

} // namespace Engine
