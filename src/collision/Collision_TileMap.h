#pragma once
// A collision tile map: a static collision object (kind 6) that covers a rectangle with a grid
// of square cells. A cell is used (solid) or not; a used cell normally shows one of the map's
// animated tiles, whose current id tile-map contacts report. Filled once from a level's
// collision grid file, placed, and tested every frame against the dynamic objects of its
// layer: by their bounding rectangles or by their hot spots.
//
// y points up: row 0 is the lowest row; `top` of a rectangle is its larger y. A point lies in
// column trunc((x - position.x) / dimension) and row trunc((y - position.y) / dimension),
// truncated toward zero (so up to one cell left of or below the map still gives 0).

#include "Collision_GridLimits.h"
#include "Collision_MainCollisionObject.h"
#include "Collision_QorRect.h"
#include "Collision_Tile.h"
#include "Core_String.h"
#include "Math_Point2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Core {
class File;
}

namespace Collision2D {

class DynamicObject;

// One cell of a tile map. `MyTile` is null exactly when `myTileIndex` is -1, and otherwise
// points at tile `myTileIndex` of the map.
struct Cell {
    // The current id of the cell's tile; 255 without a tile.
    std::uint8_t GetTileId() const { return MyTile != nullptr ? MyTile->GetCurrentId() : Tile::NoTileId; }

    Tile* MyTile = nullptr;
    bool isUsed = false;
    std::int32_t myTileIndex = -1;
};

// Where a tile map lies against a dynamic object's motion, as the side codes of tile-map
// contacts name it (y up). Static entries of a hot spot carry 0.
enum TileMapSide : int {
    SideHotSpotStatic = 0,
    SideFromLeft = 1,      // moving right: the cell's left border was crossed
    SideFromRight = 2,     // moving left: the right border
    SideFromBelow = 3,     // moving up: the bottom border
    SideUpRight = 4,       // up and right through the cell's corner
    SideUpLeft = 5,        // up and left through the corner
    SideFromAbove = 6,     // moving down: the top border
    SideDownRight = 7,     // down and right through the corner
    SideDownLeft = 8,      // down and left through the corner
};

class TileMap : public MainCollisionObject {
public:
    // A saved class counter past this is refused: serial numbers name maps within 16 bits.
    static constexpr std::int32_t MaximumSerialCounter = 0x10000;

    // Empty: no grid, no tiles; the next serial number of the class.
    TileMap();
    // A full copy (grid, cells, tiles and their animation state, placement, owner) with the
    // next serial number.
    TileMap(const TileMap& source);
    TileMap& operator=(const TileMap&) = delete;
    ~TileMap() override;

    TileMap* Clone() const;

    // The engine's Clear starts the numbering again at 1.
    static void ResetSerialNumbers() { nextSerialNumber = 1; }
    static std::int32_t GetNextSerialNumber() { return nextSerialNumber; }
    std::int32_t GetSerialNumber() const { return serialNumber; }

    // ---- placement ----

    // The map origin (lower-left corner of cell (0, 0)) is the point given minus the centre.
    void SetPosition(const Math::Point2D& p) { position = p - center; }
    // Moves the centre offset; the point of the last SetPosition keeps its place.
    void SetCenter(const Math::Point2D& c);
    const Math::Point2D& GetPosition() const { return position; }
    // Stored unchanged, 255 included.
    void SetZCollision(std::uint8_t z) { zCollision = z; }
    std::uint8_t GetZCollision() const { return zCollision; }
    // The map's rectangle relative to its position.
    void SetBoundingRectangle(float top, float left, float right, float bottom);
    QorRect GetBoundingRectangle() const { return boundingRectangle; }
    // The rectangle moved by the position, as the last Update left it.
    QorRect GetCurrentBoundingRectangle() const { return currentBoundingRectangle; }
    void SetCurrentBoundingRectangle(const QorRect& rect) { currentBoundingRectangle = rect; }

    // Advances the tile animations by dt seconds, then refreshes the world rectangle.
    void Update(float dt);

    // ---- cells ----

    bool IsCellInside(int column, int row) const;
    // Null outside the grid.
    Cell* GetCell(int column, int row);
    const Cell* GetCell(int column, int row) const;
    // Ignored outside the grid.
    void SetCellUsed(int column, int row, bool used);
    // False outside the grid.
    bool GetCellUsed(int column, int row) const;
    // Makes the cell used and shows tile `tileIndex` in it (-1: no tile). False, changing
    // nothing, for a cell outside the grid or an index that names no tile of the map.
    bool SetCellTile(int column, int row, int tileIndex);
    // The id of a used cell inside the grid, else 255.
    std::uint8_t GetUsedCellId(int column, int row) const;
    // The cell a point lies in (not clamped: it may lie outside the grid).
    void GetCellOfPoint(const Math::Point2D& p, int& column, int& row) const;
    // The same, held to the border cells (0, 0 for a map without cells).
    void GetClampedCellOfPoint(const Math::Point2D& p, int& column, int& row) const;

    // The id of the used neighbour of the point's cell in a direction, else 255. Directions:
    // 1 up, 2 down, 3 left, 4 right, 5 up-right, 6 down-right, 7 up-left, 8 down-left.
    std::uint8_t GetCollidedCellId(const Math::Point2D& p, int direction) const;
    // Empties `ids`, then lists the ids of the used cells along sides of the object's current
    // bounding rectangle: 1 top, 2 bottom, 3 left, 4 right, 5 top and right, 6 bottom and
    // right, 7 top and left, 8 bottom and left (a corner cell of two sides is listed with each).
    void GetCollidedCellsIDWithBoundingRectangle(const DynamicObject& object, int direction,
                                                 std::vector<std::uint8_t>& ids) const;
    // Appends, for each of the object's current hot spots, GetCollidedCellId in the direction
    // when it is not 255 (the list is not emptied first).
    void GetCollidedCellsIDWithHotSpots(const DynamicObject& object, int direction,
                                        std::vector<std::uint8_t>& ids) const;

    // ---- the collision grid file ----

    // Reads a collision grid file (engine path). False, with the map unchanged, when the file
    // cannot be opened or is malformed (see ReadInformationFromText); either writes one line to
    // the load report.
    bool ReadInformation(const Core::String& path);
    // Fills the map from the text of a collision grid file (LF or CRLF line ends). A text that
    // does not follow the layout, or whose sizes, frames, cells or tile indices the map cannot
    // take, is refused: false, with the map unchanged, and `problem`, when asked for, says why.
    bool ReadInformationFromText(const char* text, std::size_t length, std::string* problem = nullptr);

    // ---- tests against a dynamic object ----

    // The object's test of its choice (rectangle or hot spots). On a hit the object's current
    // tile-map record gets this map's id in `layer` (the serial number stands for the slot) and
    // the record is advanced; its owner is this map's owner, hit or not.
    void CheckCollision(DynamicObject& object, std::uint8_t layer);
    // True when an entry was added to the object's current tile-map record.
    bool CheckBoundingRectangleCollision(DynamicObject& object);
    bool CheckHotSpotsCollision(DynamicObject& object);
    // Static entries for the used cells along one side of the object's current rectangle
    // (SideFromLeft: its right side, SideFromRight: left, SideFromBelow: top, SideFromAbove:
    // bottom); other codes add nothing.
    void AddSideCells(DynamicObject& object, int side, bool& hit);
    // The static entry of one hot spot of the current frame, when its cell is used.
    void AddHotSpotCell(DynamicObject& object, int index, bool& hit);

    // ---- saved state ----

    // Kind, the class counter, serial number, rectangle, position, Z group, sizes, every tile,
    // then every cell's tile index and used flag (column by column, rows upward).
    bool Save(Core::File* file) const;
    // Also restores the class counter. Refuses (false, map unchanged) a stream that ends early,
    // another kind, a serial number the counter has not handed out, negative or oversized
    // grids, and cells that name no tile of the map. The owner is null afterwards.
    bool Load(Core::File* file);

    std::vector<Tile> tiles;
    QorRect currentBoundingRectangle;  // boundingRectangle moved by position
    std::int32_t serialNumber = 0;
    QorRect boundingRectangle;         // relative to position
    Math::Point2D position;            // lower-left corner of cell (0, 0)
    Math::Point2D center;              // position = point given to SetPosition - center
    std::uint8_t zCollision = 0;
    std::int32_t dimension = 0;        // cell edge, world units
    std::int32_t width = 0;            // dimension x numberOfColumns
    std::int32_t height = 0;           // dimension x numberOfRows
    std::int32_t numberOfRows = 0;
    std::int32_t numberOfColumns = 0;
    std::int32_t numberOfTiles = 0;
    // Cell (column, row) at column * numberOfRows + row.
    std::vector<Cell> cells;

private:
    void ForgetTileAndCellHandles() const;

    std::size_t CellIndex(int column, int row) const {
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(numberOfRows) +
               static_cast<std::size_t>(row);
    }
    // Cuts a run of cells to the grid: columns first .. last of row `line` (alongRow), or rows
    // first .. last of column `line`. False when no cell of the run lies inside, so a walk never
    // visits cells outside the grid (a line past a map with no rows has none).
    bool CutCellRun(bool alongRow, int line, int& first, int& last) const;
    // Points every cell's MyTile at the tile its index names.
    void LinkCellTiles();
    // Load without restoring the owner on failure.
    bool LoadFields(Core::File* file);

    static inline std::int32_t nextSerialNumber = 1;
};

} // namespace Collision2D
