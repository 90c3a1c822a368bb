#pragma once
// The controls picture of the first play level: frame 0 shows the keyboard controls, frame 1 the
// gamepad ones, shown when both pads are connected as the picture starts.

#include "Brackwell_Sprite.h"
#include "Brackwell_SpriteAnimation.h"

#include <vector>

class Instructions : public Brackwell::Sprite {
public:
    explicit Instructions(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Instructions();
    Instructions(const Instructions& other);

    static Core::Object* Create();

    Instructions* Clone() override;
    const char* GetClassName() const override { return "Instructions"; }
    int GetSize() const override { return static_cast<int>(sizeof(Instructions)); }

    // Frame 1 when pads 0 and 1 are both connected; otherwise the picture stays as placed.
    void OnStart() override;
    void OnEnd() override {}
    void Update(float /*dt*/) override {}
};
