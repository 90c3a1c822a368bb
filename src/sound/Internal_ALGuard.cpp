/*
 * Reading alGetError returns the pending error and resets it; ClearError discards it.
 */
#include "Internal_ALGuard.h"

#include <AL/al.h>

namespace Sound {

void ALGuard::ClearError() { alGetError(); }

int ALGuard::TakeError() { return alGetError(); }

} // namespace Sound
