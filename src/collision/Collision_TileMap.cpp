/*
 * Keeps a tile map's grid of cells and the animated tiles they show. The grid comes from a
 * collision grid file or from a saved stream. Cells hold raw MyTile pointers into the tiles
 * vector, so each step that copies, replaces or moves tiles must end with LinkCellTiles. Before
 * the lists are replaced, the script handles held for them are forgotten. Each map takes its
 * serial number from a class-wide counter when it is constructed, and Load restores that counter.
 */
#include "Collision_TileMap.h"

#include "Collision_DynamicObject.h"
#include "Core_File.h"
#include "Core_LoadReport.h"
#include "Core_Path.h"
#include "Core_ScriptHandles.h"
#include "Internal_CellIndex.h"
#include "Internal_TileMapFile.h"

namespace Collision2D {

namespace {

// The smallest saved tile (no frames) and a saved cell.
constexpr std::uint64_t kMinimumTileBytes = 4 + 4 + 4 + 1;
// A saved cell is its int32 tile index followed by its one-byte used flag.
constexpr std::uint64_t kCellBytes = 4 + 1;

// Column and row steps of the eight neighbour directions (index = direction).
struct Step {
    int dx;
    int dy;
};
// Entry 0 is unused padding so that a direction indexes the table directly. y points up, so
// direction 1 (up) is row + 1, and direction 5 (up-right) is {1, 1}.
constexpr Step kNeighbourSteps[9] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// The sides of a rectangle that the directions 1 to 8 of the cell queries name.
enum RectangleSide { TopSide, BottomSide, LeftSide, RightSide, NoSide };
struct SidePair {
    RectangleSide first;
    RectangleSide second;
};
constexpr SidePair kDirectionSides[9] = {
    {NoSide, NoSide},       {TopSide, NoSide},    {BottomSide, NoSide}, {LeftSide, NoSide},   {RightSide, NoSide},
    {TopSide, RightSide},   {BottomSide, RightSide}, {TopSide, LeftSide}, {BottomSide, LeftSide},
};

// Any nonzero byte reads as true; on a failed read the value is left as it was.
bool ReadBool(Core::File* file, bool& value) {
    std::uint8_t byte = 0;
    if (!file->ReadValue(byte)) return false;
    value = byte != 0;
    return true;
}

} // namespace

// ---- construction ----

TileMap::TileMap() : MainCollisionObject(KindTileMap), serialNumber(nextSerialNumber++) {}

TileMap::TileMap(const TileMap& source)
    : MainCollisionObject(source),
      tiles(source.tiles),
      currentBoundingRectangle(source.currentBoundingRectangle),
      serialNumber(nextSerialNumber++),
      boundingRectangle(source.boundingRectangle),
      position(source.position),
      center(source.center),
      zCollision(source.zCollision),
      dimension(source.dimension),
      width(source.width),
      height(source.height),
      numberOfRows(source.numberOfRows),
      numberOfColumns(source.numberOfColumns),
      numberOfTiles(source.numberOfTiles),
      cells(source.cells) {
    // The copied cells still point at the source map's tiles, so they are pointed again at this
    // map's own copy.
    LinkCellTiles();
}

TileMap::~TileMap() { ForgetTileAndCellHandles(); }

// Scripts hold tiles and cells by address; both lists are replaced or freed after this.
void TileMap::ForgetTileAndCellHandles() const {
    Core::ForgetScriptHandlesIn(tiles);
    Core::ForgetScriptHandlesIn(cells);
}

TileMap* TileMap::Clone() const { return CORE_NEW TileMap(*this); }

void TileMap::LinkCellTiles() {
    for (Cell& cell : cells) {
        // The index is trusted to be -1 or below the tile count; SetCellTile, the grid parse and
        // LoadFields each check it before storing it.
        cell.MyTile = cell.myTileIndex >= 0 ? &tiles[static_cast<std::size_t>(cell.myTileIndex)] : nullptr;
    }
}

// ---- placement and animation ----

void TileMap::SetCenter(const Math::Point2D& c) {
    // The sum position + center stays the same. With position (10, 0), center (2, 0) and a new
    // centre (5, 0), position becomes 7, and 7 + 5 equals 10 + 2.
    position = position + center - c;
    center = c;
}

void TileMap::SetBoundingRectangle(float top, float left, float right, float bottom) {
    boundingRectangle = QorRect(top, left, right, bottom);
}

void TileMap::Update(float dt) {
    for (Tile& tile : tiles) tile.Update(dt);
    // The world rectangle is rebuilt from the relative one on every call, so a value given to
    // SetCurrentBoundingRectangle lasts only until the next Update.
    currentBoundingRectangle = boundingRectangle;
    currentBoundingRectangle.top += position.y;
    currentBoundingRectangle.bottom += position.y;
    currentBoundingRectangle.left += position.x;
    currentBoundingRectangle.right += position.x;
}

// ---- cells ----

bool TileMap::IsCellInside(int column, int row) const {
    return column >= 0 && column < numberOfColumns && row >= 0 && row < numberOfRows;
}

Cell* TileMap::GetCell(int column, int row) {
    // Cells are stored column by column: with 4 rows, cell (2, 1) is at 2 * 4 + 1 = 9.
    return IsCellInside(column, row) ? &cells[CellIndex(column, row)] : nullptr;
}

const Cell* TileMap::GetCell(int column, int row) const {
    return IsCellInside(column, row) ? &cells[CellIndex(column, row)] : nullptr;
}

void TileMap::SetCellUsed(int column, int row, bool used) {
    if (Cell* const cell = GetCell(column, row)) cell->isUsed = used;
}

bool TileMap::GetCellUsed(int column, int row) const {
    const Cell* const cell = GetCell(column, row);
    return cell != nullptr && cell->isUsed;
}

bool TileMap::SetCellTile(int column, int row, int tileIndex) {
    Cell* const cell = GetCell(column, row);
    // -1 is accepted and clears the tile; any other index must name an existing tile.
    if (cell == nullptr || tileIndex < -1 || tileIndex >= numberOfTiles) return false;
    cell->myTileIndex = tileIndex;
    cell->MyTile = tileIndex >= 0 ? &tiles[static_cast<std::size_t>(tileIndex)] : nullptr;
    // The cell is made used even with -1, so it is solid but reports NoTileId.
    cell->isUsed = true;
    return true;
}

std::uint8_t TileMap::GetUsedCellId(int column, int row) const {
    const Cell* const cell = GetCell(column, row);
    return cell != nullptr && cell->isUsed ? cell->GetTileId() : Tile::NoTileId;
}

void TileMap::GetCellOfPoint(const Math::Point2D& p, int& column, int& row) const {
    const float size = static_cast<float>(dimension);
    // With position (100, 50), dimension 16 and point (140, 40): column 40 / 16 = 2.5 truncates to
    // 2, and row -10 / 16 = -0.625 truncates to 0.
    column = Internal::TruncateToCellIndex((p.x - position.x) / size);
    row = Internal::TruncateToCellIndex((p.y - position.y) / size);
}

void TileMap::GetClampedCellOfPoint(const Math::Point2D& p, int& column, int& row) const {
    GetCellOfPoint(p, column, row);
    column = Internal::ClampToCount(column, numberOfColumns);
    row = Internal::ClampToCount(row, numberOfRows);
}

std::uint8_t TileMap::GetCollidedCellId(const Math::Point2D& p, int direction) const {
    // The range check comes first because it keeps the index inside kNeighbourSteps.
    if (direction < 1 || direction > 8) return Tile::NoTileId;
    int column = 0;
    int row = 0;
    GetCellOfPoint(p, column, row);
    // From cell (3, 2), direction 7 (up-left) reads cell (2, 3). A neighbour outside the grid
    // yields NoTileId.
    const Step step = kNeighbourSteps[direction];
    return GetUsedCellId(column + step.dx, row + step.dy);
}

void TileMap::GetCollidedCellsIDWithBoundingRectangle(const DynamicObject& object, int direction,
                                                      std::vector<std::uint8_t>& ids) const {
    // The list is emptied even when the direction is refused.
    ids.clear();
    if (direction < 1 || direction > 8) return;
    const QorRect& r = object.currentBoundingRectangle;
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    // The lower-left corner gives the left column and bottom row, the upper-right corner the right
    // column and top row.
    GetCellOfPoint(Math::Point2D(r.left, r.bottom), left, bottom);
    GetCellOfPoint(Math::Point2D(r.right, r.top), right, top);
    const auto listSide = [&](RectangleSide side) {
        // A row side runs over the columns, a column side over the rows; cells outside the
        // grid are skipped, so the run is cut to the grid first.
        const bool alongRow = side == TopSide || side == BottomSide;
        int first = alongRow ? left : bottom;
        int last = alongRow ? right : top;
        const int fixed = side == TopSide ? top : side == BottomSide ? bottom : side == LeftSide ? left : right;
        if (!CutCellRun(alongRow, fixed, first, last)) return;
        for (int i = first; i <= last; ++i) {
            const int column = alongRow ? i : fixed;
            const int row = alongRow ? fixed : i;
            if (GetCellUsed(column, row)) ids.push_back(cells[CellIndex(column, row)].GetTileId());
        }
    };
    listSide(kDirectionSides[direction].first);
    if (kDirectionSides[direction].second != NoSide) listSide(kDirectionSides[direction].second);
}

bool TileMap::CutCellRun(bool alongRow, int line, int& first, int& last) const {
    // A row or column index outside the grid means no cells; otherwise the run is cut to the
    // column count (for a row) or the row count (for a column).
    if (line < 0 || line >= (alongRow ? numberOfRows : numberOfColumns)) return false;
    return Internal::CutRangeToCount(first, last, alongRow ? numberOfColumns : numberOfRows);
}

void TileMap::GetCollidedCellsIDWithHotSpots(const DynamicObject& object, int direction,
                                             std::vector<std::uint8_t>& ids) const {
    for (const Math::Point2D& hotSpot : object.currentHotSpots) {
        const std::uint8_t id = GetCollidedCellId(hotSpot, direction);
        if (id != Tile::NoTileId) ids.push_back(id);
    }
}

// ---- the collision grid file ----

bool TileMap::ReadInformation(const Core::String& path) {
    std::string text;
    if (!Internal::ReadTileMapFileText(Core::ToNativePath(path), text)) {
        Core::ReportLoadFailure(path, Core::DescribeFileAccess(path, "larger than a collision grid can be"));
        return false;
    }
    std::string problem;
    // Parsing goes into a local TileMapFile, so no field of the map changes until the whole text
    // is accepted.
    if (!ReadInformationFromText(text.data(), text.size(), &problem)) {
        Core::ReportLoadFailure(path, "collision grid refused: " + problem);
        return false;
    }
    return true;
}

bool TileMap::ReadInformationFromText(const char* text, std::size_t length, std::string* problem) {
    Internal::TileMapFile file;
    if (!Internal::ParseTileMapFile(text, length, MaximumGridCells, file, problem)) return false;
    numberOfColumns = file.columns;
    numberOfRows = file.rows;
    dimension = file.dimension;
    // Both extents follow from the cell edge: 20 columns of 16 units give a width of 320.
    width = dimension * numberOfColumns;
    height = dimension * numberOfRows;
    // Scripts hold tiles and cells by address, so their handles are dropped before both lists are
    // replaced.
    ForgetTileAndCellHandles();
    tiles = std::move(file.tiles);
    numberOfTiles = static_cast<std::int32_t>(tiles.size());
    cells.assign(file.cellTiles.size(), Cell());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i].myTileIndex = file.cellTiles[i];
        // A cell counts as used exactly when the file gives it a tile, so cells without a tile
        // start empty.
        cells[i].isUsed = file.cellTiles[i] >= 0;
    }
    LinkCellTiles();
    return true;
}

// ---- saved state ----

bool TileMap::Save(Core::File* file) const {
    MainCollisionObject::Save(file);
    // The class-wide counter goes into every saved map, and LoadFields writes it back into
    // nextSerialNumber.
    file->WriteValue(nextSerialNumber);
    file->WriteValue(serialNumber);
    boundingRectangle.Save(file);
    position.Save(file);
    file->WriteValue(zCollision);
    file->WriteValue(dimension);
    file->WriteValue(width);
    file->WriteValue(height);
    file->WriteValue(numberOfRows);
    file->WriteValue(numberOfColumns);
    file->WriteValue(numberOfTiles);
    for (const Tile& tile : tiles) tile.Save(file);
    for (const Cell& cell : cells) {
        file->WriteValue(cell.myTileIndex);
        file->WriteValue(cell.isUsed);
    }
    return !file->Failed();
}

bool TileMap::Load(Core::File* file) {
    // The base part's load clears the owner; a refused stream must leave it as it was.
    void* const previousOwner = owner;
    const bool loaded = LoadFields(file);
    // Only a refused load restores the owner; a successful one leaves it null.
    if (!loaded) owner = previousOwner;
    return loaded;
}

bool TileMap::LoadFields(Core::File* file) {
    std::int32_t counter = 0;
    std::int32_t serial = 0;
    QorRect rectangle;
    Math::Point2D origin;
    std::uint8_t z = 0;
    std::int32_t sizes[6] = {0, 0, 0, 0, 0, 0};  // dimension, width, height, rows, columns, tiles
    if (!MainCollisionObject::Load(file) || !file->ReadValue(counter) || !file->ReadValue(serial) ||
        !rectangle.Load(file) || !origin.Load(file) || !file->ReadValue(z)) {
        return false;
    }
    // The six sizes are read without individual checks; a short stream shows up in Failed below.
    for (std::int32_t& size : sizes) file->ReadValue(size);
    const std::int64_t dimensionRead = sizes[0];
    const std::int64_t rows = sizes[3];
    const std::int64_t columns = sizes[4];
    const std::int64_t tileCount = sizes[5];
    // A map that was never filled has no grid; any other grid must be one a grid file could give
    // (a saved 0 x 2^31 grid would have every frame walk its columns).
    const bool noGrid = rows == 0 && columns == 0 && dimensionRead >= 0 && tileCount >= 0;
    // The serial number must lie in [1, counter). The bytes left must cover every cell (5 bytes
    // each) and a minimal tile (13 bytes each) before anything is allocated: a 10 x 10 grid with 3
    // tiles needs 500 + 39 = 539 bytes. The product rows * columns is taken in 64 bits.
    if (file->Failed() || serial < 1 || serial >= counter || counter > MaximumSerialCounter ||
        !(noGrid || Internal::AreGridSizesValid(columns, rows, dimensionRead, tileCount, MaximumGridCells)) ||
        static_cast<std::uint64_t>(rows * columns) * kCellBytes +
                static_cast<std::uint64_t>(tileCount) * kMinimumTileBytes >
            file->Remaining()) {
        return false;
    }
    // Tiles and cells are read into local vectors, so a refusal at any point leaves the map as it
    // was.
    std::vector<Tile> loadedTiles(static_cast<std::size_t>(tileCount));
    for (Tile& tile : loadedTiles) {
        if (!tile.Load(file)) return false;
    }
    std::vector<Cell> loadedCells(static_cast<std::size_t>(rows * columns));
    for (Cell& cell : loadedCells) {
        if (!file->ReadValue(cell.myTileIndex) || !ReadBool(file, cell.isUsed)) return false;
        // Each cell's index is checked against the loaded tile count, which keeps LinkCellTiles
        // inside the tiles.
        if (cell.myTileIndex < -1 || cell.myTileIndex >= tileCount) return false;
    }

    owner = nullptr;
    nextSerialNumber = counter;
    serialNumber = serial;
    boundingRectangle = rectangle;
    position = origin;
    // The centre is not saved, so it returns to zero and the saved position stands as the origin.
    center = Math::Point2D();
    zCollision = z;
    dimension = sizes[0];
    width = sizes[1];
    height = sizes[2];
    numberOfRows = sizes[3];
    numberOfColumns = sizes[4];
    numberOfTiles = sizes[5];
    ForgetTileAndCellHandles();
    tiles = std::move(loadedTiles);
    cells = std::move(loadedCells);
    // The moved-in cells are pointed at the newly loaded tiles.
    LinkCellTiles();
    return true;
}

} // namespace Collision2D
