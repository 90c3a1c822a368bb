// The game played by the scripted pair of players, headless, acting only through the keys and
// pad 0; enemies stay in the game. From the splash screen through the menu into the first play
// level, which must end won; single play levels started directly and won; and the whole run,
// every play level in turn from "splash" back to "menu".

#include "Brackwell_Level.h"
#include "PlaySession.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Tambervale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Whether the current level holds anything (a level without its builder is empty).
bool LevelIsBuilt(PlayDriver::PlaySession& session) {
    const Brackwell::Level* const level = session.GetGame().GetCurrentLevel();
    if (level == nullptr) return false;
    std::vector<Brackwell::GameObject*> objects;
    level->GetGameObjects(objects);
    return !objects.empty();
}

// Plays until the driver has entered `levels` levels (counting the first) or the frames run
// out; the text lists each level with its frames. Fails when the first level is empty.
void PlayThrough(PlayDriver::PlaySession& session, std::size_t levels, std::uint64_t maxFrames, std::string& timeline) {
    std::string lastLevel;
    std::uint64_t enteredAt = 0;
    while (session.GetFrameCount() < maxFrames) {
        session.Frame();
        const std::string name = session.GetLevelName();
        if (name != lastLevel) {
            if (!lastLevel.empty()) {
                timeline += lastLevel + " " + std::to_string(session.GetFrameCount() - enteredAt) + " frames; ";
            }
            lastLevel = name;
            enteredAt = session.GetFrameCount();
        }
        if (session.GetFrameCount() == 3) {
            ASSERT_TRUE(LevelIsBuilt(session)) << name << " holds nothing";
        }
        if (session.GetDriver().GetRecord().levels.size() >= levels) break;
    }
    timeline += "now " + session.GetDriver().GetPhase();
}

TEST(ScriptedRunTest, PassesTheScreensAndWinsTheFirstPlayLevel) {
    PlayDriver::PlaySession session(Tambervale::kStartLevel);
    std::string timeline;
    ASSERT_NO_FATAL_FAILURE(PlayThrough(session, 4, 6000, timeline));
    const PlayDriver::Driver::Record& record = session.GetDriver().GetRecord();
    EXPECT_EQ((std::vector<std::string>{"splash", "menu", "level_0", "level_1"}), record.levels) << timeline;
    EXPECT_EQ(std::vector<std::string>{"level_0"}, record.wonLevels) << timeline;
    EXPECT_EQ(0, record.losses);
    EXPECT_GT(record.switchPresses, 0); // "level_0" opens a gate on the players' way to the chest
}

// Play levels the scripted players win when started there, by level index.
class ScriptedLevelTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ScriptedLevelTest, TheLevelIsWon) {
    PlayDriver::PlaySession session(GetParam());
    std::string timeline;
    ASSERT_NO_FATAL_FAILURE(PlayThrough(session, 2, 9000, timeline));
    const std::string name = MyLevelFactory::GetLevelName(GetParam());
    EXPECT_EQ(std::vector<std::string>{name}, session.GetDriver().GetRecord().wonLevels) << timeline;
}

INSTANTIATE_TEST_SUITE_P(WonLevels, ScriptedLevelTest, ::testing::Values(4u, 5u, 6u, 7u, 8u, 9u));

TEST(ScriptedRunTest, TwoPlayersWinEveryPlayLevelFromSplashBackToTheMenu) {
    PlayDriver::PlaySession session(Tambervale::kStartLevel);
    const std::vector<std::string> expected = {"splash",  "menu",    "level_0", "level_1", "level_2",
                                               "level_3", "level_4", "level_5", "menu"};
    std::string timeline;
    // About a minute and a half of play per level at 60 frames per second.
    ASSERT_NO_FATAL_FAILURE(PlayThrough(session, expected.size(), 6 * 5400 + 1200, timeline));
    const PlayDriver::Driver::Record& record = session.GetDriver().GetRecord();
    EXPECT_EQ(expected, record.levels) << timeline;
    EXPECT_EQ(std::vector<std::string>(expected.begin() + 2, expected.end() - 1), record.wonLevels) << timeline;
}

} // namespace
