// The soak: the real game on random two-player input for many frames (100,000 unless the first
// argument says otherwise), a switch to the next level every 1,500 frames (or the second
// argument), the heap and the resident set printed every 1,000 frames. At the end it compares
// the heap after the first full round through the levels with the rest of the run: a program
// that keeps nothing it should let go stays flat there. Not run in CI; its short form is the
// levels' SoakTest.
//
//   build/release/bin/tambervale_soak [frames] [frames between level switches]

#include "Soak.h"
#include "Tambervale_MyLevelFactory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    Soak::Options options;
    if (argc > 1) options.frames = std::strtoull(argv[1], nullptr, 10);
    if (argc > 2) options.switchEvery = std::strtoull(argv[2], nullptr, 10);
    if (options.frames < options.sampleEvery || options.switchEvery == 0) {
        std::fprintf(stderr, "usage: %s [frames >= %llu] [frames between level switches > 0]\n", argv[0],
                     static_cast<unsigned long long>(options.sampleEvery));
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::printf("%8s %5s %7s %10s %12s\n", "frame", "level", "objects", "heap KiB", "resident KiB");
    std::vector<Soak::Sample> samples;
    std::string error;
    const bool ran = Soak::Run(options, samples, error, [](const Soak::Sample& s) {
        std::printf("%8llu %5u %7zu %10zu %12zu\n", static_cast<unsigned long long>(s.frame), s.level, s.objects,
                    s.heapBytes / 1024, s.residentBytes / 1024);
        std::fflush(stdout);
    });
    if (!ran) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Warm-up: one round through every level.
    const std::uint64_t warmUp = options.switchEvery * MyLevelFactory::kLevelsCount;
    const std::size_t warm = Soak::PeakHeapFrom(samples, 0, warmUp + 1);
    const std::size_t later = Soak::PeakHeapFrom(samples, warmUp + 1, options.frames + 1);
    std::printf("%llu frames in %.1f s (%.3f ms a frame)\n", static_cast<unsigned long long>(options.frames), seconds,
                seconds * 1000.0 / static_cast<double>(options.frames));
    std::printf("heap peak during warm-up (first %llu frames): %zu KiB; after it: %zu KiB (%+.2f %%)\n",
                static_cast<unsigned long long>(warmUp), warm / 1024, later / 1024,
                warm != 0 ? (static_cast<double>(later) - static_cast<double>(warm)) * 100.0 / static_cast<double>(warm)
                          : 0.0);
    // Levels differ in size, so the fair comparison is level by level: the heap at a level's
    // first sample after the warm-up against its last one.
    std::printf("%5s %8s %14s %14s %9s\n", "level", "samples", "first KiB", "last KiB", "change");
    for (std::uint32_t level = 0; level < MyLevelFactory::kLevelsCount; ++level) {
        std::size_t first = 0;
        std::size_t last = 0;
        int count = 0;
        for (const Soak::Sample& s : samples) {
            if (s.level != level || s.frame <= warmUp) continue;
            if (count == 0) first = s.heapBytes;
            last = s.heapBytes;
            ++count;
        }
        if (count == 0) continue;
        std::printf("%5u %8d %14zu %14zu %+8.2f%%\n", level, count, first / 1024, last / 1024,
                    (static_cast<double>(last) - static_cast<double>(first)) * 100.0 / static_cast<double>(first));
    }
    return 0;
}
