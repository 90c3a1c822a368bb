#pragma once
// What the particle effects a destroyed shot or bomb leaves have in common: a clone of a level's
// hidden particle template, made a burst (its maker switches recycling off, so it emits its
// particles once) where the shot ended. A burst destroys itself more than 2000 ms after it
// started, or earlier once all its particles have died. The template itself is no burst and stays
// for the level.

#include "Brackwell_ParticleSystem.h"

#include <cstdint>

class ParticleBurst : public Brackwell::ParticleSystem {
public:
    static constexpr std::uint32_t kBurstLifeMs = 2000;

    // Stamps the start time; a burst applies its own settings again.
    void OnStart() override;
    // The particle system, then whether it is a burst and when it started.
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    // Does nothing: the system frees nothing of its own here.
    void OnEnd() override {}
    // A burst destroys itself more than 2000 ms after its start.
    void Update(float dt) override;

    // Marks the clone as a burst and applies its burst settings; its maker switches recycling off.
    void MakeBurst();
    bool IsBurst() const { return burst; }
    std::uint32_t GetStartTime() const { return startTime; }

protected:
    // The framework's particle system of `count` particles (the level data's constructor).
    ParticleBurst(const Core::String& texturePath, std::uint32_t count, float boundingSize,
                  const Math::Vector2D& gravity);
    ParticleBurst();
    // Every setting and particle of the system; the copy is no burst until its maker says so.
    ParticleBurst(const ParticleBurst& other);

    // What a kind of burst sets beyond the system's own settings, when it is made a burst and
    // again when it starts. Nothing by default.
    virtual void ApplyBurstSettings() {}

private:
    bool burst = false;
    std::uint32_t startTime = 0;
};
