#include "Tambervale_GameClock.h"

#include "Core_Clock.h"

#include <utility>

namespace {

GameClock::Source& InstalledSource() {
    static GameClock::Source source;
    return source;
}

} // namespace

std::uint32_t GameClock::Now() {
    const Source& source = InstalledSource();
    if (source) return source();
    // Core's wrapping 32-bit counter: whole milliseconds, so the conversion is exact.
    return static_cast<std::uint32_t>(Core::MultimediaTimerTime());
}

std::uint32_t GameClock::ElapsedSince(std::uint32_t start) { return Now() - start; }

bool GameClock::HasPassed(std::uint32_t start, std::uint32_t milliseconds) { return ElapsedSince(start) > milliseconds; }

void GameClock::SetSource(Source source) { InstalledSource() = std::move(source); }
