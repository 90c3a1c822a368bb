#include "Tambervale_Player.h"

#include "Core_Object.h"

CORE_REGISTER_CLASS("Player", &Player::Create);

namespace {
std::int32_t playerCounter = 0;
Player::LoseHandler loseHandler;
} // namespace

Player::Player(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Player::Player() = default;

Player::Player(const Player& other) : Entity(other) {}

Player::~Player() {
    for (AmmoSlot*& slot : slots) {
        delete slot;
        slot = nullptr;
    }
}

Core::Object* Player::Create() { return CORE_NEW Player; }

Player* Player::Clone() { return CORE_NEW Player(*this); }

void Player::OnStart() { Entity::OnStart(); }

void Player::OnEnd() { Entity::OnEnd(); }

void Player::Update(float dt) { Entity::Update(dt); }

void Player::Hurt() {}
void Player::PickUp(Ammo*) {}
void Player::ActivateCombo(std::int32_t) {}
void Player::EndCombo() {}
void Player::CheckComboSlots() {}
void Player::CompactSlots() {}
void Player::Fire(Bullet*, const char*) {}
void Player::KeyboardMove() {}
void Player::KeyboardActions() {}
void Player::GamepadControl() {}

AmmoSlot* Player::GetSlot(std::int32_t index) const {
    return index >= 0 && index < kSlotCount ? slots[static_cast<std::size_t>(index)] : nullptr;
}

std::int32_t Player::GetSoundRestarts(SoundKind kind) const {
    return kind >= 0 && kind < kSoundCount ? soundRestarts[static_cast<std::size_t>(kind)] : 0;
}

void Player::SetLoseHandler(LoseHandler handler) { loseHandler = std::move(handler); }

std::int32_t Player::GetPlayerCounter() { return playerCounter; }
