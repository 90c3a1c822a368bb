// The play level: music, HUD anchoring, the pause menu, winning and losing, and the collider
// registry between levels.

#include "ScreenLevelFixture.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_Collider.h"
#include "Tambervale_GameLevel.h"
#include "Tambervale_MainMenuLevel.h"
#include "Tambervale_Treasure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Screens::PlaceSprite;
using Screens::PlaceText;

class GameLevelTest : public Screens::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The fixture's extra hook gets each level as it is built. Both players go on layer 2,
        // player one is kept for checks, and a test's own more hook adds anything else. The index
        // argument is ignored here.
        extra = [this](std::uint32_t, Brackwell::Level* level) {
            Brackwell::Layer* const layer = level->GetLayer(2);
            one = PlayLevel::Place<Player>(layer, "playerOne", 1000.0f, 1000.0f, true);
            PlayLevel::Place<Player>(layer, "playerTwo", 1100.0f, 1000.0f, true);
            if (more) more(level);
        };
    }
    GameLevel* StartLevel(std::uint32_t index = Screens::kLevel0) {
        Start(index);
        Frames(20); // the overlay has uncovered the level
        GameLevel* const level = Current<GameLevel>();
        EXPECT_NE(level, nullptr);
        return level;
    }
    // The resume and menu buttons' frames.
    std::vector<int> ButtonFrames() {
        // The frame indices show each button's state: {1, 0} highlights resume and {0, 1} the menu
        // entry. {3, 2} and {2, 3} appear while a quit is being confirmed.
        return {Find("resumeBtn")->GetCurrentFrameIndex(), Find("menuBtn")->GetCurrentFrameIndex()};
    }
    bool PauseMenuShown() { return Find("pauseBG")->GetVisible() && Find("menuBtn")->GetVisible(); }

    Player* one = nullptr;
    std::function<void(Brackwell::Level*)> more;
};

TEST_F(GameLevelTest, StartUncoversTheLevelAndLoopsItsMusic) {
    GameLevel* const level = StartLevel(Screens::kLevel1);
    const Brackwell::Sound* const music = level->GetMusic().GetSound();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetName(), "Island Cruise");
    EXPECT_TRUE(music->GetLooping());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(Find<Blank>("blank")->IsFading());
    EXPECT_LE(Find<Blank>("blank")->GetOpacity(), 0.0f);
    EXPECT_FALSE(level->IsPaused());

    const std::vector<std::string> music6 = {"Indigenous", "Island Cruise", "Grits", "Ancient Ruins",
                                             "Ultimate Challenge", "To The Max"};
    // Names exist only for indices 4 to 9; 3 and 10 give an empty string.
    for (std::uint32_t i = 0; i < 6; ++i) EXPECT_EQ(std::string(GameLevel::GetMusicName(4 + i)), music6[i]);
    EXPECT_EQ(std::string(GameLevel::GetMusicName(3)), "");
    EXPECT_EQ(std::string(GameLevel::GetMusicName(10)), "");
}

TEST_F(GameLevelTest, TheHudMovesToTheEdgesOfA1280By720Window) {
    struct Placed {
        const char* name;
        bool text;
        float dx, dy;
    };
    // Player-one HUD parts are expected to move by (-128, -24) from where they were placed, and
    // player-two parts by (130, -24). pauseBG, left where the level put it at (0, 1), shows that
    // objects outside the HUD stay put.
    const Placed placed[] = {
        {"playerOneHUD", false, -128.0f, -24.0f}, {"healthBar1", false, -128.0f, -24.0f},
        {"indicator21", false, -128.0f, -24.0f},  {"indicatorText01", true, -128.0f, -24.0f},
        {"p1", false, -128.0f, -24.0f},           {"p2", false, 130.0f, -24.0f},
        {"comboBar2", false, 130.0f, -24.0f},     {"indicatorText22", true, 130.0f, -24.0f},
        {"pauseBG", false, 0.0f, 0.0f}, // not part of the HUD
    };
    more = [&placed](Brackwell::Level* level) {
        for (const Placed& p : placed) {
            if (p.text) PlaceText(level->GetLayer(0), p.name, 100.0f, 300.0f, true);
            else if (std::string(p.name) != "pauseBG") PlaceSprite(level->GetLayer(0), p.name, 100.0f, 300.0f, true);
        }
        // The hidden text that shares the name "p1" with the sprite stays where it is.
        PlaceText(level->GetLayer(0), "p1", 100.0f, 300.0f, false);
    };
    StartLevel();
    for (const Placed& p : placed) {
        const Brackwell::GameObject* const object =
            p.text ? static_cast<Brackwell::GameObject*>(Find<Brackwell::Text>(p.name)) : Find(p.name);
        ASSERT_NE(object, nullptr) << p.name;
        const float x = std::string(p.name) == "pauseBG" ? 0.0f : 100.0f;
        const float y = std::string(p.name) == "pauseBG" ? 1.0f : 300.0f;
        EXPECT_FLOAT_EQ(object->GetPositionX(), x + p.dx) << p.name;
        EXPECT_FLOAT_EQ(object->GetPositionY(), y + p.dy) << p.name;
    }
    // Looked up as Text, this finds the hidden one, still at 100.
    EXPECT_FLOAT_EQ(Find<Brackwell::Text>("p1")->GetPositionX(), 100.0f);
}

TEST_F(GameLevelTest, EscapePausesAndResumesFreezingEntitiesAndSound) {
    GameLevel* const level = StartLevel();
    EXPECT_FLOAT_EQ(game->GetMasterVolume(), 1.0f);
    // Pausing deactivates both players (two frozen entities), mutes the master volume and
    // highlights the resume entry.
    Tap(Input::VirtualKey::Escape);
    EXPECT_TRUE(level->IsPaused());
    EXPECT_TRUE(PauseMenuShown());
    EXPECT_FALSE(one->IsActive());
    EXPECT_EQ(level->GetFrozenCount(), 2u);
    EXPECT_FLOAT_EQ(game->GetMasterVolume(), 0.0f);
    EXPECT_EQ(ButtonFrames(), (std::vector<int>{1, 0}));

    // A second Escape undoes every part of the pause.
    Tap(Input::VirtualKey::Escape);
    EXPECT_FALSE(level->IsPaused());
    EXPECT_FALSE(PauseMenuShown());
    EXPECT_TRUE(one->IsActive());
    EXPECT_EQ(level->GetFrozenCount(), 0u);
    EXPECT_FLOAT_EQ(game->GetMasterVolume(), 1.0f);
}

TEST_F(GameLevelTest, StartOnPadZeroPausesAndOnPadOneOnlyResumes) {
    GameLevel* const level = StartLevel();
    pads->connected[0] = pads->connected[1] = true;
    pads->states[1].buttons = Input::GamepadButton::Start;
    // Start on pad 1 does not pause.
    Frames(3);
    EXPECT_FALSE(level->IsPaused());
    pads->states[1].buttons = 0;
    Frames(1);
    pads->states[0].buttons = Input::GamepadButton::Start;
    Frames(3); // held: pressed once
    EXPECT_TRUE(level->IsPaused());
    pads->states[0].buttons = 0;
    Frames(1);
    // Back on pad 1 resumes.
    pads->states[1].buttons = Input::GamepadButton::Back;
    Frames(1);
    EXPECT_FALSE(level->IsPaused());
}

TEST_F(GameLevelTest, ThePauseMenuStepsThroughResumeQuitAndItsConfirmation) {
    GameLevel* const level = StartLevel();
    Tap(Input::VirtualKey::Escape);
    // Up on the top entry ends the update: the Return of the same frame is not taken.
    Hold(Input::VirtualKey::Up);
    Hold(Input::VirtualKey::Return);
    Frames(1);
    Hold(Input::VirtualKey::Up, false);
    Hold(Input::VirtualKey::Return, false);
    Frames(1);
    EXPECT_TRUE(level->IsPaused());
    EXPECT_EQ(level->GetMenuIndex(), 0);

    struct Step {
        int key;
        int menuIndex;
        bool confirming;
        std::vector<int> frames; // resume, menu
    };
    // Down/S and Up/W move between resume (0) and menu (1) and stop at either end. Return or Space
    // on the menu entry opens the confirmation with the cursor on 0. There, entry 1 cancels back
    // to the plain menu and entry 0 confirms the quit.
    const Step steps[] = {
        {Input::VirtualKey::Down, 1, false, {0, 1}},
        {Input::VirtualKey::Down, 1, false, {0, 1}}, // the bottom: nothing
        {Input::VirtualKey::Return, 0, true, {3, 2}},
        {Input::VirtualKey::Down, 1, true, {2, 3}},
        {Input::VirtualKey::Return, 0, false, {1, 0}}, // cancelled
        {Screens::kKeyS, 1, false, {0, 1}},
        {Input::VirtualKey::Space, 0, true, {3, 2}},
        {Screens::kKeyW, 0, true, {3, 2}}, // the top: nothing
    };
    for (const Step& s : steps) {
        Tap(s.key);
        EXPECT_EQ(level->GetMenuIndex(), s.menuIndex) << s.key;
        EXPECT_EQ(level->IsConfirming(), s.confirming) << s.key;
        EXPECT_EQ(ButtonFrames(), s.frames) << s.key;
        EXPECT_TRUE(level->IsPaused());
    }
    // Entry 0 while confirming starts the fade, and the menu level follows within 15 to 20 frames.
    Tap(Input::VirtualKey::Return);
    EXPECT_TRUE(Find<Blank>("blank")->IsFading());
    const int frames = FramesUntilLevel(Screens::kMenu, 40);
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 20);
}

TEST_F(GameLevelTest, TheResumeEntryOrAFaceButtonResumes) {
    GameLevel* const level = StartLevel();
    Tap(Input::VirtualKey::Escape);
    // The pause menu opens on the resume entry, so Return resumes.
    Tap(Input::VirtualKey::Return);
    EXPECT_FALSE(level->IsPaused());
    EXPECT_FALSE(PauseMenuShown());
    Tap(Input::VirtualKey::Escape);
    pads->connected[1] = true;
    // A face button on pad 1 also resumes.
    pads->states[1].buttons = Input::GamepadButton::X;
    Frames(1);
    EXPECT_FALSE(level->IsPaused());
}

TEST_F(GameLevelTest, AWinGoesToTheNextLevelAndFromTheLastToTheMenu) {
    struct Case {
        std::uint32_t from, to;
    };
    const Case cases[] = {{Screens::kLevel0, Screens::kLevel1}, {Screens::kLevel5, Screens::kMenu}};
    for (const Case& c : cases) {
        GameLevel* const level = StartLevel(c.from);
        // A win shows the dialog at frame 1, freezes the players and mutes the sound; nothing
        // moves on until a key is tapped.
        level->Win();
        EXPECT_TRUE(level->IsWon());
        EXPECT_TRUE(Find("pauseDialog")->GetVisible());
        EXPECT_EQ(Find("pauseDialog")->GetCurrentFrameIndex(), 1);
        EXPECT_FALSE(one->IsActive());
        EXPECT_FLOAT_EQ(game->GetMasterVolume(), 0.0f);
        Frames(5); // waits for a key
        EXPECT_FALSE(Find<Blank>("blank")->IsFading());
        Tap(Input::VirtualKey::LetterA + ('Q' - 'A'));
        EXPECT_FALSE(Find("pauseDialog")->GetVisible());
        EXPECT_GT(FramesUntilLevel(c.to, 40), 0) << c.from;
        // Resets the fixture so the next case starts from a new game.
        TearDown();
        SetUp();
    }
}

TEST_F(GameLevelTest, ALossRestartsTheLevelOnceTheKeyIsLetGo) {
    GameLevel* const level = StartLevel(Screens::kLevel1);
    level->Lose();
    EXPECT_TRUE(level->IsLost());
    // Frame 0 of the dialog marks a loss.
    EXPECT_EQ(Find("pauseDialog")->GetCurrentFrameIndex(), 0);
    EXPECT_TRUE(Find("pauseDialog")->GetVisible());
    const std::size_t built = harness.factory->created.size();
    Hold(Input::VirtualKey::Space);
    Frames(40); // held: the fade starts again in every frame
    EXPECT_EQ(harness.factory->created.size(), built);
    Hold(Input::VirtualKey::Space, false);
    int frames = 0;
    // Counts frames from the release until the factory builds a level: 18 to 21 frames of fade are
    // expected, then exactly one build, of the same level.
    while (harness.factory->created.size() == built && frames < 40) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 21);
    ASSERT_EQ(harness.factory->created.size(), built + 1);
    EXPECT_EQ(harness.factory->created.back(), static_cast<std::uint32_t>(Screens::kLevel1));
    Frames(1);
    GameLevel* const again = Current<GameLevel>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsLost());
    // The rebuilt level is not lost, and the volume is back up.
    EXPECT_FLOAT_EQ(game->GetMasterVolume(), 1.0f);
}

TEST_F(GameLevelTest, TheGoalWinsAndAPlayerHurtAtZeroHealthLoses) {
    more = [](Brackwell::Level* level) {
        PlayLevel::Place<Goal>(level->GetLayer(2), "goal", 2500.0f, 2500.0f, true);
        PlayLevel::Place<Treasure>(level->GetLayer(2), "treasure", 2500.0f, 2500.0f, true);
    };
    GameLevel* const level = StartLevel();
    // Goal needs kContactFrames frames before the level counts as won.
    Frames(Goal::kContactFrames);
    EXPECT_TRUE(level->IsWon());

    game->RestartLevel();
    Frames(3);
    more = nullptr;
    GameLevel* const lost = Current<GameLevel>();
    ASSERT_FALSE(lost->IsWon());
    Player* const player = FindObject<Player>("playerOne");
    for (int hurt = 0; hurt <= Player::kMaxHealth && !lost->IsLost(); ++hurt) {
        player->Hurt();
        // Advancing the test clock keeps the hurts kHurtMs + 100 ms apart; the loop gives up after
        // kMaxHealth + 1 tries.
        clockOffsetMs += Player::kHurtMs + 100.0;
        Frames(1);
    }
    EXPECT_EQ(player->GetHealth(), 0);
    EXPECT_TRUE(lost->IsLost());
}

TEST_F(GameLevelTest, ANewPlayLevelStartsWithAnEmptyColliderRegistry) {
    StartLevel();
    // A collider that outlives its level (its entity is held by the test, off any layer).
    const Core::Pointer<Entity> stray = CORE_NEW Entity;
    stray->OnStart();
    stray->AddComponent(std::unique_ptr<BoxCollider>(CORE_NEW BoxCollider(stray.Get())));
    // Colliders appear in creation order: the two players' first, then the stray one last.
    const std::vector<Collider*> before = Collider::GetRegistry();
    ASSERT_EQ(before.size(), 3u); // both players' and the stray one
    EXPECT_EQ(before.back(), stray->GetCollider());
    // Moving on empties the registry, so the stray collider is gone and each remaining collider
    // belongs to an entity of the new level.
    game->GoToNextLevel();
    Frames(1); // the old level ends, the new one is built and its objects start
    ASSERT_EQ(game->GetCurrentLevelIndex(), static_cast<std::uint32_t>(Screens::kLevel1));
    const std::vector<Collider*>& after = Collider::GetRegistry();
    ASSERT_EQ(after.size(), 2u);
    for (Collider* const collider : after) {
        EXPECT_EQ(collider->GetOwner(), FindObject<Entity>(collider->GetOwnerName())) << collider->GetOwnerName();
    }
    // Ends the stray entity, which frees its collider.
    stray->OnEnd();
}

} // namespace
