#pragma once
// The enemies' path finder: A* over the level grid's 100 x 100 cells, eight neighbours (straight
// steps cost 32, diagonal 45), heuristic 32 x the truncated Euclidean cell distance. A cell can
// be entered only when Grid::IsBlocked is false for it (its 3 x 3 block holds no solid cell).
//
// The open list is an array re-heaped in full before every pick, and among nodes of equal f the
// one the heap procedures leave last is taken, so paths depend on the exact array order; the
// search keeps that order while indexing its open and closed nodes per cell, so each neighbour
// costs O(1) to look up. A search visits each cell at most once, and none when the grid's
// regions tell that the goal is out of reach (Grid::CanReach).

#include <cstdint>
#include <vector>

class Grid;

// One cell of a found path. x is the column, y the row.
struct AStarNode {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t f = 0;
    std::int32_t g = 0;
    std::int32_t h = 0;
};

class AStar {
public:
    // The level's grid: the Grid named "grid" (null when the level has none).
    AStar();
    explicit AStar(const Grid* grid);
    ~AStar();
    AStar(const AStar&) = delete;
    AStar& operator=(const AStar&) = delete;

    // The path from the goal cell back to the start cell, both included (the start is the last
    // element). Empty when start equals goal, when no path exists, when start or goal lies
    // outside the grid and when there is no grid.
    std::vector<AStarNode> FindPath(std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                                    std::int32_t goalY);

    // Makes the searches' bookkeeping for the grid's size now (the grid's start does, so that
    // the first search in play does not).
    static void Prepare(const Grid& grid);
    // The same for a grid of rows x columns cells (the game does at its start, so that the
    // first level's start does not); true when the bookkeeping was made anew, false when it
    // fitted that size already or the size is empty.
    static bool PrepareForSize(std::int32_t rows, std::int32_t columns);

    // Nodes expanded by the last search (the benchmarks read it); 0 for a goal out of reach.
    std::int32_t GetLastExpansions() const { return lastExpansions; }
    const Grid* GetGrid() const { return grid; }

private:
    // Per-cell bookkeeping, one set shared by every path finder and reused from search to
    // search.
    struct Search;
    static Search& SharedSearch();

    const Grid* grid = nullptr;
    std::int32_t lastExpansions = 0;
};
