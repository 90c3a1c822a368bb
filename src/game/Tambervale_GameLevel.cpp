/*
 * Runs a play level. OnStart fades the overlay out, starts the level's looping music, shifts each
 * HUD object toward its window edge and routes the goal's win and a player's loss here through
 * static handlers. Each frame, Update handles one state, checked in the order lost, won, paused,
 * playing. The end states wait for a key or A, then fade in with a restart or next-level callback.
 * Pause stores the active entities in frozenEntities for Resume to wake. Load keeps their link ids
 * until RestoreLoaded finds the entities again.
 */
#include "Tambervale_GameLevel.h"

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Sprite.h"
#include "Brackwell_Text.h"
#include "Core_Object.h"
#include "Gui_Graphics.h"
#include "Renderer_IRenderer.h"
#include "Tambervale_Blank.h"
#include "Tambervale_Collider.h"
#include "Tambervale_Entity.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_Goal.h"
#include "Tambervale_MainMenuLevel.h"
#include "Tambervale_PlayRecord.h"
#include "Tambervale_Player.h"

#include <initializer_list>
#include <iterator>

CORE_REGISTER_CLASS("GameLevel", &GameLevel::Create);

namespace {

// The music of each play level, from "level_0" (index 4) on.
constexpr std::uint32_t kFirstPlayLevel = 4;
// Indexed by level index minus kFirstPlayLevel, so the six entries cover indexes 4 to 9.
const char* const kMusic[] = {"Indigenous", "Island Cruise", "Grits", "Ancient Ruins", "Ultimate Challenge",
                              "To The Max"};

struct HudObject {
    const char* name;
    bool text; // a Brackwell::Text, else a Brackwell::Sprite
    std::int32_t side;
};

// The players' panels: player 1's on the left edge, player 2's on the right.
const HudObject kHud[] = {
    {"p1", false, GameLevel::kLeftSide},              {"playerOneHUD", false, GameLevel::kLeftSide},
    {"healthBar1", false, GameLevel::kLeftSide},      {"comboBar1", false, GameLevel::kLeftSide},
    {"indicator01", false, GameLevel::kLeftSide},     {"indicator11", false, GameLevel::kLeftSide},
    {"indicator21", false, GameLevel::kLeftSide},     {"indicatorText01", true, GameLevel::kLeftSide},
    {"indicatorText11", true, GameLevel::kLeftSide},  {"indicatorText21", true, GameLevel::kLeftSide},
    {"p2", false, GameLevel::kRightSide},             {"playerTwoHUD", false, GameLevel::kRightSide},
    {"healthBar2", false, GameLevel::kRightSide},     {"comboBar2", false, GameLevel::kRightSide},
    {"indicator02", false, GameLevel::kRightSide},    {"indicator12", false, GameLevel::kRightSide},
    {"indicator22", false, GameLevel::kRightSide},    {"indicatorText02", true, GameLevel::kRightSide},
    {"indicatorText12", true, GameLevel::kRightSide}, {"indicatorText22", true, GameLevel::kRightSide},
};

// The running play level; null on any other level.
GameLevel* CurrentGameLevel() {
    const Brackwell::Game* const game = Brackwell::Game::GetInstance();
    // dynamic_cast gives null when the current level is of another class, so a handler that fires
    // after the play level has gone does nothing.
    return game != nullptr ? dynamic_cast<GameLevel*>(game->GetCurrentLevel()) : nullptr;
}

// "p1" and "p2" name a text and a sprite each: the class tells them apart.
Brackwell::GameObject* FindHudObject(const HudObject& hud) {
    if (hud.text) return FindObject<Brackwell::Text>(hud.name);
    return FindObject<Brackwell::Sprite>(hud.name);
}

// The size of the display the game draws to: its own renderer's, which is the GUI's screen in
// the running program and also answers for a game built over a given renderer.
void ScreenSize(std::int32_t& width, std::int32_t& height) {
    const Brackwell::Game* const game = Brackwell::Game::GetInstance();
    Renderer::IRenderer* const renderer = game != nullptr ? game->GetRenderer() : nullptr;
    // Without a game or a renderer, it falls back to the GUI's screen size.
    if (renderer == nullptr) {
        width = GUI::GetScreenWidth();
        height = GUI::GetScreenHeight();
        return;
    }
    const Renderer::DisplaySettings display = renderer->GetDisplaySettings();
    width = display.width;
    height = display.height;
}

bool AnyKeyOrA() {
    return GameInput::AnyKey() || GameInput::WasButtonPressed(0, Input::GamepadButton::A) ||
           GameInput::WasButtonPressed(1, Input::GamepadButton::A);
}

bool KeyTriggered(int first, int second) {
    return GameInput::IsKeyTriggered(first) || GameInput::IsKeyTriggered(second);
}

} // namespace

GameLevel::GameLevel() = default;

GameLevel::~GameLevel() = default;

Core::Object* GameLevel::Create() { return CORE_NEW GameLevel; }

const char* GameLevel::GetMusicName(std::uint32_t levelIndex) {
    // The first test also guards the unsigned subtraction, which would otherwise wrap for index 3.
    // Index 4 gives "Indigenous" and 9 gives "To The Max". Index 10 gives 6, past the six entries,
    // so it returns empty.
    if (levelIndex < kFirstPlayLevel || levelIndex - kFirstPlayLevel >= std::size(kMusic)) return "";
    return kMusic[levelIndex - kFirstPlayLevel];
}

void GameLevel::NextLevelCallback() {
    Brackwell::Game* const game = Brackwell::Game::GetInstance();
    if (game == nullptr) return;
    // With 10 levels, index 8 goes on to 9, while index 9 fails 10 < 10 and returns to "menu".
    if (game->GetCurrentLevelIndex() + 1 < game->GetLevelsCount()) {
        game->GoToNextLevel();
    } else {
        game->GoToLevel("menu");
    }
}

void GameLevel::RestartCallback() {
    if (Brackwell::Game* const game = Brackwell::Game::GetInstance()) game->RestartLevel();
}

void GameLevel::Anchor(Brackwell::GameObject* object, std::int32_t side) {
    if (object == nullptr) return;
    std::int32_t width = 0;
    std::int32_t height = 0;
    ScreenSize(width, height);
    // Half the extra width pushes each side outward. A 1280-wide display gives (1280 - 1024) / 2 =
    // 128, so left objects move by -128 and right ones by 128 + 2 = 130. A display narrower than
    // 1024 makes the shift inward.
    const std::int32_t dx = side * ((width - kLayoutWidth) / 2) + (side > 0 ? 2 : 0);
    // Both sides move down by half the extra height: a height of 960 gives (960 - 768) / 2 = 96.
    const std::int32_t dy = (height - kLayoutHeight) / 2;
    object->SetPositionXY(object->GetPositionX() + static_cast<float>(dx),
                          object->GetPositionY() + static_cast<float>(dy));
}

// A name the level lacks leaves its pointer null, and every use below checks for null.
void GameLevel::FindDialogs() {
    endDialog = FindObject<Brackwell::Sprite>("pauseDialog");
    pauseBackground = FindObject<Brackwell::Sprite>("pauseBG");
    menuButton = FindObject<Brackwell::Sprite>("menuBtn");
    resumeButton = FindObject<Brackwell::Sprite>("resumeBtn");
    overlay = FindObject<Blank>("blank");
}

void GameLevel::InstallHandlers() {
    // The lambdas capture nothing and look the level up only when they run.
    Goal::SetWinHandler([] {
        if (GameLevel* const level = CurrentGameLevel()) level->Win();
    });
    Player::SetLoseHandler([] {
        if (GameLevel* const level = CurrentGameLevel()) level->Lose();
    });
}

void GameLevel::TakeLevelMusic(bool fromTheStart) {
    const Brackwell::Game* const game = Brackwell::Game::GetInstance();
    const char* const musicName = GetMusicName(game != nullptr ? game->GetCurrentLevelIndex() : 0);
    // An empty name puts a default Sfx in place of any previous track.
    music = *musicName != '\0' ? Sfx(musicName) : Sfx();
    // The track restarts on a fresh start, or when it has no sound or has stopped; otherwise the
    // playing track is kept.
    if (fromTheStart || music.GetSound() == nullptr || !music.GetSound()->IsPlaying()) music.Restart();
    music.SetLooping(true);
}

void GameLevel::OnStart() {
    FindDialogs();
    if (overlay != nullptr) overlay->FadeOut(nullptr);
    // A restarted level begins unpaused, with the resume entry selected, whatever the previous run
    // left.
    menuIndex = 0;
    lost = false;
    confirming = false;
    won = false;
    paused = false;

    TakeLevelMusic(true);
    // Undoes a MuteAll left by a pause, win or loss in the previous run.
    Sfx::UnmuteAll();

    // Anchor moves relative to the current position, so it must run only once per start;
    // RestoreLoaded does not call it.
    for (const HudObject& hud : kHud) Anchor(FindHudObject(hud), hud.side);
    InstallHandlers();
}

// ---- saved games ----

void GameLevel::Save(Core::File* file) {
    // The base level's data comes first, and Load reads everything back in this same order.
    Level::Save(file);
    PlayRecord::WriteFlag(file, paused);
    PlayRecord::WriteFlag(file, won);
    PlayRecord::WriteFlag(file, lost);
    PlayRecord::WriteFlag(file, confirming);
    file->WriteValue(menuIndex);
    file->WriteValue(static_cast<std::int32_t>(frozenEntities.size()));
    for (const Core::Pointer<Entity>& entity : frozenEntities) PlayRecord::WriteLink(file, entity.Get());
}

void GameLevel::Load(Core::File* file) {
    Level::Load(file);
    std::int32_t frozen = 0;
    // The load fails without touching loadedFrozen_ on any failed read, a menuIndex outside 0 to
    // 1, a negative count, or a count whose ids would need more bytes than remain (4 per id).
    if (file->Failed() || !PlayRecord::ReadFlag(file, paused) || !PlayRecord::ReadFlag(file, won) ||
        !PlayRecord::ReadFlag(file, lost) || !PlayRecord::ReadFlag(file, confirming) ||
        !PlayRecord::ReadInt(file, menuIndex, 0, 1) || !file->ReadValue(frozen) || frozen < 0 ||
        static_cast<std::uint64_t>(frozen) * sizeof(std::int32_t) > file->Remaining()) {
        PlayRecord::Fail(file);
        return;
    }
    loadedFrozen_.assign(static_cast<std::size_t>(frozen), 0);
    for (std::int32_t& id : loadedFrozen_) {
        if (!PlayRecord::ReadLinkId(file, id)) {
            PlayRecord::Fail(file);
            return;
        }
    }
}

void GameLevel::RestoreLoaded() {
    FindDialogs();
    // The loaded track plays on from where it was.
    TakeLevelMusic(false);
    // Entities from before the load are dropped. Ids that find no object, or find a non-Entity,
    // are skipped, so the list can end up shorter than the saved count.
    frozenEntities.clear();
    for (const std::int32_t id : loadedFrozen_) {
        if (Entity* const entity = dynamic_cast<Entity*>(PlayRecord::FindById(id))) frozenEntities.emplace_back(entity);
    }
    loadedFrozen_.clear();
    // A game saved while paused, won or lost comes back muted, since Win and Lose also pause.
    if (paused) {
        Sfx::MuteAll();
    } else {
        Sfx::UnmuteAll();
    }
    InstallHandlers();
}

void GameLevel::OnEnd() {
    // Goal and Player keep empty handlers until the next OnStart or RestoreLoaded installs them
    // again.
    Collider::ClearRegistry();
    Goal::SetWinHandler(nullptr);
    Player::SetLoseHandler(nullptr);
}

void GameLevel::Pause() {
    std::vector<Brackwell::GameObject*> objects;
    GetGameObjects(objects);
    for (Brackwell::GameObject* const object : objects) {
        Entity* const entity = dynamic_cast<Entity*>(object);
        // Only entities active now are frozen, so one that is already inactive stays inactive
        // after Resume.
        if (entity == nullptr || !entity->IsActive()) continue;
        entity->SetActive(false);
        frozenEntities.emplace_back(entity);
    }
    Sfx::MuteAll();
    paused = true;
}

void GameLevel::Resume() {
    for (const Core::Pointer<Entity>& entity : frozenEntities) {
        // An entity removed from its layer while frozen is still held by its counted pointer, but
        // it is not woken.
        if (!entity->IsRemoved()) entity->SetActive(true);
    }
    frozenEntities.clear();
    HideEndDialog();
    paused = false;
    Sfx::UnmuteAll();
}

void GameLevel::Win() {
    // Win and Lose both pause, so paused stays true under won or lost; Update's earlier checks
    // keep the pause menu from running.
    Pause();
    ShowEndDialog(1);
    won = true;
}

void GameLevel::Lose() {
    Pause();
    ShowEndDialog(0);
    lost = true;
}

void GameLevel::ShowEndDialog(std::int32_t frame) {
    if (endDialog == nullptr) return;
    endDialog->SetCurrentFrameIndex(frame, false);
    endDialog->SetVisible(true);
}

void GameLevel::HideEndDialog() {
    if (endDialog != nullptr) endDialog->SetVisible(false);
}

void GameLevel::ShowPauseMenu(bool visible) {
    for (Brackwell::Sprite* const sprite : {pauseBackground, menuButton, resumeButton}) {
        if (sprite != nullptr) sprite->SetVisible(visible);
    }
}

void GameLevel::Update(float /*dt*/) {
    // This order gives lost precedence over won, and both precedence over paused.
    if (lost) {
        // A held key restarts the fade in every frame: the restart comes once it is let go.
        if (AnyKeyOrA()) {
            HideEndDialog();
            if (overlay != nullptr) overlay->FadeIn(&GameLevel::RestartCallback);
        }
    } else if (won) {
        if (AnyKeyOrA()) {
            HideEndDialog();
            if (overlay != nullptr) overlay->FadeIn(&GameLevel::NextLevelCallback);
        }
    } else if (paused) {
        UpdatePauseMenu();
    } else if (GameInput::IsKeyTriggered(GameInput::kKeyEscape) ||
               GameInput::WasButtonPressed(0, Input::GamepadButton::Start)) {
        // Start on pad 1 resumes a pause but does not open one.
        ShowPauseMenu(true);
        // The menu is shown before Pause sets paused, so from the next frame on UpdatePauseMenu
        // takes over.
        Pause();
    }
}

void GameLevel::UpdatePauseMenu() {
    // Entry 0 is resume and entry 1 is quit. A step past either end returns at once, without the
    // frame update below.
    if (stick.StepUp()) {
        if (menuIndex < 1) return;
        --menuIndex;
    } else if (stick.StepDown()) {
        if (menuIndex > 0) return;
        ++menuIndex;
    } else if (GameInput::IsKeyTriggered(GameInput::kKeyEscape) ||
               GameInput::WasButtonPressed(0, Input::GamepadButton::Back) ||
               GameInput::WasButtonPressed(0, Input::GamepadButton::Start) ||
               GameInput::WasButtonPressed(1, Input::GamepadButton::Back) ||
               GameInput::WasButtonPressed(1, Input::GamepadButton::Start)) {
        // After closing the menu, execution still falls through to the frame and confirm steps
        // below.
        ShowPauseMenu(false);
        Resume();
    }

    // The resume and menu buttons' frames: 0 and 1 plain, highlighted; 2 and 3 the same while
    // quitting waits for its confirmation.
    const std::int32_t confirmOffset = confirming ? 2 : 0;
    // For example, confirming with menuIndex 0 shows resume frame 3 and menu frame 2. Not
    // confirming with menuIndex 1 shows resume frame 0 and menu frame 1.
    if (resumeButton != nullptr) resumeButton->SetCurrentFrameIndex(confirmOffset + (menuIndex == 0 ? 1 : 0), false);
    if (menuButton != nullptr) menuButton->SetCurrentFrameIndex(confirmOffset + (menuIndex == 1 ? 1 : 0), false);

    const bool confirmKey = KeyTriggered(GameInput::kKeyReturn, GameInput::kKeySpace);
    if (!confirming) {
        // Outside the confirmation, Return, Space or any face button on either pad accepts the
        // selected entry.
        if (!confirmKey && !GameInput::AnyFaceButtonPressed(0) && !GameInput::AnyFaceButtonPressed(1)) return;
        if (menuIndex == 0) {
            ShowPauseMenu(false);
            Resume();
        } else {
            // Choosing quit opens the confirmation with the cursor back on entry 0, which in that
            // state means yes.
            menuIndex = 0;
            confirming = true;
        }
        return;
    }
    // Inside the confirmation, only Return, Space or A on either pad accepts.
    if (!confirmKey && !GameInput::WasButtonPressed(0, Input::GamepadButton::A) &&
        !GameInput::WasButtonPressed(1, Input::GamepadButton::A)) {
        return;
    }
    if (menuIndex == 0) {
        if (overlay != nullptr) overlay->FadeIn(&GoToMenuCallback);
    } else {
        // Choosing no returns to the plain menu with resume selected.
        menuIndex = 0;
        confirming = false;
    }
}
