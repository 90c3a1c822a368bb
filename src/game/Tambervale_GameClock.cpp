#include "Tambervale_GameClock.h"

#include "Brackwell_Game.h"
#include "Core_Clock.h"

#include <cmath>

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
    // In a running game the timers read the sum of its frame lengths: saved games and replays
    // restore it, so a loaded or replayed game times exactly as the play it came from.
    if (const Brackwell::Game* const game = Brackwell::Game::GetInstance()) {
        const double wrapped = std::fmod(game->GetFrameClock(), 4294967296.0);
        return wrapped >= 0.0 ? static_cast<std::uint32_t>(wrapped) : 0u;
    }
    // Without a game, Core's wrapping 32-bit counter: whole milliseconds, so the conversion is exact.
    return static_cast<std::uint32_t>(Core::MultimediaTimerTime());
}

std::uint32_t GameClock::ElapsedSince(std::uint32_t start) { return Now() - start; }

bool GameClock::HasPassed(std::uint32_t start, std::uint32_t milliseconds) { return ElapsedSince(start) > milliseconds; }

void GameClock::SetSource(Source source) { InstalledSource() = std::move(source); }
