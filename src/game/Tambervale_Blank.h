#pragma once
// The full-screen fade overlay of every screen and play level ("blank"). Fading out uncovers the
// level from nearly opaque; fading in covers it and, once opaque, runs the callback that asks for
// the next level. One callback slot serves every overlay: a new fade on any overlay replaces the
// callback still pending and restarts from its own starting opacity.

#include "Brackwell_Sprite.h"
#include "Brackwell_SpriteAnimation.h"

#include <vector>

class Blank : public Brackwell::Sprite {
public:
    // A plain function without arguments, run on the main thread inside the frame step.
    using Callback = void (*)();

    static constexpr float kFadeStep = 0.05f;     // opacity per frame
    static constexpr float kFadeInStart = 0.1f;
    static constexpr float kFadeOutStart = 0.9f;

    explicit Blank(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Blank();
    // The sprite copy, not fading.
    Blank(const Blank& other);

    static Core::Object* Create();

    Blank* Clone() override;
    const char* GetClassName() const override { return "Blank"; }
    int GetSize() const override { return static_cast<int>(sizeof(Blank)); }

    // Scaled to the size of the level's viewport 0 and placed at (0, 0), so that its picture
    // covers the view. A pending fade goes on.
    void OnStart() override;
    // While fading: one step of opacity; at the end of the fade the pending callback runs once.
    void Update(float dt) override;

    // From opacity 0.1 up to 1, then the callback (null: none).
    void FadeIn(Callback callback);
    // From opacity 0.9 down to 0, then the callback (null: none).
    void FadeOut(Callback callback);

    bool IsFading() const { return fading; }
    float GetFadeStep() const { return step; }
    // The callback that the end of the running fade will call; null when none.
    static Callback GetCallback();

private:
    void StartFade(float from, float fadeStep, Callback callback);

    bool fading = false;
    float fadeOpacity = 0.0f;
    float step = 0.0f;
};
