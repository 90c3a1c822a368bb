#include "AStar.h"

#include "Core_Random.h"
#include "Tambervale_Grid.h"
#include "Tambervale_GridCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The path finder as first written: a linear open list and a full make-heap before
// every pick. The indexed search must give exactly its paths, ties included.
std::vector<AStarNode> ReferencePath(const Grid& grid, int sx, int sy, int gx, int gy) {
    struct Node {
        int x, y, f, g, h, parent;
    };
    std::vector<Node> nodes;
    std::vector<int> open;
    std::vector<bool> closed(100 * 100, false); // a flag per cell: only membership is asked
    if (sx == gx && sy == gy) return {};
    const auto adjust = [&](std::size_t hole, std::size_t n, int v) {
        const std::size_t top = hole;
        while (2 * hole + 2 < n) {
            const std::size_t r = 2 * hole + 2;
            const std::size_t c = nodes[open[r]].f > nodes[open[r - 1]].f ? r - 1 : r;
            open[hole] = open[c];
            hole = c;
        }
        if (2 * hole + 2 == n) {
            open[hole] = open[n - 1];
            hole = n - 1;
        }
        while (hole > top && nodes[open[(hole - 1) / 2]].f > nodes[v].f) {
            open[hole] = open[(hole - 1) / 2];
            hole = (hole - 1) / 2;
        }
        open[hole] = v;
    };
    nodes.push_back({sx, sy, 0, 0, 0, -1});
    closed[sx + 100 * sy] = true;
    int current = 0;
    const int dxs[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    const int dys[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    while (nodes[current].x != gx || nodes[current].y != gy) {
        for (int d = 0; d < 8; ++d) {
            const int nx = nodes[current].x + dxs[d];
            const int ny = nodes[current].y + dys[d];
            if (nx < 0 || nx > 99 || ny < 0 || ny > 99 || grid.IsBlocked(ny, nx)) continue;
            const int g = nodes[current].g + (d % 2 == 1 ? 32 : 45);
            const int ax = std::abs(gx - nx);
            const int ay = std::abs(gy - ny);
            const int h = 32 * static_cast<int>(std::sqrt(static_cast<double>(ax * ax + ay * ay)));
            if (closed[nx + 100 * ny]) continue;
            bool seen = false;
            nodes.push_back({nx, ny, g + h, g, h, current});
            const int made = static_cast<int>(nodes.size()) - 1;
            for (int& o : open) {
                if (nodes[o].x == nx && nodes[o].y == ny) {
                    seen = true;
                    if (nodes[o].f > g + h) o = made;
                }
            }
            if (!seen) open.push_back(made);
        }
        if (open.size() > 1) {
            for (std::size_t hole = open.size() / 2; hole-- > 0;) adjust(hole, open.size(), open[hole]);
            const int v = open.back();
            open.back() = open[0];
            adjust(0, open.size() - 1, v);
        }
        if (open.empty()) return {};
        current = open.back();
        open.pop_back();
        closed[nodes[current].x + 100 * nodes[current].y] = true;
    }
    std::vector<AStarNode> path;
    for (int n = current; n != -1; n = nodes[n].parent) path.push_back({nodes[n].x, nodes[n].y, nodes[n].f, nodes[n].g, nodes[n].h});
    return path;
}

class AStarTest : public testing::Test {
protected:
    void SetUp() override {
        grid = CORE_NEW Grid;
        grid->OnStart(); // no level: every cell free
    }
    void TearDown() override { grid->OnEnd(); }

    static std::vector<std::vector<int>> Cells(const std::vector<AStarNode>& path) {
        std::vector<std::vector<int>> cells;
        for (const AStarNode& node : path) cells.push_back({node.x, node.y, node.g});
        return cells;
    }

    // Clears the grid, then writes `walls` solid blocks of 1..3 rows and 1..widest columns at
    // random places.
    void ScatterWalls(Core::Random& random, int walls, int widest) {
        grid->FillCells(100, 0, 0, 100, 0);
        for (int i = 0; i < walls; ++i) {
            const int row = random.Next() % 100;
            const int col = random.Next() % 100;
            grid->FillCells(row + 1 + random.Next() % 3, col, row, col + 1 + random.Next() % widest, 1);
        }
    }

    Core::Pointer<Grid> grid;
};

TEST_F(AStarTest, StraightAndDiagonalPathsOnAnOpenGrid) {
    AStar finder(grid.Get());
    EXPECT_EQ(Cells(finder.FindPath(10, 10, 13, 10)),
              (std::vector<std::vector<int>>{{13, 10, 96}, {12, 10, 64}, {11, 10, 32}, {10, 10, 0}}));
    EXPECT_EQ(Cells(finder.FindPath(10, 10, 12, 12)),
              (std::vector<std::vector<int>>{{12, 12, 90}, {11, 11, 45}, {10, 10, 0}}));
    EXPECT_TRUE(finder.FindPath(10, 10, 10, 10).empty());
    EXPECT_EQ(finder.GetLastExpansions(), 0);
}

TEST_F(AStarTest, UnreachableOrOutsideGoalsGiveNoPath) {
    AStar finder(grid.Get());
    // A wall across the whole grid at row 50.
    grid->FillCells(51, 0, 50, 100, 1);
    EXPECT_TRUE(finder.FindPath(10, 10, 10, 90).empty());
    // The grid's regions tell the goal is out of reach: nothing is expanded.
    EXPECT_EQ(finder.GetLastExpansions(), 0);
    // A goal whose block holds a wall is never entered.
    EXPECT_TRUE(finder.FindPath(10, 10, 10, 49).empty());
    EXPECT_TRUE(finder.FindPath(10, 10, -1, 5).empty());
    EXPECT_TRUE(finder.FindPath(10, 10, 5, 100).empty());
    EXPECT_TRUE(finder.FindPath(-3, 10, 5, 5).empty());
    // The start itself may stand inside a blocked block.
    EXPECT_FALSE(finder.FindPath(10, 49, 10, 40).empty());
    EXPECT_TRUE(AStar(nullptr).FindPath(1, 1, 5, 5).empty());
}

TEST_F(AStarTest, FollowsTheFirstWrittenSearchExactly) {
    // Random walls, random ends; the indexed search and the linear one agree node for node
    // (ties in f make the paths depend on the exact heap order).
    AStar finder(grid.Get());
    Core::Random random(7);
    for (int round = 0; round < 12; ++round) {
        ScatterWalls(random, 5 + round * 25, 6);
        for (int trip = 0; trip < 4; ++trip) {
            const int sx = random.Next() % 100, sy = random.Next() % 100;
            const int gx = random.Next() % 100, gy = random.Next() % 100;
            const std::vector<AStarNode> expected = ReferencePath(*grid, sx, sy, gx, gy);
            const std::vector<AStarNode> found = finder.FindPath(sx, sy, gx, gy);
            ASSERT_EQ(found.size(), expected.size()) << round << "/" << trip;
            for (std::size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(found[i].x, expected[i].x);
                EXPECT_EQ(found[i].y, expected[i].y);
                EXPECT_EQ(found[i].f, expected[i].f);
                EXPECT_EQ(found[i].g, expected[i].g);
                EXPECT_EQ(found[i].h, expected[i].h);
            }
        }
    }
}

TEST_F(AStarTest, RegionsAgreeWithTheSearchOnWhatCanBeReached) {
    // Random walls and ends, starts inside blocked blocks among them: the grid's answer is
    // exactly whether the full search finds a path.
    Core::Random random(11);
    int reachable = 0;
    int unreachable = 0;
    for (int round = 0; round < 8; ++round) {
        ScatterWalls(random, 40 + round * 40, 8);
        for (int trip = 0; trip < 8; ++trip) {
            const int sx = random.Next() % 100, sy = random.Next() % 100;
            const int gx = random.Next() % 100, gy = random.Next() % 100;
            if (sx == gx && sy == gy) continue;
            const bool found = !ReferencePath(*grid, sx, sy, gx, gy).empty();
            EXPECT_EQ(grid->CanReach(sy, sx, gy, gx), found) << round << "/" << trip;
            ++(found ? reachable : unreachable);
        }
    }
    // Both answers were put to the test.
    EXPECT_GT(reachable, 5);
    EXPECT_GT(unreachable, 5);
}

TEST_F(AStarTest, GatesClosingAndOpeningChangeWhatCanBeReached) {
    AStar finder(grid.Get());
    // A wall across row 50 with a gap in columns 40..44: only columns 41..43 can be entered.
    grid->FillCells(51, 0, 50, 40, 1);
    grid->FillCells(51, 45, 50, 100, 1);
    struct Step {
        const char* what;
        int row, columnStart, columnEnd, value; // row -1: no write
        bool viaCollider;                       // a single cell written on the collider
        bool reachable;
    };
    const Step steps[] = {
        {"gap open", -1, 0, 0, 0, false, true},
        {"gate shut", 50, 40, 45, 1, false, false},
        {"gate open", 50, 40, 45, 0, false, true},
        {"cell set on the collider", 50, 42, 43, 1, true, false},
        {"cell cleared on the collider", 50, 42, 43, 0, true, true},
    };
    for (const Step& step : steps) {
        if (step.row >= 0 && step.viaCollider) {
            grid->GetGridCollider()->SetCell(step.row, step.columnStart, step.value);
        } else if (step.row >= 0) {
            grid->FillCells(step.row + 1, step.columnStart, step.row, step.columnEnd, step.value);
        }
        EXPECT_EQ(grid->CanReach(10, 10, 90, 10), step.reachable) << step.what;
        EXPECT_EQ(!finder.FindPath(10, 10, 10, 90).empty(), step.reachable) << step.what;
    }
    // Starts inside the wall's blocked band (rows 49..51) leave by the free side next to them;
    // a start in its middle row has no enterable neighbour.
    EXPECT_TRUE(grid->CanReach(49, 10, 10, 10));
    EXPECT_TRUE(grid->CanReach(51, 10, 10, 10));
    EXPECT_FALSE(finder.FindPath(10, 51, 10, 10).empty());
    EXPECT_FALSE(grid->CanReach(50, 10, 10, 10));
    EXPECT_TRUE(finder.FindPath(10, 50, 10, 10).empty());
    // A blocked goal, and a grid without cells, are out of reach; the start itself always is not.
    EXPECT_FALSE(grid->CanReach(10, 10, 50, 10));
    EXPECT_TRUE(grid->CanReach(50, 10, 50, 10));
    Core::Pointer<Grid> lone(CORE_NEW Grid);
    EXPECT_FALSE(lone->CanReach(10, 10, 12, 12));
}

TEST_F(AStarTest, FindersOnTwoGridsDoNotDisturbEachOther) {
    // Every finder borrows the same per-cell bookkeeping: searches taking turns on two grids,
    // each finder made afresh or kept, find exactly what a lone search finds.
    Core::Pointer<Grid> other(CORE_NEW Grid);
    other->OnStart();
    grid->FillCells(51, 0, 50, 90, 1);   // a wall with a gap on the right
    other->FillCells(61, 10, 60, 100, 1); // a wall with a gap on the left
    AStar kept(other.Get());
    const int trips[][4] = {{10, 10, 20, 90}, {80, 80, 5, 5}, {50, 30, 50, 70}, {3, 97, 97, 3}};
    for (const auto& t : trips) {
        AStar fresh(grid.Get());
        const std::vector<AStarNode> onGrid = fresh.FindPath(t[0], t[1], t[2], t[3]);
        const std::vector<AStarNode> onOther = kept.FindPath(t[0], t[1], t[2], t[3]);
        EXPECT_EQ(Cells(onGrid), Cells(ReferencePath(*grid, t[0], t[1], t[2], t[3])));
        EXPECT_EQ(Cells(onOther), Cells(ReferencePath(*other, t[0], t[1], t[2], t[3])));
        EXPECT_FALSE(onGrid.empty());
        EXPECT_NE(Cells(onGrid), Cells(onOther));
    }
    other->OnEnd();
}

} // namespace
