/*
 * Runs a player character each frame: Update compacts the ammo slots, reads the pad when it is
 * connected or the keys otherwise, ticks the combo's healing and end, redraws the HUD, blinks
 * while hurt and stops the rumble. OnStart must run before anything touches the slots: it takes
 * the next index from a counter shared by all players, finds the HUD sprites and the partner by
 * name, and allocates the three slots that OnEnd and the destructor free. Firing clones the
 * level's bullet or bomb template into the player's layer, and passing clones the ammo template.
 * SavePlay and LoadPlay keep one fixed field order.
 */
#include "Tambervale_Player.h"

#include "Brackwell_Layer.h"
#include "Brackwell_Text.h"
#include "Core_Object.h"
#include "Input_Gamepad.h"
#include "Math_Utilities.h"
#include "Tambervale_Ammo.h"
#include "Tambervale_Bomb.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_Enemy.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_MainCamera.h"
#include "Tambervale_PlayRecord.h"
#include "Tambervale_Transform.h"
#include "Tambervale_Treasure.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

CORE_REGISTER_CLASS("Player", &Player::Create);

namespace {

// Hands out the player indices in start order; the level's end puts it back to 0.
std::int32_t playerCounter = 0;
// Shared by every player; it stays empty until the play level installs one, and an empty handler
// is skipped.
Player::LoseHandler loseHandler;

// Builds a HUD object name; "indicator" with "0" + "1" gives "indicator01".
Core::String Numbered(const char* prefix, const std::string& suffix) { return Core::String((prefix + suffix).c_str()); }

// True only when slot 0 is filled and slots 1 and 2 report the same colour; a missing slot gives
// false.
bool SameColourInAllSlots(const Player& player) {
    const AmmoSlot* const first = player.GetSlot(0);
    if (first == nullptr || first->IsEmpty()) return false;
    for (std::int32_t i = 1; i < Player::kSlotCount; ++i) {
        const AmmoSlot* const slot = player.GetSlot(i);
        if (slot == nullptr || slot->GetColour() != first->GetColour()) return false;
    }
    return true;
}

} // namespace

Player::Player(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Player::Player() = default;

// The sprite copy; the copy builds its own slots, links and sounds when it starts.
Player::Player(const Player& other) : Entity(other) {}

Player::~Player() { FreeSlots(); }

Core::Object* Player::Create() { return CORE_NEW Player; }

Player* Player::Clone() { return CORE_NEW Player(*this); }

// Each slot is deleted and nulled, so calling this again (OnEnd, then the destructor) deletes
// nothing twice.
void Player::FreeSlots() {
    for (AmmoSlot*& slot : slots) {
        delete slot;
        slot = nullptr;
    }
}

void Player::OnStart() {
    Entity::OnStart();
    combo = false;
    // Hurts that arrive before the first update are ignored; that update ends the blink.
    hurt = true;
    // The player's hit box is a 64 x 64 box collider, handed to the component list.
    std::unique_ptr<BoxCollider> box(CORE_NEW BoxCollider(this));
    box->SetSize(64.0f, 64.0f);
    AddComponent(std::move(box));

    // The counter is read after the increment, so the first player to start gets pad 0 and suffix
    // "1" (healthBar1, aim1), and the second gets pad 1 and suffix "2".
    pad = playerCounter++;
    const std::string n = std::to_string(playerCounter);
    healthBar = FindObject<Brackwell::Sprite>(Numbered("healthBar", n));
    comboBar = FindObject<Brackwell::Sprite>(Numbered("comboBar", n));
    aim = FindObject<Brackwell::Sprite>(Numbered("aim", n));
    sounds[kShootSound] = Sfx(SfxName::kShoot);
    sounds[kHurtSound] = Sfx(SfxName::kHurt);
    sounds[kPickupSound] = Sfx(SfxName::kPickup);
    sounds[kPassSound] = Sfx(SfxName::kPass);

    FreeSlots(); // a second start replaces the slots of the first
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string slotNumber = std::to_string(i);
        // The slot digit comes before the player digit: slot 2 of the second player uses
        // indicator22 and indicatorText22.
        indicators[i] = FindObject<Brackwell::Sprite>(Numbered("indicator", slotNumber + n));
        indicatorTexts[i] = FindObject<Brackwell::Text>(Numbered("indicatorText", slotNumber + n));
        slots[i] = new AmmoSlot;
    }
    // Starts facing right, so a shot fired before any move still has a direction.
    facing = Math::Vector2D(1.0f, 0.0f);
    comboStart = 0;
    lastRedShot = 0;
    lastSpecialShot = 0;
    health = kMaxHealth;

    partner = nullptr;
    // Pad 0 uses WASD with T and Y, and pad 1 uses the arrows with numpad 1 and 2; any later index
    // keeps every key at -1 and gets no partner.
    if (pad == 0) {
        keyUp = GameInput::kKeyW;
        keyDown = GameInput::kKeyS;
        keyLeft = GameInput::kKeyA;
        keyRight = GameInput::kKeyD;
        keyFire = GameInput::kKeyT;
        keyPass = GameInput::kKeyY;
        partner = FindObject<Player>("playerTwo");
    } else if (pad == 1) {
        keyUp = GameInput::kKeyUp;
        keyDown = GameInput::kKeyDown;
        keyLeft = GameInput::kKeyLeft;
        keyRight = GameInput::kKeyRight;
        keyFire = GameInput::kKeyNumpad1;
        keyPass = GameInput::kKeyNumpad2;
        partner = FindObject<Player>("playerOne");
    }
}

// Resetting the shared counter lets the next level's players get pads 0 and 1 again; the rumble is
// stopped so it does not outlast the level.
void Player::OnEnd() {
    Entity::OnEnd();
    FreeSlots();
    GameInput::SetPadVibration(pad, 0, 0);
    playerCounter = 0;
}

void Player::Update(float dt) {
    if (!active) return;
    Entity::Update(dt);
    if (slots[0] == nullptr) return; // not started
    CompactSlots();
    // A connected pad replaces the keyboard completely for this player.
    if (GameInput::IsPadConnected(pad)) {
        GamepadControl();
    } else {
        KeyboardMove();
        KeyboardActions();
    }
    if (combo) {
        CheckComboSlots();
        // Heals one point per 500 ms step while the combo lasts, up to kMaxHealth; at 18 health
        // the bar scales to 19/20 = 0.95 and shifts 3 pixels right, the reverse of Hurt's shift.
        if (GameClock::HasPassed(healTick, kHealStepMs)) {
            healTick = GameClock::Now();
            if (health < kMaxHealth) {
                ++health;
                if (healthBar != nullptr) {
                    healthBar->SetScaleX(static_cast<float>(health) / static_cast<float>(kMaxHealth));
                    healthBar->SetPositionX(healthBar->GetPositionX() + 3.0f);
                }
            }
        }
        // The combo ends kComboMs after ActivateCombo, or earlier through CheckComboSlots once
        // slot 0 is empty.
        if (GameClock::HasPassed(comboStart, kComboMs)) EndCombo();
    }
    UpdateHud();
    // Toggling visibility every frame makes the blink; after kHurtMs the player is shown again and
    // can be hurt once more.
    if (hurt) {
        SetVisible(!GetVisible());
        if (GameClock::HasPassed(hurtStart, kHurtMs)) {
            hurt = false;
            SetVisible(true);
        }
    }
    // Checked every frame, so the zero vibration is sent again on every frame once 500 ms have
    // passed since the last hurt.
    if (GameClock::HasPassed(rumbleStart, kRumbleMs)) GameInput::SetPadVibration(pad, 0, 0);
}

// Frame 3 shows red, 1 green, 2 blue and 0 an empty slot; any other colour keeps the previous
// frame unless the count is zero or below. The text shows the count, or nothing when the count is
// zero or below.
void Player::UpdateHud() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Brackwell::Sprite* const indicator = indicators[i];
        Brackwell::Text* const text = indicatorTexts[i];
        const AmmoSlot& slot = *slots[i];
        if (indicator != nullptr) {
            switch (slot.GetColour()) {
            case kAmmoRed: indicator->SetCurrentFrameIndex(3, false); break;
            case kAmmoGreen: indicator->SetCurrentFrameIndex(1, false); break;
            case kAmmoBlue: indicator->SetCurrentFrameIndex(2, false); break;
            default: break;
            }
        }
        if (slot.GetCount() <= 0) {
            if (indicator != nullptr) indicator->SetCurrentFrameIndex(0, false);
            if (text != nullptr) text->SetText("");
        } else if (text != nullptr) {
            text->SetText(std::to_string(slot.GetCount()).c_str());
        }
    }
}

// One pass moves each gap back by only one place, so gaps close over several frames: counts 0,0,5
// become 0,5,0 after one call and 5,0,0 after the next. Any count of zero or below counts as a
// gap.
void Player::CompactSlots() {
    for (std::size_t i = 0; i + 1 < slots.size(); ++i) {
        if (slots[i]->GetCount() > 0) continue;
        slots[i]->SetColour(slots[i + 1]->GetColour());
        slots[i]->SetCount(slots[i + 1]->GetCount());
        slots[i + 1]->Clear();
    }
}

// Each margin lies kViewMargin (16) pixels inside the screen edge around the camera centre, with y
// growing upward; a 1280-wide screen centred at x 640 gives left 16 and right 1264.
bool Player::GetViewMargins(ViewMargins& out) const {
    const MainCamera* const camera = FindObject<MainCamera>("camera");
    if (camera == nullptr) return false;
    const std::int32_t halfWidth = MainCamera::GetScreenWidth() / 2;
    const std::int32_t halfHeight = MainCamera::GetScreenHeight() / 2;
    out.top = static_cast<float>(camera->GetCenterY() + halfHeight - kViewMargin);
    out.bottom = static_cast<float>(camera->GetCenterY() - halfHeight + kViewMargin);
    out.right = static_cast<float>(camera->GetCenterX() + halfWidth - kViewMargin);
    out.left = static_cast<float>(camera->GetCenterX() - halfWidth + kViewMargin);
    return true;
}

void Player::KeyboardMove() {
    ViewMargins margins{};
    if (!GetViewMargins(margins)) return;
    const float x = GetPositionX();
    const float y = GetPositionY();
    float dy = 0.0f;
    // Up wins over Down and Right over Left; a key moves the player only while it is still inside
    // that margin, so it can pass the margin by at most one 5-pixel step.
    if (GameInput::IsKeyPressed(keyUp) && margins.top > y) {
        dy = 1.0f;
    } else if (GameInput::IsKeyPressed(keyDown) && margins.bottom < y) {
        dy = -1.0f;
    }
    float dx = 0.0f;
    if (GameInput::IsKeyPressed(keyRight) && margins.right > x) {
        dx = 1.0f;
    } else if (GameInput::IsKeyPressed(keyLeft) && margins.left < x) {
        dx = -1.0f;
    }
    PlaceAim(dx, dy);
    // Facing keeps the last non-zero key direction, so shots still go that way while the player
    // stands still.
    if (dx != 0.0f || dy != 0.0f) facing = Math::Vector2D(dx, dy);
    // Diagonals move 5 pixels on both axes, about 7.07 pixels in all.
    if (transform != nullptr) transform->Move(dx * kMoveSpeed, dy * kMoveSpeed);
}

// Each of the eight key directions has its own fixed aim angle, and only straight right flips the
// sprite. A zero direction returns early and leaves the aim where it was.
void Player::PlaceAim(float dx, float dy) {
    if (aim == nullptr || (dx == 0.0f && dy == 0.0f)) return;
    struct AimPose {
        float dx, dy;
        bool flipped;
        float degrees;
    };
    static const AimPose kPoses[] = {{1, 1, false, 230}, {-1, 1, false, -30}, {0, 1, false, 270},
                                     {1, -1, false, 160}, {-1, -1, false, 30}, {0, -1, false, 90},
                                     {1, 0, true, 0},    {-1, 0, false, 0}};
    for (const AimPose& pose : kPoses) {
        if (pose.dx != dx || pose.dy != dy) continue;
        aim->SetPositionXY(GetPositionX() + dx * kAimDistance, GetPositionY() + dy * kAimDistance);
        aim->SetFlipHorizontal(pose.flipped);
        aim->SetRotationAngle(pose.degrees);
        return;
    }
}

// Fire repeats while the key is held, with the shot intervals limiting the rate. A pass needs a
// fresh key press and a filled slot 0, and is skipped on any frame that fires.
void Player::KeyboardActions() {
    if (GameInput::IsKeyPressed(keyFire)) {
        FireFromSlot();
    } else if (GameInput::IsKeyTriggered(keyPass) && !slots[0]->IsEmpty()) {
        Pass();
    }
}

// Red has its own 100 ms timer. Green and blue share lastSpecialShot, so a bomb blocks a spread
// for 500 ms and the reverse.
void Player::FireFromSlot() {
    AmmoSlot& slot = *slots[0];
    switch (slot.GetColour()) {
    case kAmmoRed:
        if (!GameClock::HasPassed(lastRedShot, kRedIntervalMs)) return;
        lastRedShot = GameClock::Now();
        slot.SetCount(slot.GetCount() - 1);
        // Fire reads shotDirection, so it is set before each clone is fired.
        shotDirection = facing;
        if (Bullet* const bullet = FindObject<Bullet>("bullet")) Fire(bullet->Clone(), "bullet_");
        return;
    case kAmmoBlue:
        if (!GameClock::HasPassed(lastSpecialShot, kSpecialIntervalMs)) return;
        lastSpecialShot = GameClock::Now();
        slot.SetCount(slot.GetCount() - 1);
        shotDirection = facing;
        if (Bomb* const bomb = FindObject<Bomb>("bomb")) Fire(bomb->Clone(), "bomb_");
        return;
    case kAmmoGreen: {
        if (!GameClock::HasPassed(lastSpecialShot, kSpecialIntervalMs)) return;
        lastSpecialShot = GameClock::Now();
        slot.SetCount(slot.GetCount() - 1); // one unit for the whole spread
        const float fx = facing.x;
        const float fy = facing.y;
        // +30, +15, 0, -15 and -30 degrees from the facing.
        const Math::Vector2D spread[] = {
            Math::Vector2D((3.0f * fx - 1.732f * fy) * 0.25f, (3.0f * fy + 1.732f * fx) * 0.25f),
            Math::Vector2D(fx - 0.067f * fx - 0.25f * fy, fy - 0.067f * fy + 0.25f * fx),
            Math::Vector2D(fx, fy),
            Math::Vector2D(fx - 0.067f * fx + 0.25f * fy, fy - 0.067f * fy - 0.25f * fx),
            Math::Vector2D((1.732f * fy + 3.0f * fx) * 0.25f, (3.0f * fy - 1.732f * fx) * 0.25f)};
        // Each direction is normalized before firing: the outer two vectors have length about 0.87
        // and the inner two about 0.97 (for a unit facing).
        for (const Math::Vector2D& direction : spread) {
            shotDirection = direction;
            shotDirection.Normalize();
            if (Bullet* const bullet = FindObject<Bullet>("bullet")) Fire(bullet->Clone(), "bullet_");
        }
        return;
    }
    default: return; // empty
    }
}

// A null projectile does nothing. The projectile appears 68 pixels along the facing, not along the
// shot direction, so all five spread bullets start at one point; every projectile takes slot 0's
// speed.
void Player::Fire(Bullet* projectile, const char* name) {
    Brackwell::Layer* const layer = GetLayer();
    if (projectile == nullptr) return;
    if (layer == nullptr) {
        const Core::Pointer<Bullet> discarded(projectile); // nowhere to fly: the clone is not kept
        return;
    }
    projectile->SetVisible(true);
    projectile->SetActive(true);
    projectile->SetName(name);
    projectile->SetPositionXY(GetPositionX() + facing.x * kMuzzleDistance, GetPositionY() + facing.y * kMuzzleDistance);
    projectile->SetDirection(shotDirection.x, shotDirection.y);
    projectile->SetSpeed(slots[0]->GetSpeed());
    layer->AddGameObject(projectile);
    RestartSound(kShootSound);
}

// The passed ammo carries slot 0's colour and count, has no spawner and flies along the facing.
// Slot 0 is then cleared, and the next Update's CompactSlots pulls the other slots forward.
void Player::Pass() {
    Ammo* const ammoTemplate = FindObject<Ammo>("ammo");
    Brackwell::Layer* const layer = GetLayer();
    // Keyboard and gamepad passes both sound.
    RestartSound(kPassSound);
    // Without the ammo template or a layer, the sound still plays but slot 0 keeps its ammo.
    if (ammoTemplate == nullptr || layer == nullptr) return;
    Ammo* const pickup = ammoTemplate->Clone();
    pickup->SetVisible(true);
    pickup->SetActive(true);
    pickup->SetName("ammo_");
    pickup->SetSpawner(nullptr);
    pickup->SetPositionXY(GetPositionX() + facing.x * kMuzzleDistance, GetPositionY() + facing.y * kMuzzleDistance);
    pickup->SetFlightDirection(facing);
    pickup->SetColour(slots[0]->GetColour());
    pickup->SetCount(slots[0]->GetCount());
    layer->AddGameObject(pickup);
    slots[0]->Clear();
}

void Player::GamepadControl() {
    const Input::GamepadState state = GameInput::GetPadState(pad);
    const std::int32_t leftTrigger = state.leftTrigger;
    // The right trigger fires while it is held. The left trigger passes only on the frame it
    // crosses the threshold from below, judged by previousLeftTrigger, so a held trigger passes
    // once.
    if (GameInput::IsTriggerPulled(state.rightTrigger)) {
        FireFromSlot();
    } else if (GameInput::IsTriggerPulled(leftTrigger) && previousLeftTrigger < GameInput::kTriggerThreshold &&
               !slots[0]->IsEmpty()) {
        Pass();
    }
    previousLeftTrigger = leftTrigger;

    const float lx = static_cast<float>(state.leftX);
    const float ly = static_cast<float>(state.leftY);
    const float m = std::sqrt(lx * lx + ly * ly);
    if (m > static_cast<float>(GameInput::kLeftStickDeadZone)) {
        // The travel beyond the dead zone scales the unit direction and the speed again, so the
        // speed grows with its square, up to 5 pixels per frame.
        const float k = GameInput::StickTravel(state.leftX, state.leftY, GameInput::kLeftStickDeadZone);
        float nx = k * lx / m;
        float ny = k * ly / m;
        ViewMargins margins{};
        if (GetViewMargins(margins)) {
            const float x = GetPositionX();
            const float y = GetPositionY();
            // Only motion farther outward is stopped: beyond the left margin, leftward motion is
            // zeroed, but moving back in still works.
            if (margins.left > x && nx < 0.0f) nx = 0.0f;
            if (margins.right < x && nx > 0.0f) nx = 0.0f;
            if (margins.bottom > y && ny < 0.0f) ny = 0.0f;
            if (margins.top < y && ny > 0.0f) ny = 0.0f;
        }
        if (transform != nullptr) transform->Move(k * nx * kMoveSpeed, k * ny * kMoveSpeed);
    }

    const float rx = static_cast<float>(state.rightX);
    const float ry = static_cast<float>(state.rightY);
    const float mr = std::sqrt(rx * rx + ry * ry);
    const float stickMaximum = static_cast<float>(GameInput::kStickMaximum);
    // The right stick sets the facing when it is pushed past its dead zone; otherwise the left
    // stick's direction does. The scale factor is positive, so only the stick's direction survives
    // normalizing. With both sticks at rest, the facing stays.
    if (mr > static_cast<float>(GameInput::kRightStickDeadZone)) {
        facing = Math::GetNormalized(Math::Vector2D(rx, ry) * (std::min(mr, stickMaximum) - GameInput::kRightStickDeadZone));
    } else if (m > static_cast<float>(GameInput::kLeftStickDeadZone)) {
        facing = Math::GetNormalized(Math::Vector2D(lx, ly) * (std::min(m, stickMaximum) - GameInput::kLeftStickDeadZone));
    }
    if (aim != nullptr) {
        aim->SetPositionXY(GetPositionX() + facing.x * kAimDistance, GetPositionY() + facing.y * kAimDistance);
        aim->SetRotationAngle(Math::AngleInDegrees(facing) + 180.0f);
    }
}

// The ammo goes whole into the first empty slot, searching from slot 0.
void Player::PickUp(Ammo* ammo) {
    if (ammo == nullptr || slots[0] == nullptr) return;
    AmmoSlot* target = nullptr;
    for (AmmoSlot* const slot : slots) {
        if (slot->IsEmpty()) {
            target = slot;
            break;
        }
    }
    if (target == nullptr) return; // full: the pickup stays
    target->SetColour(ammo->GetColour());
    target->SetCount(ammo->GetCount());
    ammo->Destroy();
    RestartSound(kPickupSound);
    // Three slots of one colour start a combo. If the partner's three slots also match (their own
    // colour, not necessarily this one's), both players get a double combo.
    if (!SameColourInAllSlots(*this)) return;
    if (partner != nullptr && SameColourInAllSlots(*partner)) {
        partner->ActivateCombo(2);
        ActivateCombo(2);
    } else {
        ActivateCombo(1);
    }
}

// Every slot is set to a fixed count, not added to: red gets 12 times the factor and other colours
// 6 times, so three red slots in a double combo hold 24 each. healTick starts at comboStart, so
// the first heal comes 500 ms in.
void Player::ActivateCombo(std::int32_t factor) {
    for (AmmoSlot* const slot : slots) {
        if (slot == nullptr) continue;
        slot->SetCount((slot->GetColour() == kAmmoRed ? 12 : 6) * factor);
    }
    if (comboBar != nullptr) {
        comboBar->SetCurrentAnimationName("ComboActivated", true);
        comboBar->SetCurrentFrameIndex(0, true);
        comboBar->Play(true);
    }
    combo = true;
    comboStart = GameClock::Now();
    healTick = comboStart;
}

// Ends the combo as soon as slot 0 is empty. It resets the bar but, unlike EndCombo, does not stop
// the bar's animation or reset visibility.
void Player::CheckComboSlots() {
    if (slots[0] == nullptr || !slots[0]->IsEmpty()) return;
    combo = false;
    if (comboBar != nullptr) {
        comboBar->SetCurrentAnimationName("ComboNone", true);
        comboBar->SetCurrentFrameIndex(0, true);
    }
}

void Player::EndCombo() {
    combo = false;
    SetVisible(true);
    if (comboBar != nullptr) {
        comboBar->SetCurrentAnimationName("ComboNone", true);
        comboBar->SetCurrentFrameIndex(0, true);
        comboBar->Stop();
    }
}

// Ignored while the blink runs, so one touch costs one point even if it lasts several frames. A
// hurt at 1 health leaves 0, and only the next hurt at 0 calls loseHandler; health never goes
// below 0 here.
void Player::Hurt() {
    if (hurt) return;
    hurt = true;
    hurtStart = GameClock::Now();
    GameInput::SetPadVibration(pad, 0x7FFF, 0x3FFF);
    rumbleStart = hurtStart;
    RestartSound(kHurtSound);
    if (health > 0) {
        --health;
        if (healthBar != nullptr) {
            healthBar->SetScaleX(static_cast<float>(health) / static_cast<float>(kMaxHealth));
            healthBar->SetPositionX(healthBar->GetPositionX() - 3.0f);
        }
    } else if (loseHandler) {
        loseHandler();
    }
    // A hurt calls the enemies off and quiets the chest's alarm.
    std::vector<Brackwell::GameObject*> enemies;
    Brackwell::GetGameObjectsByName("enemy_", enemies);
    for (Brackwell::GameObject* const object : enemies) {
        if (Enemy* const enemy = dynamic_cast<Enemy*>(object)) enemy->StopChasing();
    }
    if (Treasure* const treasure = FindObject<Treasure>("treasure")) treasure->ClearAlarm();
}

void Player::RestartSound(SoundKind kind) { sounds[static_cast<std::size_t>(kind)].Restart(); }

// Indices outside 0..kSlotCount-1 give null instead of reading past the array.
AmmoSlot* Player::GetSlot(std::int32_t index) const {
    return index >= 0 && index < kSlotCount ? slots[static_cast<std::size_t>(index)] : nullptr;
}

// Any kind out of range returns one shared handle without sound.
const Sfx& Player::GetSound(SoundKind kind) const {
    static const Sfx kNoSound;
    return kind >= 0 && kind < kSoundCount ? sounds[static_cast<std::size_t>(kind)] : kNoSound;
}

void Player::SetLoseHandler(LoseHandler handler) { loseHandler = std::move(handler); }

std::int32_t Player::GetPlayerCounter() { return playerCounter; }

// Writes in LoadPlay's read order: health, the hurt and combo flags, six timestamps, the previous
// left trigger, shot direction and facing, then a slots flag and, once started, each slot's count
// and colour. Changing one side alone misaligns every later read.
void Player::SavePlay(Core::File* file) const {
    Entity::SavePlay(file);
    file->WriteValue(health);
    PlayRecord::WriteFlag(file, hurt);
    PlayRecord::WriteFlag(file, combo);
    for (const std::uint32_t time : {comboStart, lastRedShot, lastSpecialShot, rumbleStart, healTick, hurtStart}) {
        file->WriteValue(time);
    }
    file->WriteValue(previousLeftTrigger);
    for (const float value : {shotDirection.x, shotDirection.y, facing.x, facing.y}) file->WriteValue(value);
    // A player saved before its start writes only the false flag and no slot data.
    PlayRecord::WriteFlag(file, slots[0] != nullptr);
    if (slots[0] == nullptr) return;
    for (const AmmoSlot* const slot : slots) {
        file->WriteValue(slot->GetCount());
        file->WriteValue(slot->GetColour());
    }
}

bool Player::LoadPlay(Core::File* file) {
    // Every read is checked before its value is kept; the first failure returns false, and fields
    // not yet read keep their values.
    if (!Entity::LoadPlay(file) || !PlayRecord::ReadInt(file, health, -kMaxHealth * 100, kMaxHealth)) return false;
    if (!PlayRecord::ReadFlag(file, hurt) || !PlayRecord::ReadFlag(file, combo)) return false;
    for (std::uint32_t* const time : {&comboStart, &lastRedShot, &lastSpecialShot, &rumbleStart, &healTick, &hurtStart}) {
        if (!PlayRecord::ReadTime(file, *time)) return false;
    }
    if (!file->ReadValue(previousLeftTrigger)) return false;
    for (float* const value : {&shotDirection.x, &shotDirection.y, &facing.x, &facing.y}) {
        if (!PlayRecord::ReadFloat(file, *value)) return false;
    }
    bool hadSlots = false;
    if (!PlayRecord::ReadFlag(file, hadSlots)) return false;
    if (!hadSlots) return true;
    // Counts and colours are read even for a missing slot, so the stream stays aligned for
    // whatever record follows.
    for (AmmoSlot* const slot : slots) {
        std::int32_t count = 0;
        std::int32_t colour = kAmmoEmpty;
        if (!PlayRecord::ReadInt(file, count, 0, kLargestLoadedCount) ||
            !PlayRecord::ReadInt(file, colour, kAmmoRed, kAmmoEmpty)) {
            return false;
        }
        // Not started yet (a copy of the saved frame): its start makes the slots.
        if (slot == nullptr) continue;
        slot->SetCount(count);
        slot->SetColour(colour);
    }
    return true;
}
