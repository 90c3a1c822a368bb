#pragma once
// The engine's own pseudo-random generator: a 15-bit linear congruential sequence with the
// classic maximum of 32767, deterministic and seedable. Every formula the engine writes for a
// random value in [0, 32767] draws from it, never from the C library.

#include <cstdint>

namespace Core {

constexpr int RandomMax = 32767;

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : state_(seed) {}
    void Seed(std::uint32_t seed) { state_ = seed; }
    // The whole state: a sequence restored from it continues exactly where it was taken.
    std::uint32_t GetState() const { return state_; }
    void SetState(std::uint32_t state) { state_ = state; }
    // Next value in [0, RandomMax].
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t state_;
};

// The process-wide sequence (main thread only).
void SeedRandom(std::uint32_t seed);
int Rand();
// Saved games and replays keep the sequence's state, so a replayed run draws the same values.
std::uint32_t GetRandomState();
void SetRandomState(std::uint32_t state);

} // namespace Core
