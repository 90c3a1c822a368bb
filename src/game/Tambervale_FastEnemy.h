#pragma once
// The enemy the levels place as their normal and fast kinds: more health, twice the speed.

#include "Tambervale_Enemy.h"

// 10 health, 2 pixels per frame.
class FastEnemy : public Enemy {
public:
    explicit FastEnemy(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    FastEnemy();
    FastEnemy(const FastEnemy& other);

    static Core::Object* Create();

    FastEnemy* Clone() override;
    const char* GetClassName() const override { return "FastEnemy"; }
    void OnStart() override;
};
