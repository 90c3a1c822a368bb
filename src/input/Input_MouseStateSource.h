#pragma once
// Where a mouse reads the cursor and the buttons, and how it moves and hides the cursor. The
// system's source works on SDL's global mouse; a test puts its own in its place.

#include <memory>

namespace Input {

class MouseStateSource {
public:
    virtual ~MouseStateSource() = default;
    // Cursor position in screen pixels (origin top-left).
    virtual void GetCursorPosition(int& x, int& y) = 0;
    virtual void SetCursorPosition(int x, int y) = 0;
    // 0 left, 1 middle, 2 right.
    virtual bool IsButtonHeld(int button) = 0;
    virtual void ShowCursor(bool show) = 0;
    virtual bool IsCursorShowing() = 0;
};

std::unique_ptr<MouseStateSource> CreateSystemMouseStateSource();

} // namespace Input
