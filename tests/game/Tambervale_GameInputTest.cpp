/*
 * Tests GameInput's gamepad and keyboard queries against fakes. Pads are read through a
 * replaceable GamepadStateSource that GameInput takes ownership of. In each frame
 * ResetButtonLatches runs first, and queries then answer from the pad's live state plus latches
 * kept per pad and per button, so a held button counts as pressed once until it is released. Stick
 * travel and the trigger threshold are plain functions of their inputs. The keyboard queries read
 * the KeyboardImp that has been created.
 */
#include "Tambervale_GameInput.h"

#include "Input_VirtualKey.h"
#include "Internal_Keyboard.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Input::GamepadState;
namespace Button = Input::GamepadButton;

// Two pads whose held buttons and connection the test sets.
class FakePads : public Input::GamepadStateSource {
public:
    struct Vibration {
        int pad;
        std::uint16_t left;
        std::uint16_t right;
        std::uint32_t durationMs;
    };

    bool ReadPad(int pad, GamepadState& state) override {
        // The state is cleared first, so a failed read hands back an idle pad whatever the caller
        // passed in.
        state = GamepadState{};
        // Only pads 0 and 1 exist; any other index, or a disconnected pad, fails.
        if (pad < 0 || pad > 1 || !connected[pad]) return false;
        state = states[pad];
        return true;
    }
    bool SetVibration(int pad, std::uint16_t left, std::uint16_t right, std::uint32_t durationMs) override {
        // Every call is logged, even one that fails, so a test can see which calls reached the
        // source.
        vibrations.push_back({pad, left, right, durationMs});
        return pad >= 0 && pad <= 1 && connected[pad];
    }

    GamepadState states[2];
    bool connected[2] = {true, true};
    std::vector<Vibration> vibrations;
};

class GameInputTest : public testing::Test {
protected:
    void SetUp() override {
        auto pads = std::make_unique<FakePads>();
        // The raw pointer lets the test change pad state after ownership has moved into GameInput.
        pads_ = pads.get();
        GameInput::SetGamepadSource(std::move(pads));
    }
    // Installs nullptr so no later test reads this fixture's fake.
    void TearDown() override { GameInput::SetGamepadSource(nullptr); }

    void Hold(int pad, std::uint16_t buttons) { pads_->states[pad].buttons = buttons; }

    FakePads* pads_ = nullptr;
};

// One frame: what pad 0 holds, the query made after the frame's latch reset, its answer.
struct Frame {
    std::uint16_t held;
    bool expected;
};

template <typename Query>
void RunFrames(FakePads& pads, const std::vector<Frame>& frames, Query query) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        pads.states[0].buttons = frames[i].held;
        // Latches are reset after the held buttons are set and before the query, the order a game
        // frame uses.
        GameInput::ResetButtonLatches();
        EXPECT_EQ(query(), frames[i].expected) << "frame " << i;
    }
}

TEST_F(GameInputTest, HeldButtonIsPressedOnceAndAgainAfterRelease) {
    // A held for ten frames counts as pressed only in the first; after one frame up it counts once
    // more, then not while held.
    std::vector<Frame> frames(10, Frame{Button::A, false});
    frames[0].expected = true;
    frames.push_back({0, false});
    frames.push_back({Button::A, true});
    frames.push_back({Button::A, false});
    RunFrames(*pads_, frames, [] { return GameInput::WasButtonPressed(0, Button::A); });
}

TEST_F(GameInputTest, IsButtonDownUsesUpThePressOfTheHeldButton) {
    Hold(0, Button::A);
    GameInput::ResetButtonLatches();
    // IsButtonDown both answers and uses up the press, so WasButtonPressed in the same frame is
    // false.
    EXPECT_TRUE(GameInput::IsButtonDown(0, Button::A));
    EXPECT_FALSE(GameInput::WasButtonPressed(0, Button::A));
    GameInput::ResetButtonLatches();
    EXPECT_TRUE(GameInput::IsButtonDown(0, Button::A));
    EXPECT_FALSE(GameInput::WasButtonPressed(0, Button::A));

    Hold(0, 0);
    // A frame with A up clears its latch, so the next press counts again.
    GameInput::ResetButtonLatches();
    EXPECT_FALSE(GameInput::IsButtonDown(0, Button::A));
    Hold(0, Button::A);
    GameInput::ResetButtonLatches();
    EXPECT_TRUE(GameInput::WasButtonPressed(0, Button::A));
}

TEST_F(GameInputTest, MaskAnswersOnTheLatchOfItsFirstButton) {
    // Only B held: A's latch decides and is cleared again each frame because A is up.
    RunFrames(*pads_, std::vector<Frame>(5, Frame{Button::B, true}),
              [] { return GameInput::WasButtonPressed(0, Button::A | Button::B); });
    // B's own latch was never touched.
    EXPECT_TRUE(GameInput::WasButtonPressed(0, Button::B));
    // A mask of buttons that are all up answers false and latches nothing.
    EXPECT_FALSE(GameInput::WasButtonPressed(0, Button::X | Button::Y));
}

TEST_F(GameInputTest, AnyFaceButtonStaysTrueWhileHeldButStartAloneDoesNot) {
    // Unlike WasButtonPressed, a held face button answers true in every frame; Start alone is not
    // a face button.
    RunFrames(*pads_, {{Button::X, true}, {Button::X, true}, {Button::X, true}, {0, false}},
              [] { return GameInput::AnyFaceButtonPressed(0); });
    RunFrames(*pads_, {{Button::Start, false}, {Button::Start, false}},
              [] { return GameInput::AnyFaceButtonPressed(0); });
    // The query latched Start too.
    EXPECT_FALSE(GameInput::WasButtonPressed(0, Button::Start));
}

TEST_F(GameInputTest, PadsKeepTheirOwnLatches) {
    Hold(0, Button::A);
    Hold(1, Button::A);
    GameInput::ResetButtonLatches();
    EXPECT_TRUE(GameInput::WasButtonPressed(0, Button::A));
    EXPECT_TRUE(GameInput::WasButtonPressed(1, Button::A));
    // Pad 1 is released across a reset and held again before the query, so its cleared latch lets
    // the press count. Pad 0, held throughout, stays latched.
    Hold(1, 0);
    GameInput::ResetButtonLatches();
    Hold(1, Button::A);
    EXPECT_FALSE(GameInput::WasButtonPressed(0, Button::A));
    EXPECT_TRUE(GameInput::WasButtonPressed(1, Button::A));
}

TEST_F(GameInputTest, DisconnectedAndUnknownPadsReadAsIdle) {
    // Pad 1 is given a busy state but marked disconnected, so none of that state may show.
    pads_->states[1] = GamepadState{7, Button::A, 200, 200, 100, -100, 5, 5};
    pads_->connected[1] = false;
    // -1 and 2 lie outside the source's pads and read as idle as well.
    for (const int pad : {1, -1, 2}) {
        EXPECT_FALSE(GameInput::IsPadConnected(pad)) << pad;
        EXPECT_TRUE(GameInput::GetPadState(pad).SameInput(GamepadState{})) << pad;
        EXPECT_FALSE(GameInput::WasButtonPressed(pad, Button::A)) << pad;
        EXPECT_FALSE(GameInput::IsButtonDown(pad, Button::A)) << pad;
        EXPECT_FALSE(GameInput::AnyFaceButtonPressed(pad)) << pad;
    }
    // Pad 0's state must come back unchanged.
    pads_->states[0] = GamepadState{3, Button::B, 10, 250, -5, 32767, 0, -32768};
    EXPECT_TRUE(GameInput::IsPadConnected(0));
    EXPECT_TRUE(GameInput::GetPadState(0).SameInput(pads_->states[0]));
}

TEST_F(GameInputTest, VibrationRunsForHalfASecondOnConnectedPads) {
    pads_->connected[1] = false;
    // For pads 0 and 1 the call returns the source's result.
    EXPECT_TRUE(GameInput::SetPadVibration(0, 0x7FFF, 0x3FFF));
    EXPECT_FALSE(GameInput::SetPadVibration(1, 0x7FFF, 0x3FFF));
    EXPECT_FALSE(GameInput::SetPadVibration(2, 0x7FFF, 0x3FFF)); // never reaches the pads
    // Only pads 0 and 1 reached the source, and pad 1 failed as disconnected.
    ASSERT_EQ(pads_->vibrations.size(), 2u);
    const FakePads::Vibration& first = pads_->vibrations[0];
    EXPECT_EQ(first.pad, 0);
    EXPECT_EQ(first.left, 0x7FFF);
    EXPECT_EQ(first.right, 0x3FFF);
    // The requested duration is 500 ms.
    EXPECT_EQ(first.durationMs, 500u);
}

TEST_F(GameInputTest, InstallingASourceClearsTheLatches) {
    Hold(0, Button::A);
    EXPECT_TRUE(GameInput::WasButtonPressed(0, Button::A));
    // Installing a fresh source clears the latches, so the still-held A counts as pressed again.
    SetUp();
    Hold(0, Button::A);
    EXPECT_TRUE(GameInput::WasButtonPressed(0, Button::A));
}

TEST(GameInputStickTest, TravelBeyondTheDeadZoneAndTriggerThreshold) {
    struct Case {
        int x;
        int y;
        int deadZone;
        float travel;
    };
    // With the left dead zone of 7849, travel is (magnitude - dead zone) / (32767 - dead zone),
    // clamped to 0..1. For y = -20000 that gives 12151 / 24918, about 0.488.
    const float leftRange = 32767.0f - 7849.0f;
    const Case cases[] = {
        {0, 0, GameInput::kLeftStickDeadZone, 0.0f},
        {7849, 0, GameInput::kLeftStickDeadZone, 0.0f},       // on the edge: still dead
        {0, -7849, GameInput::kLeftStickDeadZone, 0.0f},
        {7850, 0, GameInput::kLeftStickDeadZone, 1.0f / leftRange},
        {0, -20000, GameInput::kLeftStickDeadZone, (20000.0f - 7849.0f) / leftRange},
        {32767, 0, GameInput::kLeftStickDeadZone, 1.0f},
        {-32768, 0, GameInput::kLeftStickDeadZone, 1.0f},     // past the maximum: clamped
        {32767, 32767, GameInput::kLeftStickDeadZone, 1.0f},  // a full diagonal
        {8689, 0, GameInput::kRightStickDeadZone, 0.0f},
        {0, 20000, GameInput::kRightStickDeadZone, (20000.0f - 8689.0f) / (32767.0f - 8689.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GameInput::StickTravel(c.x, c.y, c.deadZone), c.travel, 1e-6f) << c.x << ", " << c.y;
    }
    // A trigger counts as pulled only above 128.
    EXPECT_FALSE(GameInput::IsTriggerPulled(128));
    EXPECT_TRUE(GameInput::IsTriggerPulled(129));
}

// Keys held, as the test says.
class FakeKeys : public Input::KeyStateSource {
public:
    void ReadKeyStates(unsigned char (&states)[256]) override {
        // 0x80, the high bit of a key's byte, marks it held.
        for (int code = 0; code < 256; ++code) states[code] = held.count(code) != 0 ? 0x80 : 0;
    }
    bool IsToggled(int) override { return false; }
    std::set<int> held;
};

TEST(GameInputKeyboardTest, QueriesReadTheApplicationKeyboard) {
    // Before any KeyboardImp has been created, every key query answers false.
    EXPECT_FALSE(GameInput::AnyKey()); // no keyboard yet
    EXPECT_FALSE(GameInput::IsKeyPressed(GameInput::kKeyT));

    auto source = std::make_unique<FakeKeys>();
    FakeKeys* const keys = source.get();
    // Once created, this keyboard is the one the GameInput queries below read.
    const Core::Pointer<Input::KeyboardImp> keyboard = Input::KeyboardImp::CreateWithSource(std::move(source));
    keyboard->StopWaitingForRelease();

    // Letter codes run on from LetterA, so this holds T.
    keys->held = {Input::VirtualKey::LetterA + ('T' - 'A')};
    keyboard->Update();
    EXPECT_TRUE(GameInput::AnyKey());
    EXPECT_TRUE(GameInput::IsKeyPressed(GameInput::kKeyT));
    // IsKeyTriggered is true only in the first update with the key held, while IsKeyPressed stays
    // true for as long as it is held.
    EXPECT_TRUE(GameInput::IsKeyTriggered(GameInput::kKeyT));
    EXPECT_FALSE(GameInput::IsKeyPressed(GameInput::kKeyY));
    keyboard->Update();
    EXPECT_TRUE(GameInput::IsKeyPressed(GameInput::kKeyT));
    EXPECT_FALSE(GameInput::IsKeyTriggered(GameInput::kKeyT));
    keys->held.clear();
    keyboard->Update();
    EXPECT_TRUE(GameInput::IsKeyUp(GameInput::kKeyT));
    EXPECT_FALSE(GameInput::AnyKey());
}

} // namespace
