/*
 * Stores the process-wide mouse as a plain pointer, without a reference.
 */
#include "Input_Mouse.h"

namespace Input {

namespace {
Mouse* g_instance = nullptr;
}

Mouse* Mouse::GetInstance() { return g_instance; }

void Mouse::SetInstance(Mouse* mouse) { g_instance = mouse; }

} // namespace Input
