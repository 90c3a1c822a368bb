/*
 * Gives the particle game object its engine particle node: it creates the node, hangs it under the
 * object's scene node, and forwards blending, HUD, local-coordinate and bounding settings to it.
 * AttachNode is the single place where a node is made, and it also sets particleCount, which the
 * subclass uses to size its records. Save writes the texture's file name, every slot's ten floats
 * and the settings; Load reads them back in the same order and rebuilds the node from them.
 */
#include "Brackwell_ParticleSystemBase.h"

#include "Brackwell_Camera.h"
#include "Brackwell_Game.h"
#include "Brackwell_Viewport.h"
#include "Core_File.h"
#include "Core_Path.h"
#include "Engine_ResourcePath.h"
#include "Math_Frustum.h"

namespace Brackwell {

namespace {

CORE_REGISTER_CLASS("Brackwell::ParticleSystemBase", &ParticleSystemBase::Create);

// Bytes of one saved slot: ten floats.
constexpr std::uint64_t kSlotBytes = 10 * sizeof(float);

} // namespace

ParticleSystemBase::ParticleSystemBase(const Core::String& texturePath, std::uint32_t count, float size)
    : boundingSize(size) {
    AttachNode(Renderer::LoadTexture(texturePath, true), count);
    // AttachNode has just created particleNode, so it is set here.
    particleNode->SetBoundingSize(size);
}

ParticleSystemBase::ParticleSystemBase() = default;

ParticleSystemBase::ParticleSystemBase(const ParticleSystemBase& other)
    : GameObject(other),
      particleCount(other.particleCount),
      useLocalCoordinates(other.useLocalCoordinates),
      boundingSize(other.boundingSize) {
    if (other.particleNode) {
        // The copy gets its own node, a clone of the other's, as a child of its own scene node, so
        // the two objects never share slots.
        particleNode = other.particleNode->Clone();
        node->AddChild(particleNode);
    }
}

ParticleSystemBase::~ParticleSystemBase() = default;

Core::Object* ParticleSystemBase::Create() { return CORE_NEW ParticleSystemBase; }

ParticleSystemBase* ParticleSystemBase::Clone() { return CORE_NEW ParticleSystemBase(*this); }

void ParticleSystemBase::AttachNode(const Core::Pointer<Renderer::ITexture>& texture, std::uint32_t count) {
    // Removes any earlier node first, so a node being replaced, as in Load, is not left as a stale
    // child.
    if (particleNode) node->RemoveChild(particleNode);
    particleNode = CORE_NEW Engine::ParticleSystem(texture, count);
    particleNode->SetUseLocalCoordinates(useLocalCoordinates);
    node->AddChild(particleNode);
    particleCount = count;
}

void ParticleSystemBase::SetSrcBlendFactor(std::int32_t factor) {
    if (particleNode) particleNode->sourceBlend = factor;
}

std::int32_t ParticleSystemBase::GetSrcBlendFactor() const {
    // Without a node, the getters report the standard alpha-blending defaults instead of failing.
    return particleNode ? particleNode->sourceBlend : Renderer::BlendSourceAlpha;
}

void ParticleSystemBase::SetDstBlendFactor(std::int32_t factor) {
    if (particleNode) particleNode->destinationBlend = factor;
}

std::int32_t ParticleSystemBase::GetDstBlendFactor() const {
    return particleNode ? particleNode->destinationBlend : Renderer::BlendOneMinusSourceAlpha;
}

void ParticleSystemBase::SetUseLocalCoordinates(bool local) {
    useLocalCoordinates = local;
    if (particleNode) particleNode->SetUseLocalCoordinates(local);
}

void ParticleSystemBase::SetHUDObject(bool hud) {
    if (particleNode) particleNode->hudObject = hud;
}

bool ParticleSystemBase::IsHUDObject() const { return particleNode && particleNode->hudObject; }

bool ParticleSystemBase::IsInViewport(const Viewport* viewport) const {
    const Camera* const camera = viewport != nullptr ? viewport->GetCamera() : nullptr;
    if (camera == nullptr || !particleNode) return false;
    const Engine::Viewport* const area = viewport->GetEngineViewport();
    Math::Frustum frustum;
    camera->ComputeFrustum(frustum, area->width, area->height);
    Math::BoundingBox box;
    particleNode->GetWorldBoundingBox(box);
    // Any class other than Outside counts as visible, so a box that straddles the frustum edge is
    // in view.
    return frustum.ClassifyToBoundingBox(box) != Math::Outside;
}

void ParticleSystemBase::Save(Core::File* file) {
    GameObject::Save(file);
    Core::String textureName;
    if (particleNode && particleNode->GetTexture()) {
        // Only the file name is stored, without its folder; Load resolves it inside the particle
        // folder.
        textureName = Core::GetFileName(particleNode->GetTexture()->GetFileName());
    }
    *file << textureName;
    const std::uint32_t count = particleNode ? static_cast<std::uint32_t>(particleNode->particles.size()) : 0;
    file->WriteValue(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const Engine::Particle& p = particleNode->particles[i];
        // Stored in a fixed order of x, y, z, scale, angle, then colour, which Load's field array
        // repeats.
        const float values[10] = {p.x, p.y, p.z, p.scaleX, p.scaleY, p.angle, p.red, p.green, p.blue, p.alpha};
        for (const float value : values) file->WriteValue(value);
    }
    file->WriteValue(boundingSize);
    file->WriteValue(GetSrcBlendFactor());
    file->WriteValue(GetDstBlendFactor());
    file->WriteValue(static_cast<std::uint8_t>(IsHUDObject() ? 1 : 0));
    file->WriteValue(static_cast<std::uint8_t>(useLocalCoordinates ? 1 : 0));
}

void ParticleSystemBase::Load(Core::File* file) {
    GameObject::Load(file);
    Core::String textureName;
    std::uint32_t count = 0;
    *file >> textureName;
    if (!file->ReadValue(count)) return;
    // The count is multiplied in 64 bits, so a huge count cannot wrap around and slip past the
    // size check.
    if (count * kSlotBytes > file->Remaining()) {
        file->Read(nullptr, -1); // more slots than the stream holds: fail without allocating
        return;
    }
    // The stored name comes from a file: it may only name a file of the particle folder.
    Core::String path;
    if (!Core::ResolveResourcePath(Game::GetDirectory() + "\\Resources\\ParticleSystems", textureName, path)) {
        // An unresolved name falls back to an empty path instead of stopping the load.
        path.clear(); // the renderer's placeholder texture
    }
    // Rebuilds the node with the stored slot count; this also sets particleCount, which
    // ParticleSystem::Load uses next.
    AttachNode(Renderer::LoadTexture(path, true), count);
    // Reapplies the object's current visibility setting after the node has been replaced.
    SetVisible(GetVisible());
    for (Engine::Particle& p : particleNode->particles) {
        float* const fields[10] = {&p.x, &p.y, &p.z, &p.scaleX, &p.scaleY, &p.angle, &p.red, &p.green, &p.blue, &p.alpha};
        for (float* const field : fields) file->ReadValue(*field);
    }
    // Defaults used for any value the stream does not supply; they are applied only if no read
    // failed.
    std::int32_t source = Renderer::BlendSourceAlpha;
    std::int32_t destination = Renderer::BlendOneMinusSourceAlpha;
    std::uint8_t hud = 0;
    std::uint8_t local = 1;
    file->ReadValue(boundingSize);
    file->ReadValue(source);
    file->ReadValue(destination);
    file->ReadValue(hud);
    file->ReadValue(local);
    if (file->Failed()) return;
    particleNode->SetBoundingSize(boundingSize);
    SetSrcBlendFactor(source);
    SetDstBlendFactor(destination);
    SetHUDObject(hud != 0);
    SetUseLocalCoordinates(local != 0);
}

} // namespace Brackwell
