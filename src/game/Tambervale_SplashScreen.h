#pragma once
// The start screen ("splash"): four logos fade in and out in turn (maker, engine, team,
// controller), then the screen fades out to the main menu. Any key or a face button on pad 0
// skips straight to the menu.

#include "Brackwell_Level.h"

#include <cstdint>

class Blank;

namespace Brackwell {
class Sprite;
}

class SplashScreen : public Brackwell::Level {
public:
    static constexpr float kLogoFadeStep = 0.01f; // opacity per frame
    static constexpr std::int32_t kLogoCount = 4;

    SplashScreen();
    ~SplashScreen() override;

    static Core::Object* Create();

    const char* GetClassName() const override { return "SplashScreen"; }
    int GetSize() const override { return static_cast<int>(sizeof(SplashScreen)); }

    // Finds the logos and the overlay; the maker logo fades in first.
    void OnStart() override;
    void OnEnd() override {}
    void Update(float dt) override;

    // The logo fading now; null when the level lacks it.
    Brackwell::Sprite* GetCurrentLogo() const { return currentLogo; }
    // How many logos have finished (0 to 4).
    std::int32_t GetStep() const { return step; }
    bool IsDone() const { return done; }

private:
    Brackwell::Sprite* makerLogo = nullptr;  // not owned, "morvaneLogo"
    Brackwell::Sprite* engineLogo = nullptr; // not owned, "brackwellLogo"
    Brackwell::Sprite* teamLogo = nullptr;   // not owned, "teamLogo"
    std::int32_t step = 0;
    Brackwell::Sprite* currentLogo = nullptr; // not owned
    bool fadingIn = true;
    Blank* overlay = nullptr; // not owned
    bool done = false;
    Brackwell::Sprite* controllerLogo = nullptr; // not owned, "controllerLogo"
};
