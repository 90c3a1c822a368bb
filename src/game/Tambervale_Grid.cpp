#include "Tambervale_Grid.h"

#include "Brackwell_GameObject.h"
#include "Core_Object.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_Toggleable.h"


CORE_REGISTER_CLASS("Grid", &Grid::Create);

Grid::Grid(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Grid::Grid() = default;

Grid::Grid(const Grid& other) : Entity(other) {}

Core::Object* Grid::Create() { return CORE_NEW Grid; }

Grid* Grid::Clone() { return CORE_NEW Grid(*this); }

void Grid::OnStart() {
    Entity::OnStart();
    gridCollider = AddComponent(std::unique_ptr<GridCollider>(CORE_NEW GridCollider(this)));
    active = true;
    // Gate numbers run from 0 without gaps: the first number no object bears ends the walk.
    std::vector<Brackwell::GameObject*> gates;
    for (std::int32_t number = 0;; ++number) {
        Brackwell::GetGameObjectsByName("gate" + Core::String::FromInt(number), gates);
        if (gates.empty()) break;
        // An object of such a name that cannot toggle is left alone.
        for (Brackwell::GameObject* const gate : gates) {
            if (auto* const toggleable = dynamic_cast<Toggleable*>(gate)) toggleable->Toggle();
        }
    }
}

void Grid::OnEnd() {
    Entity::OnEnd();
    gridCollider = nullptr;
}

bool Grid::IsBlocked(std::int32_t row, std::int32_t col) const {
    if (gridCollider == nullptr) return true;
    for (std::int32_t r = row - 1; r <= row + 1; ++r) {
        for (std::int32_t c = col - 1; c <= col + 1; ++c) {
            if (gridCollider->IsSolid(r, c)) return true;
        }
    }
    return false;
}

void Grid::FillCells(std::int32_t rowEnd, std::int32_t columnStart, std::int32_t rowStart, std::int32_t columnEnd,
                     std::int32_t value) {
    if (gridCollider != nullptr) gridCollider->FillRect(rowEnd, columnStart, rowStart, columnEnd, value);
}

std::int32_t Grid::GetRows() const { return gridCollider != nullptr ? gridCollider->GetRows() : 0; }

std::int32_t Grid::GetColumns() const { return gridCollider != nullptr ? gridCollider->GetColumns() : 0; }
