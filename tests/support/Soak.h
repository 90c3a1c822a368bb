#pragma once
// The game played for a long time on random input: the real game over its level factory, run
// headless through the tests' harness, with both players' keys and both pads pressed at random,
// a switch to the next level every so many frames, and the process's memory sampled at a fixed
// interval. What a leak or a growing list would show is memory that keeps climbing once every
// level has been visited.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Soak {

struct Options {
    std::uint64_t frames = 100000;
    // Both intervals must be at least 1.
    // A level switch (to the next level index, wrapping) every this many frames.
    std::uint64_t switchEvery = 1500;
    std::uint64_t sampleEvery = 1000;
    // Seeds the random input and the engine's random sequence.
    std::uint32_t seed = 1;
};

struct Sample {
    std::uint64_t frame = 0;
    std::size_t heapBytes = 0;     // bytes the allocator holds for the program
    std::size_t residentBytes = 0; // the process's resident set
    std::uint32_t level = 0;       // the level index at the sample
    std::size_t objects = 0;       // game objects in the level at the sample
};

// Bytes in use by the program's allocations (the sanitizer's count under AddressSanitizer).
std::size_t HeapBytes();
std::size_t ResidentBytes();

// What is wrong with the options (a zero interval), empty when they can be run.
std::string OptionsError(const Options& options);

// Plays options.frames frames into `samples`; onSample sees every sample as it is taken. False,
// with `error` saying why and nothing played, when the options cannot be run.
bool Run(const Options& options, std::vector<Sample>& samples, std::string& error,
         const std::function<void(const Sample&)>& onSample = {});

// The largest heap figure of the samples from `from` on (frames at or past it).
std::size_t PeakHeapFrom(const std::vector<Sample>& samples, std::uint64_t from, std::uint64_t until);

} // namespace Soak
