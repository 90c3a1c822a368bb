#include "AStar.h"

#include "Tambervale_FindObject.h"
#include "Tambervale_Grid.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int32_t kStraightCost = 32;
constexpr std::int32_t kDiagonalCost = 45;
constexpr std::int32_t kNoCell = -1;

// The neighbours in the order they are expanded; even directions are diagonal.
constexpr std::int32_t kOffsetX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
constexpr std::int32_t kOffsetY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

enum CellState : std::uint8_t { kUnseen = 0, kOpen = 1, kClosed = 2 };
enum BlockedState : std::uint8_t { kBlockUnknown = 0, kFreeToEnter = 1, kBlockedCell = 2 };

} // namespace

// What one search knows of each cell. Entries are valid only while their stamp equals the
// search's, so a new search starts without clearing the arrays.
struct AStar::Search {
    struct Cell {
        std::uint32_t stamp = 0;
        std::int32_t g = 0;
        std::int32_t h = 0;
        std::int32_t f = 0;
        std::int32_t parent = kNoCell;
        std::int32_t heapIndex = 0; // position in the open array while open
        std::uint8_t state = kUnseen;
        std::uint8_t blocked = kBlockUnknown;
    };
    // One element of the open array: the node's f beside its cell, so the heap procedures read
    // f without leaving the array.
    struct Open {
        std::int32_t f;
        std::int32_t cell;
    };

    std::vector<Cell> cells;
    std::vector<Open> open;
    std::uint32_t stamp = 0;
    std::int32_t columns = 0;

    Cell& At(std::int32_t cell) {
        Cell& c = cells[static_cast<std::size_t>(cell)];
        if (c.stamp != stamp) c = Cell{stamp};
        return c;
    }

    void Place(std::size_t index, const Open& entry) {
        open[index] = entry;
        cells[static_cast<std::size_t>(entry.cell)].heapIndex = static_cast<std::int32_t>(index);
    }

    // Sift v down from hole over the first n elements (the right child wins ties), then back up
    // no further than the hole it started from.
    void Adjust(std::size_t hole, std::size_t n, const Open v) {
        const std::size_t top = hole;
        std::size_t right = 2 * hole + 2;
        while (right < n) {
            const std::size_t child = open[right].f > open[right - 1].f ? right - 1 : right;
            Place(hole, open[child]);
            hole = child;
            right = 2 * hole + 2;
        }
        if (right == n) {
            Place(hole, open[n - 1]);
            hole = n - 1;
        }
        while (hole > top) {
            const std::size_t parent = (hole - 1) / 2;
            if (!(open[parent].f > v.f)) break;
            Place(hole, open[parent]);
            hole = parent;
        }
        Place(hole, v);
    }

    // Make-heap over the whole array. A hole whose value is strictly below both children, over
    // children that are heaps already, would come back unchanged from Adjust, so it is passed
    // over: the outcome is the one of running Adjust on every hole.
    void MakeHeap() {
        const std::size_t n = open.size();
        for (std::size_t hole = n / 2; hole-- > 0;) {
            const Open v = open[hole];
            const std::size_t left = 2 * hole + 1;
            const bool belowLeft = v.f < open[left].f;
            const bool belowRight = left + 1 >= n || v.f < open[left + 1].f;
            if (belowLeft && belowRight) continue;
            Adjust(hole, n, v);
        }
    }

    // Moves the smallest f to the last position; the rest stays a heap.
    void PopHeap() {
        const std::size_t n = open.size();
        const Open v = open[n - 1];
        Place(n - 1, open[0]);
        Adjust(0, n - 1, v);
    }
};

AStar::AStar() : grid(FindObject<Grid>("grid")) {}

AStar::AStar(const Grid* grid) : grid(grid) {}

AStar::~AStar() = default;

std::vector<AStarNode> AStar::FindPath(std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                                       std::int32_t goalY) {
    lastExpansions = 0;
    std::vector<AStarNode> path;
    if (startX == goalX && startY == goalY) return path;
    if (grid == nullptr) return path;
    const std::int32_t rows = grid->GetRows();
    const std::int32_t columns = grid->GetColumns();
    const auto inside = [rows, columns](std::int32_t x, std::int32_t y) {
        return x >= 0 && x < columns && y >= 0 && y < rows;
    };
    // A goal outside is never entered; a start outside has no cell to stand on.
    if (!inside(startX, startY) || !inside(goalX, goalY)) return path;

    if (!search) search = std::make_unique<Search>();
    Search& s = *search;
    const std::size_t cellCount = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    if (s.cells.size() != cellCount || s.columns != columns) {
        s.cells.assign(cellCount, Search::Cell{});
        s.columns = columns;
        s.stamp = 0;
    }
    if (++s.stamp == 0) {
        // The stamps wrapped: forget every entry.
        s.cells.assign(cellCount, Search::Cell{});
        s.stamp = 1;
    }
    s.open.clear();

    const auto cellOf = [columns](std::int32_t x, std::int32_t y) { return x + columns * y; };
    std::int32_t current = cellOf(startX, startY);
    s.At(current).state = kClosed;
    const std::int32_t goal = cellOf(goalX, goalY);

    while (current != goal) {
        ++lastExpansions;
        const std::int32_t x = current % columns;
        const std::int32_t y = current / columns;
        const std::int32_t currentG = s.At(current).g;
        for (std::int32_t d = 0; d < 8; ++d) {
            const std::int32_t nx = x + kOffsetX[d];
            const std::int32_t ny = y + kOffsetY[d];
            if (!inside(nx, ny)) continue;
            const std::int32_t cell = cellOf(nx, ny);
            Search::Cell& c = s.At(cell);
            if (c.blocked == kBlockUnknown) c.blocked = grid->IsBlocked(ny, nx) ? kBlockedCell : kFreeToEnter;
            if (c.blocked == kBlockedCell) continue;
            if (c.state == kClosed) continue;
            const std::int32_t g = currentG + ((d & 1) != 0 ? kStraightCost : kDiagonalCost);
            const std::int32_t ax = std::abs(goalX - nx);
            const std::int32_t ay = std::abs(goalY - ny);
            const std::int32_t h =
                kStraightCost * static_cast<std::int32_t>(std::sqrt(static_cast<double>(ax * ax + ay * ay)));
            const std::int32_t f = g + h;
            if (c.state == kOpen) {
                // A cheaper node takes the old one's place in the array; an equal one is dropped.
                if (!(c.f > f)) continue;
                s.open[static_cast<std::size_t>(c.heapIndex)].f = f;
            } else {
                c.state = kOpen;
                c.heapIndex = static_cast<std::int32_t>(s.open.size());
                s.open.push_back({f, cell});
            }
            c.g = g;
            c.h = h;
            c.f = f;
            c.parent = current;
        }
        if (s.open.size() > 1) {
            s.MakeHeap();
            s.PopHeap();
        }
        if (s.open.empty()) return path;
        current = s.open.back().cell;
        s.open.pop_back();
        s.At(current).state = kClosed;
    }

    for (std::int32_t cell = goal; cell != kNoCell; cell = s.cells[static_cast<std::size_t>(cell)].parent) {
        const Search::Cell& c = s.cells[static_cast<std::size_t>(cell)];
        path.push_back({cell % columns, cell / columns, c.f, c.g, c.h});
    }
    return path;
}
