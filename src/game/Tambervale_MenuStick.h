#pragma once
// Menu steps from pad 0's left stick: pushing the stick up or down past the dead zone reports one
// step in that direction, and the stick has to come back to the centre before it reports again.
// Every menu (main menu, options, pause menu) keeps its own.

#include <cstdint>

class MenuStick {
public:
    // Reads pad 0 (a pad that is not connected counts as centred) and answers whether this is a
    // new push in `direction` (+1 up, -1 down).
    bool ReadStick(std::int32_t direction);
    // A step up: Up or W went down this frame, or else a new push of the stick up.
    bool StepUp();
    // A step down: Down or S went down this frame, or else a new push of the stick down.
    bool StepDown();

    // -1, 0 or +1 as read by the last ReadStick.
    std::int32_t GetDirection() const { return direction_; }
    // The push that was last reported; 0 once the stick was seen centred.
    std::int32_t GetPreviousDirection() const { return previousDirection_; }

private:
    std::int32_t direction_ = 0;
    std::int32_t previousDirection_ = 0;
};
