/*
 * Plays the splash logos as a state machine driven from Update. step picks the logo, fadingIn
 * chooses the direction, and done stops it once the fourth logo has faded out and the overlay's
 * fade to the menu has begun.
 */
#include "Tambervale_SplashScreen.h"

#include "Brackwell_Game.h"
#include "Brackwell_Sprite.h"
#include "Core_Object.h"
#include "Tambervale_Blank.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_MainMenuLevel.h"

CORE_REGISTER_CLASS("SplashScreen", &SplashScreen::Create);

SplashScreen::SplashScreen() = default;

SplashScreen::~SplashScreen() = default;

Core::Object* SplashScreen::Create() { return CORE_NEW SplashScreen; }

void SplashScreen::OnStart() {
    makerLogo = FindObject<Brackwell::Sprite>("morvaneLogo");
    engineLogo = FindObject<Brackwell::Sprite>("brackwellLogo");
    teamLogo = FindObject<Brackwell::Sprite>("teamLogo");
    controllerLogo = FindObject<Brackwell::Sprite>("controllerLogo");
    overlay = FindObject<Blank>("blank");
    currentLogo = makerLogo;
    step = 0;
    fadingIn = true;
    done = false;
}

void SplashScreen::Update(float /*dt*/) {
    // Checked every frame before the fade, and the fade still runs in the frame of the key press.
    if (GameInput::AnyKey() || GameInput::AnyFaceButtonPressed(0)) {
        if (Brackwell::Game* const game = Brackwell::Game::GetInstance()) game->GoToNextLevel();
    }
    if (done) return;
    const float opacity = currentLogo != nullptr ? currentLogo->GetOpacity() : 0.0f;
    if (fadingIn) {
        // The direction turns on the frame that reads full opacity, and that frame still adds a
        // step; at 0.01 per frame a fade in takes about 100 frames.
        if (opacity >= 1.0f) fadingIn = false;
        if (currentLogo != nullptr) currentLogo->SetOpacity(opacity + kLogoFadeStep);
        return;
    }
    if (opacity <= 0.0f) {
        switch (step) {
        case 0: currentLogo = engineLogo; break;
        case 1: currentLogo = teamLogo; break;
        case 2: currentLogo = controllerLogo; break;
        // Reached when step is 3, after the controller logo; step ends at 4.
        default:
            if (overlay != nullptr) overlay->FadeIn(&MainMenuLevel::StartCallback);
            done = true;
            break;
        }
        ++step;
        fadingIn = true;
    }
    // After a switch this starts the new logo from just below its placed opacity of 0.
    if (currentLogo != nullptr) currentLogo->SetOpacity(opacity - kLogoFadeStep);
}
