#include "Tambervale_Goal.h"
#include "Tambervale_Treasure.h"

#include "Core_File.h"
#include "Input_VirtualKey.h"
#include "PlayLevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using PlayLevel::Place;
using PlayLevel::PlayTest;

struct PushCase {
    float chestX, chestY, holderX, holderY;
    float stepX, stepY;
};

TEST(TreasureMoves, PushAwayFromTheHolderAlongTheLinedUpAxes) {
    const PushCase cases[] = {
        {160.0f, 100.0f, 100.0f, 100.0f, 3.0f, 0.0f},   // straight left of the chest: x only (ax 60 is not below 37)
        {120.0f, 120.0f, 100.0f, 100.0f, 3.0f, 3.0f},   // diagonally close: both axes
        {80.0f, 80.0f, 100.0f, 100.0f, -3.0f, -3.0f},   // the other side
        {100.0f, 160.0f, 100.0f, 100.0f, 0.0f, 3.0f},   // straight below: y only
        {100.0f, 100.0f, 100.0f, 100.0f, 0.0f, 0.0f},   // on top of each other: no direction
        {184.0f, 100.0f, 100.0f, 100.0f, 0.0f, 0.0f},   // ax 84 is too far
        {160.0f, 132.0f, 100.0f, 100.0f, 0.0f, 0.0f},   // ay 32 is not lined up for x; ax 60 not for y
    };
    for (const PushCase& c : cases) {
        const Math::Vector2D step = Treasure::PushStep(c.chestX, c.chestY, c.holderX, c.holderY);
        EXPECT_FLOAT_EQ(c.stepX, step.x) << c.chestX << "," << c.chestY;
        EXPECT_FLOAT_EQ(c.stepY, step.y) << c.chestX << "," << c.chestY;
    }
}

TEST(TreasureMoves, PullHeadsTenPixelsShortOfTheHolderOnEachAxis) {
    const Math::Vector2D direction = Treasure::PullDirection(150.0f, 60.0f, 200.0f, 100.0f);
    EXPECT_FLOAT_EQ(0.8f, direction.x);
    EXPECT_FLOAT_EQ(0.6f, direction.y);
    EXPECT_FLOAT_EQ(4.8f, direction.x * 6.0f);
    EXPECT_FLOAT_EQ(2.04f, direction.y * 3.4f);
    // Already at the pull point: the short vector stays as it is.
    const Math::Vector2D still = Treasure::PullDirection(190.0f, 90.0f, 200.0f, 100.0f);
    EXPECT_FLOAT_EQ(0.0f, still.x);
    EXPECT_FLOAT_EQ(0.0f, still.y);
}

class TreasureTest : public PlayTest {
protected:
    void StartLevel(float oneX, float oneY, float twoX, float twoY, float goalX = 2500.0f) {
        extra = [this, goalX](Brackwell::Layer* layer) {
            chest = Place<Treasure>(layer, "treasure", 500.0f, 500.0f, true);
            goal = Place<Goal>(layer, "goal", goalX, 500.0f, true);
            bar = Place<Brackwell::Sprite>(layer, "timerBar", 0.0f, 0.0f, false);
            Place<Brackwell::Sprite>(layer, "timerBarBG", 0.0f, 0.0f, false);
        };
        Goal::SetWinHandler([this] { ++wins; });
        Start(oneX, oneY, twoX, twoY);
    }
    void TearDown() override {
        Goal::SetWinHandler(nullptr);
        PlayTest::TearDown();
    }

    Treasure* chest = nullptr;
    Goal* goal = nullptr;
    Brackwell::Sprite* bar = nullptr;
    int wins = 0;
};

TEST_F(TreasureTest, PlayerTwoWinsATieAndTheHoldLastsUpToExactly96Pixels) {
    // Both straight above or below the chest, 96 and 50 pixels away: no push either way.
    StartLevel(500.0f, 450.0f, 500.0f, 550.0f);
    EXPECT_EQ(two, chest->GetHolder());
    two->SetPositionXY(500.0f, 596.0f);
    Frames(1);
    EXPECT_EQ(two, chest->GetHolder()); // exactly 96 keeps it
    EXPECT_FLOAT_EQ(500.0f, chest->GetPositionX());
    EXPECT_FLOAT_EQ(500.0f, chest->GetPositionY());
    two->SetPositionXY(500.0f, 596.5f);
    Frames(1);
    EXPECT_EQ(nullptr, chest->GetHolder()); // free in this frame
    Frames(1);
    EXPECT_EQ(one, chest->GetHolder()); // taken again by the player nearer than 96
}

TEST_F(TreasureTest, HolderPushesTheChestThreePixelsPerFrame) {
    StartLevel(430.0f, 500.0f, 2000.0f, 2000.0f); // beside the chest, not overlapping it
    ASSERT_EQ(one, chest->GetHolder()); // the frame of taking hold does not move it
    EXPECT_FLOAT_EQ(500.0f, chest->GetPositionX());
    Frames(2);
    EXPECT_FLOAT_EQ(506.0f, chest->GetPositionX());
    EXPECT_FLOAT_EQ(500.0f, chest->GetPositionY());
    EXPECT_FALSE(chest->IsPulling());
}

TEST_F(TreasureTest, HolderPullsTheChestSixPixelsAcrossAndThreePointFourAlongPerUnitOfItsWay) {
    StartLevel(430.0f, 440.0f, 2000.0f, 2000.0f); // up and to the left, within reach
    ASSERT_EQ(one, chest->GetHolder());
    Hold(Input::VirtualKey::LetterA + ('U' - 'A'));
    Frames(1);
    ASSERT_TRUE(chest->IsPulling());
    // Toward (420, 430): the way is (-80, -70) from the chest at (500, 500). The chest moves by
    // whole pixels, the nearest to the step (-4.52, -2.24); the rest waits for the next frame.
    const Math::Vector2D way = Treasure::PullDirection(500.0f, 500.0f, 430.0f, 440.0f);
    EXPECT_FLOAT_EQ(500.0f + std::floor(6.0f * way.x + 0.5f), chest->GetPositionX());
    EXPECT_FLOAT_EQ(500.0f + std::floor(3.4f * way.y + 0.5f), chest->GetPositionY());
    EXPECT_FLOAT_EQ(495.0f, chest->GetPositionX());
    EXPECT_FLOAT_EQ(498.0f, chest->GetPositionY());
}

// A saved chest is read back into a fresh one with its alarm and its pull as they were.
TEST_F(TreasureTest, ASavedChestKeepsItsAlarmAndItsPull) {
    StartLevel(430.0f, 440.0f, 2000.0f, 2000.0f);
    ASSERT_EQ(one, chest->GetHolder());
    struct Case {
        bool alarm, pulling;
    };
    const Case cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "alarm " << c.alarm << " pulling " << c.pulling);
        Hold(Input::VirtualKey::LetterA + ('U' - 'A'), c.pulling);
        Frames(1);
        ASSERT_EQ(c.pulling, chest->IsPulling());
        if (c.alarm) {
            chest->SetAlarm();
        } else {
            chest->ClearAlarm();
        }
        Core::MemoryFile saved;
        chest->Save(&saved);
        // Read from a stream of its own: the saving stream would give back the objects it wrote.
        Core::MemoryFile file(saved.GetBuffer().GetData(), static_cast<int>(saved.GetBuffer().GetSize()));
        const Core::Pointer<Treasure> loaded(CORE_NEW Treasure);
        loaded->Load(&file);
        Entity::TakeLoadedEntities();
        ASSERT_FALSE(file.Failed());
        EXPECT_EQ(c.alarm, loaded->IsAlarmed());
        EXPECT_EQ(c.pulling, loaded->IsPulling());
        // The holder travels as its object id, and here player one was made first, with id 0,
        // which the record keeps for "no holder": the link is not what this test reads.
    }
}

TEST_F(TreasureTest, GoalCountsOneHundredContactFramesOverSeveralVisitsThenWins) {
    StartLevel(2000.0f, 2000.0f, 2100.0f, 2000.0f, 3000.0f);
    const float away = 3000.0f;
    int counted = 0;
    for (int visit = 0; visit < 3; ++visit) {
        chest->SetPositionXY(away, 500.0f);
        Frames(1); // the first frame of contact only shows the bar
        EXPECT_TRUE(bar->GetVisible());
        const int frames = visit < 2 ? 40 : 19;
        Frames(frames);
        counted += frames;
        EXPECT_EQ(Goal::kContactFrames - counted, goal->GetGoalTimer());
        EXPECT_EQ(0, wins);
        chest->SetPositionXY(500.0f, 500.0f);
        Frames(3); // away: the count pauses
        EXPECT_FALSE(bar->GetVisible());
        EXPECT_EQ(Goal::kContactFrames - counted, goal->GetGoalTimer());
    }
    chest->SetPositionXY(away, 500.0f);
    Frames(2);
    EXPECT_EQ(0, goal->GetGoalTimer());
    EXPECT_GE(wins, 1);
    EXPECT_EQ(wins, goal->GetWins());
    EXPECT_NEAR(0.0f, bar->GetScaleX(), 1e-4f);
}

} // namespace
