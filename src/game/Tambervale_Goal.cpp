/*
 * Counts frames of treasure contact toward a win. OnStart adds a contact-reporting box and places
 * the timer bar and label near the goal. The collision callbacks act only on the owner name
 * "treasure": they show the bar on enter, hide it on exit and count down while the treasure stays.
 * When the count reaches zero, the shared win handler is called.
 */
#include "Tambervale_Goal.h"

#include "Core_Object.h"
#include "Tambervale_Collider.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_PlayRecord.h"

#include <utility>

CORE_REGISTER_CLASS("Goal", &Goal::Create);

namespace {

Goal::WinHandler& WinHandlerSlot() {
    // A single handler is shared by every Goal and set by SetWinHandler; it stays empty until a
    // level installs one.
    static Goal::WinHandler handler;
    return handler;
}

} // namespace

Goal::Goal(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Goal::Goal() = default;

Goal::Goal(const Goal& other) : Entity(other) {}

Core::Object* Goal::Create() { return CORE_NEW Goal; }

Goal* Goal::Clone() { return CORE_NEW Goal(*this); }

void Goal::SetWinHandler(WinHandler handler) { WinHandlerSlot() = std::move(handler); }

void Goal::OnStart() {
    Entity::OnStart();
    std::unique_ptr<BoxCollider> box(CORE_NEW BoxCollider(this));
    box->SetSize(24.0f, 32.0f);
    box->SetReportsContacts(true);
    AddComponent(std::move(box));
    goalTimer = kContactFrames;
    wins = 0;
    timerBar = FindObject<Brackwell::Sprite>("timerBar");
    timerBarBackground = FindObject<Brackwell::Sprite>("timerBarBG");
    treasureLabel = FindObject<Brackwell::Sprite>("treasureLabel");
    if (timerBarBackground != nullptr) timerBarBackground->SetPositionXY(GetPositionX(), GetPositionY() - 50.0f);
    if (timerBar != nullptr) timerBar->SetPositionXY(GetPositionX(), GetPositionY() - 50.0f);
    if (treasureLabel != nullptr) treasureLabel->SetPositionXY(GetPositionX(), GetPositionY() + 80.0f);
}

void Goal::OnCollisionEnter(Collider* other) {
    if (other->GetOwnerName() != "treasure") return;
    if (timerBarBackground != nullptr) timerBarBackground->SetVisible(true);
    if (timerBar != nullptr) timerBar->SetVisible(true);
}

void Goal::OnCollisionExit(Collider* other) {
    if (other->GetOwnerName() != "treasure") return;
    if (timerBarBackground != nullptr) timerBarBackground->SetVisible(false);
    if (timerBar != nullptr) timerBar->SetVisible(false);
}

void Goal::OnCollisionStay(Collider* other) {
    if (other->GetOwnerName() == "treasure" && goalTimer > 0) {
        --goalTimer;
        if (timerBar != nullptr) {
            // Over the 100 counted frames, the bar loses 1.0 of x scale and moves 25 pixels left.
            timerBar->SetScaleX(timerBar->GetScaleX() - 0.01f);
            timerBar->SetPositionX(timerBar->GetPositionX() - 0.25f);
        }
    }
    // Once the count is zero, every further stay call counts another win and calls the handler
    // again.
    if (goalTimer <= 0) {
        ++wins;
        if (WinHandlerSlot()) WinHandlerSlot()();
    }
}

void Goal::SavePlay(Core::File* file) const {
    Entity::SavePlay(file);
    file->WriteValue(goalTimer);
    file->WriteValue(wins);
}

bool Goal::LoadPlay(Core::File* file) {
    // goalTimer may load at most kContactFrames and wins at least 0; an out-of-range value fails
    // the load.
    return Entity::LoadPlay(file) && PlayRecord::ReadInt(file, goalTimer, -kLargestLoadedCount, kContactFrames) &&
           PlayRecord::ReadInt(file, wins, 0, kLargestLoadedCount);
}
