// The short form of the soak: the real game on random two-player input through every level
// twice, its heap sampled every 100 frames. Once every level has been built and played, a
// second round through them must not need more memory than the first.

#include "Soak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SoakTest, RandomInputThroughEveryLevelTwiceKeepsTheHeapFlat) {
    Soak::Options options;
    options.frames = 4000;
    options.switchEvery = 200; // ten levels a round, two rounds
    options.sampleEvery = 100;
    std::vector<Soak::Sample> samples;
    std::string error;
    ASSERT_TRUE(Soak::Run(options, samples, error)) << error;
    ASSERT_EQ(40u, samples.size());
    std::vector<std::uint32_t> levels;
    for (const Soak::Sample& s : samples) {
        if (levels.empty() || levels.back() != s.level) levels.push_back(s.level);
    }
    EXPECT_GE(levels.size(), 19u); // every switch took effect
    const std::size_t first = Soak::PeakHeapFrom(samples, 0, 2000);
    const std::size_t second = Soak::PeakHeapFrom(samples, 2000, 4001);
    std::string table;
    for (const Soak::Sample& s : samples) {
        table += "frame " + std::to_string(s.frame) + " level " + std::to_string(s.level) + " objects " +
                 std::to_string(s.objects) + " heap " + std::to_string(s.heapBytes / 1024) + " KiB\n";
    }
    // Room for what settles late (pools that grow by whole chunks, the sound thread's buffers).
    EXPECT_LE(second, first + first / 20 + 512 * 1024) << "first round " << first << ", second " << second << "\n" << table;
}

TEST(SoakTest, ZeroIntervalsAreRefusedBeforeAnyFrame) {
    std::uint64_t Soak::Options::*const intervals[] = {&Soak::Options::switchEvery, &Soak::Options::sampleEvery};
    for (const auto interval : intervals) {
        Soak::Options options;
        options.frames = 10;
        options.*interval = 0;
        std::vector<Soak::Sample> samples{Soak::Sample{}};
        std::string error;
        EXPECT_FALSE(Soak::Run(options, samples, error));
        EXPECT_TRUE(samples.empty());
        EXPECT_NE(std::string::npos, error.find("at least 1")) << error;
    }
}

} // namespace
