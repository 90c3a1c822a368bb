/*
 * Runs the options screen, with entries for full screen, audio and a return to the main menu. A
 * MenuStick picks the entry, and a gear sprite marks it by moving kGearStep per step and turning
 * every frame. OnStart sets the two check boxes from the game's current master volume and
 * full-screen state.
 */
#include "Tambervale_OptionsLevel.h"

#include "Brackwell_Game.h"
#include "Brackwell_Sprite.h"
#include "Core_Object.h"
#include "Tambervale_Blank.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_MainMenuLevel.h"

CORE_REGISTER_CLASS("OptionsLevel", &OptionsLevel::Create);

OptionsLevel::OptionsLevel() = default;

OptionsLevel::~OptionsLevel() = default;

Core::Object* OptionsLevel::Create() { return CORE_NEW OptionsLevel; }

void OptionsLevel::OnStart() {
    overlay = FindObject<Blank>("blank");
    gear = FindObject<Brackwell::Sprite>("gear");
    fullScreenBox = FindObject<Brackwell::Sprite>("fullscreenBox");
    audioBox = FindObject<Brackwell::Sprite>("audioBox");
    if (overlay != nullptr) overlay->FadeOut(nullptr);
    menuIndex = 0;
    moveSound = Sfx(SfxName::kMenuMove);
    clickSound = Sfx(SfxName::kMenuClick);
    const Brackwell::Game* const game = Brackwell::Game::GetInstance();
    // Only a master volume of exactly 0 shows the audio box as muted.
    ShowMuted(game != nullptr && game->GetMasterVolume() == 0.0f);
    ShowFullScreen(game != nullptr && game->IsFullScreen());
}

void OptionsLevel::ShowFullScreen(bool fullScreen) {
    // Frame 0 marks full screen and frame 1 windowed; the audio box uses the opposite order, with
    // frame 1 for muted.
    if (fullScreenBox != nullptr) fullScreenBox->SetCurrentFrameIndex(fullScreen ? 0 : 1, false);
}

void OptionsLevel::ShowMuted(bool muted) {
    if (audioBox != nullptr) audioBox->SetCurrentFrameIndex(muted ? 1 : 0, false);
}

void OptionsLevel::Update(float /*dt*/) {
    if (stick.StepUp()) {
        // At the first entry, a step up ends Update at once, so that frame takes no confirm and
        // the gear does not turn.
        if (menuIndex < 1) return;
        moveSound.Restart();
        --menuIndex;
        if (gear != nullptr) gear->SetPositionY(gear->GetPositionY() + kGearStep);
    } else if (stick.StepDown()) {
        // Index 2 is the last entry; a step down from it is dropped in the same way.
        if (menuIndex > 1) return;
        moveSound.Restart();
        ++menuIndex;
        if (gear != nullptr) gear->SetPositionY(gear->GetPositionY() - kGearStep);
    }
    const bool accept = GameInput::IsKeyTriggered(GameInput::kKeyReturn) ||
                        GameInput::IsKeyTriggered(GameInput::kKeySpace) ||
                        GameInput::WasButtonPressed(0, Input::GamepadButton::A);
    Brackwell::Game* const game = Brackwell::Game::GetInstance();
    if (accept && game != nullptr) {
        switch (menuIndex) {
        case kFullScreen:
            // Where full screen cannot be had the renderer stays windowed, and the box says so.
            game->ToggleFullScreen(!game->IsFullScreen());
            // The box follows the state the game reports after the toggle; this entry plays no
            // click.
            ShowFullScreen(game->IsFullScreen());
            break;
        case kAudio: {
            clickSound.Restart();
            // Muting sets both the sound effects' flag and the master volume, which is 0 or 1, so
            // OnStart's volume check agrees with this toggle.
            const bool muted = !Sfx::IsAudioMuted();
            Sfx::SetAudioMuted(muted);
            ShowMuted(muted);
            game->SetMasterVolume(muted ? 0.0f : 1.0f);
            break;
        }
        default:
            clickSound.Restart();
            if (overlay != nullptr) overlay->FadeIn(&GoToMenuCallback);
            break;
        }
    }
    // Turns one degree per frame, whatever dt is.
    if (gear != nullptr) gear->SetRotationAngle(gear->GetRotationAngle() - 1.0f);
}
