/*
 * Each frame Update parks both hold markers, ends a pull whose keys or buttons were let go, and
 * then does one of three things: takes a holder, lets a distant holder go, or moves the chest
 * through its Transform. The move is a push step or a scaled pull direction. PushStep and
 * PullDirection depend only on the two positions. SavePlay and LoadPlay keep holder, alarm, pull
 * flag and last step in one order.
 */
#include "Tambervale_Treasure.h"

#include "Core_Object.h"
#include "Input_Gamepad.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_PlayRecord.h"
#include "Tambervale_Player.h"
#include "Tambervale_Transform.h"

#include <cmath>
#include <limits>

CORE_REGISTER_CLASS("Treasure", &Treasure::Create);

namespace {

bool PadAHeld(int pad) { return (GameInput::GetPadState(pad).buttons & Input::GamepadButton::A) != 0; }

// Gives the push speed of 3 pixels per frame with the sign of the difference; an exact zero gives
// no push on that axis.
float Sign3(float difference) { return difference > 0.0f ? 3.0f : (difference < 0.0f ? -3.0f : 0.0f); }

} // namespace

Treasure::Treasure(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Treasure::Treasure() = default;

Treasure::Treasure(const Treasure& other) : Entity(other) {}

Core::Object* Treasure::Create() { return CORE_NEW Treasure; }

Treasure* Treasure::Clone() { return CORE_NEW Treasure(*this); }

void Treasure::OnStart() {
    Entity::OnStart();
    std::unique_ptr<BoxCollider> box(CORE_NEW BoxCollider(this));
    box->SetSize(64.0f, 54.0f);
    AddComponent(std::move(box));
    playerOne = FindObject<Player>("playerOne");
    playerTwo = FindObject<Player>("playerTwo");
    holdMarkerOne = FindObject<Brackwell::Sprite>("player1Dialog");
    holdMarkerTwo = FindObject<Brackwell::Sprite>("player2Dialog");
    holder = nullptr;
    chestAlarm = false;
    pulling = false;
    moveStep = Math::Vector2D();
    // Read once at start: a pad connected later does not switch on the two-pad rule for pulls.
    bothPads = GameInput::IsPadConnected(0) && GameInput::IsPadConnected(1);
}

float Treasure::DistanceTo(const Player* player) const {
    // A missing player counts as infinitely far away, so it never comes within the hold distance.
    if (player == nullptr) return std::numeric_limits<float>::infinity();
    return std::hypot(player->GetPositionX() - GetPositionX(), player->GetPositionY() - GetPositionY());
}

Math::Vector2D Treasure::PushStep(float chestX, float chestY, float holderX, float holderY) {
    const float ax = std::fabs(chestX - holderX);
    const float ay = std::fabs(chestY - holderY);
    Math::Vector2D step;
    // For example, a chest at (100, 100) and a holder at (40, 110) give ax 60 and ay 10, so x
    // steps +3. The y axis is not pushed, because ax 60 is not under 37.
    if (ax < 84.0f && ay < 32.0f) step.x = Sign3(chestX - holderX);
    if (ay < 84.0f && ax < 37.0f) step.y = Sign3(chestY - holderY);
    return step;
}

Math::Vector2D Treasure::PullDirection(float chestX, float chestY, float holderX, float holderY) {
    Math::Vector2D direction(holderX - chestX - 10.0f, holderY - chestY - 10.0f);
    direction.Normalize();
    return direction;
}

void Treasure::Update(float dt) {
    if (!active) return;
    Entity::Update(dt);
    // Both markers are parked at (-32, -32) every frame, and only the holder's marker is placed
    // again below it, so a marker shows only while its player holds the chest.
    if (holdMarkerOne != nullptr) holdMarkerOne->SetPositionXY(-32.0f, -32.0f);
    if (holdMarkerTwo != nullptr) holdMarkerTwo->SetPositionXY(-32.0f, -32.0f);
    const float d1 = DistanceTo(playerOne);
    const float d2 = DistanceTo(playerTwo);
    // With both pads a pull lasts only while both hold A.
    if (bothPads && (!PadAHeld(0) || !PadAHeld(1))) pulling = false;
    // Letting go of either player's key ends a pull, whoever holds the chest.
    if (GameInput::IsKeyUp(GameInput::kKeyU) || GameInput::IsKeyUp(GameInput::kKeyNumpad3)) pulling = false;

    if (holder == nullptr) {
        if (d1 < kHoldDistance) holder = playerOne;
        if (d2 < kHoldDistance) holder = playerTwo;
        return; // the frame of taking hold does not move the chest
    }
    if (holder == playerOne) {
        // For player one, the A button starts a pull only when both pads are connected; player two
        // needs only its own pad.
        if (bothPads && GameInput::IsButtonDown(0, Input::GamepadButton::A)) pulling = true;
        if (GameInput::IsKeyTriggered(GameInput::kKeyU)) pulling = true;
        if (holdMarkerOne != nullptr) holdMarkerOne->SetPositionXY(holder->GetPositionX(), holder->GetPositionY() + 48.0f);
        // Walking past the hold distance lets go at once, and that frame does not move the chest.
        if (d1 > kHoldDistance) {
            holder = nullptr;
            return;
        }
    } else if (holder == playerTwo) {
        if (GameInput::IsPadConnected(1) && GameInput::IsButtonDown(1, Input::GamepadButton::A)) pulling = true;
        if (GameInput::IsKeyTriggered(GameInput::kKeyNumpad3)) pulling = true;
        if (holdMarkerTwo != nullptr) holdMarkerTwo->SetPositionXY(holder->GetPositionX(), holder->GetPositionY() + 48.0f);
        if (d2 > kHoldDistance) {
            holder = nullptr;
            return;
        }
    }

    const std::int32_t frame = pulling ? 1 : 0;
    if (holdMarkerOne != nullptr) holdMarkerOne->SetCurrentFrameIndex(frame, true);
    if (holdMarkerTwo != nullptr) holdMarkerTwo->SetCurrentFrameIndex(frame, true);
    if (pulling) {
        moveStep = PullDirection(GetPositionX(), GetPositionY(), holder->GetPositionX(), holder->GetPositionY());
        // The unit pull becomes 6 pixels per frame on x and 3.4 on y, recomputed each frame from
        // the live positions.
        if (transform != nullptr) transform->Move(moveStep.x * 6.0f, moveStep.y * 3.4f);
    } else {
        moveStep = PushStep(GetPositionX(), GetPositionY(), holder->GetPositionX(), holder->GetPositionY());
        if (transform != nullptr) transform->Move(moveStep.x, moveStep.y);
    }
}

// The fields are written in exactly the order LoadPlay reads them.
void Treasure::SavePlay(Core::File* file) const {
    Entity::SavePlay(file);
    PlayRecord::WriteLink(file, holder);
    PlayRecord::WriteFlag(file, chestAlarm);
    PlayRecord::WriteFlag(file, pulling);
    file->WriteValue(moveStep.x);
    file->WriteValue(moveStep.y);
}

// The && chain stops at the first failed read, and fields read before it keep their new values.
bool Treasure::LoadPlay(Core::File* file) {
    return Entity::LoadPlay(file) && PlayRecord::ReadLink(file, holder) && PlayRecord::ReadFlag(file, chestAlarm) &&
           PlayRecord::ReadFlag(file, pulling) && PlayRecord::ReadFloat(file, moveStep.x) &&
           PlayRecord::ReadFloat(file, moveStep.y);
}
