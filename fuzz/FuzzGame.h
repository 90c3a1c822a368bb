#pragma once
// A framework game without window, renderer or input devices, on a plain level, for the targets
// that read saved games and framework objects: loaders reach the engines through it as in play.

#include "Brackwell_Game.h"

namespace Fuzz {

// The process's one game, built on first use with three plain levels and its first level built.
Brackwell::Game& HeadlessGame();

} // namespace Fuzz
