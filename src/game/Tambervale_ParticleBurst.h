#pragma once
// The shared part of the shots' particle effects: a clone left by a destroyed shot is a burst,
// stamped when it starts and destroyed 2000 ms later. Templates (burst false) stay for the level.

#include "Brackwell_GameObject.h"

#include <cstdint>

class ParticleBurst : public Brackwell::GameObject {
public:
    static constexpr std::uint32_t kLifeMs = 2000;

    ParticleBurst() = default;
    // The copy is no burst until its maker says so.
    ParticleBurst(const ParticleBurst& other) : GameObject(other) {}

    // Stamps the start time.
    void OnStart() override;
    // Does nothing: a burst frees nothing of its own.
    void OnEnd() override {}
    // A burst destroys itself more than 2000 ms after it started.
    void Update(float dt) override;

    // Marks the clone as a burst that emits once and removes itself.
    void MakeBurst() { burst = true; }
    bool IsBurst() const { return burst; }
    std::uint32_t GetStartTime() const { return startTime; }

protected:
    bool burst = false;
    std::uint32_t startTime = 0;
};
