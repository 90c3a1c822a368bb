/*
 * Runs the main menu. OnStart finds the four button sprites by the names in kButtonNames, plus the
 * fade overlay. Update moves menuIndex through the MenuStick, gives the chosen button animation 1
 * and the others animation 0, and on a confirm hands the overlay the matching callback from
 * kEntryCallbacks. Both tables are indexed by the Entry values, so their order must stay the same.
 */
#include "Tambervale_MainMenuLevel.h"

#include "Brackwell_Game.h"
#include "Brackwell_Sprite.h"
#include "Core_Object.h"
#include "Tambervale_Blank.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameInput.h"

CORE_REGISTER_CLASS("MainMenuLevel", &MainMenuLevel::Create);

namespace {

const char* const kButtonNames[MainMenuLevel::kEntryCount] = {"start", "options", "credits", "quit"};

const Blank::Callback kEntryCallbacks[MainMenuLevel::kEntryCount] = {
    &MainMenuLevel::StartCallback, &MainMenuLevel::OptionsCallback, &MainMenuLevel::CreditsCallback,
    &MainMenuLevel::QuitCallback};

} // namespace

// Does nothing without a game instance; the same holds for each entry callback below.
void GoToMenuCallback() {
    if (Brackwell::Game* const game = Brackwell::Game::GetInstance()) game->GoToLevel("menu");
}

MainMenuLevel::MainMenuLevel() = default;

MainMenuLevel::~MainMenuLevel() = default;

Core::Object* MainMenuLevel::Create() { return CORE_NEW MainMenuLevel; }

void MainMenuLevel::StartCallback() {
    if (Brackwell::Game* const game = Brackwell::Game::GetInstance()) game->GoToNextLevel();
}

void MainMenuLevel::OptionsCallback() {
    if (Brackwell::Game* const game = Brackwell::Game::GetInstance()) game->GoToLevel("options");
}

void MainMenuLevel::CreditsCallback() {
    if (Brackwell::Game* const game = Brackwell::Game::GetInstance()) game->GoToLevel("credits");
}

void MainMenuLevel::QuitCallback() {
    if (Brackwell::Game* const game = Brackwell::Game::GetInstance()) game->Exit();
}

void MainMenuLevel::OnStart() {
    for (std::int32_t entry = 0; entry < kEntryCount; ++entry) {
        buttons[entry] = FindObject<Brackwell::Sprite>(kButtonNames[entry]);
    }
    overlay = FindObject<Blank>("blank");
    // Start is lit here so the screen is right before the first Update relights the buttons.
    if (buttons[kStart] != nullptr) buttons[kStart]->SetCurrentAnimationIndex(1, false);
    if (overlay != nullptr) overlay->FadeOut(nullptr);
    // Every start of the level resets the highlight to start, which matches the lit button.
    menuIndex = 0;
    moveSound = Sfx(SfxName::kMenuMove);
    clickSound = Sfx(SfxName::kMenuClick);
    Sfx::UnmuteAll();
}

void MainMenuLevel::Update(float /*dt*/) {
    // Because of the else, StepUp wins when both are pressed in one frame, and StepDown's stick
    // read is skipped.
    if (stick.StepUp()) {
        moveSound.Restart();
        // From the top entry the highlight wraps to the bottom one and shows from the next frame.
        if (menuIndex < 1) {
            menuIndex = kQuit;
            return;
        }
        --menuIndex;
    } else if (stick.StepDown()) {
        moveSound.Restart();
        // Example: from quit (3), a step down goes to start (0); like the wrap upward, it returns
        // before the buttons are relit.
        if (menuIndex > 2) {
            menuIndex = kStart;
            return;
        }
        ++menuIndex;
    }
    for (std::int32_t entry = 0; entry < kEntryCount; ++entry) {
        if (buttons[entry] != nullptr) buttons[entry]->SetCurrentAnimationIndex(entry == menuIndex ? 1 : 0, false);
    }
    // Each confirm restarts the click sound and gives the overlay the callback of the entry
    // highlighted now.
    if (GameInput::IsKeyTriggered(GameInput::kKeyReturn) || GameInput::IsKeyTriggered(GameInput::kKeySpace) ||
        GameInput::AnyFaceButtonPressed(0)) {
        clickSound.Restart();
        if (overlay != nullptr) overlay->FadeIn(kEntryCallbacks[menuIndex]);
    }
}
