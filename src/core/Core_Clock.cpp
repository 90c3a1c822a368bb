#include "Core_Clock.h"

#include <time.h>

#include <atomic>

namespace Core {

namespace {
std::atomic<TimeSource> g_source{TimeSource::PerformanceCounter};
std::atomic<std::uint32_t> g_tickOffset{0};

std::uint64_t SystemNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

std::atomic<MonotonicClock> g_clock{&SystemNanoseconds};

std::uint64_t MonotonicNanoseconds() { return g_clock.load()(); }
} // namespace

void SetMonotonicClock(MonotonicClock clock) { g_clock.store(clock != nullptr ? clock : &SystemNanoseconds); }

double PerformanceCounterTime() { return static_cast<double>(MonotonicNanoseconds()) / 1.0e6; }

double MultimediaTimerTime() {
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

double Stopwatch::GetElapsed() const { return running_ ? GetTime() - start_ : stop_ - start_; }

} // namespace Core
