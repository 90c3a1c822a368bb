#pragma once
// The blue shot: kills the first enemy it touches outright, leaves an explosion and, besides the
// bullet particles, a bomb particle burst.

#include "Tambervale_Bullet.h"

class Bomb : public Bullet {
public:
    explicit Bomb(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Bomb();
    Bomb(const Bomb& other);

    static Core::Object* Create();

    Bomb* Clone() override;
    const char* GetClassName() const override { return "Bomb"; }
    int GetSize() const override { return static_cast<int>(sizeof(Bomb)); }
    void Destroy() override;
    void OnCollisionEnter(Collider* other) override;
};
