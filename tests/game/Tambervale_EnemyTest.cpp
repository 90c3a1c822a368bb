#include "Tambervale_EnemySpawner.h"
#include "Tambervale_FastEnemy.h"
#include "Tambervale_Grid.h"
#include "Tambervale_SlowEnemy.h"
#include "Tambervale_TrapSpawner.h"
#include "Tambervale_TrapSwitch.h"
#include "Tambervale_Treasure.h"

#include "Input_VirtualKey.h"
#include "PlayLevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

using PlayLevel::Place;
using PlayLevel::PlayTest;

constexpr int kKeyU = Input::VirtualKey::LetterA + ('U' - 'A');

// Reaches the patrol planning of an enemy.
class PatrolProbe : public FastEnemy {
public:
    using Enemy::PlanPatrol;
};

TEST(EnemySpawnerDraw, KindTable) {
    struct Case {
        int a, b, c;
        EnemySpawner::Kind kind;
    };
    const Case cases[] = {
        {5, 5, 3, EnemySpawner::kSlow},   {5, 5, 5, EnemySpawner::kFast}, {6, 5, 6, EnemySpawner::kFast},
        {7, 5, 6, EnemySpawner::kNormal}, {0, 0, 0, EnemySpawner::kFast}, {2, 9, 9, EnemySpawner::kFast},
        {-1, 0, -2, EnemySpawner::kSlow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.kind, EnemySpawner::ChooseKind(c.a, c.b, c.c)) << c.a << "," << c.b << "," << c.c;
    }
}

class EnemyTest : public PlayTest {
protected:
    template <typename T>
    T* PlaceEnemy(Brackwell::Layer* layer, float x, float y) {
        return Place<T>(layer, "enemy_", x, y, true);
    }
    void WithGrid(std::function<void(Brackwell::Layer*)> more) {
        extra = [this, more](Brackwell::Layer* layer) {
            grid = Place<Grid>(layer, "grid", 0.0f, 0.0f, false);
            more(layer);
        };
    }
    void PressU() {
        Hold(kKeyU);
        Frames(1);
        Hold(kKeyU, false);
        Frames(1);
    }
    void PlaceTemplates(Brackwell::Layer* layer) {
        Place<FastEnemy>(layer, "enemy", 0.0f, 0.0f, false);
        Place<SlowEnemy>(layer, "enemy", 0.0f, 0.0f, false);
    }

    Grid* grid = nullptr;
};

TEST_F(EnemyTest, KindsDifferInHealthSpeedAndHitsToKill) {
    Enemy* plain = nullptr;
    FastEnemy* fast = nullptr;
    SlowEnemy* slow = nullptr;
    WithGrid([&](Brackwell::Layer* layer) {
        plain = PlaceEnemy<Enemy>(layer, 300.0f, 300.0f);
        fast = PlaceEnemy<FastEnemy>(layer, 600.0f, 300.0f);
        slow = PlaceEnemy<SlowEnemy>(layer, 900.0f, 300.0f);
    });
    Start(2500.0f, 2500.0f, 2600.0f, 2500.0f);
    struct Case {
        Enemy* enemy;
        int health, speed, hitsToKill;
    };
    const Case cases[] = {{plain, 6, 1, 6}, {fast, 10, 2, 10}, {slow, 15, 1, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemy->GetClassName());
        EXPECT_EQ(std::make_pair(c.health, c.speed), std::make_pair(c.enemy->GetHealth(), c.enemy->GetSpeed()));
        for (int hit = 1; hit < c.hitsToKill; ++hit) c.enemy->Hit();
        EXPECT_FALSE(c.enemy->IsDestroyed()) << "one hit short";
        c.enemy->Hit();
        EXPECT_TRUE(c.enemy->IsDestroyed());
    }
    EXPECT_STREQ("FastEnemy", fast->GetClassName());
}

TEST_F(EnemyTest, ChaseStartsBelow256PixelsAndNotAt256) {
    Enemy* enemy = nullptr;
    WithGrid([&](Brackwell::Layer* layer) { enemy = PlaceEnemy<Enemy>(layer, 1008.0f, 1008.0f); });
    Start(1264.0f, 1008.0f, 2500.0f, 2500.0f);
    EXPECT_FALSE(enemy->IsChasing());
    // The first update only planned a patrol; the enemy has not moved yet.
    ASSERT_FLOAT_EQ(1008.0f, enemy->GetPositionX());
    one->SetPositionXY(1263.5f, 1008.0f);
    Frames(1);
    EXPECT_TRUE(enemy->IsChasing());
    EXPECT_EQ(one, enemy->GetTarget());
}

TEST_F(EnemyTest, EqualDistanceChasesPlayerOne) {
    Enemy* enemy = nullptr;
    WithGrid([&](Brackwell::Layer* layer) { enemy = PlaceEnemy<Enemy>(layer, 1008.0f, 1008.0f); });
    Start(1208.0f, 1008.0f, 808.0f, 1008.0f);
    EXPECT_TRUE(enemy->IsChasing());
    EXPECT_EQ(one, enemy->GetTarget());
    // Player two a little nearer: the next plan goes to it.
    two->SetPositionXY(810.0f, 1008.0f);
    enemy->Hit();
    EXPECT_EQ(two, enemy->GetTarget());
    EXPECT_EQ(5, enemy->GetHealth());
}

// A chase is planned again once the target's cell is more than 3 cells from the one planned
// for, along either axis; the path's first node is the cell it was planned for.
TEST_F(EnemyTest, AChaseIsPlannedAgainWhenTheTargetHasMovedMoreThanThreeCells) {
    Enemy* enemy = nullptr;
    WithGrid([&](Brackwell::Layer* layer) { enemy = PlaceEnemy<Enemy>(layer, 1008.0f, 1008.0f); });
    Start(1200.0f, 1008.0f, 2500.0f, 2500.0f); // cell (37, 31), six cells from the enemy
    ASSERT_TRUE(enemy->IsChasing());
    ASSERT_FALSE(enemy->GetPath().empty());
    ASSERT_EQ(37, enemy->GetPath().front().x);
    struct Move {
        int column, row;        // the target's cell
        int goalColumn, goalRow; // the chase's goal afterwards
    };
    const Move moves[] = {
        {40, 31, 37, 31}, // 3 across: the plan stands
        {40, 34, 37, 31}, // and 3 down as well
        {41, 31, 41, 31}, // 4 across: planned again
        {41, 35, 41, 35}, // 4 down from the new plan
        {38, 35, 41, 35}, // back 3
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(::testing::Message() << m.column << "," << m.row);
        one->SetPositionXY(static_cast<float>(m.column * 32 + 16), static_cast<float>(m.row * 32 + 16));
        Frames(1);
        ASSERT_FALSE(enemy->GetPath().empty());
        EXPECT_EQ(m.goalColumn, enemy->GetPath().front().x);
        EXPECT_EQ(m.goalRow, enemy->GetPath().front().y);
    }
}

TEST_F(EnemyTest, FastEnemyStepsTwoPixelsAlongEachAxisOfADiagonal) {
    FastEnemy* enemy = nullptr;
    WithGrid([&](Brackwell::Layer* layer) { enemy = PlaceEnemy<FastEnemy>(layer, 1008.0f, 1008.0f); });
    Start(1168.0f, 1168.0f, 2500.0f, 2500.0f); // diagonal, 226 pixels away
    ASSERT_TRUE(enemy->IsChasing());
    const AStarNode* const next = enemy->GetNextNode();
    ASSERT_NE(nullptr, next);
    const float x0 = enemy->GetPositionX();
    const float y0 = enemy->GetPositionY();
    Frames(1);
    EXPECT_FLOAT_EQ(2.0f, std::fabs(enemy->GetPositionX() - x0));
    EXPECT_FLOAT_EQ(2.0f, std::fabs(enemy->GetPositionY() - y0));
}

TEST_F(EnemyTest, PatrolVisitsTheRingInOrderAndSkipsABlockedPoint) {
    PatrolProbe* enemy = nullptr;
    Spawner* home = nullptr;
    WithGrid([&](Brackwell::Layer* layer) {
        home = Place<Spawner>(layer, "home", 1616.0f, 1616.0f, false); // cell (50, 50); releases nothing
        enemy = Place<PatrolProbe>(layer, "enemy_", 1616.0f, 1616.0f, true);
    });
    Start(200.0f, 200.0f, 300.0f, 200.0f);
    enemy->SetSpawner(home);
    grid->FillCells(48, 50, 47, 51, 1); // the cell of the second ring point (50, 47)
    // The enemy already planned point 0 at its first update: the ring continues from point 1.
    const int expected[8][2] = {{50, 47}, {53, 47}, {53, 50}, {53, 53}, {50, 53}, {47, 53}, {47, 50}, {47, 47}};
    for (int i = 0; i < 8; ++i) {
        enemy->PlanPatrol();
        if (i == 0) {
            EXPECT_TRUE(enemy->GetPath().empty()) << "the blocked point gives no path";
            continue;
        }
        ASSERT_FALSE(enemy->GetPath().empty()) << i;
        EXPECT_EQ(expected[i][0], enemy->GetPath().front().x) << i;
        EXPECT_EQ(expected[i][1], enemy->GetPath().front().y) << i;
    }
    EXPECT_EQ(1, enemy->GetPatrolStep());
}

TEST_F(EnemyTest, UnreachableTargetIsNotSearchedAgainEveryFrame) {
    Enemy* enemy = nullptr;
    WithGrid([&](Brackwell::Layer* layer) { enemy = PlaceEnemy<Enemy>(layer, 1008.0f, 1008.0f); });
    Start(2500.0f, 2500.0f, 2600.0f, 2500.0f);
    // Player one stands in a solid block within reach.
    grid->FillCells(40, 33, 35, 38, 1);
    one->SetPositionXY(1136.0f, 1200.0f);
    Frames(1);
    EXPECT_TRUE(enemy->IsChasing());
    EXPECT_TRUE(enemy->GetPath().empty());
    // While it waits the enemy neither plans nor moves.
    const float x = enemy->GetPositionX();
    Frames(5);
    EXPECT_TRUE(enemy->GetPath().empty());
    EXPECT_FLOAT_EQ(x, enemy->GetPositionX());
    // The block opens: after the wait the chase is planned again.
    grid->FillCells(40, 33, 35, 38, 0);
    Frames(static_cast<int>(Enemy::kReplanWaitMs * 60 / 1000) + 2);
    EXPECT_TRUE(enemy->IsChasing());
    EXPECT_NE(x, enemy->GetPositionX());
}

TEST_F(EnemyTest, AHurtCallsOffEveryChaseAndClearsTheChestAlarm) {
    std::vector<Enemy*> enemies;
    Treasure* treasure = nullptr;
    WithGrid([&](Brackwell::Layer* layer) {
        enemies.push_back(PlaceEnemy<FastEnemy>(layer, 1008.0f, 1008.0f));
        enemies.push_back(PlaceEnemy<SlowEnemy>(layer, 1200.0f, 1008.0f));
        treasure = Place<Treasure>(layer, "treasure", 2000.0f, 2000.0f, true);
    });
    Start(1100.0f, 1100.0f, 2600.0f, 2500.0f); // player one within reach of both
    for (const Enemy* const enemy : enemies) ASSERT_TRUE(enemy->IsChasing());
    treasure->SetAlarm();
    one->Hurt();
    for (const Enemy* const enemy : enemies) {
        EXPECT_FALSE(enemy->IsChasing());
        EXPECT_EQ(one, enemy->GetTarget()); // the target stays
    }
    EXPECT_FALSE(treasure->IsAlarmed());
    EXPECT_EQ(1, one->GetSound(Player::kHurtSound).GetStartCount());
}

TEST_F(EnemyTest, SpawnerReleasesStrictlyAfterNineSecondsCountedFromTheLastDeath) {
    EnemySpawner* spawner = nullptr;
    WithGrid([&](Brackwell::Layer* layer) {
        PlaceTemplates(layer);
        spawner = Place<EnemySpawner>(layer, "enemySpawner", 1616.0f, 1616.0f, true);
    });
    Start(200.0f, 200.0f, 300.0f, 200.0f);
    const std::uint32_t started = spawner->GetLastSpawnTime();
    const auto at = [this](std::uint32_t ms) {
        nowMs = static_cast<double>(ms);
        harness.RunFrames(1);
    };
    at(started + 9000);
    EXPECT_EQ(0, spawner->GetAliveCount());
    at(started + 9001);
    EXPECT_EQ(1, spawner->GetAliveCount());
    at(started + 9002); // the copy joins the layer and starts
    const std::vector<Enemy*> released = Live<Enemy>("enemy_");
    ASSERT_EQ(1u, released.size());
    EXPECT_EQ(spawner, released[0]->GetSpawner());
    EXPECT_TRUE(released[0]->IsActive());
    EXPECT_LE(std::fabs(released[0]->GetPositionX() - 1616.0f), 20.0f);
    EXPECT_LE(std::fabs(released[0]->GetPositionY() - 1616.0f), 20.0f);
    // Only one alive at a time, however long it lives.
    at(started + 30000);
    EXPECT_EQ(1, spawner->GetAliveCount());
    // The death restarts the wait; a second destroy in the same frame is not a second death.
    released[0]->Destroy();
    released[0]->Destroy();
    EXPECT_EQ(0, spawner->GetAliveCount());
    const std::uint32_t died = started + 30000;
    at(died + 9000);
    EXPECT_EQ(0, spawner->GetAliveCount());
    at(died + 9001);
    EXPECT_EQ(1, spawner->GetAliveCount());
    // Each release takes one from the quota of the kind drawn.
    EXPECT_EQ(28, spawner->GetQuota(EnemySpawner::kNormal) + spawner->GetQuota(EnemySpawner::kFast) +
                      spawner->GetQuota(EnemySpawner::kSlow));
}

// The chest's alarm releases one enemy beyond the one-alive limit, once for the whole level.
TEST_F(EnemyTest, AnAlarmReleasesOneExtraEnemyOnce) {
    EnemySpawner* spawner = nullptr;
    Treasure* treasure = nullptr;
    WithGrid([&](Brackwell::Layer* layer) {
        PlaceTemplates(layer);
        spawner = Place<EnemySpawner>(layer, "enemySpawner", 1616.0f, 1616.0f, true);
        treasure = Place<Treasure>(layer, "treasure", 2800.0f, 2800.0f, true);
    });
    Start(200.0f, 200.0f, 300.0f, 200.0f);
    // The clock from the first timed release on, a 60 fps frame at a time.
    nowMs = static_cast<double>(spawner->GetLastSpawnTime() + 9001);
    const auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            nowMs += 1000.0 / 60.0;
            harness.RunFrames(1);
        }
    };
    frames(2);
    ASSERT_EQ(1, spawner->GetAliveCount());
    treasure->SetAlarm();
    frames(5);
    EXPECT_EQ(2, spawner->GetAliveCount());
    EXPECT_EQ(2u, Live<Enemy>("enemy_").size());
    // Raised again later, it releases no more.
    treasure->ClearAlarm();
    frames(1);
    treasure->SetAlarm();
    frames(5);
    EXPECT_EQ(2, spawner->GetAliveCount());
    EXPECT_EQ(2u, Live<Enemy>("enemy_").size());
}

TEST_F(EnemyTest, TrapSwitchStopsAfterTenReleasesAndTrapSpawnersNeverReleaseAlone) {
    TrapSwitch* trap = nullptr;
    WithGrid([&](Brackwell::Layer* layer) {
        PlaceTemplates(layer);
        Place<TrapSpawner>(layer, "trapSpawner1", 2800.0f, 2800.0f, true);
        Place<TrapSpawner>(layer, "trapSpawner1", 2900.0f, 2800.0f, true);
        Place<Brackwell::Sprite>(layer, "trapSpawner1", 2900.0f, 2900.0f, true); // not a spawner: skipped
        trap = Place<TrapSwitch>(layer, "trapSwitch1", 400.0f, 400.0f, true);
    });
    Start(400.0f, 400.0f, 2500.0f, 200.0f);
    nowMs += 60000.0; // far beyond any interval: the trap spawners stay quiet
    Frames(3);
    EXPECT_TRUE(Live<Enemy>("enemy_").empty());
    const int counts[] = {2, 4, 6, 8, 10, 10};
    for (const int count : counts) {
        PressU();
        EXPECT_EQ(count, trap->GetUseCount());
    }
    EXPECT_EQ(10u, Live<Enemy>("enemy_").size());
    EXPECT_EQ(0, trap->GetSound().GetStartCount()); // a trap switch plays no sound
}

TEST_F(EnemyTest, LastTrapUseMayPassTheLimit) {
    TrapSwitch* trap = nullptr;
    WithGrid([&](Brackwell::Layer* layer) {
        PlaceTemplates(layer);
        for (int i = 0; i < 3; ++i) Place<TrapSpawner>(layer, "trapSpawner1", 2800.0f, 2800.0f, true);
        trap = Place<TrapSwitch>(layer, "trapSwitch1", 400.0f, 400.0f, true);
    });
    Start(400.0f, 400.0f, 2500.0f, 200.0f);
    const int counts[] = {3, 6, 9, 12, 12};
    for (const int count : counts) {
        PressU();
        EXPECT_EQ(count, trap->GetUseCount());
    }
}

} // namespace
