/*
 * Holds the level's cells in a GridCollider and answers walkability and reachability questions. A
 * cell counts as blocked when any cell of the 3 x 3 block around it is solid. LabelRegions floods
 * the enterable cells into numbered 8-connected regions, cached against the collider's revision,
 * so CanReach relabels only after the cells change. OnStart toggles every numbered gate once,
 * writing the gates' cells, before preparing AStar and labelling. SavePlay and LoadPlay carry the
 * raw cells, so a load needs no gate toggling.
 */
#include "Tambervale_Grid.h"

#include "AStar.h"
#include "Brackwell_GameObject.h"
#include "Core_Object.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_PlayRecord.h"
#include "Tambervale_Toggleable.h"


CORE_REGISTER_CLASS("Grid", &Grid::Create);

namespace {

// Both kBlocking and kContact count as solid; any other value is free.
bool IsSolidValue(std::int32_t value) { return value == GridCollider::kBlocking || value == GridCollider::kContact; }

constexpr std::int32_t kNoRegion = -1;
// The eight neighbours run clockwise from (-1, -1), paired by index with kNeighbourY.
constexpr std::int32_t kNeighbourX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
constexpr std::int32_t kNeighbourY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

} // namespace

Grid::Grid(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Grid::Grid() = default;

Grid::Grid(const Grid& other) : Entity(other) {}

Core::Object* Grid::Create() { return CORE_NEW Grid; }

Grid* Grid::Clone() { return CORE_NEW Grid(*this); }

void Grid::OnStart() {
    Entity::OnStart();
    gridCollider = AddComponent(std::unique_ptr<GridCollider>(CORE_NEW GridCollider(this)));
    regionsValid = false;
    active = true;
    // Gate numbers run from 0 without gaps: the first number no object bears ends the walk.
    std::vector<Brackwell::GameObject*> gates;
    for (std::int32_t number = 0;; ++number) {
        Brackwell::GetGameObjectsByName("gate" + Core::String::FromInt(number), gates);
        if (gates.empty()) break;
        // An object of such a name that cannot toggle is left alone.
        for (Brackwell::GameObject* const gate : gates) {
            // Each gate toggles once here, which writes its cells according to its new visibility.
            if (auto* const toggleable = dynamic_cast<Toggleable*>(gate)) toggleable->Toggle();
        }
    }
    // What the enemies' first plans need is made in the level's start, not in a frame of play.
    AStar::Prepare(*this);
    LabelRegions();
}

void Grid::OnEnd() {
    Entity::OnEnd();
    gridCollider = nullptr;
    regionsValid = false;
}

bool Grid::IsBlocked(std::int32_t row, std::int32_t col) const {
    if (gridCollider == nullptr) return true;
    const std::int32_t rows = gridCollider->GetRows();
    const std::int32_t columns = gridCollider->GetColumns();
    if (row >= 1 && row < rows - 1 && col >= 1 && col < columns - 1) {
        // The whole block lies inside: read the three rows directly (the path finder asks
        // once for every cell it reaches).
        const std::int32_t* cell = gridCollider->GetCellData() + (col - 1) + columns * (row - 1);
        for (int r = 0; r < 3; ++r, cell += columns) {
            if (IsSolidValue(cell[0]) || IsSolidValue(cell[1]) || IsSolidValue(cell[2])) return true;
        }
        return false;
    }
    // Border cells go through IsSolid for each of the nine cells, including any outside the grid.
    for (std::int32_t r = row - 1; r <= row + 1; ++r) {
        for (std::int32_t c = col - 1; c <= col + 1; ++c) {
            if (gridCollider->IsSolid(r, c)) return true;
        }
    }
    return false;
}

bool Grid::CanReach(std::int32_t startRow, std::int32_t startColumn, std::int32_t goalRow,
                    std::int32_t goalColumn) const {
    if (startRow == goalRow && startColumn == goalColumn) return true;
    if (gridCollider == nullptr || IsBlocked(goalRow, goalColumn)) return false;
    // Labels are rebuilt only when the collider's revision has moved since the last labelling.
    if (!regionsValid || regionsRevision != gridCollider->GetRevision()) LabelRegions();
    const std::int32_t rows = GetRows();
    const std::int32_t columns = GetColumns();
    // An enterable goal lies inside the grid.
    const std::int32_t goalRegion = regions[static_cast<std::size_t>(goalColumn + columns * goalRow)];
    // Only the start's eight neighbours are tested, not the start itself. Blocked neighbours hold
    // kNoRegion (-1) and the goal's region is at least 0, so only an enterable neighbour in the
    // goal's region matches.
    for (std::int32_t d = 0; d < 8; ++d) {
        const std::int32_t row = startRow + kNeighbourY[d];
        const std::int32_t column = startColumn + kNeighbourX[d];
        if (row < 0 || row >= rows || column < 0 || column >= columns) continue;
        if (regions[static_cast<std::size_t>(column + columns * row)] == goalRegion) return true;
    }
    return false;
}

void Grid::LabelRegions() const {
    const std::int32_t rows = GetRows();
    const std::int32_t columns = GetColumns();
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    // Blocked cells keep kNoRegion; enterable ones are marked kUnlabelled and then numbered from
    // 0.
    regions.assign(count, kNoRegion);
    // Enterable and not labelled yet: kNoRegion - 1 marks the cells still to be taken.
    constexpr std::int32_t kUnlabelled = kNoRegion - 1;
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            if (!IsBlocked(row, column)) regions[static_cast<std::size_t>(column + columns * row)] = kUnlabelled;
        }
    }
    std::vector<std::int32_t> pending;
    std::int32_t next = 0;
    // Each unlabelled cell, in row-major order, seeds a new region, which a depth-first fill grows
    // over the pending stack.
    for (std::size_t seed = 0; seed < count; ++seed) {
        if (regions[seed] != kUnlabelled) continue;
        regions[seed] = next;
        pending.assign(1, static_cast<std::int32_t>(seed));
        while (!pending.empty()) {
            const std::int32_t cell = pending.back();
            pending.pop_back();
            // Cell indexes are column + columns * row, so with 40 columns cell 166 is row 4,
            // column 6.
            const std::int32_t row = cell / columns;
            const std::int32_t column = cell % columns;
            for (std::int32_t d = 0; d < 8; ++d) {
                const std::int32_t r = row + kNeighbourY[d];
                const std::int32_t c = column + kNeighbourX[d];
                if (r < 0 || r >= rows || c < 0 || c >= columns) continue;
                std::int32_t& region = regions[static_cast<std::size_t>(c + columns * r)];
                if (region != kUnlabelled) continue;
                region = next;
                pending.push_back(c + columns * r);
            }
        }
        ++next;
    }
    // Storing the revision lets CanReach skip relabelling until the collider changes again.
    regionsRevision = gridCollider->GetRevision();
    regionsValid = true;
}

void Grid::FillCells(std::int32_t rowEnd, std::int32_t columnStart, std::int32_t rowStart, std::int32_t columnEnd,
                     std::int32_t value) {
    if (gridCollider != nullptr) gridCollider->FillRect(rowEnd, columnStart, rowStart, columnEnd, value);
}

std::int32_t Grid::GetRows() const { return gridCollider != nullptr ? gridCollider->GetRows() : 0; }

std::int32_t Grid::GetColumns() const { return gridCollider != nullptr ? gridCollider->GetColumns() : 0; }

void Grid::SavePlay(Core::File* file) const {
    Entity::SavePlay(file);
    // The cells as the gates left them: a start would toggle every gate once more.
    const std::int32_t count = gridCollider != nullptr ? gridCollider->GetRows() * gridCollider->GetColumns() : 0;
    file->WriteValue(count);
    for (std::int32_t i = 0; i < count; ++i) file->WriteValue(gridCollider->GetCellData()[i]);
}

bool Grid::LoadPlay(Core::File* file) {
    std::int32_t count = 0;
    if (!Entity::LoadPlay(file) || !file->ReadValue(count) || count < 0 ||
        static_cast<std::uint64_t>(count) * sizeof(std::int32_t) > file->Remaining()) {
        return false;
    }
    std::vector<std::int32_t> cells(static_cast<std::size_t>(count));
    for (std::int32_t& cell : cells) {
        if (!file->ReadValue(cell)) return false;
    }
    // Every value has been read by this point, so the file stays in step even without a collider
    // to fill.
    if (gridCollider == nullptr) return true;
    const std::int32_t rows = gridCollider->GetRows();
    const std::int32_t columns = gridCollider->GetColumns();
    // A grid of another size fails the load instead of taking partial rows.
    if (count != rows * columns) return false;
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            gridCollider->SetCell(row, column, cells[static_cast<std::size_t>(row * columns + column)]);
        }
    }
    return true;
}
