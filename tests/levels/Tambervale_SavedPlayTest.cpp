// Saved games and replays of a real play level: "level_0" run headless with both players moving
// and firing by held keys, its timers reading the game's frame clock. A game saved in the middle
// of play and loaded plays on exactly as it would have; a recorded run replays to the same end.

#include "Brackwell_Level.h"
#include "Core_File.h"
#include "Core_Random.h"
#include "FrameworkHarness.h"
#include "PlayDriver.h"
#include "PlayKeysTestSupport.h"
#include "Tambervale_AmmoSlot.h"
#include "Tambervale_Enemy.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_Goal.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Player.h"
#include "Tambervale_Spawner.h"
#include "Tambervale_Tambervale.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kLevel0 = 4;
// The input repeats with this period, so the keys held when a save is loaded again 300 frames
// later are the keys held when it was made.
constexpr int kInputPeriod = 300;
// Keys held across a load count again only once released: around the frame of the save every
// key is up, as a player's hands are while the save is loaded.
constexpr int kSaveFrame = 150;
constexpr int kKeysUpBefore = 3;

class SavedPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No clock source: the game's timers read the frame clock, as in the real game.
        GameClock::SetSource(nullptr);
        GameInput::SetGamepadSource(std::make_unique<PlayDriver::DrivenPads>());
        Core::SeedRandom(4242);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = "/tmp/tambervale_saves_" + std::to_string(getpid()) + "_" + test;
        std::filesystem::remove_all(folder_);
        harness_.StartWith<Tambervale>(new MyLevelFactory, kLevel0);
        std::string engineFolder = folder_;
        std::replace(engineFolder.begin(), engineFolder.end(), '/', '\\');
        harness_.GetGame().SetSavesFolder(engineFolder.c_str());
        harness_.RunFrames(2);
        ASSERT_EQ(std::string(harness_.GetGame().GetCurrentLevel()->GetName().c_str()), "level_0");
        Player* const one = FindObject<Player>("playerOne");
        Player* const two = FindObject<Player>("playerTwo");
        ASSERT_NE(one, nullptr);
        ASSERT_NE(two, nullptr);
        // Both armed, so that bullets and bombs fly, hit and run out.
        const AmmoColour colours[Player::kSlotCount] = {kAmmoBlue, kAmmoGreen, kAmmoRed};
        for (std::int32_t i = 0; i < Player::kSlotCount; ++i) {
            for (Player* const player : {one, two}) {
                player->GetSlot(i)->SetColour(colours[(i + (player == two ? 1 : 0)) % Player::kSlotCount]);
                player->GetSlot(i)->SetCount(40);
            }
        }
    }
    void TearDown() override {
        harness_.game = nullptr;
        GameInput::SetGamepadSource(nullptr);
        std::filesystem::remove_all(folder_);
    }

    // Holds the keys of input frame `frame` and runs one frame.
    void PlayFrame(int frame) {
        const int f = frame % kInputPeriod;
        if (f > kSaveFrame - kKeysUpBefore && f <= kSaveFrame) {
            ReleaseKeys();
            harness_.RunFrames(1);
            return;
        }
        PlayKeys::HoldWalkAndFire(harness_.keys->held, f, 40, 1, false);
        harness_.RunFrames(1);
    }

    void ReleaseKeys() {
        for (bool& key : harness_.keys->held) key = false;
    }

    // Every object of the level with what play changes of it, one line each.
    std::vector<std::string> Snapshot() const {
        std::vector<std::string> lines;
        const Brackwell::Game& game = harness_.GetGame();
        std::ostringstream head;
        head << "level " << game.GetCurrentLevel()->GetName().c_str() << " clock " << game.GetFrameClock()
             << " random " << Core::GetRandomState();
        lines.push_back(head.str());
        std::vector<Brackwell::GameObject*> objects;
        game.GetCurrentLevel()->GetGameObjects(objects);
        for (Brackwell::GameObject* const object : objects) {
            std::ostringstream line;
            line << object->GetClassName() << " " << object->GetName().c_str() << " at " << object->GetPositionX()
                 << "," << object->GetPositionY() << " visible " << object->GetVisible();
            if (const Player* const player = dynamic_cast<const Player*>(object)) {
                line << " health " << player->GetHealth() << " facing " << player->GetFacing().x << ","
                     << player->GetFacing().y;
                for (std::int32_t i = 0; i < Player::kSlotCount; ++i) {
                    const AmmoSlot* const slot = player->GetSlot(i);
                    line << " slot " << (slot != nullptr ? slot->GetColour() : -1) << "x"
                         << (slot != nullptr ? slot->GetCount() : -1);
                }
            }
            if (const Enemy* const enemy = dynamic_cast<const Enemy*>(object)) {
                line << " health " << enemy->GetHealth() << " cell " << enemy->GetCellX() << "," << enemy->GetCellY()
                     << " path " << enemy->GetPath().size();
            }
            if (const Spawner* const spawner = dynamic_cast<const Spawner*>(object)) {
                line << " alive " << spawner->GetAliveCount() << " spawned at " << spawner->GetLastSpawnTime();
            }
            if (const Goal* const goal = dynamic_cast<const Goal*>(object)) line << " goal " << goal->GetGoalTimer();
            lines.push_back(line.str());
        }
        return lines;
    }

    // Line by line, so that a difference names its object.
    static void ExpectSameState(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
        EXPECT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
            EXPECT_EQ(i < actual.size() ? actual[i] : "(none)", i < expected.size() ? expected[i] : "(none)") << i;
        }
    }

    FrameworkTest::FrameworkHarness harness_;
    std::string folder_;
};

TEST_F(SavedPlayTest, TimersReadTheFrameClockOfTheRunningGame) {
    harness_.RunFrames(5);
    EXPECT_EQ(GameClock::Now(), static_cast<std::uint32_t>(harness_.GetGame().GetFrameClock()));
    EXPECT_GT(GameClock::Now(), 0u);
}

TEST_F(SavedPlayTest, ALoadedGamePlaysOnAsTheSavedOneDid) {
    const int saveFrame = kSaveFrame;
    for (int frame = 0; frame < saveFrame; ++frame) PlayFrame(frame);
    ASSERT_EQ(harness_.GetGame().Save("middle"), Brackwell::Game::FileRequestQueued);
    // The save is written at the start of the next frame, before anything moves.
    std::vector<std::vector<std::string>> played;
    for (int frame = saveFrame; frame < saveFrame + kInputPeriod; ++frame) {
        PlayFrame(frame);
        played.push_back(Snapshot());
    }
    ASSERT_EQ(harness_.GetGame().GetLastFileOperationResult(), Brackwell::Game::FileOperationSucceeded);

    ASSERT_EQ(harness_.GetGame().Load("middle"), Brackwell::Game::FileRequestQueued);
    for (int frame = saveFrame; frame < saveFrame + kInputPeriod; ++frame) {
        PlayFrame(frame);
        // The first frame that differs tells the most.
        if (Snapshot() != played[static_cast<std::size_t>(frame - saveFrame)]) {
            ADD_FAILURE() << "differs " << frame - saveFrame << " frames after the load";
            ExpectSameState(played[static_cast<std::size_t>(frame - saveFrame)], Snapshot());
            break;
        }
    }
    EXPECT_EQ(harness_.GetGame().GetLastFileOperationResult(), Brackwell::Game::FileOperationSucceeded);
}

TEST_F(SavedPlayTest, ARecordedRunReplaysToTheSameEnd) {
    for (int frame = 0; frame < 60; ++frame) PlayFrame(frame);
    ASSERT_EQ(harness_.GetGame().ReplayRecordingStart("run"), Brackwell::Game::FileRequestQueued);
    const int recorded = 240;
    for (int frame = 60; frame < 60 + recorded; ++frame) PlayFrame(frame);
    const std::vector<std::string> played = Snapshot();
    ASSERT_EQ(harness_.GetGame().ReplayRecordingStop(), Brackwell::Game::FileRequestQueued);
    ReleaseKeys();
    harness_.RunFrames(1);
    ASSERT_EQ(harness_.GetGame().GetLastFileOperationResult(), Brackwell::Game::FileOperationSucceeded);

    ASSERT_EQ(harness_.GetGame().ReplayStart("run"), Brackwell::Game::FileRequestQueued);
    int frames = 0;
    while (frames < recorded + 5) {
        harness_.RunFrames(1);
        ++frames;
        if (!harness_.GetGame().IsReplaying()) break;
    }
    EXPECT_EQ(frames, recorded);
    const std::vector<std::string> replayed = Snapshot();
    ExpectSameState(played, replayed);
}

// A saved play level that is cut short or has bytes overwritten never crashes the game: a load
// that cannot take the file leaves the game exactly as it was, and one that reads plays on.
TEST_F(SavedPlayTest, ACorruptSaveOfAPlayLevelLeavesTheGameAsItWas) {
    for (int frame = 0; frame < 90; ++frame) PlayFrame(frame);
    Brackwell::Game& game = harness_.GetGame();
    Core::MemoryFile saved;
    game.Save(&saved);
    const auto& buffer = saved.GetBuffer();
    const std::vector<unsigned char> good(reinterpret_cast<const unsigned char*>(buffer.GetData()),
                                          reinterpret_cast<const unsigned char*>(buffer.GetData()) + buffer.GetSize());
    ASSERT_GT(good.size(), 1000u);
    const std::vector<std::string> before = Snapshot();

    std::vector<std::vector<unsigned char>> cut;
    for (const std::size_t keep : {good.size() / 4, good.size() / 2, good.size() * 3 / 4, good.size() - 1}) {
        cut.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
    }
    for (const std::vector<unsigned char>& bytes : cut) {
        Core::MemoryFile file(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_EQ(game.LoadGameFromStream(&file), Brackwell::Game::FileOperationCorrupt) << bytes.size();
        ExpectSameState(before, Snapshot());
    }
    // Overwritten words throughout the file: each load is refused or taken, and the game plays.
    for (std::size_t at = 64; at + 4 < good.size(); at += good.size() / 8) {
        std::vector<unsigned char> bytes = good;
        for (std::size_t i = at; i < at + 4; ++i) bytes[i] = 0xFF;
        Core::MemoryFile file(bytes.data(), static_cast<int>(bytes.size()));
        const Brackwell::Game::FileOperationResult result = game.LoadGameFromStream(&file);
        EXPECT_TRUE(result == Brackwell::Game::FileOperationSucceeded || result == Brackwell::Game::FileOperationCorrupt)
            << at;
        if (result == Brackwell::Game::FileOperationCorrupt) ExpectSameState(before, Snapshot());
        harness_.RunFrames(3);
        Core::MemoryFile again(good.data(), static_cast<int>(good.size()));
        ASSERT_EQ(game.LoadGameFromStream(&again), Brackwell::Game::FileOperationSucceeded) << at;
        ExpectSameState(before, Snapshot());
    }
}

} // namespace
