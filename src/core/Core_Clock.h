#pragma once
// The engine's millisecond clock and stopwatch. Only differences of readings are meaningful.

#include <cstdint>

namespace Core {

enum class TimeSource {
    PerformanceCounter, // monotonic clock, fractions of a millisecond
    MultimediaTimer,    // whole milliseconds in an unsigned 32-bit counter that wraps
};

// Current time in milliseconds from the chosen source.
double GetTime();
double PerformanceCounterTime();
double MultimediaTimerTime();

// Core start-up chooses the performance counter; the other source stays selectable.
void SelectTimeSource(TimeSource source);
TimeSource GetTimeSource();
// Shifts the 32-bit millisecond counter, so that its wrap-around can be reached at will.
void SetMultimediaTimerOffset(std::uint32_t milliseconds);

// The monotonic clock both sources read, in nanoseconds: the system's by default. Tests put
// one of their own in its place, so that time passes exactly as they say; null gives the
// system's back.
using MonotonicClock = std::uint64_t (*)();
void SetMonotonicClock(MonotonicClock clock);

// The sleep on that clock, for a relative time in nanoseconds: the system's by default. A test
// that puts its own clock in place puts a sleep beside it that moves its clock on; null gives
// the system's back.
using MonotonicSleep = void (*)(std::uint64_t nanoseconds);
void SetMonotonicSleep(MonotonicSleep sleep);
// Sleeps the calling thread for about `nanoseconds` through the current sleep; may end later.
void SleepNanoseconds(std::uint64_t nanoseconds);

class Stopwatch {
public:
    void Start();
    void Reset();
    double GetElapsed() const;
    bool IsRunning() const { return running_; }

private:
    double start_ = 0.0;
    double stop_ = 0.0;
    bool running_ = false;
    bool paused_ = false;
};

} // namespace Core
