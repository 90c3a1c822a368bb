#pragma once
// Where a keyboard reads the state of the keys. The system's source reads SDL; a test puts
// its own in its place to drive the keys.

#include <memory>

namespace Input {

class KeyStateSource {
public:
    virtual ~KeyStateSource() = default;
    // Fills 256 bytes indexed by virtual-key code; bit 0x80 set means held. The mouse buttons
    // count as keys too.
    virtual void ReadKeyStates(unsigned char (&states)[256]) = 0;
    // Whether a toggle key (Caps Lock, Num Lock) is on.
    virtual bool IsToggled(int virtualKey) = 0;
};

// The source over SDL's keyboard and mouse state.
std::unique_ptr<KeyStateSource> CreateSystemKeyStateSource();

// The virtual-key code that source reports for an SDL scancode; 0 for a scancode without one
// (and for numbers outside SDL's scancodes).
int VirtualKeyOfScancode(int scancode);

} // namespace Input
