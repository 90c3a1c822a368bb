#pragma once
// The treasure chest the players bring to the goal. A player within 96 pixels takes hold of it
// (player two when both are); the holder pushes it by walking into it or pulls it along while
// keeping the action key or the gamepad's A down. The chest moves through its Transform, so
// walls, closed gates and solid colliders stop it. A marker above the holder shows push (frame
// 0) or pull (frame 1).

#include "Math_Vector2D.h"
#include "Tambervale_Entity.h"

class Player;

class Treasure : public Entity {
public:
    static constexpr float kHoldDistance = 96.0f;

    explicit Treasure(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Treasure();
    Treasure(const Treasure& other);

    static Core::Object* Create();

    Treasure* Clone() override;
    const char* GetClassName() const override { return "Treasure"; }
    int GetSize() const override { return static_cast<int>(sizeof(Treasure)); }

    // A passive 64 x 54 collider (the chest is solid for other movers), the players and markers.
    void OnStart() override;
    // Hold, release, then push or pull by the holder's position.
    void Update(float dt) override;

    // The alarm that makes idle enemies chase and spawners release one extra enemy. Nothing in
    // the game raises it; a player's hurt clears it.
    bool IsAlarmed() const { return chestAlarm; }
    void ClearAlarm() { chestAlarm = false; }
    void SetAlarm() { chestAlarm = true; }

    Player* GetHolder() const { return holder; }
    bool IsPulling() const { return pulling; }
    const Math::Vector2D& GetMoveStep() const { return moveStep; }

    // The push of a chest at (chestX, chestY) by a holder at (holderX, holderY): 3 pixels away
    // from the holder along each axis the holder is lined up with.
    static Math::Vector2D PushStep(float chestX, float chestY, float holderX, float holderY);
    // The pull toward (holder x - 10, holder y - 10), unit length, before the 6 x 3.4 scaling.
    static Math::Vector2D PullDirection(float chestX, float chestY, float holderX, float holderY);

private:
    float DistanceTo(const Player* player) const;

    Player* playerOne = nullptr; // not owned
    Player* playerTwo = nullptr; // not owned
    Player* holder = nullptr;    // not owned
    bool chestAlarm = false;
    bool pulling = false;
    Math::Vector2D moveStep;
    Brackwell::Sprite* holdMarkerOne = nullptr; // not owned
    Brackwell::Sprite* holdMarkerTwo = nullptr; // not owned
    bool bothPads = false;
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
