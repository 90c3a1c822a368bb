/*
 * Sets up and fills a uniform grid of square cells that serves as a broad phase. Build lays the
 * cells out column by column, gives each one its four edges in grid-local coordinates and keeps a
 * parallel array of dynamic lists. The insert methods turn a shape into cell indices by dividing
 * grid-local coordinates by the cell size, and clamp or cut those indices to the grid. Static
 * circle and segment lists skip slots already present, while dynamic lists take repeats and are
 * emptied each frame. Save writes the sizes and then every cell, and Load reads into a temporary
 * grid that replaces this one only when every check passes.
 */
#include "Collision_PartitionGrid.h"

#include "Core_File.h"
#include "Internal_CellIndex.h"

#include <algorithm>
#include <cmath>

namespace Collision2D {

namespace {

using Internal::TruncateToCellIndex;

// A saved cell without ids: three capacity-and-count pairs and four edges.
constexpr std::uint64_t kMinimumCellBytes = 3 * 8 + 4 * 16;
// Far above the slots a layer can address (56000 dynamic objects), so that no real list is
// refused, and low enough that growing a loaded list cannot overflow its capacity.
constexpr std::int32_t kMaximumListCapacity = 1 << 17;

// One degree in radians, as the circle sampling steps (single precision).
constexpr float kOneDegree = 0.017453292f;
constexpr double kFullTurn = 2.0 * 3.141592653589793;

// Writes the capacity, the count and then each id. The result is the file's failure state after
// these writes, so an earlier failure also shows up here.
bool SaveList(Core::File* file, const PartitionIdList& list) {
    file->WriteValue(list.capacity);
    file->WriteValue(list.Count());
    for (const std::int32_t id : list.ids) file->WriteValue(id);
    return !file->Failed();
}

// Every field is checked before anything is allocated. Because 0 <= count <= capacity, a negative
// capacity is refused. The count must also fit into the bytes left at 4 bytes per id, so a corrupt
// count cannot force a huge resize. For example, capacity 20 with count 25 is refused.
bool LoadList(Core::File* file, PartitionIdList& list) {
    std::int32_t capacity = 0;
    std::int32_t count = 0;
    if (!file->ReadValue(capacity) || !file->ReadValue(count)) return false;
    if (count < 0 || count > capacity || capacity > kMaximumListCapacity ||
        static_cast<std::uint64_t>(count) * 4u > file->Remaining()) {
        return false;
    }
    list.capacity = capacity;
    list.ids.resize(static_cast<std::size_t>(count));
    // The individual reads are not checked one by one; a short read is caught by the Failed test
    // after the loop.
    for (std::int32_t& id : list.ids) file->ReadValue(id);
    return !file->Failed();
}

// Reads the cell bounds from the edge start points: left gives x0, right gives x1, bottom's pointA
// (x1, y0) gives y0, and top gives y1. Because the bounds are closed, a point on a shared border
// counts for both neighbouring cells.
bool InClosedBox(const Math::Point2D& p, const PartitionCell& cell) {
    const float x0 = cell.leftEdge.pointA.x;
    const float x1 = cell.rightEdge.pointA.x;
    const float y0 = cell.bottomEdge.pointA.y;
    const float y1 = cell.topEdge.pointA.y;
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

// A crossing or a collinear overlap counts as touching; every other classification does not.
bool Touches(const Math::LineSegment2D& segment, const Math::LineSegment2D& edge) {
    const Math::Classification code = Math::ClassifyLineSegments(segment, edge);
    return code == Math::Intersecting || code == Math::Coincident;
}

} // namespace

// ---- lists and cells ----

bool PartitionIdList::Contains(std::int32_t slot) const {
    return std::find(ids.begin(), ids.end(), slot) != ids.end();
}

PartitionCell::PartitionCell(int column, int row, float cellSize) {
    const float x0 = static_cast<float>(column) * cellSize;
    const float x1 = static_cast<float>(column + 1) * cellSize;
    const float y0 = static_cast<float>(row) * cellSize;
    const float y1 = static_cast<float>(row + 1) * cellSize;
    topEdge = Math::LineSegment2D(Math::Point2D(x0, y1), Math::Point2D(x1, y1));
    leftEdge = Math::LineSegment2D(Math::Point2D(x0, y0), Math::Point2D(x0, y1));
    rightEdge = Math::LineSegment2D(Math::Point2D(x1, y1), Math::Point2D(x1, y0));
    bottomEdge = Math::LineSegment2D(Math::Point2D(x1, y0), Math::Point2D(x0, y0));
}

// ---- grid ----

bool PartitionGrid::Build(const Math::Point2D& gridOrigin, int gridWidth, int gridHeight, int gridRows,
                          int gridColumns, int gridCellSize) {
    // The size limit is tested before Release, so an oversized request keeps the old grid. The
    // 64-bit product cannot overflow.
    if (gridRows > 0 && gridColumns > 0 && static_cast<std::int64_t>(gridRows) * gridColumns > MaximumGridCells) {
        return false;
    }
    // The sizes are stored before the validity test, so a request below 1 leaves the given sizes
    // on a grid with no cells.
    Release();
    origin = gridOrigin;
    cellSize = static_cast<float>(gridCellSize);
    width = gridWidth;
    height = gridHeight;
    rows = gridRows;
    columns = gridColumns;
    if (gridRows < 1 || gridColumns < 1 || gridCellSize < 1) return false;
    cells.reserve(static_cast<std::size_t>(gridColumns) * static_cast<std::size_t>(gridRows));
    // Column-major creation order matches Index, which is column * rows + row.
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) cells.emplace_back(column, row, cellSize);
    }
    // One dynamic list per cell, at the same index.
    dynamicLists.resize(cells.size());
    return true;
}

void PartitionGrid::Release() {
    cells.clear();
    cells.shrink_to_fit();
    dynamicLists.clear();
    dynamicLists.shrink_to_fit();
}

void PartitionGrid::GetCellOf(float x, float y, int& column, int& row) const {
    if (!HasCells()) {
        column = 0;
        row = 0;
        return;
    }
    // For example, with origin x 100 and size 32, x = 230 gives 130 / 32, so column 4. The result
    // is then clamped to the column count.
    column = Internal::ClampToCount(TruncateToCellIndex((x - origin.x) / cellSize), columns);
    row = Internal::ClampToCount(TruncateToCellIndex((y - origin.y) / cellSize), rows);
}

void PartitionGrid::InsertDynamicRectangle(const QorRect& rect, std::int32_t slot, int& firstColumn, int& lastColumn,
                                           int& firstRow, int& lastRow) {
    // The left-bottom corner gives the first cell and the right-top corner gives the last, since y
    // points up. Both run before the HasCells test, so the range is still written as 0..0 on an
    // empty grid.
    GetCellOf(rect.left, rect.bottom, firstColumn, firstRow);
    GetCellOf(rect.right, rect.top, lastColumn, lastRow);
    if (!HasCells()) return;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        // There is no repeat check, so inserting the same slot twice lists it twice until
        // ClearAllDynamicIds runs.
        for (int row = firstRow; row <= lastRow; ++row) AddDynamicId(column, row, slot);
    }
}

void PartitionGrid::ClearAllDynamicIds() {
    // Only the entries go; the capacity field and the vector storage stay for the next frame.
    for (PartitionIdList& list : dynamicLists) list.ids.clear();
}

void PartitionGrid::AddCircleId(int column, int row, std::int32_t slot) {
    if (!HasCells()) return;
    PartitionIdList& list =
        GetCell(Internal::ClampToCount(column, columns), Internal::ClampToCount(row, rows)).circleIds;
    // Contains is a linear scan, so adding grows costlier as a static list fills.
    if (!list.Contains(slot)) list.Append(slot);
}

void PartitionGrid::AddLineSegmentId(int column, int row, std::int32_t slot) {
    if (!HasCells()) return;
    PartitionIdList& list =
        GetCell(Internal::ClampToCount(column, columns), Internal::ClampToCount(row, rows)).lineSegmentIds;
    if (!list.Contains(slot)) list.Append(slot);
}

void PartitionGrid::InsertCircle(const Math::Circle2D& circle, std::int32_t slot) {
    // The center is converted to grid-local coordinates.
    const Math::Vector2D c = circle.center - origin;
    const double radius = static_cast<double>(circle.radius);
    int previousColumn = -1;
    int previousRow = -1;
    // Single-precision angle steps: 361 samples from 0 to just below a full turn.
    for (float a = 0.0f; static_cast<double>(a) < kFullTurn; a += kOneDegree) {
        const double px = static_cast<double>(c.x) + radius * static_cast<double>(std::cos(a));
        const double py = static_cast<double>(c.y) + radius * static_cast<double>(std::sin(a));
        // Adding 0.5 before truncating rounds a non-negative coordinate to the nearest unit. For
        // center (40, 40), radius 10 and size 32, the first sample px = 50 gives index 50, and 50
        // / 32 gives column 1, row 1.
        const int ix = TruncateToCellIndex(px + 0.5);
        const int iy = TruncateToCellIndex(py + 0.5);
        const int column = TruncateToCellIndex(static_cast<float>(ix) / cellSize);
        const int row = TruncateToCellIndex(static_cast<float>(iy) / cellSize);
        // This skips only runs of samples in the same cell; AddCircleId clamps indices outside the
        // grid and drops slots it already lists.
        if (column != previousColumn || row != previousRow) {
            AddCircleId(column, row, slot);
            previousColumn = column;
            previousRow = row;
        }
    }
}

void PartitionGrid::InsertLineSegment(const Math::LineSegment2D& segment, std::int32_t slot) {
    if (!HasCells()) return;
    const Math::Point2D a = segment.pointA - origin;
    const Math::Point2D b = segment.pointB - origin;
    const Math::LineSegment2D local(a, b);
    // The end cells are computed without clamping. For example, a.x = 100 and b.x = 10 with size
    // 32 give 3 and 0, which the swap below orders as 0..3.
    int firstColumn = TruncateToCellIndex(a.x / cellSize);
    int lastColumn = TruncateToCellIndex(b.x / cellSize);
    int firstRow = TruncateToCellIndex(a.y / cellSize);
    int lastRow = TruncateToCellIndex(b.y / cellSize);
    if (lastColumn < firstColumn) std::swap(firstColumn, lastColumn);
    if (lastRow < firstRow) std::swap(firstRow, lastRow);
    // Only the near ends are pulled into the grid: a segment wholly to one side keeps an empty
    // range and enters no cell.
    if (!Internal::CutRangeToCount(firstColumn, lastColumn, columns) ||
        !Internal::CutRangeToCount(firstRow, lastRow, rows)) {
        return;
    }
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            const PartitionCell& cell = GetCell(column, row);
            // The range is only a bounding box, so each cell is tested for a contained end or
            // contact with an edge. Both the segment and the edges are grid-local.
            if (InClosedBox(a, cell) || InClosedBox(b, cell) || Touches(local, cell.topEdge) ||
                Touches(local, cell.leftEdge) || Touches(local, cell.rightEdge) || Touches(local, cell.bottomEdge)) {
                AddLineSegmentId(column, row, slot);
            }
        }
    }
}

bool PartitionGrid::Save(Core::File* file) const {
    origin.Save(file);
    file->WriteValue(width);
    file->WriteValue(height);
    file->WriteValue(rows);
    file->WriteValue(columns);
    file->WriteValue(cellSize);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const PartitionCell& cell = cells[i];
        // The return values of SaveList are ignored; the Failed test at the end covers every
        // write.
        SaveList(file, dynamicLists[i]);
        SaveList(file, cell.circleIds);
        SaveList(file, cell.lineSegmentIds);
        cell.topEdge.Save(file);
        cell.leftEdge.Save(file);
        cell.rightEdge.Save(file);
        cell.bottomEdge.Save(file);
    }
    return !file->Failed();
}

bool PartitionGrid::Load(Core::File* file) {
    // Reading into a temporary leaves this grid untouched on any refusal.
    PartitionGrid loaded;
    if (!loaded.origin.Load(file)) return false;
    file->ReadValue(loaded.width);
    file->ReadValue(loaded.height);
    file->ReadValue(loaded.rows);
    file->ReadValue(loaded.columns);
    file->ReadValue(loaded.cellSize);
    if (file->Failed() || loaded.rows < 0 || loaded.columns < 0) return false;
    const std::uint64_t cellCount =
        static_cast<std::uint64_t>(loaded.rows) * static_cast<std::uint64_t>(loaded.columns);
    // Each saved cell takes at least kMinimumCellBytes, so for example 100 cells need 8800 bytes
    // left before anything is resized.
    if (cellCount > static_cast<std::uint64_t>(MaximumGridCells) || cellCount * kMinimumCellBytes > file->Remaining()) {
        return false;
    }
    loaded.cells.resize(static_cast<std::size_t>(cellCount));
    loaded.dynamicLists.resize(static_cast<std::size_t>(cellCount));
    for (std::size_t i = 0; i < loaded.cells.size(); ++i) {
        PartitionCell& cell = loaded.cells[i];
        if (!LoadList(file, loaded.dynamicLists[i]) || !LoadList(file, cell.circleIds) ||
            !LoadList(file, cell.lineSegmentIds) || !cell.topEdge.Load(file) || !cell.leftEdge.Load(file) ||
            !cell.rightEdge.Load(file) || !cell.bottomEdge.Load(file)) {
            return false;
        }
    }
    *this = std::move(loaded);
    return true;
}

} // namespace Collision2D
