#pragma once
// A lever either player works by standing on it and pressing the action key or the gamepad's A
// button: each use toggles every Gate named "gate" plus the switch's number and flips the switch
// (frame 1 on, frame 0 off). While a player stands on it a prompt above it shows what to press.

#include "Sfx.h"
#include "Tambervale_ActionPress.h"
#include "Tambervale_Entity.h"

#include <cstdint>
#include <vector>

class Switch : public Entity {
public:
    explicit Switch(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Switch();
    Switch(const Switch& other);

    static Core::Object* Create();

    Switch* Clone() override;
    const char* GetClassName() const override { return "Switch"; }
    int GetSize() const override { return static_cast<int>(sizeof(Switch)); }

    // The gates of its number, state off, a 32 x 32 collider that reports contacts, the prompts
    // and its sound.
    void OnStart() override;
    void OnCollisionEnter(Collider* other) override;
    void OnCollisionExit(Collider* other) override;
    // Each press of the touching player's action toggles the switch once.
    void OnCollisionStay(Collider* other) override;

    // Toggles every listed gate (an occupied one refuses and keeps its state), flips the switch
    // and restarts its sound.
    void Toggle();

    bool IsOn() const { return switchOn; }
    const std::vector<Brackwell::GameObject*>& GetGates() const { return gates; }
    // "SwitchSfx", made at OnStart.
    const Sfx& GetSound() const { return switchSound; }

protected:
    // Whether the touching player's gamepad works on this switch: pad 0 only when both pads are
    // connected, pad 1 whenever it is connected.
    bool UsesPad(std::int32_t player) const;
    // Flips the state and shows its frame.
    void Flip();

    bool switchOn = false;
    bool padLatchOne = false;
    bool padLatchTwo = false;
    bool bothPads = false;
    ActionPrompts prompts;
    std::vector<Brackwell::GameObject*> gates; // not owned
    Sfx switchSound;
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
