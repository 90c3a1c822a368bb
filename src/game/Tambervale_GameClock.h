#pragma once
// The game's millisecond clock. Every timer of the game (shot intervals, combos, hurts, fades,
// spawn intervals) stamps GameClock::Now and later compares with ElapsedSince or HasPassed.
// Readings are an unsigned 32-bit count that wraps after about 49.7 days; the comparisons take
// unsigned differences, so a timer that spans the wrap still measures the right time.
//
// The clock reads Core's 32-bit millisecond counter unless a test installs its own source.

#include <cstdint>
#include <functional>

class GameClock {
public:
    using Source = std::function<std::uint32_t()>;

    // The current reading in milliseconds.
    static std::uint32_t Now();
    // Milliseconds from `start` to now, across a wrap of the counter.
    static std::uint32_t ElapsedSince(std::uint32_t start);
    // Whether more than `milliseconds` have passed since `start`.
    static bool HasPassed(std::uint32_t start, std::uint32_t milliseconds);

    // Replaces the source of Now; an empty source restores Core's counter.
    static void SetSource(Source source);
};
