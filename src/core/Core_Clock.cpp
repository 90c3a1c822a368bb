/*
 * Gives millisecond readings taken from one swappable monotonic nanosecond clock, either as
 * fractional milliseconds or as a 32-bit millisecond count with an offset that wraps. The clock,
 * the sleep, the chosen source and the offset each sit in an atomic, so any thread may swap or
 * read them. The stopwatch measures with GetTime, so its readings follow whichever source is
 * selected.
 */
#include "Core_Clock.h"

#include <time.h>

#include <atomic>
#include <cerrno>

namespace Core {

namespace {
std::atomic<TimeSource> g_source{TimeSource::PerformanceCounter};
std::atomic<std::uint32_t> g_tickOffset{0};

std::uint64_t SystemNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Example: tv_sec 3 and tv_nsec 250 give 3000000250.
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

// Sleeps on the monotonic clock, resumed after a signal with the time left.
void SystemSleep(std::uint64_t nanoseconds) {
    timespec left{static_cast<time_t>(nanoseconds / 1000000000ull), static_cast<long>(nanoseconds % 1000000000ull)};
    // clock_nanosleep returns the error number itself rather than setting errno. Any result other
    // than EINTR, success or error, ends the loop.
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) {
    }
}

std::atomic<MonotonicClock> g_clock{&SystemNanoseconds};
std::atomic<MonotonicSleep> g_sleep{&SystemSleep};

std::uint64_t MonotonicNanoseconds() { return g_clock.load()(); }
} // namespace

void SetMonotonicClock(MonotonicClock clock) { g_clock.store(clock != nullptr ? clock : &SystemNanoseconds); }

void SetMonotonicSleep(MonotonicSleep sleep) { g_sleep.store(sleep != nullptr ? sleep : &SystemSleep); }

void SleepNanoseconds(std::uint64_t nanoseconds) { g_sleep.load()(nanoseconds); }

// Example: 2500000 ns reads as 2.5 ms.
double PerformanceCounterTime() { return static_cast<double>(MonotonicNanoseconds()) / 1.0e6; }

double MultimediaTimerTime() {
    // The cast keeps the low 32 bits of the millisecond count, and adding the offset wraps modulo
    // 2^32. Example: offset 0xFFFFFFFF with 2 ms elapsed reads as 1.
    const std::uint32_t ticks = static_cast<std::uint32_t>(MonotonicNanoseconds() / 1000000ull) + g_tickOffset.load();
    return static_cast<double>(ticks);
}

double GetTime() {
    return g_source.load() == TimeSource::PerformanceCounter ? PerformanceCounterTime() : MultimediaTimerTime();
}

void SelectTimeSource(TimeSource source) { g_source.store(source); }
TimeSource GetTimeSource() { return g_source.load(); }
void SetMultimediaTimerOffset(std::uint32_t milliseconds) { g_tickOffset.store(milliseconds); }

void Stopwatch::Start() {
    if (running_) return;
    running_ = true;
    if (paused_) {
        paused_ = false; // the time since the old start counts on
    } else {
        start_ = GetTime();
    }
}

void Stopwatch::Reset() {
    start_ = stop_ = 0.0;
    running_ = paused_ = false;
}

// While running, the time since start_. Otherwise stop_ minus start_, which is 0 after Reset.
double Stopwatch::GetElapsed() const { return running_ ? GetTime() - start_ : stop_ - start_; }

} // namespace Core
