#include "AStar.h"

#include "Tambervale_FindObject.h"
#include "Tambervale_Grid.h"

#include <cmath>
#include <cstdlib>
#include <memory>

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

// The open list: an array of nodes (f and cell) that is turned into a heap whose top is the
// smallest f before every pick, then the top is moved to the end, where the pick takes it.
// Among equal f the node these procedures leave last is taken, so the array order decides
// ties and is kept exactly as the full procedures leave it.
//
// Running the make-heap procedure over an array that is mostly a heap already costs a visit to
// every parent. A parent whose f is strictly below both children's, over children that are
// heaps, comes back unchanged, so only the other parents are visited: they are kept marked in a
// bit set, updated at every write. Equal f between a parent and a child keeps its parent
// marked, as the procedure does move such nodes.
class OpenHeap {
public:
    struct Entry {
        std::int32_t f;
        std::int32_t cell;
    };

    void Reset(std::size_t cellCount) {
        entries.clear();
        entries.reserve(cellCount);
        position.assign(cellCount, 0);
        marks.assign(cellCount / 64 + 1, 0);
    }
    void Clear() {
        for (std::size_t i = 0; i < entries.size(); ++i) Unmark(i);
        entries.clear();
    }
    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    void Push(std::int32_t f, std::int32_t cell) {
        entries.push_back({f, cell});
        const std::size_t index = entries.size() - 1;
        position[static_cast<std::size_t>(cell)] = static_cast<std::int32_t>(index);
        Touched(index);
    }
    // A cheaper node for an open cell takes the old node's place.
    void Lower(std::int32_t cell, std::int32_t f) {
        const auto index = static_cast<std::size_t>(position[static_cast<std::size_t>(cell)]);
        entries[index].f = f;
        Touched(index);
    }
    // Takes the last entry off; its cell.
    std::int32_t PopBack() {
        const std::int32_t cell = entries.back().cell;
        const std::size_t index = entries.size() - 1;
        entries.pop_back();
        Unmark(index);
        if (index > 0) UpdateMark((index - 1) / 2);
        return cell;
    }

    // Make-heap over the whole array, parent by parent from the last one up.
    void MakeHeap() {
        const std::size_t n = entries.size();
        if (n < 2) return;
        std::size_t limit = n / 2; // parents are below this
        for (;;) {
            const std::size_t hole = HighestMarkBelow(limit);
            if (hole == kNone) break;
            Adjust(hole, n, entries[hole]);
            limit = hole;
        }
    }
    // Moves the smallest f to the last position; the entries before it stay a heap.
    void PopHeap() {
        const std::size_t n = entries.size();
        const Entry v = entries[n - 1];
        Place(n - 1, entries[0]);
        Adjust(0, n - 1, v);
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Sifts v down from hole over the first n entries, whose subtrees below hole are heaps.
    // Written out, the procedure moves the hole to a leaf along the smaller child (the right one
    // on ties, the lone left child at the end), then lets v rise again while the parent's f is
    // greater; as f never falls along that path, v comes to rest below the last entry whose f
    // is not greater than its own. Walking down only that far leaves the same array.
    void Adjust(std::size_t hole, std::size_t n, const Entry v) {
        const std::size_t start = hole;
        // Whether any position's f changes. In make-heap v is the entry at start, and when
        // only entries of v's f move up, they trade places with v and every position keeps its
        // f, so no mark changes. In pop-heap start still holds the entry that went to the end.
        bool layoutChanged = entries[start].f != v.f;
        for (;;) {
            const std::size_t right = 2 * hole + 2;
            std::size_t child = 0;
            if (right < n) {
                child = entries[right].f > entries[right - 1].f ? right - 1 : right;
            } else if (right == n) {
                child = n - 1;
            } else {
                break;
            }
            if (entries[child].f > v.f) break;
            layoutChanged = layoutChanged || entries[child].f < v.f;
            Move(hole, entries[child]);
            hole = child;
        }
        // In make-heap v is the entry already at start: nothing moved, nothing to write.
        if (hole == start && entries[start].cell == v.cell) return;
        Move(hole, v);
        if (!layoutChanged) return;
        // The marks of the entries that moved and of the parent above them.
        for (std::size_t index = hole;; index = (index - 1) / 2) {
            UpdateMark(index);
            if (index == start) break;
        }
        if (start > 0) UpdateMark((start - 1) / 2);
    }

    // Writes the entry without its marks.
    void Move(std::size_t index, const Entry& entry) {
        entries[index] = entry;
        position[static_cast<std::size_t>(entry.cell)] = static_cast<std::int32_t>(index);
    }

    void Place(std::size_t index, const Entry& entry) {
        Move(index, entry);
        Touched(index);
    }

    // An entry changed: its own mark and its parent's may change.
    void Touched(std::size_t index) {
        UpdateMark(index);
        if (index > 0) UpdateMark((index - 1) / 2);
    }

    // Marked: a parent that the make-heap procedure would not leave as it is.
    void UpdateMark(std::size_t index) {
        const std::size_t n = entries.size();
        const std::size_t left = 2 * index + 1;
        bool moves = false;
        if (left < n) {
            const std::int32_t f = entries[index].f;
            moves = f >= entries[left].f || (left + 1 < n && f >= entries[left + 1].f);
        }
        if (moves) {
            marks[index / 64] |= std::uint64_t{1} << (index % 64);
        } else {
            Unmark(index);
        }
    }
    void Unmark(std::size_t index) { marks[index / 64] &= ~(std::uint64_t{1} << (index % 64)); }

    // The highest marked index below limit; kNone when there is none.
    std::size_t HighestMarkBelow(std::size_t limit) const {
        if (limit == 0) return kNone;
        std::size_t word = (limit - 1) / 64;
        const std::size_t bit = (limit - 1) % 64;
        std::uint64_t bits = marks[word] & (bit == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (bit + 1)) - 1);
        for (;;) {
            if (bits != 0) return word * 64 + 63 - static_cast<std::size_t>(__builtin_clzll(bits));
            if (word == 0) return kNone;
            bits = marks[--word];
        }
    }

    std::vector<Entry> entries;
    std::vector<std::int32_t> position; // per cell: its index in entries while open
    std::vector<std::uint64_t> marks;   // per index of entries
};

// What one search knows of each cell. Entries are valid only while their stamp equals the
// search's, so a new search starts without clearing the arrays.
struct AStar::Search {
    struct Cell {
        std::uint32_t stamp = 0;
        std::int32_t g = 0;
        std::int32_t h = 0;
        std::int32_t f = 0;
        std::int32_t parent = kNoCell;
        std::uint8_t state = kUnseen;
        std::uint8_t blocked = kBlockUnknown;
    };

    std::vector<Cell> cells;
    // 32 x trunc(sqrt(ax^2 + ay^2)) for the column distance ax and row distance ay, row-major
    // by ay: the heuristic without a square root per neighbour.
    std::vector<std::int32_t> distance;
    OpenHeap open;
    std::uint32_t stamp = 0;
    std::int32_t columns = 0;

    // Sizes the arrays for a grid of rows x columns cells, unless they fit it already; true
    // when they were sized anew.
    bool Fit(std::int32_t rows, std::int32_t columnCount) {
        const std::size_t cellCount = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columnCount);
        if (cells.size() == cellCount && columns == columnCount) return false;
        cells.assign(cellCount, Cell{});
        open.Reset(cellCount);
        distance.resize(cellCount);
        for (std::int32_t ay = 0; ay < rows; ++ay) {
            for (std::int32_t ax = 0; ax < columnCount; ++ax) {
                distance[static_cast<std::size_t>(ax + columnCount * ay)] =
                    kStraightCost * static_cast<std::int32_t>(std::sqrt(static_cast<double>(ax * ax + ay * ay)));
            }
        }
        columns = columnCount;
        stamp = 0;
        return true;
    }

    Cell& At(std::int32_t cell) {
        Cell& c = cells[static_cast<std::size_t>(cell)];
        if (c.stamp != stamp) c = Cell{stamp};
        return c;
    }
};

// The bookkeeping every path finder borrows for one search at a time (searches run on the main
// thread and never nest). Enemies are made in bursts, a spawner's whole wave in one frame, and
// each new finder filling and faulting in its own arrays before its first search cost a
// millisecond or more apiece; shared, the arrays are built once for the grid's size.
AStar::Search& AStar::SharedSearch() {
    static const std::unique_ptr<Search> shared = std::make_unique<Search>();
    return *shared;
}

AStar::AStar() : grid(FindObject<Grid>("grid")) {}

AStar::AStar(const Grid* grid) : grid(grid) {}

void AStar::Prepare(const Grid& grid) { PrepareForSize(grid.GetRows(), grid.GetColumns()); }

bool AStar::PrepareForSize(std::int32_t rows, std::int32_t columns) {
    return rows > 0 && columns > 0 && SharedSearch().Fit(rows, columns);
}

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
    // A goal out of the start's reach is known from the grid's regions: searching for it would
    // expand every cell the start can reach and find nothing.
    if (!grid->CanReach(startY, startX, goalY, goalX)) return path;

    Search& s = SharedSearch();
    s.Fit(rows, columns);
    const std::size_t cellCount = s.cells.size();
    if (++s.stamp == 0) {
        // The stamps wrapped: forget every entry.
        s.cells.assign(cellCount, Search::Cell{});
        s.stamp = 1;
    }
    s.open.Clear();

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
            const std::int32_t h = s.distance[static_cast<std::size_t>(std::abs(goalX - nx) + columns * std::abs(goalY - ny))];
            const std::int32_t f = g + h;
            if (c.state == kOpen) {
                // A cheaper node takes the old one's place in the array; an equal one is dropped.
                if (!(c.f > f)) continue;
                s.open.Lower(cell, f);
            } else {
                c.state = kOpen;
                s.open.Push(f, cell);
            }
            c.g = g;
            c.h = h;
            c.f = f;
            c.parent = current;
        }
        if (s.open.Size() > 1) {
            s.open.MakeHeap();
            s.open.PopHeap();
        }
        if (s.open.Empty()) return path;
        current = s.open.PopBack();
        s.At(current).state = kClosed;
    }

    for (std::int32_t cell = goal; cell != kNoCell; cell = s.cells[static_cast<std::size_t>(cell)].parent) {
        const Search::Cell& c = s.cells[static_cast<std::size_t>(cell)];
        path.push_back({cell % columns, cell / columns, c.f, c.g, c.h});
    }
    return path;
}
