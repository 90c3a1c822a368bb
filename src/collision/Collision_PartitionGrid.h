#pragma once
// The broad phase of a collision layer: a uniform grid of square cells over a rectangle of the
// layer. Each cell lists, by slot number, the dynamic objects whose swept rectangle covers it
// this frame and the static circles and segments that touch it. Dynamic lists are refilled
// every frame; static lists are filled once, when a static shape is added. The dynamic lists
// are kept in an array of their own beside the cells (same index), so that the per-frame
// filling and scanning walk a small, dense array.
//
// y points up: row 0 is the lowest row. Points outside the grid's area are clamped into the
// border cells; a static segment wholly outside the grid's columns or rows enters no cell.

#include "Collision_GridLimits.h"
#include "Collision_QorRect.h"
#include "Core_Memory.h"
#include "Math_Circle2D.h"
#include "Math_LineSegment2D.h"
#include "Math_Point2D.h"

#include <cstdint>
#include <vector>

namespace Core {
class File;
}

namespace Collision2D {

// One list of slot numbers. It grows in steps of 10 entries; `capacity` is that logical size,
// which saved games carry. Dynamic lists are emptied every frame but keep their capacity.
struct PartitionIdList {
    static constexpr std::int32_t GrowthStep = 10;

    // Appends without looking for repeats. Inline: the grid takes every dynamic object into
    // its cells each frame.
    void Append(std::int32_t slot) {
        if (Count() >= capacity) {
            capacity += GrowthStep;
            ids.reserve(static_cast<std::size_t>(capacity));
        }
        ids.push_back(slot);
    }
    bool Contains(std::int32_t slot) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(ids.size()); }

    std::int32_t capacity = 0;
    std::vector<std::int32_t> ids;  // the entries in use
};

// The static part of a cell; its dynamic list is the grid's DynamicIds(column, row).
class PartitionCell {
public:
    PartitionCell() = default;
    // Edges of the cell in column `column`, row `row` (grid-local coordinates).
    PartitionCell(int column, int row, float cellSize);

    PartitionIdList circleIds;
    PartitionIdList lineSegmentIds;
    // Grid-local; each runs so that the cell lies on its left, as every collision segment faces.
    Math::LineSegment2D topEdge;     // (x0, y1) to (x1, y1)
    Math::LineSegment2D leftEdge;    // (x0, y0) to (x0, y1)
    Math::LineSegment2D rightEdge;   // (x1, y1) to (x1, y0)
    Math::LineSegment2D bottomEdge;  // (x1, y0) to (x0, y0)
};

class PartitionGrid : public Core::Base {
public:
    // Origin (0, 0), all sizes 0, no cells.
    PartitionGrid() = default;

    // Replaces the cells by rows x columns empty ones. False, leaving a grid without cells but
    // with the sizes given, when rows, columns or the cell size is below 1; false, leaving the
    // grid as it was, when rows x columns is above MaximumGridCells.
    bool Build(const Math::Point2D& gridOrigin, int gridWidth, int gridHeight, int gridRows, int gridColumns,
               int gridCellSize);
    // Frees the cells; the sizes stay.
    void Release();
    bool HasCells() const { return !cells.empty(); }

    // The cell holding the point, clamped into the grid (0, 0 for a grid without cells).
    void GetCellOf(float x, float y, int& column, int& row) const;
    // Column and row must lie inside the grid.
    PartitionCell& GetCell(int column, int row) { return cells[Index(column, row)]; }
    const PartitionCell& GetCell(int column, int row) const { return cells[Index(column, row)]; }

    // Dynamic lists: column and row must lie inside the grid; no test for repeats.
    PartitionIdList& DynamicIds(int column, int row) { return dynamicLists[Index(column, row)]; }
    const PartitionIdList& DynamicIds(int column, int row) const { return dynamicLists[Index(column, row)]; }
    void ClearDynamicIds(int column, int row) { DynamicIds(column, row).ids.clear(); }
    void ClearAllDynamicIds();
    void AddDynamicId(int column, int row, std::int32_t slot) { DynamicIds(column, row).Append(slot); }
    // Appends `slot` to the dynamic list of every cell the rectangle (layer coordinates)
    // covers, its corners clamped into the grid, and gives that cell range. Nothing is entered
    // into a grid without cells (the range is then 0 .. 0).
    void InsertDynamicRectangle(const QorRect& rect, std::int32_t slot, int& firstColumn, int& lastColumn,
                                int& firstRow, int& lastRow);
    // Static lists: the cell is clamped into the grid and a slot already listed is not added
    // again. Nothing happens on a grid without cells.
    void AddCircleId(int column, int row, std::int32_t slot);
    void AddLineSegmentId(int column, int row, std::int32_t slot);

    // Enters a static shape (layer coordinates) under `slot` into every cell its outline
    // passes: for a circle, the cells of 361 points sampled one degree apart around it (a cell
    // wholly inside the circle is not entered); for a segment, the cells of its column and row
    // range that hold an end point or whose border it crosses or runs along.
    void InsertCircle(const Math::Circle2D& circle, std::int32_t slot);
    void InsertLineSegment(const Math::LineSegment2D& segment, std::int32_t slot);

    // Origin, sizes, then every cell (column by column, rows upward): each list as capacity,
    // count and ids, then the four edges.
    bool Save(Core::File* file) const;
    // Replaces the whole grid with the stored one. Refuses (false, grid unchanged) a stream that
    // ends early, negative sizes, a cell count above MaximumGridCells or more than the bytes
    // left can hold, and list counts or capacities out of range.
    bool Load(Core::File* file);

    Math::Point2D origin;   // corner of cell (0, 0): the smallest x and y of the area
    std::int32_t width = 0;   // of the area; kept and saved, not used for indexing
    std::int32_t height = 0;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    float cellSize = 0.0f;  // edge length of a cell
    // Cell (column, row) at column * rows + row.
    std::vector<PartitionCell> cells;
    // The dynamic list of each cell, at the cell's index.
    std::vector<PartitionIdList> dynamicLists;

private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(row);
    }
};

} // namespace Collision2D
