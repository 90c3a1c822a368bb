#include "Core_Clock.h"
#include "Core_Initializer.h"
#include "Core_Random.h"
#include "Core_String.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

TEST(Stopwatch, NewOrResetReportsZero) {
    Core::Stopwatch w;
    EXPECT_EQ(w.GetElapsed(), 0.0);
    w.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    w.Reset();
    EXPECT_EQ(w.GetElapsed(), 0.0);
}

TEST(Stopwatch, StartOnARunningWatchKeepsItsStart) {
    Core::Stopwatch w;
    w.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    w.Start();
    EXPECT_GE(w.GetElapsed(), 19.0);
    w.Reset();
    w.Start();
    EXPECT_LT(w.GetElapsed(), 15.0);
}

TEST(Clock, MultimediaTimerCountsWholeMillisecondsAndWraps) {
    Core::SelectTimeSource(Core::TimeSource::MultimediaTimer);
    const double t = Core::GetTime();
    EXPECT_EQ(t, std::floor(t));
    // Put the 32-bit counter a few milliseconds before its wrap.
    const std::uint32_t now = static_cast<std::uint32_t>(Core::MultimediaTimerTime());
    Core::SetMultimediaTimerOffset(0xFFFFFFFFu - now - 3u + 1u);
    const double before = Core::GetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double after = Core::GetTime();
    EXPECT_GT(before, 4.29e9);
    EXPECT_LT(after, 20.0);
    Core::SetMultimediaTimerOffset(0);
    Core::SelectTimeSource(Core::TimeSource::PerformanceCounter);
}

TEST(Initializer, NestedStartUpOnlyCounts) {
    EXPECT_FALSE(Core::Initializer::IsStarted());
    {
        const Core::Initializer outer;
        EXPECT_TRUE(Core::Initializer::IsStarted());
        const void* const mutex = Core::Internal::AllocationMutex();
        EXPECT_NE(mutex, nullptr);
        {
            const Core::Initializer inner;
            EXPECT_EQ(Core::Internal::AllocationMutex(), mutex);
        }
        EXPECT_TRUE(Core::Initializer::IsStarted());
        EXPECT_EQ(Core::Internal::AllocationMutex(), mutex);
        EXPECT_EQ(Core::GetTimeSource(), Core::TimeSource::PerformanceCounter);
    }
    EXPECT_FALSE(Core::Initializer::IsStarted());
    EXPECT_EQ(Core::Internal::AllocationMutex(), nullptr);
    // Allocation keeps working after shutdown.
    Core::String after("still allocates after Core has stopped, unlocked");
    EXPECT_FALSE(after.empty());
}

TEST(Random, FifteenBitDeterministicSequence) {
    Core::Random a(42), b(42);
    int maxSeen = 0;
    for (int i = 0; i < 10000; ++i) {
        const int v = a.Next();
        EXPECT_EQ(v, b.Next());
        ASSERT_GE(v, 0);
        ASSERT_LE(v, Core::RandomMax);
        maxSeen = std::max(maxSeen, v);
    }
    EXPECT_GT(maxSeen, 32000);
    Core::Random first(1);
    EXPECT_EQ(first.Next(), 41); // the classic sequence seeded with 1 starts 41, 18467
    EXPECT_EQ(first.Next(), 18467);
}

} // namespace
