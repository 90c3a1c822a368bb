/*
 * Checks the pure conversions from a raw controller reading to a GamepadState (trigger scaling,
 * Y-axis flipping, field copying), and that the system gamepad source reports absent pads as not
 * connected.
 */
#include "Input_Gamepad.h"
#include "Input_GamepadStateSource.h"

#include <gtest/gtest.h>

namespace {

using namespace Input;

TEST(GamepadTest, TriggersScaleToEightBits) {
    struct Case {
        std::int16_t axis;
        std::uint8_t value;
    };
    // The pairs 64/65 and 16384/16577 pin where rounding moves to the next step, and any negative
    // axis reads as a released trigger.
    const Case cases[] = {
        {0, 0}, {64, 0}, {65, 1}, {16384, 128}, {16577, 129}, {32767, 255},
        {-1, 0}, {-32768, 0}, // some drivers rest a trigger below zero
    };
    for (const Case& c : cases) EXPECT_EQ(TriggerFromAxis(c.axis), c.value) << c.axis;
}

TEST(GamepadTest, DownwardYAxesTurnUpward) {
    struct Case {
        std::int16_t down;
        std::int16_t up;
    };
    // Negating -32768 would overflow a 16-bit value, so it saturates to 32767 instead.
    const Case cases[] = {{0, 0}, {1, -1}, {-1, 1}, {32767, -32767}, {-32767, 32767}, {-32768, 32767}};
    for (const Case& c : cases) EXPECT_EQ(UpwardFromDownwardAxis(c.down), c.up) << c.down;
}

TEST(GamepadTest, ReadingBecomesAStateRecord) {
    ControllerReading reading;
    reading.buttons = GamepadButton::A | GamepadButton::DPadLeft;
    reading.leftX = -32768;
    reading.leftY = -32768; // pushed fully up
    reading.rightX = 1200;
    reading.rightY = 9000; // pushed down
    reading.leftTrigger = 32767;
    reading.rightTrigger = 0;
    // Buttons and X axes pass through unchanged, both Y axes change sign, triggers scale to
    // 0..255, and the packet number starts at 0.
    const GamepadState state = GamepadStateFromReading(reading);
    EXPECT_EQ(state.packetNumber, 0u);
    EXPECT_EQ(state.buttons, GamepadButton::A | GamepadButton::DPadLeft);
    EXPECT_EQ(state.leftX, -32768);
    EXPECT_EQ(state.leftY, 32767);
    EXPECT_EQ(state.rightX, 1200);
    EXPECT_EQ(state.rightY, -9000);
    EXPECT_EQ(state.leftTrigger, 255);
    EXPECT_EQ(state.rightTrigger, 0);
}

// The system's pads start and stop SDL's controller support cleanly; an index no controller
// has reads as not connected.
TEST(GamepadTest, SystemSourceAnswersForAbsentPads) {
    const std::unique_ptr<GamepadStateSource> pads = CreateSystemGamepadStateSource();
    for (const int pad : {-1, 1000}) {
        GamepadState state;
        // Presetting a button checks that a failed ReadPad also clears the output back to the
        // empty state.
        state.buttons = GamepadButton::A;
        EXPECT_FALSE(pads->ReadPad(pad, state));
        EXPECT_TRUE(state.SameInput(GamepadState{}));
        EXPECT_FALSE(pads->SetVibration(pad, 0x7FFF, 0x3FFF, 500));
    }
}

} // namespace
