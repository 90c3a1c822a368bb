#pragma once
// One of the two cooperating player characters ("playerOne", "playerTwo"). Driven by its gamepad
// when that is connected, else by its keys; carries three ammunition slots and fires from the
// first (red: single bullets, green: a five-way spread, blue: bombs), passes the first slot to
// its partner, picks up ammunition, and runs a combo when its three slots hold one colour (a
// double combo when the partner's do too): the slots refill and it heals for five seconds. It has
// 20 health points; a hurt at zero health loses the level. Its HUD objects are found by name.

#include "Sfx.h"
#include "Tambervale_AmmoSlot.h"
#include "Tambervale_Entity.h"

#include "Math_Vector2D.h"

#include <array>
#include <cstdint>
#include <functional>

namespace Brackwell {
class Text;
}
class Ammo;
class Bullet;

class Player : public Entity {
public:
    static constexpr std::int32_t kMaxHealth = 20;
    static constexpr std::int32_t kSlotCount = 3;
    static constexpr float kMoveSpeed = 5.0f;       // pixels per frame on each moving axis
    static constexpr float kMuzzleDistance = 68.0f; // where shots and passes appear
    static constexpr float kAimDistance = 50.0f;
    static constexpr std::int32_t kViewMargin = 16;
    static constexpr std::uint32_t kRedIntervalMs = 100;
    static constexpr std::uint32_t kSpecialIntervalMs = 500; // green spread and bomb, shared
    static constexpr std::uint32_t kComboMs = 5000;
    static constexpr std::uint32_t kHealStepMs = 500;
    static constexpr std::uint32_t kHurtMs = 400;
    static constexpr std::uint32_t kRumbleMs = 500;

    // The sounds a player restarts, in the order OnStart makes them.
    enum SoundKind : std::int32_t { kShootSound = 0, kHurtSound = 1, kPickupSound = 2, kPassSound = 3, kSoundCount = 4 };

    explicit Player(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Player();
    Player(const Player& other);
    ~Player() override;

    static Core::Object* Create();

    Player* Clone() override;
    const char* GetClassName() const override { return "Player"; }
    int GetSize() const override { return static_cast<int>(sizeof(Player)); }
    void OnStart() override;
    void OnEnd() override;
    void Update(float dt) override;

    // Enemies call this on touching the player; ignored while the hurt blink runs.
    void Hurt();
    // Ammunition calls this when touched by a player not in a combo.
    void PickUp(Ammo* ammo);
    bool IsComboActive() const { return combo; }

    void ActivateCombo(std::int32_t factor);
    void EndCombo();
    void CheckComboSlots();
    void CompactSlots();
    void Fire(Bullet* projectile, const char* name);
    void KeyboardMove();
    void KeyboardActions();
    void GamepadControl();

    std::int32_t GetPad() const { return pad; }
    std::int32_t GetHealth() const { return health; }
    bool IsHurt() const { return hurt; }
    const Math::Vector2D& GetFacing() const { return facing; }
    Player* GetPartner() const { return partner; }
    // Slot 0 is the one that fires and is passed; null outside OnStart..OnEnd.
    AmmoSlot* GetSlot(std::int32_t index) const;
    // The sound of that kind (a handle without sound before OnStart or for another kind).
    const Sfx& GetSound(SoundKind kind) const;

    // What a hurt at zero health calls: the play level installs its lose operation.
    using LoseHandler = std::function<void()>;
    static void SetLoseHandler(LoseHandler handler);
    // The process-wide counter that hands out player indices.
    static std::int32_t GetPlayerCounter();

private:
    void FireFromSlot();
    void Pass();
    void PlaceAim(float dx, float dy);
    void RestartSound(SoundKind kind);
    void UpdateHud();
    void FreeSlots();
    // The view margins of the main camera; false without a camera.
    struct ViewMargins {
        float top, bottom, right, left;
    };
    bool GetViewMargins(ViewMargins& out) const;

    bool hurt = false;
    Math::Vector2D shotDirection{0.0f, 0.0f};
    Math::Vector2D facing{0.0f, 0.0f};
    std::array<AmmoSlot*, kSlotCount> slots{};
    Player* partner = nullptr;
    std::int32_t pad = 0;
    std::int32_t keyUp = -1, keyDown = -1, keyLeft = -1, keyRight = -1, keyFire = -1, keyPass = -1;
    std::int32_t health = 0;
    Brackwell::Sprite* healthBar = nullptr;
    Brackwell::Sprite* comboBar = nullptr;
    bool combo = false;
    std::array<Brackwell::Sprite*, kSlotCount> indicators{};
    std::array<Brackwell::Text*, kSlotCount> indicatorTexts{};
    std::uint32_t comboStart = 0;
    std::uint32_t lastRedShot = 0;
    std::uint32_t lastSpecialShot = 0;
    Brackwell::Sprite* aim = nullptr;
    std::uint32_t rumbleStart = 0;
    std::int32_t previousLeftTrigger = 0;
    std::uint32_t healTick = 0;
    std::uint32_t hurtStart = 0;
    std::array<Sfx, kSoundCount> sounds{};
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
