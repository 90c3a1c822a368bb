#pragma once
// The enemy with the most health at the plain speed.

#include "Tambervale_Enemy.h"

// 15 health, 1 pixel per frame.
class SlowEnemy : public Enemy {
public:
    explicit SlowEnemy(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    SlowEnemy();
    SlowEnemy(const SlowEnemy& other);

    static Core::Object* Create();

    SlowEnemy* Clone() override;
    const char* GetClassName() const override { return "SlowEnemy"; }
    void OnStart() override;
};
