// The screens (splash, main menu, options, credits) and their small object classes: the fade
// overlay, the frame-rate text and the controls picture.

#include "ScreenLevelFixture.h"
#include "Tambervale_CreditsLevel.h"
#include "Tambervale_FPS.h"
#include "Tambervale_GameLevel.h"
#include "Tambervale_Instructions.h"
#include "Tambervale_MainMenuLevel.h"
#include "Tambervale_OptionsLevel.h"
#include "Tambervale_SplashScreen.h"

#include "PAL_MessagePump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Screens::ScreenTest;

// Counts calls of CountFadeCallback; a plain function is used because FadeIn takes a function
// pointer, and BlankTest::SetUp resets the count so no test sees calls from an earlier one.
int fadeCallbacks = 0;
void CountFadeCallback() { ++fadeCallbacks; }

class BlankTest : public ScreenTest {
protected:
    void SetUp() override {
        // The base SetUp comes first; the count is cleared after it so nothing the base set-up
        // does is counted.
        ScreenTest::SetUp();
        fadeCallbacks = 0;
        classes[0] = "Brackwell::Level"; // a level that starts no fade of its own
        Start(0);
        blank = Find<Blank>("blank");
        ASSERT_NE(blank, nullptr);
    }
    Blank* blank = nullptr;
};

TEST_F(BlankTest, CoversTheViewportAndAFadeInCallsItsCallbackOnceWhenOpaque) {
    // The overlay is scaled to the 1280 x 720 viewport with its position at the origin.
    EXPECT_FLOAT_EQ(blank->GetScaleX(), 1280.0f);
    EXPECT_FLOAT_EQ(blank->GetScaleY(), 720.0f);
    EXPECT_FLOAT_EQ(blank->GetPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(blank->GetPositionY(), 0.0f);

    blank->FadeIn(&CountFadeCallback);
    EXPECT_FLOAT_EQ(blank->GetOpacity(), 0.1f); // applied at once
    int frames = 0;
    // Capped at 40 frames so a callback that never fires fails the expectations below instead of
    // hanging; on every frame before the callback the overlay must still be below full opacity.
    while (fadeCallbacks == 0 && frames < 40) {
        Frames(1);
        ++frames;
        if (fadeCallbacks == 0) {
            EXPECT_LT(blank->GetOpacity(), 1.0f);
        }
    }
    EXPECT_EQ(fadeCallbacks, 1);
    // From 0.1 the overlay reaches full opacity after 18 or 19 frames, and the callback fires on
    // that frame.
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 19);
    EXPECT_GE(blank->GetOpacity(), 1.0f);
    EXPECT_FALSE(blank->IsFading());
    // The pending callback is static, shared by every overlay, and is cleared once it fires, so 30
    // further frames do not call it again.
    EXPECT_EQ(Blank::GetCallback(), nullptr);
    Frames(30);
    EXPECT_EQ(fadeCallbacks, 1);
}

TEST_F(BlankTest, ANewFadeOnAnyOverlayReplacesThePendingCallback) {
    Blank* const other = Screens::PlaceSprite<Blank>(harness.GetLayer(0), "blank2", 0.0f, 0.0f, true, 1);
    blank->FadeIn(&CountFadeCallback);
    Frames(5);
    // Because the slot is shared, this fade replaces the first overlay's pending callback with
    // null, so CountFadeCallback is never called even though that fade also finishes; a fade-out
    // starts at 0.9 at once.
    other->FadeOut(nullptr);
    EXPECT_FLOAT_EQ(other->GetOpacity(), 0.9f);
    Frames(40);
    EXPECT_EQ(fadeCallbacks, 0);
    EXPECT_FALSE(blank->IsFading());
    EXPECT_FALSE(other->IsFading());
    EXPECT_LE(other->GetOpacity(), 0.0f);

    // A copy does not fade.
    blank->FadeIn(nullptr);
    // The clone is held in a Core::Pointer so it is released at the end of the statement; the copy
    // does not carry the fade.
    EXPECT_FALSE(Core::Pointer<Blank>(blank->Clone())->IsFading());
}

TEST_F(ScreenTest, InstructionsShowTheGamepadFrameOnlyWhenBothPadsAreConnectedAtItsStart) {
    struct Case {
        bool pad0, pad1;
        int frame;
    };
    // Frame 1 is expected only when both pads are connected; any other mix gives frame 0.
    const Case cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0}, {true, true, 1}};
    classes[0] = "Brackwell::Level";
    Start(0);
    for (const Case& c : cases) {
        pads->connected[0] = c.pad0;
        pads->connected[1] = c.pad1;
        Instructions* const picture =
            Screens::PlaceSprite<Instructions>(harness.GetLayer(0), "instructionKeyboard", 0.0f, 0.0f, true, 2);
        Frames(1);
        EXPECT_EQ(picture->GetCurrentFrameIndex(), c.frame) << c.pad0 << c.pad1;
        // Connecting later changes nothing.
        pads->connected[0] = pads->connected[1] = true;
        // Connecting both pads and stepping again must not change the frame, so the choice is made
        // once at start.
        Frames(1);
        EXPECT_EQ(picture->GetCurrentFrameIndex(), c.frame);
    }
    // The frame-rate text keeps what it was given.
    FPS* const fps = CORE_NEW FPS("60", "");
    harness.GetLayer(0)->AddGameObject(fps);
    Frames(2);
    EXPECT_EQ(fps->GetText(), Core::String("60"));
    EXPECT_EQ(std::string(Core::Pointer<FPS>(fps->Clone())->GetClassName()), "FPS");
}

// ---- splash screen ----

TEST_F(ScreenTest, SplashFadesTheFourLogosInTurnThenFadesOutToTheMenu) {
    Start(Screens::kSplash);
    SplashScreen* const splash = Current<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    // The order the logos must appear in.
    const std::vector<Brackwell::Sprite*> logos = {Find("morvaneLogo"), Find("brackwellLogo"), Find("teamLogo"),
                                                   Find("controllerLogo")};
    std::vector<Brackwell::Sprite*> order = {splash->GetCurrentLogo()};
    float highest = 0.0f;
    int frames = 0;
    // Records every change of the current logo and the highest opacity the first logo reaches; the
    // 1200-frame cap keeps the loop finite.
    while (!splash->IsDone() && frames < 1200) {
        Frames(1);
        ++frames;
        if (splash->GetCurrentLogo() != order.back()) order.push_back(splash->GetCurrentLogo());
        highest = std::max(highest, logos[0]->GetOpacity());
    }
    ASSERT_TRUE(splash->IsDone());
    EXPECT_EQ(order, logos);
    EXPECT_GE(highest, 1.0f);
    // Each logo takes about 100 frames in and 100 out.
    EXPECT_GT(frames, 4 * 195);
    EXPECT_LT(frames, 4 * 210);
    // When the splash ends the overlay is fading, and the menu arrives 18 to 21 frames later.
    EXPECT_TRUE(Find<Blank>("blank")->IsFading());
    const int fade = FramesUntilLevel(Screens::kMenu, 40);
    EXPECT_GE(fade, 18);
    EXPECT_LE(fade, 21);
    EXPECT_NE(Current<MainMenuLevel>(), nullptr);
}

TEST_F(ScreenTest, SplashIsSkippedByAnyKeyOrAFaceButtonOnPadZeroOnly) {
    struct Case {
        int key;      // 0: none
        int pad;      // -1: none
        bool skipped;
    };
    const Case cases[] = {
        {Input::VirtualKey::Space, -1, true}, {Screens::kKeyW, -1, true}, {0, 0, true}, {0, 1, false}};
    for (const Case& c : cases) {
        Start(Screens::kSplash);
        // Both pads are connected in every case so only the pad index differs between the last two
        // cases.
        pads->connected[0] = pads->connected[1] = true;
        if (c.key != 0) Hold(c.key);
        if (c.pad >= 0) pads->states[c.pad].buttons = Input::GamepadButton::B;
        // A positive count means the menu was reached within 10 frames; a skip must take at most
        // 2.
        const int frames = FramesUntilLevel(Screens::kMenu, 10);
        EXPECT_EQ(frames > 0, c.skipped) << c.key << " " << c.pad;
        if (c.skipped) {
            EXPECT_LE(frames, 2);
        }
        // Inputs are released before TearDown and SetUp rebuild the fixture, so the next case
        // starts without a held key or button.
        if (c.key != 0) Hold(c.key, false);
        if (c.pad >= 0) pads->states[c.pad].buttons = 0;
        TearDown();
        SetUp();
    }
}

// ---- main menu ----

class MenuTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Start(Screens::kMenu);
        menu = Current<MainMenuLevel>();
        ASSERT_NE(menu, nullptr);
    }
    // The entries whose button shows the highlight (animation 1).
    std::vector<int> Highlighted() {
        std::vector<int> out;
        // The button names in menu-index order, 0 to 3.
        const char* const names[] = {"start", "options", "credits", "quit"};
        for (int i = 0; i < 4; ++i) {
            if (Find(names[i])->GetCurrentAnimationIndex() == 1) out.push_back(i);
        }
        return out;
    }
    MainMenuLevel* menu = nullptr;
};

TEST_F(MenuTest, UpAndDownWrapAtBothEndsAndTheHighlightFollowsInTheNextFrame) {
    EXPECT_EQ(Highlighted(), std::vector<int>{0});
    Hold(Input::VirtualKey::Up);
    Frames(1);
    // Up on the first entry wraps to the last at once.
    EXPECT_EQ(menu->GetMenuIndex(), 3);
    EXPECT_EQ(Highlighted(), std::vector<int>{0}); // the wrap ends that frame's update
    Hold(Input::VirtualKey::Up, false);
    Frames(1);
    EXPECT_EQ(Highlighted(), std::vector<int>{3});
    // S from the last entry wraps down to the first.
    Tap(Screens::kKeyS);
    EXPECT_EQ(menu->GetMenuIndex(), 0);
    Tap(Input::VirtualKey::Down);
    EXPECT_EQ(menu->GetMenuIndex(), 1);
    EXPECT_EQ(Highlighted(), std::vector<int>{1});
    Tap(Screens::kKeyW);
    EXPECT_EQ(menu->GetMenuIndex(), 0);
    // The move sound is still playing from the last step.
    EXPECT_TRUE(menu->GetMoveSound().GetSound()->IsPlaying());
}

TEST_F(MenuTest, TheStickStepsOncePerPushFromTheCentre) {
    pads->connected[0] = true;
    // A negative left-stick Y is down; held for five frames it steps only once.
    pads->states[0].leftY = -20000; // down
    Frames(5);
    EXPECT_EQ(menu->GetMenuIndex(), 1);
    // A value at the dead-zone edge counts as the centre and lets the next push step again.
    pads->states[0].leftY = -GameInput::kLeftStickDeadZone; // inside the dead zone: the centre
    Frames(1);
    pads->states[0].leftY = -20000;
    Frames(1);
    EXPECT_EQ(menu->GetMenuIndex(), 2);
    // Going straight from down to up steps once, from 2 to 1, over three frames.
    pads->states[0].leftY = 20000; // straight to up without the centre between
    Frames(3);
    EXPECT_EQ(menu->GetMenuIndex(), 1);
}

TEST_F(MenuTest, EachEntryFadesOutToItsLevel) {
    struct Case {
        int downs;
        std::uint32_t level;
    };
    // Entries 0 to 2 by the number of Down taps; the quit entry has its own test.
    const Case cases[] = {{0, Screens::kLevel0}, {1, Screens::kOptions}, {2, Screens::kCredits}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.downs; ++i) Tap(Input::VirtualKey::Down);
        Tap(Input::VirtualKey::Return);
        EXPECT_TRUE(menu->GetClickSound().GetSound()->IsPlaying());
        // Selecting plays the click sound and the fade reaches the entry's level in 15 to 20
        // frames.
        const int frames = FramesUntilLevel(c.level, 40);
        EXPECT_GE(frames, 15) << c.level;
        EXPECT_LE(frames, 20) << c.level;
        // The level has changed, so the fixture is rebuilt to start the next case on the menu
        // again.
        TearDown();
        SetUp();
    }
}

TEST_F(MenuTest, QuitPostsTheQuitRequest) {
    // Pumps until the call returns true so that no earlier request is still waiting when the check
    // below is made.
    while (!PAL::PumpMessages()) {
    }
    // Up from the first entry wraps to quit, and A on pad 0 takes it.
    Tap(Input::VirtualKey::Up);
    pads->connected[0] = true;
    pads->states[0].buttons = Input::GamepadButton::A;
    Frames(1);
    pads->states[0].buttons = 0;
    Frames(25);
    // The pump now returns false for the posted request, and the level is still the menu.
    EXPECT_FALSE(PAL::PumpMessages());
    EXPECT_EQ(game->GetCurrentLevelIndex(), static_cast<std::uint32_t>(Screens::kMenu));
}

// ---- options ----

class OptionsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Start(Screens::kOptions);
        options = Current<OptionsLevel>();
        ASSERT_NE(options, nullptr);
        // The gear marks the current entry: it moves by kGearStep per entry and turns by 1 every
        // frame it is not stopped.
        gear = Find("gear");
    }
    int Frame(const char* name) { return Find(name)->GetCurrentFrameIndex(); }
    OptionsLevel* options = nullptr;
    Brackwell::Sprite* gear = nullptr;
};

TEST_F(OptionsTest, TheFullScreenEntrySwitchesTheModeAndTheBoxShowsTheModeTheGameIsIn) {
    EXPECT_FALSE(game->IsFullScreen());
    // Box frame 1 means windowed and frame 0 means full screen.
    EXPECT_EQ(Frame("fullscreenBox"), 1);
    Tap(Input::VirtualKey::Return);
    EXPECT_TRUE(game->IsFullScreen());
    EXPECT_EQ(Frame("fullscreenBox"), 0);
    Tap(Input::VirtualKey::Space);
    EXPECT_FALSE(game->IsFullScreen());
    EXPECT_EQ(Frame("fullscreenBox"), 1);
    // Where full screen cannot be had the game stays windowed, and the box says so.
    renderer->fullScreenAvailable = false;
    Tap(Input::VirtualKey::Return);
    EXPECT_EQ(renderer->toggles, 3);
    EXPECT_FALSE(game->IsFullScreen());
    EXPECT_EQ(Frame("fullscreenBox"), 1);
}

TEST_F(OptionsTest, UpOnTheFirstAndDownOnTheLastEntryDoNothingAndStopTheGearThatFrame) {
    const float y = gear->GetPositionY();
    float angle = gear->GetRotationAngle();
    Frames(1);
    EXPECT_FLOAT_EQ(gear->GetRotationAngle(), angle - 1.0f);
    angle = gear->GetRotationAngle();
    Hold(Input::VirtualKey::Up);
    Frames(1);
    EXPECT_EQ(options->GetMenuIndex(), 0);
    EXPECT_FLOAT_EQ(gear->GetPositionY(), y);
    EXPECT_FLOAT_EQ(gear->GetRotationAngle(), angle);
    Hold(Input::VirtualKey::Up, false);
    Tap(Input::VirtualKey::Down);
    Tap(Screens::kKeyS);
    EXPECT_EQ(options->GetMenuIndex(), 2);
    // The gear moves down by one kGearStep for each entry: at entry 2 it is two steps below the
    // start.
    EXPECT_FLOAT_EQ(gear->GetPositionY(), y - 2.0f * OptionsLevel::kGearStep);
    angle = gear->GetRotationAngle();
    Hold(Input::VirtualKey::Down);
    Frames(1);
    EXPECT_EQ(options->GetMenuIndex(), 2);
    EXPECT_FLOAT_EQ(gear->GetPositionY(), y - 2.0f * OptionsLevel::kGearStep);
    EXPECT_FLOAT_EQ(gear->GetRotationAngle(), angle);
    Hold(Input::VirtualKey::Down, false);
    Tap(Screens::kKeyW);
    EXPECT_EQ(options->GetMenuIndex(), 1);
    EXPECT_FLOAT_EQ(gear->GetPositionY(), y - OptionsLevel::kGearStep);
}

TEST_F(OptionsTest, MuteHoldsAcrossLevelsUntilTheAudioEntryIsTakenAgain) {
    EXPECT_EQ(Frame("audioBox"), 0);
    Tap(Input::VirtualKey::Down);
    // The audio entry is the second one; taking it mutes all sound, sets the master volume to 0
    // and shows box frame 1.
    Tap(Input::VirtualKey::Return);
    EXPECT_TRUE(Sfx::IsAudioMuted());
    EXPECT_FLOAT_EQ(game->GetMasterVolume(), 0.0f);
    EXPECT_EQ(Frame("audioBox"), 1);

    // Back to the menu, then into a play level: both restore the sound unless it was muted.
    Tap(Input::VirtualKey::Down);
    Tap(Input::VirtualKey::Return);
    ASSERT_GT(FramesUntilLevel(Screens::kMenu, 40), 0);
    EXPECT_FLOAT_EQ(game->GetMasterVolume(), 0.0f);
    game->GoToLevel("level_0");
    ASSERT_GT(FramesUntilLevel(Screens::kLevel0, 3), 0);
    EXPECT_FLOAT_EQ(game->GetMasterVolume(), 0.0f);
    game->GoToLevel("options");
    ASSERT_GT(FramesUntilLevel(Screens::kOptions, 3), 0);
    // One more frame lets the options screen update its box before it is read.
    Frames(1);
    EXPECT_EQ(Frame("audioBox"), 1);

    Tap(Input::VirtualKey::Down);
    // Taking the audio entry again unmutes and restores the master volume to 1.
    Tap(Input::VirtualKey::Return);
    EXPECT_FALSE(Sfx::IsAudioMuted());
    EXPECT_FLOAT_EQ(game->GetMasterVolume(), 1.0f);
    EXPECT_EQ(Frame("audioBox"), 0);
}

// ---- credits ----

TEST_F(ScreenTest, CreditsGoToTheMenuAboutEighteenFramesAfterTheKeyIsLetGo) {
    Start(Screens::kCredits);
    Frames(20); // the screen is uncovered and waits
    EXPECT_EQ(game->GetCurrentLevelIndex(), static_cast<std::uint32_t>(Screens::kCredits));
    Hold(Input::VirtualKey::Space);
    Frames(40); // held: the fade starts again in every frame
    EXPECT_EQ(game->GetCurrentLevelIndex(), static_cast<std::uint32_t>(Screens::kCredits));
    Hold(Input::VirtualKey::Space, false);
    // Once the key is let go, the fade reaches the menu in 18 to 21 frames.
    const int frames = FramesUntilLevel(Screens::kMenu, 40);
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 21);

    // A face button on pad 0 does the same; pad 1 does not.
    game->GoToLevel("credits");
    ASSERT_GT(FramesUntilLevel(Screens::kCredits, 3), 0);
    pads->connected[0] = pads->connected[1] = true;
    // Y on pad 1 alone must not leave the credits within 40 frames, which gives -1.
    pads->states[1].buttons = Input::GamepadButton::Y;
    EXPECT_EQ(FramesUntilLevel(Screens::kMenu, 40), -1);
    // Y on pad 0 for one frame, then released, starts the fade to the menu.
    pads->states[0].buttons = Input::GamepadButton::Y;
    Frames(1);
    pads->states[0].buttons = 0;
    EXPECT_GT(FramesUntilLevel(Screens::kMenu, 40), 0);
}

} // namespace
