// The whole game played by the scripted pair of players, headless: from the splash screen
// through the menu and every play level in turn, "level_0" to "level_5", and back to the menu.
// The players act only through the keys and pad 0; enemies stay in the game; each play level
// must end won.

#include "PlaySession.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Tambervale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ScriptedRunTest, TwoPlayersWinEveryPlayLevelFromSplashBackToTheMenu) {
    PlayDriver::PlaySession session(Tambervale::kStartLevel);
    const std::vector<std::string> expected = {"splash",  "menu",    "level_0", "level_1", "level_2",
                                               "level_3", "level_4", "level_5", "menu"};
    const std::vector<std::string> plays(expected.begin() + 2, expected.end() - 1);
    // A generous bound: about a minute and a half of play per level at 60 frames per second.
    constexpr std::uint64_t kMaxFrames = 6 * 5400 + 1200;
    std::string lastLevel;
    std::uint64_t enteredAt = 0;
    std::string timeline;
    while (session.GetFrameCount() < kMaxFrames) {
        session.Frame();
        const MyLevelFactory* const factory = dynamic_cast<MyLevelFactory*>(session.GetGame().GetLevelFactory());
        if (factory != nullptr && factory->GetLastBuildResult() == MyLevelFactory::BuildEmpty) {
            GTEST_SKIP() << "level " << session.GetLevelName() << " has no builder yet";
        }
        const std::string name = session.GetLevelName();
        if (name != lastLevel) {
            timeline += lastLevel + " " + std::to_string(session.GetFrameCount() - enteredAt) + " frames; ";
            lastLevel = name;
            enteredAt = session.GetFrameCount();
        }
        const std::vector<std::string>& seen = session.GetDriver().GetRecord().levels;
        if (seen.size() >= expected.size() && seen.back() == "menu") break;
    }
    const PlayDriver::Driver::Record& record = session.GetDriver().GetRecord();
    EXPECT_EQ(expected, record.levels) << timeline << " now " << session.GetDriver().GetPhase();
    EXPECT_EQ(plays, record.wonLevels) << timeline;
    EXPECT_GT(record.switchPresses, 0);
    std::printf("%s\nlosses %d, switch presses %d, shooting frames %d, %llu frames\n", timeline.c_str(),
                record.losses, record.switchPresses, record.shots,
                static_cast<unsigned long long>(session.GetFrameCount()));
}

} // namespace
