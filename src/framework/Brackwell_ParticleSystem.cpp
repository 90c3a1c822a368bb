/*
 * Runs the particle system's simulation on the CPU and mirrors each particle record into the
 * matching slot of the engine particle node owned by ParticleSystemBase. FrameUpdate works out how
 * many births the emission rate owes, updates the emitter, then walks every record in order: a
 * dead record may be born through Spawn, a live one is moved by Advance, and WriteSlot then copies
 * it to its slot. The setters only store ranges; each new particle draws from them at birth. Save
 * and Load write the base data first and then this class's records and settings in one fixed order
 * that both sides must keep.
 */
#include "Brackwell_ParticleSystem.h"

#include "Core_File.h"
#include "Brackwell_Random.h"
#include "Internal_FrameworkServices.h"
#include "Lua_ScriptEngine.h"

#include <cmath>

namespace Brackwell {

namespace {

CORE_REGISTER_CLASS("Brackwell::ParticleSystem", &ParticleSystem::Create);

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
// Bytes of one saved particle record: two colours, five 2D values, four floats and a byte.
constexpr std::uint64_t kRecordBytes = 2 * 16 + 5 * 8 + 4 * 4 + 1;

// v turned counter-clockwise by `degrees`.
Math::Vector2D Rotate(const Math::Vector2D& v, float degrees) {
    // Keeps the vector's length and adds the turn to its angle, so a zero vector stays zero; for
    // example, (1, 0) turned by 90 becomes roughly (0, 1).
    const float angle = std::atan2(v.y, v.x) + degrees * kDegreesToRadians;
    const float length = v.Length();
    return Math::Vector2D(length * std::cos(angle), length * std::sin(angle));
}

Math::Color Blend(const Math::Color& from, const Math::Color& to, float t) {
    // Linear mix per channel: t = 0 gives `from`, t = 1 gives `to`, and t = 0.5 gives the
    // midpoint.
    return Math::Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                       from.a + (to.a - from.a) * t);
}

void WriteParticle(Core::File& file, const Particle& p) {
    // The field order here must match ReadParticle exactly, and the byte count must stay equal to
    // kRecordBytes, because Load relies on that size to check a record count against the bytes
    // left in the stream.
    file << p.startingColor << p.endingColor << p.position << p.emissionPoint << p.velocity << p.startingScale
         << p.endingScale;
    file.WriteValue(p.rotation);
    file.WriteValue(p.rotationSpeed);
    file.WriteValue(p.lifeTime);
    file.WriteValue(p.age);
    file.WriteValue(static_cast<std::uint8_t>(p.alive ? 1 : 0));
}

void ReadParticle(Core::File& file, Particle& p) {
    std::uint8_t alive = 0;
    file >> p.startingColor >> p.endingColor >> p.position >> p.emissionPoint >> p.velocity >> p.startingScale >>
        p.endingScale;
    file.ReadValue(p.rotation);
    file.ReadValue(p.rotationSpeed);
    file.ReadValue(p.lifeTime);
    file.ReadValue(p.age);
    file.ReadValue(alive);
    // Any nonzero byte reads as alive, not just 1.
    p.alive = alive != 0;
}

} // namespace

ParticleSystem::ParticleSystem(const Core::String& texturePath, std::uint32_t count, float boundingSize,
                               const Math::Vector2D& gravity)
    : ParticleSystemBase(texturePath, count, boundingSize),
      gravity_(gravity),
      startingColorMin_(1.0f, 1.0f, 1.0f, 1.0f),
      startingColorMax_(1.0f, 1.0f, 1.0f, 1.0f),
      endingColorMin_(1.0f, 1.0f, 1.0f, 1.0f),
      endingColorMax_(1.0f, 1.0f, 1.0f, 1.0f),
      startingScaleMin_(1.0f, 1.0f),
      startingScaleMax_(1.0f, 1.0f),
      endingScaleMin_(1.0f, 1.0f),
      endingScaleMax_(1.0f, 1.0f),
      emitter_(CORE_NEW PointEmitter(Math::Point2D(0.0f, 0.0f), 0.0f, 360.0f)),
      emissionRateMin_(static_cast<float>(count)),
      emissionRateMax_(static_cast<float>(count)) {
    particles_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        particles_.emplace_back();
        // Each particle starts dead, so WriteSlot hides its slot until the first spawn.
        PrepareParticle(particles_.back());
        WriteSlot(i);
    }
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ParticleSystemBase(other),
      particles_(other.particles_),
      gravity_(other.gravity_),
      previousPosition_(other.previousPosition_),
      startingColorMin_(other.startingColorMin_),
      startingColorMax_(other.startingColorMax_),
      endingColorMin_(other.endingColorMin_),
      endingColorMax_(other.endingColorMax_),
      startingScaleMin_(other.startingScaleMin_),
      startingScaleMax_(other.startingScaleMax_),
      endingScaleMin_(other.endingScaleMin_),
      endingScaleMax_(other.endingScaleMax_),
      emitter_(other.emitter_ ? other.emitter_->Clone() : nullptr),
      directionMode_(other.directionMode_),
      deadCount_(other.deadCount_),
      emittedCount_(other.emittedCount_),
      lifeTimeMin_(other.lifeTimeMin_),
      lifeTimeMax_(other.lifeTimeMax_),
      rotationSpeedMin_(other.rotationSpeedMin_),
      rotationSpeedMax_(other.rotationSpeedMax_),
      speedMin_(other.speedMin_),
      speedMax_(other.speedMax_),
      emissionRateMin_(other.emissionRateMin_),
      emissionRateMax_(other.emissionRateMax_),
      emissionCarry_(other.emissionCarry_),
      recycleParticles_(other.recycleParticles_),
      destroyIfNotRecycling_(other.destroyIfNotRecycling_),
      firstUpdatePending_(other.firstUpdatePending_) {
    // Runs only after every member has been copied, including the cloned emitter.
    CallOnClone(other);
}

ParticleSystem::~ParticleSystem() = default;

Core::Object* ParticleSystem::Create() { return CORE_NEW ParticleSystem; }

int ParticleSystem::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "ParticleSystem"); }

ParticleSystem* ParticleSystem::Clone() { return CORE_NEW ParticleSystem(*this); }

// ---- settings ----

void ParticleSystem::SetEmissionRate(float min, float max) {
    emissionRateMin_ = min;
    emissionRateMax_ = max;
}

void ParticleSystem::SetParticleStartingColor(const Math::Color& min, const Math::Color& max) {
    startingColorMin_ = min;
    startingColorMax_ = max;
}

void ParticleSystem::SetParticleEndingColor(const Math::Color& min, const Math::Color& max) {
    endingColorMin_ = min;
    endingColorMax_ = max;
}

void ParticleSystem::SetParticleLifeTime(float min, float max) {
    lifeTimeMin_ = min;
    lifeTimeMax_ = max;
}

void ParticleSystem::SetParticleRotationSpeed(float min, float max) {
    rotationSpeedMin_ = min;
    rotationSpeedMax_ = max;
}

void ParticleSystem::SetParticleSpeed(float min, float max) {
    speedMin_ = min;
    speedMax_ = max;
}

void ParticleSystem::SetParticleStartingScale(const Math::Vector2D& min, const Math::Vector2D& max) {
    startingScaleMin_ = min;
    startingScaleMax_ = max;
}

void ParticleSystem::SetParticleEndingScale(const Math::Vector2D& min, const Math::Vector2D& max) {
    endingScaleMin_ = min;
    endingScaleMax_ = max;
}

// ---- simulation ----

void ParticleSystem::DrawProperties(Particle& particle) const {
    particle.lifeTime = RandomFloat(lifeTimeMin_, lifeTimeMax_);
    particle.startingScale = RandomPoint(startingScaleMin_, startingScaleMax_);
    particle.endingScale = RandomPoint(endingScaleMin_, endingScaleMax_);
    particle.startingColor = RandomColor(startingColorMin_, startingColorMax_);
    particle.endingColor = RandomColor(endingColorMin_, endingColorMax_);
}

void ParticleSystem::PrepareParticle(Particle& particle) {
    particle.age = 0.0f;
    particle.alive = false;
    particle.rotation = 0.0f;
    if (emitter_) emitter_->GetPositionAndDirection(0.0f, particle.emissionPoint, particle.velocity);
    // With no emitter, the velocity keeps its earlier value and is only scaled by the speed.
    particle.velocity = particle.velocity * RandomFloat(speedMin_, speedMax_);
    DrawProperties(particle);
    particle.rotationSpeed = 0.0f;
}

void ParticleSystem::Spawn(Particle& particle, float dt, const Math::Point2D& position, const Math::Vector2D& delta) {
    // The emitter writes the birthplace and the direction into the record.
    emitter_->GetPositionAndDirection(dt, particle.emissionPoint, particle.velocity);
    const float speed = RandomFloat(speedMin_, speedMax_);
    // In local mode, the emitter's point and direction are used as given, and the node's
    // local-coordinate setting places them relative to the system.
    if (useLocalCoordinates) {
        particle.velocity = particle.velocity * speed;
    } else {
        // World particles leave from the system's place, turned with it, and carry its last move.
        particle.emissionPoint = Math::Point2D(Rotate(particle.emissionPoint, rotationAngle)) + position;
        // For example, with rotationAngle 90 and an emitter point of (1, 0), the particle is born
        // at about (0, 1) plus `position`.
        particle.velocity = Rotate(particle.velocity, rotationAngle) * speed + delta;
    }
    DrawProperties(particle);
    particle.alive = true;
    // In FaceMotion mode, the spin stays at its prepared value of zero, because Advance overwrites
    // the rotation from the motion anyway.
    if (directionMode_ == SpinRandomly) {
        particle.rotationSpeed = RandomFloat(rotationSpeedMin_, rotationSpeedMax_);
    }
    ++emittedCount_;
}

void ParticleSystem::Advance(Particle& particle, float dt) {
    particle.age += dt;
    // Death is checked before moving, so in the update where the age passes the lifetime the
    // particle stops where it was, and WriteSlot then hides its slot.
    if (particle.age > particle.lifeTime) {
        particle.alive = false;
        particle.age = 0.0f;
        // Zeroed scales also hide the record if it is ever written while marked alive.
        particle.startingScale = Math::Vector2D(0.0f, 0.0f);
        particle.endingScale = Math::Vector2D(0.0f, 0.0f);
        ++deadCount_;
        return;
    }
    const float age = particle.age;
    // Closed-form ballistic position measured from birth, so no error builds up across frames:
    // with velocity (10, 0), gravity (0, -10) and age 1, this gives the emission point plus (10,
    // -5).
    particle.position = particle.emissionPoint + particle.velocity * age + gravity_ * (0.5f * age * age);
    if (directionMode_ == FaceMotion) {
        // The instantaneous velocity: with the same numbers at age 1 it is (10, -10), which gives
        // a rotation of -45 degrees.
        const Math::Vector2D motion = particle.velocity + gravity_ * age;
        particle.rotation = std::atan2(motion.y, motion.x) * kRadiansToDegrees;
    } else {
        particle.rotation += particle.rotationSpeed; // per update, not scaled by dt
    }
}

void ParticleSystem::WriteSlot(std::uint32_t index) {
    // Without a node, or with more records than node slots, the extra records are simply not
    // drawn.
    if (!particleNode || index >= particleNode->particles.size()) return;
    Engine::Particle& slot = particleNode->particles[index];
    const Particle& particle = particles_[index];
    if (!particle.alive) {
        slot.scaleX = 0.0f;
        slot.scaleY = 0.0f;
        return;
    }
    // A particle of no lifetime shows its ending look instead of dividing by zero.
    const float t = particle.lifeTime > 0.0f ? particle.age / particle.lifeTime : 1.0f;
    // With age 0.25 and lifeTime 1, t is 0.25, so a scale going from 1 to 0 is drawn at 0.75.
    const Math::Vector2D scale = particle.startingScale + (particle.endingScale - particle.startingScale) * t;
    const Math::Color color = Blend(particle.startingColor, particle.endingColor, t);
    slot.x = particle.position.x;
    slot.y = particle.position.y;
    slot.z = 0.0f;
    slot.scaleX = scale.x;
    slot.scaleY = scale.y;
    slot.angle = particle.rotation;
    slot.red = color.r;
    slot.green = color.g;
    slot.blue = color.b;
    slot.alpha = color.a;
}

void ParticleSystem::FrameUpdate(float dt) {
    const float rate = RandomFloat(emissionRateMin_, emissionRateMax_);
    // For example, a rate of 30, dt of 0.05 and a carry of 0.4 give a budget of 1.9: one birth now
    // and a carry of 0.9. The next such update has a budget of 2.4, so two births and a carry of
    // 0.4.
    const float budget = rate * dt + emissionCarry_;
    const float whole = std::floor(budget);
    emissionCarry_ = budget - whole;
    // At most one birth per particle; the excess is dropped, the carry keeps only the fraction.
    std::uint32_t toEmit = 0;
    // This cap also bounds the float-to-integer cast. A budget of zero or less emits nothing.
    if (whole >= static_cast<float>(particleCount)) {
        toEmit = particleCount;
    } else if (whole > 0.0f) {
        toEmit = static_cast<std::uint32_t>(whole);
    }

    if (recycleParticles_) {
        // Clearing both counters every update means the pool limit and self-destruction below
        // never apply while recycling is on.
        emittedCount_ = 0;
        deadCount_ = 0;
    } else {
        // Without recycling, each slot is born at most once in total, counted across updates by
        // emittedCount_.
        if (emittedCount_ >= particleCount) toEmit = 0;
        if (destroyIfNotRecycling_ && deadCount_ >= particleCount) {
            Destroy();
            // Leaves before any slot is written and before GameObject::FrameUpdate runs.
            return;
        }
    }

    // Held for the update: the emitter's script may replace it meanwhile.
    const Core::Pointer<ParticleEmitter> emitter = emitter_;
    if (emitter) {
        emitter->Update(dt);
    } else {
        toEmit = 0; // nothing tells where a particle would be born
    }

    const Math::Point2D here = position;
    // On the first update after construction, Reset or a load that asks for it, the move is zero,
    // so no jump is added to the first births.
    if (firstUpdatePending_) {
        previousPosition_ = here;
        firstUpdatePending_ = false;
    }
    const Math::Vector2D delta = here - previousPosition_;
    previousPosition_ = here;

    for (std::uint32_t i = 0; i < particles_.size(); ++i) {
        Particle& particle = particles_[i];
        // Checks emitter_ itself, because Spawn calls through the member rather than the held
        // copy.
        if (!particle.alive && toEmit > 0 && emitter_) {
            // A particle born here is also advanced in the same pass, so the first age it shows is
            // dt.
            Spawn(particle, dt, here, delta);
            --toEmit;
        }
        if (particle.alive) Advance(particle, dt);
        WriteSlot(i);
    }
    GameObject::FrameUpdate(dt);
}

void ParticleSystem::Update(float dt) { GameObject::Update(dt); }

void ParticleSystem::WarmUp(float seconds) {
    if (seconds <= 0.0f) return;
    // Truncates: 1.234 seconds gives 123 updates.
    const int updates = static_cast<int>(seconds * 100.0f);
    for (int i = 0; i < updates; ++i) FrameUpdate(0.01f);
}

void ParticleSystem::Reset() {
    emissionCarry_ = 0.0f;
    emittedCount_ = 0;
    deadCount_ = 0;
    // Together with the pending flag, this makes the next FrameUpdate see a move of zero.
    previousPosition_ = position;
    firstUpdatePending_ = true;
    for (std::uint32_t i = 0; i < particles_.size(); ++i) {
        PrepareParticle(particles_[i]);
        WriteSlot(i);
    }
}

// ---- records ----

void ParticleSystem::Save(Core::File* file) {
    ParticleSystemBase::Save(file);
    // Save writes the base first; Load reads in the same order, so the base's particleCount is
    // already set when the records are sized.
    file->WriteValue(static_cast<std::uint32_t>(particles_.size()));
    for (const Particle& particle : particles_) WriteParticle(*file, particle);
    *file << gravity_ << previousPosition_;
    *file << startingColorMin_ << startingColorMax_ << endingColorMin_ << endingColorMax_;
    *file << startingScaleMin_ << startingScaleMax_ << endingScaleMin_ << endingScaleMax_;
    file->WriteObject(emitter_.Get());
    file->WriteValue(directionMode_);
    file->WriteValue(deadCount_);
    file->WriteValue(emittedCount_);
    // The order of these nine values must match the pointer array in Load.
    const float ranges[9] = {lifeTimeMin_,     lifeTimeMax_,     rotationSpeedMin_, rotationSpeedMax_, speedMin_,
                             speedMax_,        emissionRateMin_, emissionRateMax_,  emissionCarry_};
    for (const float value : ranges) file->WriteValue(value);
    file->WriteValue(static_cast<std::uint8_t>(recycleParticles_ ? 1 : 0));
    file->WriteValue(static_cast<std::uint8_t>(destroyIfNotRecycling_ ? 1 : 0));
    file->WriteValue(static_cast<std::uint8_t>(firstUpdatePending_ ? 1 : 0));
}

void ParticleSystem::Load(Core::File* file) {
    ParticleSystemBase::Load(file);
    std::uint32_t count = 0;
    if (!file->ReadValue(count)) return;
    // The product is computed in 64 bits, so a huge count cannot wrap around and pass the check.
    if (count * kRecordBytes > file->Remaining()) {
        file->Read(nullptr, -1); // more records than the stream holds: fail without allocating
        return;
    }
    // The records replace those held, one per slot: surplus records are read and dropped, and
    // slots without a record hold a dead particle.
    particles_.assign(particleCount, Particle());
    for (std::uint32_t i = 0; i < count; ++i) {
        Particle particle;
        ReadParticle(*file, particle);
        if (i < particleCount) particles_[i] = particle;
    }
    *file >> gravity_ >> previousPosition_;
    *file >> startingColorMin_ >> startingColorMax_ >> endingColorMin_ >> endingColorMax_;
    *file >> startingScaleMin_ >> startingScaleMax_ >> endingScaleMin_ >> endingScaleMax_;
    emitter_ = Internal::ReadObjectOf<ParticleEmitter>(file);
    file->ReadValue(directionMode_);
    file->ReadValue(deadCount_);
    file->ReadValue(emittedCount_);
    float* const ranges[9] = {&lifeTimeMin_,     &lifeTimeMax_,     &rotationSpeedMin_, &rotationSpeedMax_, &speedMin_,
                              &speedMax_,        &emissionRateMin_, &emissionRateMax_,  &emissionCarry_};
    for (float* const value : ranges) file->ReadValue(*value);
    std::uint8_t flags[3] = {1, 1, 1};
    // The defaults are used only if a read leaves a value untouched; the flags are applied only
    // when the stream reports no failure.
    for (std::uint8_t& flag : flags) file->ReadValue(flag);
    if (file->Failed()) return;
    recycleParticles_ = flags[0] != 0;
    destroyIfNotRecycling_ = flags[1] != 0;
    firstUpdatePending_ = flags[2] != 0;
}

} // namespace Brackwell
