/*
 * Places a sign, its text and two key prompts into a play level with both players at chosen
 * positions, then checks that each player's action key shows and hides the text, that the text
 * stays up while any player is still on the sign, where the text and prompts sit, and when
 * gamepads count. StartLevel installs the placing callback before Start builds the level, so the
 * four pointers are set only after StartLevel returns. Press gives one frame held and one frame
 * released, so each call is a full press that the sign can see as a new one.
 */
#include "Tambervale_Sign.h"
#include "Tambervale_SignText.h"

#include "Input_VirtualKey.h"
#include "PlayLevelFixture.h"

#include <gtest/gtest.h>

namespace {

using PlayLevel::Place;
using PlayLevel::PlayTest;

// Player one's action key is U; player two's is numeric-keypad 3, built here from the keypad base
// code.
constexpr int kKeyU = Input::VirtualKey::LetterA + ('U' - 'A');
constexpr int kKeyNumpad3 = Input::VirtualKey::Numpad0 + 3;

class SignTest : public PlayTest {
protected:
    void StartLevel(float oneX, float oneY, float twoX, float twoY) {
        extra = [this](Brackwell::Layer* layer) {
            // The sign is placed shown at (500, 500), while its text and both prompts start
            // hidden; the sign itself must link to this text (checked in the first test).
            sign = Place<Sign>(layer, "sign3", 500.0f, 500.0f, true);
            text = Place<SignText>(layer, "signText3", 0.0f, 0.0f, false);
            promptOne = Place<Brackwell::Sprite>(layer, "keyU", 0.0f, 0.0f, false);
            promptTwo = Place<Brackwell::Sprite>(layer, "key3", 0.0f, 0.0f, false);
        };
        Start(oneX, oneY, twoX, twoY);
    }
    void Press(int key) {
        Hold(key);
        Frames(1);
        Hold(key, false);
        Frames(1);
    }

    Sign* sign = nullptr;
    SignText* text = nullptr;
    Brackwell::Sprite* promptOne = nullptr;
    Brackwell::Sprite* promptTwo = nullptr;
};

TEST_F(SignTest, OnePlayerTogglesTheTextAndLeavingHidesIt) {
    StartLevel(500.0f, 500.0f, 2000.0f, 2000.0f);
    EXPECT_FALSE(sign->GetVisible());
    EXPECT_TRUE(sign->IsActive()); // hidden but answering
    ASSERT_EQ(text, sign->GetSignText());
    EXPECT_EQ(sign, text->GetSign());
    EXPECT_TRUE(promptOne->GetVisible());
    // The prompt sits 40 above the sign: 500 - 40 = 460.
    EXPECT_FLOAT_EQ(460.0f, promptOne->GetPositionY());
    Press(kKeyU);
    EXPECT_TRUE(text->GetVisible());
    Press(kKeyU);
    EXPECT_FALSE(text->GetVisible());
    Press(kKeyNumpad3); // player two's key does nothing for player one
    EXPECT_FALSE(text->GetVisible());
    // Shows the text again so that leaving, rather than a second press, is what hides it below.
    Press(kKeyU);
    one->SetPositionXY(2000.0f, 500.0f);
    Frames(2);
    EXPECT_EQ(0, sign->GetPlayersOnSign());
    EXPECT_FALSE(text->GetVisible());
    EXPECT_FALSE(promptOne->GetVisible());
}

TEST_F(SignTest, TextStaysWhileTheSecondPlayerIsStillOnTheSign) {
    StartLevel(490.0f, 500.0f, 510.0f, 500.0f);
    EXPECT_EQ(2, sign->GetPlayersOnSign());
    EXPECT_TRUE(promptTwo->GetVisible());
    Press(kKeyNumpad3);
    EXPECT_TRUE(text->GetVisible());
    one->SetPositionXY(2000.0f, 500.0f);
    Frames(2);
    EXPECT_EQ(1, sign->GetPlayersOnSign());
    EXPECT_TRUE(text->GetVisible());
    two->SetPositionXY(2000.0f, 800.0f);
    Frames(2);
    EXPECT_EQ(0, sign->GetPlayersOnSign());
    EXPECT_FALSE(text->GetVisible());
}

TEST_F(SignTest, TextKeepsBesideItsSignRelativeToTheCamera) {
    StartLevel(2000.0f, 2000.0f, 2100.0f, 2000.0f);
    Frames(1);
    // The text is placed in screen space: the sign's world position minus the camera, then 70 to
    // the left and 50 lower.
    EXPECT_FLOAT_EQ(500.0f - camera->GetPositionX() - 70.0f, text->GetPositionX());
    EXPECT_FLOAT_EQ(500.0f - camera->GetPositionY() + 50.0f, text->GetPositionY());
}

TEST_F(SignTest, GamepadsWorkOnSignsOnlyWhenBothAreConnected) {
    // Only pad 1 is connected, so the pads do not count on the sign and A on pad 1 must not show
    // the text.
    pads->connected[1] = true;
    StartLevel(2000.0f, 2000.0f, 500.0f, 500.0f);
    pads->states[1].buttons = Input::GamepadButton::A;
    Frames(2);
    EXPECT_FALSE(text->GetVisible()); // pad 1 alone does not count on a sign
}

TEST_F(SignTest, WithBothGamepadsAHeldTogglesOnceUntilLetGo) {
    pads->connected[0] = true;
    pads->connected[1] = true;
    StartLevel(500.0f, 500.0f, 2000.0f, 2000.0f);
    pads->states[0].buttons = Input::GamepadButton::A;
    // Three frames of A held give a single toggle; one frame released lets the next press toggle
    // back.
    Frames(3);
    EXPECT_TRUE(text->GetVisible());
    pads->states[0].buttons = 0;
    Frames(1);
    pads->states[0].buttons = Input::GamepadButton::A;
    Frames(1);
    EXPECT_FALSE(text->GetVisible());
}

} // namespace
