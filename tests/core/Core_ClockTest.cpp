/*
 * Tests the core clock, stopwatch, initializer and random generator. The fixture replaces the
 * monotonic clock with TestClock, which returns the global g_now, so tests move time exactly
 * through Advance and can compare elapsed milliseconds with EXPECT_EQ. TearDown restores the real
 * clock, a zero multimedia offset and the performance counter source, so later tests start from
 * the defaults. The Clock, Initializer and Random tests do not use the fixture and run against the
 * real clock and process state.
 */
#include "Core_Clock.h"
#include "Core_Initializer.h"
#include "Core_Random.h"
#include "Core_String.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

// Time as the test says: the monotonic clock reads `g_now` nanoseconds.
std::uint64_t g_now = 0;
std::uint64_t TestClock() { return g_now; }

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 5e9 ns is 5000 ms, the reading the multimedia timer test expects after the fraction is
        // dropped.
        g_now = 5000000000ull; // 5 s
        Core::SetMonotonicClock(&TestClock);
    }
    void TearDown() override {
        Core::SetMonotonicClock(nullptr);
        Core::SetMultimediaTimerOffset(0);
        Core::SelectTimeSource(Core::TimeSource::PerformanceCounter);
    }
    // Converts milliseconds to nanoseconds and truncates: Advance(0.125) adds 125000 ns, which
    // GetTime reports back as exactly 0.125 ms.
    static void Advance(double milliseconds) { g_now += static_cast<std::uint64_t>(milliseconds * 1.0e6); }
};

TEST_F(ClockTest, StopwatchNewOrResetReportsZero) {
    Core::Stopwatch w;
    EXPECT_EQ(w.GetElapsed(), 0.0);
    w.Start();
    Advance(2.0);
    EXPECT_EQ(w.GetElapsed(), 2.0);
    w.Reset();
    EXPECT_EQ(w.GetElapsed(), 0.0);
    EXPECT_FALSE(w.IsRunning());
}

TEST_F(ClockTest, StartOnARunningStopwatchKeepsItsStart) {
    Core::Stopwatch w;
    w.Start();
    Advance(20.0);
    w.Start();
    Advance(0.25);
    // The second Start at 20 ms was ignored, so elapsed counts from the first start: 20 + 0.25 =
    // 20.25 ms.
    EXPECT_EQ(w.GetElapsed(), 20.25);
    w.Reset();
    w.Start();
    EXPECT_EQ(w.GetElapsed(), 0.0);
    Advance(1.5);
    EXPECT_EQ(w.GetElapsed(), 1.5);
}

TEST_F(ClockTest, PerformanceCounterCountsFractionsOfAMillisecond) {
    const double t = Core::GetTime();
    Advance(0.125);
    EXPECT_EQ(Core::GetTime() - t, 0.125);
}

TEST_F(ClockTest, MultimediaTimerCountsWholeMillisecondsAndWraps) {
    Core::SelectTimeSource(Core::TimeSource::MultimediaTimer);
    Advance(0.75);
    const double t = Core::GetTime();
    // The clock reads 5000.75 ms, but the multimedia timer drops the fraction and reports 5000.
    EXPECT_EQ(t, std::floor(t));
    EXPECT_EQ(t, 5000.0);
    // Put the 32-bit counter 3 ms before its wrap; 10 ms later it reads 7.
    const std::uint32_t now = static_cast<std::uint32_t>(Core::MultimediaTimerTime());
    // The offset is 0xFFFFFFFF - now - 2, so now + offset = 0xFFFFFFFD = 4294967293, three ticks
    // before 2^32; ten more milliseconds wrap the counter to 7.
    Core::SetMultimediaTimerOffset(0xFFFFFFFFu - now - 3u + 1u);
    EXPECT_EQ(Core::GetTime(), 4294967293.0);
    Advance(10.0);
    EXPECT_EQ(Core::GetTime(), 7.0);
}

TEST(Clock, TheSystemClockRunsForward) {
    const double before = Core::PerformanceCounterTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(Core::PerformanceCounterTime(), before);
}

TEST(Initializer, NestedStartUpOnlyCounts) {
    EXPECT_FALSE(Core::Initializer::IsStarted());
    {
        const Core::Initializer outer;
        EXPECT_TRUE(Core::Initializer::IsStarted());
        // The allocation mutex exists only while an initializer is alive, and nested initializers
        // share it; once the last one is gone it is null again.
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
    // Checks that the draws actually reach near the top of the range, not just stay under
    // RandomMax.
    EXPECT_GT(maxSeen, 32000);
    Core::Random first(1);
    EXPECT_EQ(first.Next(), 41); // the classic sequence seeded with 1 starts 41, 18467
    EXPECT_EQ(first.Next(), 18467);
}

} // namespace
