#pragma once
// A particle system game object: one particle record per engine slot, an emitter that gives each
// new particle its birthplace and direction, gravity, an emission rate, random ranges for every
// particle property and recycling. Each frame it spawns as many particles as the rate owes (the
// fraction carried to the next frame), moves, ages, colours, scales and turns the live ones and
// writes every slot; a dead particle's slot has scale 0 and shows nothing.
//
// All times are seconds, positions world units, speeds units per second, angles degrees. The
// particle storage is allocated once: nothing is allocated per particle or per frame.

#include "Brackwell_ParticleEmitter.h"
#include "Brackwell_ParticleSystemBase.h"
#include "Math_Color.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <cstdint>
#include <vector>

namespace Brackwell {

struct Particle {
    Math::Color startingColor;
    Math::Color endingColor;
    Math::Point2D position;      // in the system's frame
    Math::Point2D emissionPoint; // where it was born
    Math::Vector2D velocity;     // units per second, fixed at birth
    Math::Vector2D startingScale = Math::Vector2D(1.0f, 1.0f);
    Math::Vector2D endingScale = Math::Vector2D(1.0f, 1.0f);
    float rotation = 0.0f;      // degrees
    float rotationSpeed = 0.0f; // degrees per update
    float lifeTime = 0.0f;      // seconds
    float age = 0.0f;           // seconds
    bool alive = false;
};

class ParticleSystem : public ParticleSystemBase {
public:
    // How a particle turns.
    enum DirectionMode : std::int32_t {
        FaceMotion = 0,       // its rotation follows its direction of motion
        SpinRandomly = 1,     // it spins by a rotation speed drawn at birth
        // Any other value: it spins by the rotation speed it already has.
    };

    // The base system, a point emitter at (0, 0) with angles 0 to 360, the defaults (white,
    // scale 1, life 1 s, no speed or spin, `count` particles per second, recycling with
    // destruction when not recycling) and every particle prepared as Reset does.
    ParticleSystem(const Core::String& texturePath, std::uint32_t count, float boundingSize,
                   const Math::Vector2D& gravity);
    // No node, no particles, no emitter (creation by name before Load).
    ParticleSystem();
    // Copies the particles and every setting, and takes a Clone of the emitter.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    static Core::Object* Create();

    // ---- Core::Object ----
    int PushToLua(lua_State* state) override;
    ParticleSystem* Clone() override;
    void Save(Core::File* file) override;
    // Replaces the particle records by the stored ones (at most one per slot; missing ones are
    // dead).
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::ParticleSystem"; }
    int GetSize() const override { return static_cast<int>(sizeof(ParticleSystem)); }

    // ---- GameObject ----
    // Emission, the emitter's Update, each particle's birth, motion and slot, then GameObject's
    // frame. Without recycling, once every particle has died a system that destroys itself
    // does so instead.
    void FrameUpdate(float dt) override;
    void Update(float dt) override;

    // (int)(seconds x 100) frames of 0.01 s, through FrameUpdate; nothing for 0 or less.
    void WarmUp(float seconds);
    // Every particle dead and prepared afresh, the emission owed and the counters cleared.
    void Reset();

    void SetEmitter(ParticleEmitter* emitter) { emitter_ = emitter; }
    ParticleEmitter* GetEmitter() const { return emitter_.Get(); }
    void SetGravity(const Math::Vector2D& gravity) { gravity_ = gravity; }
    const Math::Vector2D& GetGravity() const { return gravity_; }
    // Ranges are stored as given; nothing orders or clamps them.
    void SetEmissionRate(float min, float max);
    float GetEmissionRateMin() const { return emissionRateMin_; }
    float GetEmissionRateMax() const { return emissionRateMax_; }
    void SetRecycleParticles(bool recycle) { recycleParticles_ = recycle; }
    bool GetRecycleParticles() const { return recycleParticles_; }
    void SetDestroyIfNotRecycling(bool destroy) { destroyIfNotRecycling_ = destroy; }
    bool GetDestroyIfNotRecycling() const { return destroyIfNotRecycling_; }
    void SetParticleStartingColor(const Math::Color& min, const Math::Color& max);
    const Math::Color& GetParticleStartingColorMin() const { return startingColorMin_; }
    const Math::Color& GetParticleStartingColorMax() const { return startingColorMax_; }
    void SetParticleEndingColor(const Math::Color& min, const Math::Color& max);
    const Math::Color& GetParticleEndingColorMin() const { return endingColorMin_; }
    const Math::Color& GetParticleEndingColorMax() const { return endingColorMax_; }
    void SetParticleLifeTime(float min, float max);
    float GetParticleLifeTimeMin() const { return lifeTimeMin_; }
    float GetParticleLifeTimeMax() const { return lifeTimeMax_; }
    void SetParticleRotationSpeed(float min, float max);
    float GetParticleRotationSpeedMin() const { return rotationSpeedMin_; }
    float GetParticleRotationSpeedMax() const { return rotationSpeedMax_; }
    void SetParticleSpeed(float min, float max);
    float GetParticleSpeedMin() const { return speedMin_; }
    float GetParticleSpeedMax() const { return speedMax_; }
    void SetParticleStartingScale(const Math::Vector2D& min, const Math::Vector2D& max);
    const Math::Vector2D& GetParticleStartingScaleMin() const { return startingScaleMin_; }
    const Math::Vector2D& GetParticleStartingScaleMax() const { return startingScaleMax_; }
    void SetParticleEndingScale(const Math::Vector2D& min, const Math::Vector2D& max);
    const Math::Vector2D& GetParticleEndingScaleMin() const { return endingScaleMin_; }
    const Math::Vector2D& GetParticleEndingScaleMax() const { return endingScaleMax_; }
    void SetParticleDirection(std::int32_t mode) { directionMode_ = mode; }
    std::int32_t GetParticleDirection() const { return directionMode_; }

    const std::vector<Particle>& GetParticles() const { return particles_; }
    std::uint32_t GetEmittedCount() const { return emittedCount_; }
    std::uint32_t GetDeadCount() const { return deadCount_; }
    float GetEmissionCarry() const { return emissionCarry_; }

private:
    // The draws every particle gets at birth and at a reset: lifetime, scales and colours.
    void DrawProperties(Particle& particle) const;
    // Reset's preparation of one particle: dead, at the emitter's point, hidden.
    void PrepareParticle(Particle& particle);
    // Births one particle; `position` and `delta` are the system's place and its move since
    // the last update.
    void Spawn(Particle& particle, float dt, const Math::Point2D& position, const Math::Vector2D& delta);
    // Ages and moves one live particle; it dies when its age passes its lifetime.
    void Advance(Particle& particle, float dt);
    // Slot `index` from its particle (a dead one only hides the slot).
    void WriteSlot(std::uint32_t index);

    std::vector<Particle> particles_;
    Math::Vector2D gravity_;
    Math::Point2D previousPosition_;
    Math::Color startingColorMin_;
    Math::Color startingColorMax_;
    Math::Color endingColorMin_;
    Math::Color endingColorMax_;
    Math::Vector2D startingScaleMin_;
    Math::Vector2D startingScaleMax_;
    Math::Vector2D endingScaleMin_;
    Math::Vector2D endingScaleMax_;
    Core::Pointer<ParticleEmitter> emitter_;
    std::int32_t directionMode_ = FaceMotion;
    std::uint32_t deadCount_ = 0;
    std::uint32_t emittedCount_ = 0;
    float lifeTimeMin_ = 1.0f;
    float lifeTimeMax_ = 1.0f;
    float rotationSpeedMin_ = 0.0f;
    float rotationSpeedMax_ = 0.0f;
    float speedMin_ = 0.0f;
    float speedMax_ = 0.0f;
    float emissionRateMin_ = 0.0f;
    float emissionRateMax_ = 0.0f;
    float emissionCarry_ = 0.0f; // the fraction of a particle owed to the next update
    bool recycleParticles_ = true;
    bool destroyIfNotRecycling_ = true;
    bool firstUpdatePending_ = true;
};

} // namespace Brackwell
