#pragma once
// The game's millisecond clock. Every timer of the game (shot intervals, combos, hurts, fades,
// spawn intervals) stamps GameClock::Now and later compares with ElapsedSince or HasPassed.
// Readings are an unsigned 32-bit count that wraps after about 49.7 days; the comparisons take
// unsigned differences, so a timer that spans the wrap still measures the right time.
//
// While a game runs the clock reads its frame clock (the sum of the frame lengths, which saved
// games and replays restore); without one it reads Core's 32-bit millisecond counter. A test may
// install its own source in place of both.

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

    // Replaces the source of Now; an empty source restores the frame clock or Core's counter.
    static void SetSource(Source source);
};
