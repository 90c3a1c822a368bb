// The game's own logic: the enemies' A* path finder on the 100 x 100 level grid; the gameplay
// colliders, where every collider that reports contacts tests itself against every registered
// collider once per frame (no spatial partition); and one headless frame step of a play level
// with enemies chasing the two players over a level-sized grid crossed by walls with doorways
// (the players circle inside one room, so the enemies keep re-planning; read the time per frame
// against the number of enemies, 0 giving the frame step without them).

#include "AStar.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Core_Random.h"
#include "Math_Vector2D.h"
#include "FrameworkHarness.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_Entity.h"
#include "Tambervale_FastEnemy.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_Grid.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_MainCamera.h"
#include "Tambervale_Player.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A grid with every cell free (no level: OnStart finds no tile map).
Core::Pointer<Grid> MakeGrid() {
    Core::Pointer<Grid> grid(CORE_NEW Grid);
    grid->OnStart();
    return grid;
}

// Walls across rows 6, 12, 18 ... with a five-column gap at alternate ends: one corridor that
// winds from the top of the grid to the bottom.
void BuildMaze(Grid& grid) {
    bool gapRight = true;
    for (int row = 6; row < 96; row += 6) {
        if (gapRight) {
            grid.FillCells(row + 1, 0, row, 94, 1);
        } else {
            grid.FillCells(row + 1, 6, row, 100, 1);
        }
        gapRight = !gapRight;
    }
}

void RunSearch(benchmark::State& state, Grid& grid, int sx, int sy, int gx, int gy) {
    AStar finder(&grid);
    std::size_t length = 0;
    for (auto _ : state) {
        const std::vector<AStarNode> path = finder.FindPath(sx, sy, gx, gy);
        length = path.size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["expanded"] = static_cast<double>(finder.GetLastExpansions());
    state.counters["path"] = static_cast<double>(length);
    grid.OnEnd();
}

void BM_AStarOpenCornerToCorner(benchmark::State& state) {
    Core::Pointer<Grid> grid = MakeGrid();
    // The border rows and columns are blocked (their blocks reach past the edge).
    RunSearch(state, *grid, 1, 1, 98, 98);
}
BENCHMARK(BM_AStarOpenCornerToCorner)->Unit(benchmark::kMicrosecond);

void BM_AStarMaze(benchmark::State& state) {
    Core::Pointer<Grid> grid = MakeGrid();
    BuildMaze(*grid);
    RunSearch(state, *grid, 1, 1, 98, 98);
}
BENCHMARK(BM_AStarMaze)->Unit(benchmark::kMicrosecond);

// The goal sits in a walled box. A search would expand every other enterable cell before
// giving up; the grid's regions tell at once that the goal is out of reach.
void WallInGoal(Grid& grid) {
    grid.FillCells(91, 80, 80, 91, 1);
    grid.FillCells(90, 81, 81, 90, 0);
}

void BM_AStarUnreachable(benchmark::State& state) {
    Core::Pointer<Grid> grid = MakeGrid();
    WallInGoal(*grid);
    RunSearch(state, *grid, 1, 1, 85, 85);
}
BENCHMARK(BM_AStarUnreachable)->Unit(benchmark::kMicrosecond);

// The same after every change of the cells (a gate toggled each time): the regions are
// labelled again before the answer.
void BM_AStarUnreachableAfterGateToggle(benchmark::State& state) {
    Core::Pointer<Grid> grid = MakeGrid();
    WallInGoal(*grid);
    AStar finder(grid.Get());
    std::int32_t value = 0;
    for (auto _ : state) {
        value = 1 - value;
        grid->FillCells(31, 20, 30, 25, value); // a gate in open ground
        benchmark::DoNotOptimize(finder.FindPath(1, 1, 85, 85).size());
    }
    grid->OnEnd();
}
BENCHMARK(BM_AStarUnreachableAfterGateToggle)->Unit(benchmark::kMicrosecond);

// A wave of enemies starts: each new finder plans a short patrol step at once. The finders
// share their per-cell bookkeeping, so a new one costs no more than a kept one.
void BM_AStarNewFinderShortSearch(benchmark::State& state) {
    Core::Pointer<Grid> grid = MakeGrid();
    std::size_t length = 0;
    for (auto _ : state) {
        AStar finder(grid.Get());
        length = finder.FindPath(40, 40, 43, 43).size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["path"] = static_cast<double>(length);
    grid->OnEnd();
}
BENCHMARK(BM_AStarNewFinderShortSearch)->Unit(benchmark::kMicrosecond);

// One frame of contact tests: n entities with 12 x 12 boxes that all report contacts, spread
// over the 3,200-pixel map, each updated once (n x (n - 1) overlap tests).
void BM_ColliderFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Collider::ClearRegistry();
    std::vector<Core::Pointer<Entity>> entities;
    Core::Random random(3);
    for (int i = 0; i < count; ++i) {
        Core::Pointer<Entity> entity(CORE_NEW Entity);
        entity->SetPositionXY(static_cast<float>(random.Next() % 3200), static_cast<float>(random.Next() % 3200));
        entity->OnStart();
        BoxCollider* const box = entity->AddComponent(std::unique_ptr<BoxCollider>(CORE_NEW BoxCollider(entity.Get())));
        box->SetSize(12.0f, 12.0f);
        box->SetReportsContacts(true);
        entities.push_back(entity);
    }
    for (auto _ : state) {
        for (const Core::Pointer<Entity>& entity : entities) entity->Update(0.016f);
    }
    const double tests = static_cast<double>(count) * static_cast<double>(count - 1);
    state.counters["tests"] = tests;
    state.counters["ns_per_test"] =
        benchmark::Counter(tests * static_cast<double>(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (const Core::Pointer<Entity>& entity : entities) entity->OnEnd();
}
BENCHMARK(BM_ColliderFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

template <typename T>
T* Place(Brackwell::Layer* layer, const char* name, float x, float y) {
    T* const object = new (__FILE__, __LINE__) T;
    object->SetName(name);
    object->SetPositionXY(x, y);
    object->SetVisible(true);
    layer->AddGameObject(object);
    return object;
}

// Walls every 20 cells across the whole map in both directions, each with two doorways.
void BuildWallsWithDoorways(Grid& grid) {
    for (int wall = 10; wall < 100; wall += 20) {
        grid.FillCells(wall + 1, 0, wall, 100, 1);
        grid.FillCells(100, wall, 0, wall + 1, 1);
    }
    for (int wall = 10; wall < 100; wall += 20) {
        grid.FillCells(wall + 1, wall - 13, wall, wall - 7, 0);
        grid.FillCells(wall - 7, wall, wall - 13, wall + 1, 0);
        grid.FillCells(wall + 1, wall + 7, wall, wall + 13, 0);
        grid.FillCells(wall + 13, wall, wall + 7, wall + 1, 0);
    }
}

// The first point of the circle from `angle` on (in steps of a hundredth of a radian) whose cell
// an enemy can stand in and plan from: its 3 x 3 block is free.
Math::Vector2D FreePointOnCircle(const Grid& grid, float centreX, float centreY, float radius, float angle) {
    for (int step = 0; step < 629; ++step) {
        const float a = angle + 0.01f * static_cast<float>(step);
        const float x = centreX + radius * std::cos(a);
        const float y = centreY + radius * std::sin(a);
        if (!grid.IsBlocked(GridCollider::CellOfCoordinate(y), GridCollider::CellOfCoordinate(x))) {
            return Math::Vector2D(x, y);
        }
    }
    return Math::Vector2D(centreX, centreY);
}

void BM_EnemiesChasing(benchmark::State& state) {
    const int enemyCount = static_cast<int>(state.range(0));
    // The players circle inside the room of cells 31 to 49 (walls at 30 and 50), 240 pixels
    // around its middle, so that they never stand in a wall's clearance.
    constexpr float kRoomCentre = 40.0f * 32.0f + 16.0f;
    constexpr float kPlayerCircle = 240.0f;
    // The game's timers (re-plan waits) follow the frames at 60 per second, not the wall clock.
    int frame = 0;
    GameClock::SetSource([&frame] { return static_cast<std::uint32_t>(1000 + frame * 1000 / 60); });
    FrameworkTest::FrameworkHarness harness({"level_0"});
    Player* one = nullptr;
    Player* two = nullptr;
    Grid* grid = nullptr;
    std::vector<Enemy*> enemies;
    harness.factory->builder = [&](std::uint32_t) {
        Brackwell::Level* const level = FrameworkTest::MakePlainLevel("level_0");
        Brackwell::Layer* const layer = level->GetLayer(0);
        one = Place<Player>(layer, "playerOne", kRoomCentre + kPlayerCircle, kRoomCentre);
        two = Place<Player>(layer, "playerTwo", kRoomCentre - kPlayerCircle, kRoomCentre);
        MainCamera* const camera = new (__FILE__, __LINE__) MainCamera(45.0f);
        camera->SetName("camera");
        layer->AddGameObject(camera);
        grid = Place<Grid>(layer, "grid", 0.0f, 0.0f);
        grid->SetVisible(false);
        return level;
    };
    harness.Start(0);
    harness.RunFrames(2);
    BuildWallsWithDoorways(*grid);
    // The enemies go on a ring around the room, each on the nearest free cell, so that every one
    // of them can plan a way to the players through the doorways and walk it.
    for (int i = 0; i < enemyCount; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(enemyCount);
        const Math::Vector2D at = FreePointOnCircle(*grid, kRoomCentre, kRoomCentre, 600.0f, angle);
        enemies.push_back(Place<FastEnemy>(harness.GetLayer(0), "enemy_", at.x, at.y));
    }
    harness.RunFrames(1); // the enemies join and start
    for (Enemy* const enemy : enemies) enemy->Hit(); // every enemy chases from the start
    std::vector<Math::Vector2D> start;
    for (const Enemy* const enemy : enemies) start.emplace_back(enemy->GetPositionX(), enemy->GetPositionY());
    for (auto _ : state) {
        const float angle = static_cast<float>(++frame) * 0.05f;
        const float dx = kPlayerCircle * std::cos(angle);
        const float dy = kPlayerCircle * std::sin(angle);
        one->SetPositionXY(kRoomCentre + dx, kRoomCentre + dy);
        two->SetPositionXY(kRoomCentre - dx, kRoomCentre - dy);
        harness.RunFrames(1);
    }
    // Sanity figures: how many still chase, and how many moved at all.
    int chasing = 0;
    int moved = 0;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (enemies[i]->IsChasing()) ++chasing;
        if (enemies[i]->GetPositionX() != start[i].x || enemies[i]->GetPositionY() != start[i].y) ++moved;
    }
    state.counters["chasing"] = chasing;
    state.counters["moved"] = moved;
    GameClock::SetSource(nullptr);
}
BENCHMARK(BM_EnemiesChasing)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
