/*
 * Puts an engine tile map into a game object's render node and, when a collision object is set,
 * mirrors tile and visibility edits into a collision map. The constructor clamps the size,
 * attaches an engine map over a bank and reads a rendering grid that sets tile animations and
 * visible cells. Every cell accessor clamps its coordinates into the map first. Save writes the
 * bank object, the size, five bytes per cell in column-major order and a HUD byte. Load checks all
 * of it before swapping engine maps, so a bad record keeps the old map.
 */
#include "Brackwell_TileMap.h"

#include "Brackwell_ResourcePath.h"
#include "Collision_TileMap.h"
#include "Core_File.h"
#include "Core_LoadReport.h"
#include "Core_TextFile.h"
#include "Internal_FrameworkServices.h"
#include "Internal_RenderingGrid.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Brackwell {

namespace {

CORE_REGISTER_CLASS("Brackwell::TileMap", &TileMap::Create);

// The five bytes are atlas column, atlas row, shown, horizontal flip and vertical flip. Load uses
// this count to check that the file still holds the whole grid.
constexpr std::size_t kCellRecordBytes = 5;

// A side of 0 or -5 becomes 1; a side above kMaximumSide becomes kMaximumSide.
std::uint32_t HoldSide(std::int32_t value) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 1, TileMap::kMaximumSide));
}

// One cell of a saved record.
struct SavedCell {
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    std::uint8_t shown = 0;
    std::uint8_t flipHorizontal = 0;
    std::uint8_t flipVertical = 0;
};

} // namespace

TileMap::TileMap(std::int32_t columns, std::int32_t rows, const Core::Pointer<TileBank>& bank,
                 const Core::String& renderingGridPath) {
    std::uint32_t width = HoldSide(columns);
    std::uint32_t height = HoldSide(rows);
    // The product is taken in 64 bits. When it exceeds kMaximumCells the column count stays and
    // the rows become kMaximumCells / width, rounded down.
    if (static_cast<std::uint64_t>(width) * height > kMaximumCells) {
        height = static_cast<std::uint32_t>(kMaximumCells / width);
    }
    // Without a bank the map draws from one without atlas.
    const Core::Pointer<Engine::TileBank> engineBank(bank ? bank->GetEngineTileBank() : CORE_NEW Engine::TileBank);
    AttachTileMap(CORE_NEW Engine::TileMap(static_cast<int>(width), static_cast<int>(height), engineBank));
    // The grid is read after the map is attached, because ReadRenderingGridText takes its size and
    // bank from tileMap.
    gridResult = ReadRenderingGrid(renderingGridPath);
}

// tileMap stays null until Load attaches one; every accessor below checks for that.
TileMap::TileMap() = default;

TileMap::TileMap(const TileMap& other) : GameObject(other), gridResult(other.gridResult) {
    // The engine map is cloned, so the copy edits its own cells; AttachTileMap parents the clone
    // under the copy's node.
    if (other.tileMap) AttachTileMap(other.tileMap->Clone());
    CallOnClone(other);
}

TileMap::~TileMap() = default;

Core::Object* TileMap::Create() { return CORE_NEW TileMap; }

int TileMap::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "TileMap"); }

TileMap* TileMap::Clone() { return CORE_NEW TileMap(*this); }

void TileMap::AttachTileMap(Engine::TileMap* engineMap) {
    // The old engine map leaves the node before the pointer is replaced, so a second attach does
    // not leave two maps under the node.
    if (tileMap) node->RemoveChild(tileMap.Get());
    tileMap = engineMap;
    node->AddChild(tileMap);
}

Core::Pointer<TileBank> TileMap::GetTileBank() const {
    if (!tileMap) return nullptr;
    // Each call makes a new wrapper over the engine bank this map holds, so animations set through
    // any wrapper reach that bank.
    return Core::Pointer<TileBank>(CORE_NEW TileBank(tileMap->GetTileBank()));
}

// ---- the rendering grid ----

TileMap::GridResult TileMap::ReadRenderingGrid(const Core::String& path) {
    std::string text;
    // When ReadWholeFile fails within kMaximumRenderingGridBytes, a load failure is reported and
    // the result is GridNoFile.
    if (!Core::ReadWholeFile(path, Internal::kMaximumRenderingGridBytes, text)) {
        Core::ReportLoadFailure(path, Core::DescribeFileAccess(path, "larger than a rendering grid can be"));
        return GridNoFile;
    }
    std::string problem;
    const GridResult result = ReadRenderingGridText(text.data(), text.size(), &problem);
    // Parse failures are reported with the parser's own message.
    if (result != GridRead) Core::ReportLoadFailure(path, "rendering grid refused: " + problem);
    return result;
}

TileMap::GridResult TileMap::ReadRenderingGridText(const char* text, std::size_t length, std::string* problem) {
    // A default-constructed map has no size or bank to fill from the grid.
    if (!tileMap) {
        if (problem != nullptr) *problem = "no map to fill";
        return GridMalformed;
    }
    Internal::RenderingGrid grid;
    if (!Internal::ParseRenderingGrid(text, length, tileMap->GetColumnsCount(), tileMap->GetRowsCount(), grid,
                                      problem)) {
        return GridMalformed;
    }
    // This is a temporary wrapper over the map's own engine bank; the animations it sets stay in
    // that bank after it is gone.
    TileBank bank(tileMap->GetTileBank());
    for (const Internal::RenderingGridTile& tile : grid.tiles) {
        // One frame or none is no animation.
        if (tile.frameTiles.size() < 2) continue;
        std::vector<TileBankEntry> frames;
        frames.reserve(tile.frameTiles.size());
        for (const std::uint32_t number : tile.frameTiles) {
            // frameTiles holds positions in grid.tiles, not atlas bytes, so each one is looked up
            // to find that tile's atlas column and row.
            const Internal::RenderingGridTile& shown = grid.tiles[number];
            frames.emplace_back(shown.column, shown.row);
        }
        // The animation is keyed by the grid tile's own atlas position.
        bank.SetAnimation(TileBankEntry(tile.column, tile.row), frames, tile.delays);
    }
    for (const Internal::RenderingGridCell& cell : grid.cells) {
        const std::int32_t column = static_cast<std::int32_t>(cell.column);
        const std::int32_t row = static_cast<std::int32_t>(cell.row);
        // Each listed cell gets its tile and becomes visible through the setters, so a collision
        // mirror follows; unlisted cells keep their state.
        SetTile(column, row, TileBankEntry(cell.atlasColumn, cell.atlasRow));
        SetVisibleTile(column, row, true);
    }
    return GridRead;
}

// ---- cells ----

std::optional<TileMap::CellIndex> TileMap::ClampedCell(std::int32_t column, std::int32_t row) const {
    if (!tileMap) return std::nullopt;
    // The unsigned cast turns a negative coordinate into a large value, which min clamps to the
    // last index. On a 10-column map, column -1 and column 12 both become 9.
    return CellIndex{std::min(static_cast<std::uint32_t>(column), tileMap->GetColumnsCount() - 1u),
                     std::min(static_cast<std::uint32_t>(row), tileMap->GetRowsCount() - 1u)};
}

Collision2D::TileMap* TileMap::CollisionMirror() const {
    // The collision map is touched only while collisionId is nonzero.
    return collisionId != 0 ? GetTileMapCollisionObject() : nullptr;
}

void TileMap::SetTile(std::int32_t column, std::int32_t row, const TileBankEntry& entry) {
    const std::optional<CellIndex> cell = ClampedCell(column, row);
    if (!cell) return;
    tileMap->SetCell(cell->x, cell->y, Engine::TileCell(entry.GetIndex()));
    if (Collision2D::TileMap* const collision = CollisionMirror()) {
        // The collision map numbers its tiles with the two nibbles the other way round.
        const int tile = (entry.row & 0x0F) * 16 + (entry.column & 0x0F);
        // For atlas column 2, row 5, the engine stores 2 x 16 + 5 = 37, while the collision map
        // gets 5 x 16 + 2 = 82.
        collision->SetCellTile(static_cast<int>(cell->x), static_cast<int>(cell->y), tile);
    }
}

TileBankEntry TileMap::GetTile(std::int32_t column, std::int32_t row) const {
    const std::optional<CellIndex> cell = ClampedCell(column, row);
    // Without an engine map this gives the default entry, column 0 and row 0.
    return cell ? TileBankEntry::FromIndex(tileMap->GetCell(cell->x, cell->y).GetTileIndex()) : TileBankEntry();
}

void TileMap::SetVisibleTile(std::int32_t column, std::int32_t row, bool visible) {
    const std::optional<CellIndex> cell = ClampedCell(column, row);
    if (!cell) return;
    tileMap->SetVisibleTile(cell->x, cell->y, visible);
    if (Collision2D::TileMap* const collision = CollisionMirror()) {
        // Visibility is mirrored as the collision cell's used flag.
        collision->SetCellUsed(static_cast<int>(cell->x), static_cast<int>(cell->y), visible);
    }
}

bool TileMap::GetVisibleTile(std::int32_t column, std::int32_t row) const {
    const std::optional<CellIndex> cell = ClampedCell(column, row);
    return cell && tileMap->GetVisibleTile(cell->x, cell->y);
}

void TileMap::SetFlipHorizontal(std::int32_t column, std::int32_t row, bool flip) {
    const std::optional<CellIndex> cell = ClampedCell(column, row);
    // Flips reach the engine map only; nothing is mirrored to collision.
    if (cell) tileMap->SetFlipHorizontal(cell->x, cell->y, flip);
}

bool TileMap::GetFlipHorizontal(std::int32_t column, std::int32_t row) const {
    const std::optional<CellIndex> cell = ClampedCell(column, row);
    return cell && tileMap->GetFlipHorizontal(cell->x, cell->y);
}

void TileMap::SetFlipVertical(std::int32_t column, std::int32_t row, bool flip) {
    const std::optional<CellIndex> cell = ClampedCell(column, row);
    if (cell) tileMap->SetFlipVertical(cell->x, cell->y, flip);
}

bool TileMap::GetFlipVertical(std::int32_t column, std::int32_t row) const {
    const std::optional<CellIndex> cell = ClampedCell(column, row);
    return cell && tileMap->GetFlipVertical(cell->x, cell->y);
}

void TileMap::ShowAllTiles() {
    // The loop goes through SetVisibleTile so the collision mirror follows, costing one call per
    // cell.
    for (std::int32_t c = 0; c < GetColumnsCount(); ++c) {
        for (std::int32_t r = 0; r < GetRowsCount(); ++r) SetVisibleTile(c, r, true);
    }
}

void TileMap::HideAllTiles() {
    for (std::int32_t c = 0; c < GetColumnsCount(); ++c) {
        for (std::int32_t r = 0; r < GetRowsCount(); ++r) SetVisibleTile(c, r, false);
    }
}

std::int32_t TileMap::GetColumnsCount() const {
    return tileMap ? static_cast<std::int32_t>(tileMap->GetColumnsCount()) : 0;
}

std::int32_t TileMap::GetRowsCount() const { return tileMap ? static_cast<std::int32_t>(tileMap->GetRowsCount()) : 0; }

void TileMap::SetHUDObject(bool hud) {
    if (tileMap) tileMap->hudObject = hud;
}

bool TileMap::IsHUDObject() const { return tileMap && tileMap->hudObject; }

void TileMap::ApplyColor(float /*dt*/) {
    if (!tileMap) return;
    tileMap->SetOpacity(opacity);
    tileMap->SetColor(modulationColor);
}

// ---- persistence ----

void TileMap::Save(Core::File* file) {
    GameObject::Save(file);
    // The bank object comes before the cells. Without an engine map, a null object and zero sizes
    // are written, so no cell records follow.
    file->WriteObject(tileMap ? tileMap->GetTileBank().Get() : nullptr);
    const std::uint32_t columns = static_cast<std::uint32_t>(GetColumnsCount());
    const std::uint32_t rows = static_cast<std::uint32_t>(GetRowsCount());
    file->WriteValue(columns);
    file->WriteValue(rows);
    for (std::uint32_t c = 0; c < columns; ++c) {
        for (std::uint32_t r = 0; r < rows; ++r) {
            const Engine::TileCell cell = tileMap->GetCell(c, r);
            const TileBankEntry entry = TileBankEntry::FromIndex(cell.GetTileIndex());
            // Cells go out column by column, each column's rows in order; Load walks them in the
            // same order.
            const std::uint8_t record[kCellRecordBytes] = {
                entry.column, entry.row, static_cast<std::uint8_t>(tileMap->GetVisibleTile(c, r) ? 1 : 0),
                static_cast<std::uint8_t>(tileMap->GetFlipHorizontal(c, r) ? 1 : 0),
                static_cast<std::uint8_t>(tileMap->GetFlipVertical(c, r) ? 1 : 0)};
            file->Write(record, static_cast<int>(kCellRecordBytes));
        }
    }
    // The HUD byte ends the record, and it is the +1 in Load's size check.
    file->WriteValue(static_cast<std::uint8_t>(IsHUDObject() ? 1 : 0));
}

void TileMap::Load(Core::File* file) {
    GameObject::Load(file);
    Core::Pointer<Engine::TileBank> bank;
    {
        // The bank names its atlas from the "TileMaps" folder on.
        const ResourceRootScope root(GetResourcesDirectory());
        // The root set by the scope covers only this read; the sizes below are read after the
        // block ends.
        bank = Internal::ReadObjectOf<Engine::TileBank>(file);
    }
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    file->ReadValue(columns);
    file->ReadValue(rows);
    // The 64-bit product keeps columns x rows from wrapping before it is compared.
    const std::uint64_t cellCount = static_cast<std::uint64_t>(columns) * rows;
    // All checks run before anything changes. A failed read, a missing bank, a side out of range,
    // too many cells or too few bytes left each return early and keep the current map. For
    // example, 10 x 4 cells need 40 x 5 + 1 = 201 bytes still unread.
    if (file->Failed() || !bank || columns < 1 || rows < 1 || columns > kMaximumSide || rows > kMaximumSide ||
        cellCount > kMaximumCells || cellCount * kCellRecordBytes + 1u > file->Remaining()) {
        return;
    }
    // Cells are buffered first, so an invalid atlas byte partway through leaves the current map as
    // it was.
    std::vector<SavedCell> cells(static_cast<std::size_t>(cellCount));
    for (SavedCell& cell : cells) {
        file->ReadValue(cell.column);
        file->ReadValue(cell.row);
        file->ReadValue(cell.shown);
        file->ReadValue(cell.flipHorizontal);
        file->ReadValue(cell.flipVertical);
        // A column or row above 15 cannot fit in the tile byte, so loading stops here.
        if (cell.column > 15 || cell.row > 15) return;
    }
    std::uint8_t hud = 0;
    if (!file->ReadValue(hud)) return;

    // Only at this point is the current engine map replaced.
    AttachTileMap(CORE_NEW Engine::TileMap(static_cast<int>(columns), static_cast<int>(rows), bank));
    // The object's visibility is applied again now that a new engine map is attached.
    SetVisible(GetVisible());
    std::size_t i = 0;
    for (std::uint32_t c = 0; c < columns; ++c) {
        for (std::uint32_t r = 0; r < rows; ++r, ++i) {
            const SavedCell& cell = cells[i];
            const std::int32_t column = static_cast<std::int32_t>(c);
            const std::int32_t row = static_cast<std::int32_t>(r);
            // The setters are used so that a collision mirror, when present, gets the same tiles
            // and visibility.
            SetTile(column, row, TileBankEntry(cell.column, cell.row));
            SetVisibleTile(column, row, cell.shown != 0);
            SetFlipHorizontal(column, row, cell.flipHorizontal != 0);
            SetFlipVertical(column, row, cell.flipVertical != 0);
        }
    }
    tileMap->hudObject = hud != 0;
}

} // namespace Brackwell
