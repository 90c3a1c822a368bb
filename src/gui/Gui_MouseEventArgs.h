#pragma once
// What the mouse events of a control carry: the button and the mouse position of the control's
// update, in window client pixels with y up (not relative to the control).

#include <cstdint>

namespace GUI {

struct MouseEventArgs {
    enum Button { ButtonLeft = 0, ButtonMiddle = 1, ButtonRight = 2, ButtonNone = 3 };

    std::int32_t button = ButtonNone;
    float x = 0.0f;
    float y = 0.0f;
};

} // namespace GUI
