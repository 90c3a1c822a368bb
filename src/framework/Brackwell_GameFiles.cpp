// The frame step's slots for saved games and replays. Saved games, replays and network sessions are started only from scripts; until one
// is requested these slots have nothing to do.

#include "Brackwell_Game.h"

namespace Brackwell {

void Game::WritePendingReplay() {}

void Game::ReadPendingReplay() {}

void Game::PerformPendingFileOperation() {}

void Game::ApplyRecordedInput(float&) {}

void Game::RecordInput(float) {}

void Game::Save(Core::File*) {}

void Game::Load(Core::File*) {}

} // namespace Brackwell
