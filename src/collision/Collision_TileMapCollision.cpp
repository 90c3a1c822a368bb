// The tests of a collision tile map against a dynamic object. Cells the object entered during
// the frame's motion become new entries of its current tile-map record (with the side crossed,
// that side's normal and the object position just touching the cell); used cells it touches
// without entering them become static entries.

#include "Collision_TileMap.h"

#include "Collision_CollisionId.h"
#include "Collision_DynamicObject.h"
#include "Internal_CellIndex.h"

#include <algorithm>

namespace Collision2D {

namespace {

using Internal::TruncateToCellIndex;

// Normals of the sides crossed (not normalised: the corners' have length sqrt 2).
Math::Vector2D NormalOfSide(int side) {
    switch (side) {
    case SideFromLeft: return Math::Vector2D(-1.0f, 0.0f);
    case SideFromRight: return Math::Vector2D(1.0f, 0.0f);
    case SideFromBelow: return Math::Vector2D(0.0f, -1.0f);
    case SideFromAbove: return Math::Vector2D(0.0f, 1.0f);
    case SideUpRight: return Math::Vector2D(-1.0f, -1.0f);
    case SideUpLeft: return Math::Vector2D(1.0f, -1.0f);
    case SideDownRight: return Math::Vector2D(-1.0f, 1.0f);
    case SideDownLeft: return Math::Vector2D(1.0f, 1.0f);
    default: return Math::Vector2D();
    }
}

// How a cell range moved: 1 right, 2 left, 0 neither; plus 3 up, 6 down. A mode's remainder by
// 3 is its horizontal side code and the rest its vertical side code.
int MotionMode(bool right, bool left, bool up, bool down) {
    return (right ? SideFromLeft : left ? SideFromRight : 0) + (up ? SideFromBelow : down ? SideFromAbove : 0);
}
int HorizontalPart(int mode) { return mode % 3; }
int VerticalPart(int mode) { return mode - mode % 3; }

// The static sides the rectangle test reports for each mode, in order (0 ends a row).
constexpr int kStaticSides[9][4] = {
    {SideFromAbove, SideFromBelow, SideFromRight, SideFromLeft},  // 0: rests in its cells
    {SideFromBelow, SideFromRight, SideFromAbove, 0},             // 1: right
    {SideFromBelow, SideFromLeft, SideFromAbove, 0},              // 2: left
    {SideFromLeft, SideFromRight, SideFromAbove, 0},              // 3: up
    {SideFromRight, SideFromAbove, 0, 0},                         // 4: right and up
    {SideFromLeft, SideFromAbove, 0, 0},                          // 5: left and up
    {SideFromBelow, SideFromRight, SideFromLeft, 0},              // 6: down
    {SideFromBelow, SideFromRight, 0, 0},                         // 7: right and down
    {SideFromBelow, SideFromLeft, 0, 0},                          // 8: left and down
};

// A world rectangle's cell range relative to a map.
struct CellRange {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

CellRange CellsOf(const QorRect& world, const Math::Point2D& origin, float size) {
    CellRange range;
    range.left = TruncateToCellIndex((world.left - origin.x) / size);
    range.right = TruncateToCellIndex((world.right - origin.x) / size);
    range.top = TruncateToCellIndex((world.top - origin.y) / size);
    range.bottom = TruncateToCellIndex((world.bottom - origin.y) / size);
    return range;
}

// A new entry for a used cell that the object entered across `side`.
void AddEnteredCell(const TileMap& map, TMAP_C& record, TMAP_DATA& entry, int column, int row, int side,
                    const Math::Point2D& touching, bool& hit) {
    if (!map.GetCellUsed(column, row)) return;
    entry.id = map.GetUsedCellId(column, row);
    entry.cellX = column;
    entry.cellY = row;
    entry.collisionSide = side;
    entry.normal = NormalOfSide(side);
    entry.position = touching;
    record.AddNewEntry(entry);
    hit = true;
}

// A static entry for a used cell that the object touches without having entered it.
void AddTouchedCell(const TileMap& map, TMAP_C& record, TMAP_DATA_BASE& entry, int column, int row, int side,
                    int hotSpotIndex, bool& hit) {
    if (!map.GetCellUsed(column, row)) return;
    entry.id = map.GetUsedCellId(column, row);
    entry.cellX = column;
    entry.cellY = row;
    entry.collisionSide = side;
    entry.hotSpotIndex = hotSpotIndex;
    record.AddStaticEntry(entry);
    hit = true;
}

} // namespace

void TileMap::CheckCollision(DynamicObject& object, std::uint8_t layer) {
    const bool hit = object.boundingRectangleCheckingTileMap ? CheckBoundingRectangleCollision(object)
                                                             : CheckHotSpotsCollision(object);
    if (!hit) return;
    // The serial number stands where the slot would: the id names this map by id only while
    // the two agree.
    TMAP_C& record = object.collisionResults.CurrentTileMap();
    record.id = static_cast<std::int32_t>(
        ComposeCollisionId(TileMapBase + static_cast<std::uint32_t>(serialNumber), layer, zCollision));
    object.collisionResults.AdvanceTileMaps();
}

bool TileMap::CheckBoundingRectangleCollision(DynamicObject& object) {
    TMAP_C& record = object.collisionResults.CurrentTileMap();
    record.owner = owner;
    bool hit = false;
    const float size = static_cast<float>(dimension);
    const CellRange o = CellsOf(object.oldBoundingRectangle, position, size);
    const CellRange n = CellsOf(object.currentBoundingRectangle, position, size);
    const Math::Point2D& b = object.position;
    // The rectangle's extents about the object's position.
    const QorRect& world = object.currentBoundingRectangle;
    const float extentLeft = world.left - b.x;
    const float extentRight = world.right - b.x;
    const float extentTop = world.top - b.y;
    const float extentBottom = world.bottom - b.y;

    const int mode = MotionMode(o.right < n.right, n.left < o.left, o.top < n.top, n.bottom < o.bottom);
    const int horizontal = HorizontalPart(mode);
    const int vertical = VerticalPart(mode);
    const bool diagonal = horizontal != 0 && vertical != 0;
    // One entry reused for every new entry: its hot-spot index and angle stay 0.
    TMAP_DATA entry;
    const auto addCrossed = [&](int column, int row, int side, const Math::Point2D& touching) {
        AddEnteredCell(*this, record, entry, column, row, side, touching, hit);
    };

    // Crossing a column border: the column entered, over the rows the rectangle spans (its old
    // rows when it also changes rows); the object placed so that it just touches the border.
    if (horizontal != 0) {
        const int column = horizontal == SideFromLeft ? n.right : n.left;
        const float x = horizontal == SideFromLeft
                            ? position.x + static_cast<float>(n.right) * size - extentRight
                            : position.x + static_cast<float>(n.left + 1) * size - extentLeft;
        int first = diagonal ? o.bottom : n.bottom;
        int last = diagonal ? o.top : n.top;
        if (CutCellRun(false, column, first, last)) {
            for (int row = first; row <= last; ++row) addCrossed(column, row, horizontal, Math::Point2D(x, b.y));
        }
    }
    if (vertical != 0) {
        const int row = vertical == SideFromBelow ? n.top : n.bottom;
        const float y = vertical == SideFromBelow ? position.y + static_cast<float>(n.top) * size - extentTop
                                                  : position.y + static_cast<float>(n.bottom + 1) * size - extentBottom;
        int first = diagonal ? o.left : n.left;
        int last = diagonal ? o.right : n.right;
        if (CutCellRun(true, row, first, last)) {
            for (int column = first; column <= last; ++column) addCrossed(column, row, vertical, Math::Point2D(b.x, y));
        }
    }

    for (const int side : kStaticSides[mode]) {
        if (side != 0) AddSideCells(object, side, hit);
    }
    return hit;
}

void TileMap::AddSideCells(DynamicObject& object, int side, bool& hit) {
    const CellRange r = CellsOf(object.currentBoundingRectangle, position, static_cast<float>(dimension));
    bool alongRow = false;
    int fixed = 0;
    switch (side) {
    case SideFromLeft: fixed = r.right; break;
    case SideFromRight: fixed = r.left; break;
    case SideFromBelow: fixed = r.top; alongRow = true; break;
    case SideFromAbove: fixed = r.bottom; alongRow = true; break;
    default: return;
    }
    int first = alongRow ? r.left : r.bottom;
    int last = alongRow ? r.right : r.top;
    if (!CutCellRun(alongRow, fixed, first, last)) return;
    TMAP_C& record = object.collisionResults.CurrentTileMap();
    TMAP_DATA_BASE entry;
    for (int i = first; i <= last; ++i) {
        AddTouchedCell(*this, record, entry, alongRow ? i : fixed, alongRow ? fixed : i, side, 0, hit);
    }
}

bool TileMap::CheckHotSpotsCollision(DynamicObject& object) {
    TMAP_C& record = object.collisionResults.CurrentTileMap();
    record.owner = owner;
    bool hit = false;
    const float size = static_cast<float>(dimension);
    const Math::Point2D& a = object.oldPosition;
    const Math::Point2D& b = object.position;
    const float motionX = b.x - a.x;
    const float motionY = b.y - a.y;
    // The object's path has a finite, non-zero slope only when it moves along both axes.
    const bool sloped = motionX != 0.0f && motionY != 0.0f;
    const float slope = sloped ? motionY / motionX : 0.0f;
    const std::size_t count = std::min({static_cast<std::size_t>(object.GetCurrentFrameHotSpotCount()),
                                        object.oldHotSpots.size(), object.currentHotSpots.size()});

    for (std::size_t k = 0; k < count; ++k) {
        const int index = static_cast<int>(k);
        const Math::Point2D& current = object.currentHotSpots[k];
        const Math::Vector2D offset = current - b;
        int oldColumn = 0;
        int oldRow = 0;
        int column = 0;
        int row = 0;
        GetClampedCellOfPoint(object.oldHotSpots[k], oldColumn, oldRow);
        GetClampedCellOfPoint(current, column, row);
        const int mode = MotionMode(oldColumn < column, column < oldColumn, oldRow < row, row < oldRow);
        if (mode == 0) {
            AddHotSpotCell(object, index, hit);
            continue;
        }

        TMAP_DATA entry;
        entry.hotSpotIndex = index;
        entry.zAngle = object.oldOrientation;
        const auto addCrossed = [&](int cellColumn, int cellRow, int side, const Math::Point2D& touching) {
            AddEnteredCell(*this, record, entry, cellColumn, cellRow, side, touching, hit);
        };

        const int horizontal = HorizontalPart(mode);
        const int vertical = VerticalPart(mode);
        // The borders crossed: the entered cell's left or right, bottom or top.
        const float borderX = position.x + static_cast<float>(horizontal == SideFromRight ? column + 1 : column) * size;
        const float borderY = position.y + static_cast<float>(vertical == SideFromAbove ? row + 1 : row) * size;
        // Object positions that put the hot spot on a border; the other coordinate is the
        // current one for a straight crossing and follows the object's path for a diagonal.
        const float touchX = borderX - offset.x;
        const float touchY = borderY - offset.y;
        if (vertical == 0) {
            addCrossed(column, row, horizontal, Math::Point2D(touchX, b.y));
            continue;
        }
        if (horizontal == 0) {
            addCrossed(column, row, vertical, Math::Point2D(b.x, touchY));
            continue;
        }

        // Diagonal: which border the path meets first follows from the side of the corner the
        // path passes. A path without a finite, non-zero slope (the hot spot changed cells by
        // turning) keeps the current coordinate, so no entry is ever infinite or NaN.
        const float cross = motionY * (borderX - a.x) - motionX * (borderY - a.y);
        const Math::Point2D atColumnBorder(touchX, sloped ? a.y + (touchX - a.x) * slope : b.y);
        const Math::Point2D atRowBorder(sloped ? a.x + (touchY - a.y) / slope : b.x, touchY);
        const bool rightAndUpOrLeftAndDown = mode == SideUpRight || mode == SideDownLeft;
        if (cross == 0.0f) {
            addCrossed(column, row, mode, Math::Point2D(touchX, touchY));
        } else if (rightAndUpOrLeftAndDown ? cross < 0.0f : cross > 0.0f) {
            addCrossed(column, oldRow, horizontal, atColumnBorder);
            addCrossed(column, row, vertical, atRowBorder);
        } else {
            addCrossed(oldColumn, row, vertical, atRowBorder);
            addCrossed(column, row, horizontal, atColumnBorder);
        }
    }
    return hit;
}

void TileMap::AddHotSpotCell(DynamicObject& object, int index, bool& hit) {
    if (index < 0 || index >= object.GetCurrentFrameHotSpotCount() ||
        static_cast<std::size_t>(index) >= object.currentHotSpots.size()) {
        return;
    }
    int column = 0;
    int row = 0;
    GetClampedCellOfPoint(object.currentHotSpots[static_cast<std::size_t>(index)], column, row);
    TMAP_DATA_BASE entry;
    AddTouchedCell(*this, object.collisionResults.CurrentTileMap(), entry, column, row, SideHotSpotStatic, index, hit);
}

} // namespace Collision2D
