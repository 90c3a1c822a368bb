// The scripted players on a small level built from the game's classes: a wall across the map
// whose only doorway is a closed gate, the gate's switch on the players' side, the chest beside
// them and the goal beyond the wall. The driver only holds keys and moves pad 0.

#include "PlayDriver.h"
#include "PlayLevelFixture.h"
#include "Tambervale_FastEnemy.h"
#include "Tambervale_Gate.h"
#include "Tambervale_Goal.h"
#include "Tambervale_Grid.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_Switch.h"
#include "Tambervale_Treasure.h"

#include "Brackwell_SpriteAnimation.h"
#include "PAL_FileSystem.h"

#include <gtest/gtest.h>

namespace {

using PlayLevel::Place;
using PlayLevel::PlayTest;

class PlayDriverTest : public PlayTest {
protected:
    void StartLevel(float switchX, float switchY) {
        extra = [this, switchX, switchY](Brackwell::Layer* layer) {
            if (withEnemy) {
                // Red orbs beside player one and an enemy on its way to the switch.
                Ammo* const orbs = Place<Ammo>(layer, "ammo_", 650.0f, 800.0f, true);
                orbs->SetColour(0);
                orbs->SetCount(30);
                Place<FastEnemy>(layer, "enemy_", 500.0f, 1150.0f, true);
            }
            grid = Place<Grid>(layer, "grid", 0.0f, 0.0f, false);
            // One 128 x 64 frame; placed hidden, so the grid's start closes it.
            const Core::String sheet =
                Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\Animations\\test\\Frames4x2.png";
            Core::Pointer<Brackwell::SpriteAnimation> clip = new Brackwell::SpriteAnimation(sheet, 1, 1, {0.1f});
            clip->SetName("Gate_H4");
            gate = CORE_NEW Gate({clip});
            gate->SetName("gate0");
            gate->SetPositionXY(1024.0f, 1312.0f); // rows 40 and 41, columns 30 to 33
            gate->SetVisible(false);
            layer->AddGameObject(gate);
            theSwitch = Place<Switch>(layer, "switch0", switchX, switchY, true);
            Place<Switch>(layer, "switch5", 1300.0f, 700.0f, true); // opens nothing
            chest = Place<Treasure>(layer, "treasure", 1000.0f, 950.0f, true);
            goal = Place<Goal>(layer, "goal", 1500.0f, 1800.0f, true);
            Place<Brackwell::Sprite>(layer, "timerBar", 0.0f, 0.0f, false);
            Place<Brackwell::Sprite>(layer, "timerBarBG", 0.0f, 0.0f, false);
        };
        Goal::SetWinHandler([this] { ++wins; });
        Start(600.0f, 700.0f, 700.0f, 600.0f);
        pads->connected[0] = true;
        // The wall: rows 40 and 41 everywhere but the gate's columns.
        grid->FillCells(42, 0, 40, 30, 1);
        grid->FillCells(42, 34, 40, 100, 1);
    }
    void TearDown() override {
        Goal::SetWinHandler(nullptr);
        PlayTest::TearDown();
    }
    // Plays until the goal is won or the frames run out; true when won.
    bool Play(int maxFrames) {
        for (int i = 0; i < maxFrames && wins == 0; ++i) {
            const PlayDriver::Inputs& inputs = driver.Step();
            PlayDriver::HoldKeys(inputs, harness.keys->held);
            pads->states[0] = inputs.pad;
            Frames(1);
        }
        return wins > 0;
    }

    bool withEnemy = false;
    PlayDriver::Driver driver;
    Grid* grid = nullptr;
    Gate* gate = nullptr;
    Switch* theSwitch = nullptr;
    Treasure* chest = nullptr;
    Goal* goal = nullptr;
    int wins = 0;
};

TEST_F(PlayDriverTest, OpensTheGateThenPullsTheChestOntoTheGoalUntilItIsWon) {
    StartLevel(400.0f, 950.0f);
    ASSERT_TRUE(gate->GetVisible()); // closed
    EXPECT_TRUE(Play(3000)) << driver.GetPhase() << " chest at " << chest->GetPositionX() << ","
                            << chest->GetPositionY();
    EXPECT_TRUE(theSwitch->IsOn());
    EXPECT_FALSE(gate->GetVisible());
    EXPECT_EQ(1, driver.GetRecord().switchPresses);
    EXPECT_LT(std::fabs(chest->GetPositionX() - goal->GetPositionX()), 44.0f);
    EXPECT_LT(std::fabs(chest->GetPositionY() - goal->GetPositionY()), 43.0f);
}

TEST_F(PlayDriverTest, PicksUpOrbsAndShootsTheEnemyOnTheWay) {
    withEnemy = true;
    StartLevel(400.0f, 950.0f);
    EXPECT_TRUE(Play(3000)) << driver.GetPhase();
    EXPECT_TRUE(Live<Enemy>("enemy_").empty()); // shot down (and freed)
    EXPECT_GT(driver.GetRecord().shots, 0);
    EXPECT_GT(one->GetHealth(), 10);
}

TEST(CellFieldTest, DistancesKeepClearOfSolidCellsAndCutNoCorners) {
    std::vector<std::int32_t> cells(100 * 100, 0);
    // A wall down column 10 with one roomy gap (rows 20 to 22 free, so row 21 is roomy).
    for (int r = 0; r < 100; ++r) {
        if (r < 20 || r > 22) cells[static_cast<std::size_t>(r * 100 + 10)] = 1;
    }
    PlayDriver::CellField field;
    field.Build(cells, {{21, 20}});
    EXPECT_EQ(0, field.At(21, 20));
    EXPECT_EQ(-1, field.At(5, 9));
    EXPECT_GT(field.At(21, 5), 0);   // through the gap
    EXPECT_EQ(-1, field.At(0, 0));   // the map's edge leaves no room
    EXPECT_EQ(10, field.At(21, 10)); // straight through the gap's middle
    // Downhill from the far side leads into the gap.
    const std::pair<int, int> ahead = field.Ahead(21, 5, 4);
    EXPECT_EQ(21, ahead.first);
    EXPECT_EQ(9, ahead.second);
    // Closing the gap cuts the field in two.
    cells[static_cast<std::size_t>(21 * 100 + 10)] = 1;
    field.Build(cells, {{21, 20}});
    EXPECT_EQ(-1, field.At(21, 5));
    EXPECT_EQ(std::make_pair(21, 12), field.NearestOnField(21, 10, 2));
}

TEST(CellFieldTest, WaysKeepToTheMiddleOfACorridor) {
    // A corridor ten cells wide (rows 40 to 49) along the whole map.
    std::vector<std::int32_t> cells(100 * 100, 1);
    for (int r = 40; r < 50; ++r) {
        for (int c = 0; c < 100; ++c) cells[static_cast<std::size_t>(r * 100 + c)] = 0;
    }
    PlayDriver::CellField field;
    field.Build(cells, {{44, 90}});
    // From beside the wall the way heads for the middle before it runs along the corridor, and
    // the step count is that of the way actually taken.
    const std::pair<int, int> ahead = field.Ahead(41, 20, 6);
    EXPECT_GT(ahead.first, 41);
    EXPECT_GT(ahead.second, 20);
    EXPECT_EQ(field.At(41, 20) - 6, field.At(ahead.first, ahead.second));
    const std::pair<int, int> far = field.Ahead(44, 20, 30);
    EXPECT_TRUE(far.first == 44 || far.first == 45) << far.first;
    EXPECT_GT(field.CostAt(41, 50), field.CostAt(44, 50)); // the edge of the way costs more
}

} // namespace
