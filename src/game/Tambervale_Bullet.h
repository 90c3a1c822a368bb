#pragma once
// A shot: flies in a straight line at a fixed speed, hits enemies and walls through its box, and
// is destroyed when it leaves the camera's view; its Destroy leaves a bullet particle burst.

#include "Tambervale_Entity.h"

#include "Math_Vector2D.h"

class Bullet : public Entity {
public:
    explicit Bullet(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Bullet();
    Bullet(const Bullet& other);

    static Core::Object* Create();

    Bullet* Clone() override;
    const char* GetClassName() const override { return "Bullet"; }
    int GetSize() const override { return static_cast<int>(sizeof(Bullet)); }
    void Destroy() override;
    void OnStart() override;
    void Update(float dt) override;
    void OnCollisionEnter(Collider* other) override;

    void SetDirection(float x, float y) { direction = Math::Vector2D(x, y); }
    const Math::Vector2D& GetFlightDirection() const { return direction; }
    void SetSpeed(float value) { speed = value; }
    float GetSpeed() const { return speed; }

protected:
    // Clones the particle template of class T and the given name as a burst without recycling
    // at this shot's position onto its layer; null when there is no template or no layer.
    template <typename T>
    T* LeaveParticles(const char* templateName);

    float speed = 0.0f;
    Math::Vector2D direction{0.0f, 0.0f};
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
