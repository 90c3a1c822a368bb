/*
 * Stores the process-wide keyboard as a plain pointer, with no reference held.
 */
#include "Input_Keyboard.h"

namespace Input {

namespace {
Keyboard* g_instance = nullptr;
}

Keyboard* Keyboard::GetInstance() { return g_instance; }

void Keyboard::SetInstance(Keyboard* keyboard) { g_instance = keyboard; }

} // namespace Input
