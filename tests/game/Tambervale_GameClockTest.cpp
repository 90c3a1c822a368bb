/*
 * Checks that GameClock's 32-bit millisecond arithmetic, elapsed times and deadlines alike, holds
 * across the counter's wrap. The fixture installs a source that returns now_, so each case sets
 * the time directly. TearDown removes that source and resets Core's timer offset, since both are
 * shared by the whole process.
 */
#include "Tambervale_GameClock.h"

#include "Core_Clock.h"

#include <gtest/gtest.h>

namespace {

class GameClockTest : public testing::Test {
protected:
    void SetUp() override {
        GameClock::SetSource([this] { return now_; });
    }
    void TearDown() override {
        GameClock::SetSource({});
        Core::SetMultimediaTimerOffset(0);
    }

    std::uint32_t now_ = 0;
};

TEST_F(GameClockTest, TimersMeasureAcrossTheWrap) {
    struct Case {
        std::uint32_t start;
        std::uint32_t now;
        std::uint32_t elapsed;
    };
    // Unsigned subtraction gives 600, 500, 1 and 0 for these cases, the wrap costing nothing.
    const Case cases[] = {
        {1000u, 1600u, 600u},
        {0xFFFFFF9Cu, 0x00000190u, 500u}, // 100 ms before the wrap, 400 after
        {0xFFFFFFFFu, 0u, 1u},
        {0u, 0u, 0u},
    };
    for (const Case& c : cases) {
        now_ = c.now;
        EXPECT_EQ(GameClock::Now(), c.now);
        EXPECT_EQ(GameClock::ElapsedSince(c.start), c.elapsed) << c.start;
        // "More than": the interval itself has not yet passed.
        EXPECT_FALSE(GameClock::HasPassed(c.start, c.elapsed)) << c.start;
        // Skipped at 0, where elapsed - 1 would wrap to the largest value.
        if (c.elapsed > 0) {
            EXPECT_TRUE(GameClock::HasPassed(c.start, c.elapsed - 1)) << c.start;
        }
    }
}

TEST_F(GameClockTest, WithoutASourceItReadsCoresMillisecondCounter) {
    GameClock::SetSource({});
    // Just before Core's 32-bit counter wraps: the game clock wraps with it.
    const std::uint32_t ticks = static_cast<std::uint32_t>(Core::MultimediaTimerTime());
    // The offset moves Core's counter to 16 ms before its 32-bit wrap.
    Core::SetMultimediaTimerOffset(0xFFFFFFF0u - ticks);
    const std::uint32_t before = static_cast<std::uint32_t>(Core::MultimediaTimerTime());
    const std::uint32_t reading = GameClock::Now();
    const std::uint32_t after = static_cast<std::uint32_t>(Core::MultimediaTimerTime());
    // A wrap-aware check that the reading lies between the two Core reads. The next line keeps
    // that window short, so the check has meaning.
    EXPECT_LE(reading - before, after - before);
    EXPECT_LT(after - before, 1000u);
}

} // namespace
