#pragma once
// A game object that owns one engine particle node: a fixed number of particle slots drawn as
// textured, tinted, rotated quads with their own blend factors, culled by a square bounding box
// around the object. It holds no simulation; a derived class writes the slots every frame.

#include "Brackwell_GameObject.h"
#include "Engine_ParticleSystem.h"

#include <cstdint>

namespace Brackwell {

class Viewport;

class ParticleSystemBase : public GameObject {
public:
    // The texture through the renderer's cache (with mipmaps), `count` slots, a bounding square
    // of side `boundingSize`, local coordinates on.
    ParticleSystemBase(const Core::String& texturePath, std::uint32_t count, float boundingSize);
    // No node, no slots (creation by name before Load).
    ParticleSystemBase();
    // The GameObject copy and a clone of the node (texture, slots, blending, coordinates).
    ParticleSystemBase(const ParticleSystemBase& other);
    ~ParticleSystemBase() override;

    static Core::Object* Create();

    // ---- Core::Object ----
    ParticleSystemBase* Clone() override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::ParticleSystemBase"; }
    int GetSize() const override { return static_cast<int>(sizeof(ParticleSystemBase)); }

    // Blend factors by the renderer's numbers (0 ZERO ... 10 SRC_ALPHA_SATURATE).
    void SetSrcBlendFactor(std::int32_t factor);
    std::int32_t GetSrcBlendFactor() const;
    void SetDstBlendFactor(std::int32_t factor);
    std::int32_t GetDstBlendFactor() const;
    // True: particle positions are relative to the object and move with it; false: world
    // positions.
    void SetUseLocalCoordinates(bool local);
    bool GetUseLocalCoordinates() const { return useLocalCoordinates; }
    // A HUD system is drawn as an overlay and never culled.
    void SetHUDObject(bool hud);
    bool IsHUDObject() const;
    // False only when the viewport's camera sees the bounding box entirely outside its view; a
    // viewport without a camera gives false.
    bool IsInViewport(const Viewport* viewport) const;

    std::uint32_t GetParticleCount() const { return particleCount; }
    float GetBoundingSize() const { return boundingSize; }
    // The node (null on an object made by name before Load).
    Engine::ParticleSystem* GetParticleNode() const { return particleNode.Get(); }

protected:
    // Replaces the node by a new one of `count` slots with the texture.
    void AttachNode(const Core::Pointer<Renderer::ITexture>& texture, std::uint32_t count);

    Core::Pointer<Engine::ParticleSystem> particleNode;
    std::uint32_t particleCount = 0;
    bool useLocalCoordinates = true;
    float boundingSize = 0.0f;
};

} // namespace Brackwell
