// One headless frame step of a play level with enemies chasing the two players over a level
// sized grid (100 x 100 cells) crossed by walls with doorways. The players circle around the
// middle, so the enemies keep re-planning their paths; the figure to read is the time per frame
// against the number of enemies (0 gives the frame step without them).

#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "FrameworkHarness.h"
#include "Tambervale_FastEnemy.h"
#include "Tambervale_Grid.h"
#include "Tambervale_MainCamera.h"
#include "Tambervale_Player.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

template <typename T>
T* Place(Brackwell::Layer* layer, const char* name, float x, float y) {
    T* const object = new (__FILE__, __LINE__) T;
    object->SetName(name);
    object->SetPositionXY(x, y);
    object->SetVisible(true);
    layer->AddGameObject(object);
    return object;
}

void BM_EnemiesChasing(benchmark::State& state) {
    const int enemyCount = static_cast<int>(state.range(0));
    FrameworkTest::FrameworkHarness harness({"level_0"});
    Player* one = nullptr;
    Player* two = nullptr;
    Grid* grid = nullptr;
    std::vector<Enemy*> enemies;
    harness.factory->builder = [&](std::uint32_t) {
        Brackwell::Level* const level = FrameworkTest::MakePlainLevel("level_0");
        Brackwell::Layer* const layer = level->GetLayer(0);
        one = Place<Player>(layer, "playerOne", 1600.0f, 1600.0f);
        two = Place<Player>(layer, "playerTwo", 1700.0f, 1600.0f);
        MainCamera* const camera = new (__FILE__, __LINE__) MainCamera(45.0f);
        camera->SetName("camera");
        layer->AddGameObject(camera);
        grid = Place<Grid>(layer, "grid", 0.0f, 0.0f);
        grid->SetVisible(false);
        for (int i = 0; i < enemyCount; ++i) {
            const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(enemyCount);
            enemies.push_back(Place<FastEnemy>(layer, "enemy_", 1650.0f + 600.0f * std::cos(angle),
                                               1600.0f + 600.0f * std::sin(angle)));
        }
        return level;
    };
    harness.Start(0);
    harness.RunFrames(2);
    // Walls every 20 cells across the whole map in both directions, then a doorway in each.
    for (int wall = 10; wall < 100; wall += 20) {
        grid->FillCells(wall + 1, 0, wall, 100, 1);
        grid->FillCells(100, wall, 0, wall + 1, 1);
    }
    for (int wall = 10; wall < 100; wall += 20) {
        grid->FillCells(wall + 1, wall - 13, wall, wall - 7, 0);
        grid->FillCells(wall - 7, wall, wall - 13, wall + 1, 0);
        grid->FillCells(wall + 1, wall + 7, wall, wall + 13, 0);
        grid->FillCells(wall + 13, wall, wall + 7, wall + 1, 0);
    }
    for (Enemy* const enemy : enemies) enemy->Hit(); // every enemy chases from the start
    std::vector<float> startX;
    for (const Enemy* const enemy : enemies) startX.push_back(enemy->GetPositionX());
    int frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.05f;
        one->SetPositionXY(1600.0f + 300.0f * std::cos(angle), 1600.0f + 300.0f * std::sin(angle));
        two->SetPositionXY(1600.0f - 300.0f * std::cos(angle), 1600.0f - 300.0f * std::sin(angle));
        harness.RunFrames(1);
    }
    // Sanity figures: how many still chase, and how many moved at all.
    int chasing = 0;
    int moved = 0;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (enemies[i]->IsChasing()) ++chasing;
        if (enemies[i]->GetPositionX() != startX[i]) ++moved;
    }
    state.counters["chasing"] = chasing;
    state.counters["moved"] = moved;
}
BENCHMARK(BM_EnemiesChasing)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
