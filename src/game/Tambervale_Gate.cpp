#include "Tambervale_Gate.h"

#include "Core_Object.h"
#include "Tambervale_Collider.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_Grid.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_PlayRecord.h"

#include <cmath>

CORE_REGISTER_CLASS("Gate", &Gate::Create);

namespace {

bool IsOccupant(const Core::String& name) { return name == "playerOne" || name == "playerTwo" || name == "enemy_"; }

} // namespace

Gate::Gate(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Gate::Gate() = default;

Gate::Gate(const Gate& other) : Entity(other), inverted(other.inverted) {}

Core::Object* Gate::Create() { return CORE_NEW Gate; }

Gate* Gate::Clone() { return CORE_NEW Gate(*this); }

void Gate::OnStart() {
    Entity::OnStart();
    std::unique_ptr<BoxCollider> box(CORE_NEW BoxCollider(this));
    box->SetSize(128.0f, 64.0f);
    box->SetReportsContacts(true);
    AddComponent(std::move(box));
    grid = FindObject<Grid>("grid");
    occupied = false;
    // A hidden gate still tracks its occupants.
    active = true;
    FindInverted();
}

void Gate::FindInverted() { inverted = GetCurrentAnimationName().compare(0, 4, "Gate") != 0; }

void Gate::Update(float dt) { Entity::Update(dt); }

void Gate::RefreshOccupied() {
    occupied = false;
    if (collider == nullptr) return;
    // The touching list loses a collider as soon as its entity is freed, so a dead occupant
    // never keeps the gate occupied.
    for (const Collider* const touching : collider->GetTouching()) {
        if (IsOccupant(touching->GetOwnerName())) {
            occupied = true;
            return;
        }
    }
}

void Gate::OnCollisionStay(Collider* other) {
    if (IsOccupant(other->GetOwnerName())) occupied = true;
}

void Gate::OnCollisionExit(Collider* other) {
    // The leaving collider is already off the touching list: the gate stays occupied while
    // another occupant is still there.
    if (IsOccupant(other->GetOwnerName())) RefreshOccupied();
}

Gate::CellRect Gate::CellsOf(float x, float y, std::int32_t frameWidth, std::int32_t frameHeight) {
    const std::int32_t hw = frameWidth / 2;
    const std::int32_t hh = frameHeight / 2;
    CellRect cells;
    cells.rowStart = GridCollider::CellIndexOf(std::trunc((y - static_cast<float>(hh)) / 32.0f));
    cells.rowEnd = GridCollider::CellIndexOf(std::trunc((y + static_cast<float>(hh)) / 32.0f));
    cells.columnStart = GridCollider::CellIndexOf(std::trunc((x - static_cast<float>(hw)) / 32.0f));
    cells.columnEnd = GridCollider::CellIndexOf(std::trunc((x + static_cast<float>(hw)) / 32.0f));
    return cells;
}

bool Gate::Toggle() {
    if (occupied) return false;
    // The grid toggles every gate at level start, possibly before the gate's own OnStart.
    if (grid == nullptr) grid = FindObject<Grid>("grid");
    FindInverted();
    const bool shown = !GetVisible();
    SetVisible(shown);
    const bool closed = inverted ? !shown : shown;
    const CellRect cells = CellsOf(GetPositionX(), GetPositionY(), GetFrameWidth(0), GetFrameHeight(0));
    // FillCells clips the rectangle to the grid, so a gate near the border writes only its cells
    // inside it.
    if (grid != nullptr) grid->FillCells(cells.rowEnd, cells.columnStart, cells.rowStart, cells.columnEnd, closed ? 1 : 0);
    return shown;
}

void Gate::SavePlay(Core::File* file) const {
    Entity::SavePlay(file);
    PlayRecord::WriteFlag(file, occupied);
}

bool Gate::LoadPlay(Core::File* file) { return Entity::LoadPlay(file) && PlayRecord::ReadFlag(file, occupied); }
