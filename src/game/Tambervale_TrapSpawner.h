#pragma once
// An enemy spawner that never releases on its own: only its trap switch makes it release.

#include "Tambervale_EnemySpawner.h"

class TrapSpawner : public EnemySpawner {
public:
    explicit TrapSpawner(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    TrapSpawner();
    TrapSpawner(const TrapSpawner& other);

    static Core::Object* Create();

    TrapSpawner* Clone() override;
    const char* GetClassName() const override { return "TrapSpawner"; }
    // Nothing at all: no components, no timed release.
    void Update(float dt) override;
};
