/*
 * Keeps one process-wide Random, seeded with 1 on first use, behind free functions that seed it,
 * draw from it and save or restore its state.
 */
#include "Core_Random.h"

namespace Core {

namespace {
Random& Global() {
    static Random random;
    return random;
}
} // namespace

void SeedRandom(std::uint32_t seed) { Global().Seed(seed); }
int Rand() { return Global().Next(); }
std::uint32_t GetRandomState() { return Global().GetState(); }
void SetRandomState(std::uint32_t state) { Global().SetState(state); }

} // namespace Core
