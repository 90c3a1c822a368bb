// The built levels once the game has started them: the gates' cells after the first stepped
// frame, the switches and trap switches with what they work, the pictures of the first level
// clear of what a player reads or stands on, and every play level, with the objects the game
// looks up by name, run for 600 frames with both players moving and firing.

#include "AStar.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_TileMap.h"
#include "Engine_BitmapFont.h"
#include "FrameworkHarness.h"
#include "Internal_PlayHud.h"
#include "LevelRowsTestSupport.h"
#include "PlayKeysTestSupport.h"
#include "PlayDriver.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_Gate.h"
#include "Tambervale_Instructions.h"
#include "Brackwell_Text.h"
#include "Tambervale_Ammo.h"
#include "Tambervale_AmmoSlot.h"
#include "Tambervale_Blank.h"
#include "Tambervale_Bomb.h"
#include "Tambervale_BombParticle.h"
#include "Tambervale_Bullet.h"
#include "Tambervale_BulletParticle.h"
#include "Tambervale_Explosion.h"
#include "Tambervale_FastEnemy.h"
#include "Tambervale_Goal.h"
#include "Tambervale_MainCamera.h"
#include "Tambervale_Sign.h"
#include "Tambervale_SignText.h"
#include "Tambervale_SlowEnemy.h"
#include "Tambervale_Treasure.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_Grid.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Player.h"
#include "Tambervale_Switch.h"
#include "Tambervale_Tambervale.h"
#include "Tambervale_TrapSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using FrameworkTest::FrameworkHarness;

constexpr int kGridSide = 100;

class StartedLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game's timers read the harness's clock, so spawners and combos run in frame time.
        GameClock::SetSource([this] { return static_cast<std::uint32_t>(harness_.clock.now); });
        GameInput::SetGamepadSource(std::make_unique<PlayDriver::DrivenPads>());
    }
    void TearDown() override {
        harness_.game = nullptr;
        GameInput::SetGamepadSource(nullptr);
        GameClock::SetSource(nullptr);
    }

    // The game on level `index`: the first frame builds it, the second starts its objects.
    void Start(std::uint32_t index) {
        harness_.StartWith<Tambervale>(new MyLevelFactory, index);
        harness_.RunFrames(2);
        ASSERT_NE(harness_.GetGame().GetCurrentLevel(), nullptr);
        ASSERT_EQ(harness_.GetGame().GetCurrentLevel()->GetName(), Core::String(MyLevelFactory::GetLevelName(index)));
        grid_ = FindObject<Grid>("grid");
        // Every play level has its grid; the screens have none.
        ASSERT_EQ(grid_ != nullptr, index >= 4);
    }

    // Every gate of that name, in build order.
    static std::vector<Gate*> Gates(const char* name) {
        std::vector<Brackwell::GameObject*> named;
        Brackwell::GetGameObjectsByName(name, named);
        std::vector<Gate*> gates;
        for (Brackwell::GameObject* const object : named) {
            if (Gate* const gate = dynamic_cast<Gate*>(object)) gates.push_back(gate);
        }
        return gates;
    }

    // The gate's cells inside the grid, as (row, column).
    static std::vector<std::pair<int, int>> CellsOf(const Gate& gate) {
        const Gate::CellRect rect =
            Gate::CellsOf(gate.GetPositionX(), gate.GetPositionY(), gate.GetFrameWidth(0), gate.GetFrameHeight(0));
        std::vector<std::pair<int, int>> cells;
        for (int row = std::max(rect.rowStart, 0); row < std::min(rect.rowEnd, kGridSide); ++row) {
            for (int column = std::max(rect.columnStart, 0); column < std::min(rect.columnEnd, kGridSide); ++column) {
                cells.emplace_back(row, column);
            }
        }
        return cells;
    }

    // The value the grid reads from the tile map "grid" for the cell, before any gate wrote it.
    static int MapCell(int row, int column) {
        const Brackwell::TileMap* const map = FindObject<Brackwell::TileMap>("grid");
        const Brackwell::TileBankEntry entry = map->GetTile(column, row);
        return GridCollider::CellValueOfTile(entry.column, entry.row);
    }

    // 1: every cell of the gate blocks; 0: every cell is open.
    void ExpectGateCells(const Gate& gate, int value) const {
        const std::vector<std::pair<int, int>> cells = CellsOf(gate);
        EXPECT_FALSE(cells.empty()) << gate.GetName().c_str();
        for (const auto& cell : cells) {
            EXPECT_EQ(grid_->GetGridCollider()->GetCell(cell.first, cell.second), value)
                << gate.GetName().c_str() << " row " << cell.first << " column " << cell.second;
        }
    }

    FrameworkHarness harness_;
    Grid* grid_ = nullptr;
};

TEST_F(StartedLevelTest, Level0sGridShowsGate0AndBlocksItsCellsAfterTheFirstStep) {
    Start(4);
    const std::vector<Gate*> gates = Gates("gate0");
    ASSERT_EQ(gates.size(), 1u);
    const Gate& gate = *gates[0];
    // Built hidden, shown by the grid's start toggle; "Gate_V8" stands two cells wide and eight
    // tall at (2304, 1568).
    EXPECT_TRUE(gate.GetVisible());
    EXPECT_FALSE(gate.IsInverted());
    const Gate::CellRect rect = Gate::CellsOf(2304.0f, 1568.0f, gate.GetFrameWidth(0), gate.GetFrameHeight(0));
    EXPECT_EQ(rect.columnStart, 71);
    EXPECT_EQ(rect.columnEnd, 73);
    EXPECT_EQ(rect.rowStart, 45);
    EXPECT_EQ(rect.rowEnd, 53);
    ExpectGateCells(gate, 1);
}

// At 1280 x 720 the play level moves player one's panel 128 pixels left, player two's 130 right
// and both 24 down from where the 1024 x 768 layout placed them; nothing else of the HUD moves.
TEST_F(StartedLevelTest, Level0AnchorsThePlayerPanelsToTheScreensEdgesAfterTheFirstFrame) {
    Start(4);
    using namespace LevelRows::PlayHud;
    struct Moved {
        const char* name;
        LevelRows::Point built;
        bool text;
        float dx;
    };
    const Moved moved[] = {
        {"p1", kP1Sprite.position, false, -128.0f},
        {"playerOneHUD", kPlayerOneHUD.position, false, -128.0f},
        {"healthBar1", kHealthBar1.position, false, -128.0f},
        {"comboBar1", kComboBar1.position, false, -128.0f},
        {"indicator01", kIndicator01.position, false, -128.0f},
        {"indicator11", kIndicator11.position, false, -128.0f},
        {"indicator21", kIndicator21.position, false, -128.0f},
        {"indicatorText01", kIndicatorText01.position, true, -128.0f},
        {"indicatorText11", kIndicatorText11.position, true, -128.0f},
        {"indicatorText21", kIndicatorText21.position, true, -128.0f},
        {"p2", kP2Sprite.position, false, 130.0f},
        {"playerTwoHUD", kPlayerTwoHUD.position, false, 130.0f},
        {"healthBar2", kHealthBar2.position, false, 130.0f},
        {"comboBar2", kComboBar2.position, false, 130.0f},
        {"indicator02", kIndicator02.position, false, 130.0f},
        {"indicator12", kIndicator12.position, false, 130.0f},
        {"indicator22", kIndicator22.position, false, 130.0f},
        {"indicatorText02", kIndicatorText02.position, true, 130.0f},
        {"indicatorText12", kIndicatorText12.position, true, 130.0f},
        {"indicatorText22", kIndicatorText22.position, true, 130.0f},
    };
    for (const Moved& m : moved) {
        const Brackwell::GameObject* const object =
            m.text ? static_cast<Brackwell::GameObject*>(FindObject<Brackwell::Text>(m.name))
                   : static_cast<Brackwell::GameObject*>(FindObject<Brackwell::Sprite>(m.name));
        ASSERT_NE(object, nullptr) << m.name;
        EXPECT_EQ(object->GetPositionX(), m.built.x + m.dx) << m.name;
        EXPECT_EQ(object->GetPositionY(), m.built.y - 24.0f) << m.name;
    }
    const Brackwell::Sprite* const p1 = FindObject<Brackwell::Sprite>("p1");
    EXPECT_EQ(p1->GetPositionX(), -431.0f);
    EXPECT_EQ(p1->GetPositionY(), 331.0f);
    // The caption "p1", a text, and the pause group stay where they were built.
    EXPECT_EQ(FindObject<Brackwell::Text>("p1")->GetPositionX(), kP1Text.position.x);
    EXPECT_EQ(FindObject<Brackwell::Sprite>("menuBtn")->GetPositionX(), kMenuBtn.position.x);
}

// A rectangle of a layer, in its units (y up).
struct Box {
    float left, bottom, right, top;
};

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
           inner.top <= outer.top;
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.bottom << ") to (" << b.right << ", " << b.top << ")";
}

// The sprite as drawn: a frame of its first animation's loaded sheet, scaled, centred on its
// position.
Box BoxOf(const Brackwell::Sprite& sprite) {
    const float halfWidth = 0.5f * static_cast<float>(sprite.GetFrameWidth(0)) * std::fabs(sprite.GetScaleX());
    const float halfHeight = 0.5f * static_cast<float>(sprite.GetFrameHeight(0)) * std::fabs(sprite.GetScaleY());
    return {sprite.GetPositionX() - halfWidth, sprite.GetPositionY() - halfHeight, sprite.GetPositionX() + halfWidth,
            sprite.GetPositionY() + halfHeight};
}

// The text's words in its font, the first line's bottom-left at its position.
Box BoxOf(const Brackwell::Text& text) {
    float width = 0.0f;
    float height = 0.0f;
    text.GetFont()->MeasureString(text.GetText(), width, height);
    return {text.GetPositionX(), text.GetPositionY(), text.GetPositionX() + width * std::fabs(text.GetScaleX()),
            text.GetPositionY() + height * std::fabs(text.GetScaleY())};
}

// The controls picture of "level_0" lies on the floor of the room where the players start: it
// must leave the players' start spots and every hint text of the level readable, and every other
// shown piece of the map uncovered.
TEST_F(StartedLevelTest, Level0sControlsPictureCoversNoStartSpotNorHint) {
    Start(4);
    const Instructions* const picture = FindObject<Instructions>("instructionKeyboard");
    ASSERT_NE(picture, nullptr);
    ASSERT_GT(picture->GetFrameWidth(0), 0);
    const Box covered = BoxOf(*picture);
    std::vector<Brackwell::GameObject*> objects;
    picture->GetLayer()->GetGameObjects(objects);
    int texts = 0;
    int sprites = 0;
    for (const Brackwell::GameObject* const object : objects) {
        if (object == picture) continue;
        const std::string name = object->GetName().c_str();
        // The templates the game clones stand parked outside the map.
        if (object->GetPositionX() < 0.0f || object->GetPositionY() < 0.0f) continue;
        if (const auto* const text = dynamic_cast<const Brackwell::Text*>(object)) {
            ASSERT_NE(text->GetFont(), nullptr) << name;
            ++texts;
            EXPECT_FALSE(Overlap(covered, BoxOf(*text))) << "\"" << text->GetText().c_str() << "\" at " << BoxOf(*text)
                                                         << " under the picture at " << covered;
        } else if (const auto* const sprite = dynamic_cast<const Brackwell::Sprite*>(object)) {
            if (!sprite->GetVisible()) continue;
            ++sprites;
            EXPECT_FALSE(Overlap(covered, BoxOf(*sprite)))
                << name << " at " << BoxOf(*sprite) << " under the picture at " << covered;
        }
    }
    EXPECT_EQ(texts, 8); // the eight hints
    EXPECT_GE(sprites, 2); // the players at least
    for (const char* name : {"playerOne", "playerTwo"}) {
        const Player* const player = FindObject<Player>(name);
        ASSERT_NE(player, nullptr) << name;
        EXPECT_FALSE(Overlap(covered, BoxOf(*player))) << name;
    }
}

// Both buttons of the pause menu stand inside its panel.
TEST_F(StartedLevelTest, Level0sPauseButtonsStandInsideThePausePanel) {
    Start(4);
    const Brackwell::Sprite* const panel = FindObject<Brackwell::Sprite>("pauseBG");
    ASSERT_NE(panel, nullptr);
    ASSERT_GT(panel->GetFrameWidth(0), 0);
    for (const char* name : {"resumeBtn", "menuBtn"}) {
        const Brackwell::Sprite* const button = FindObject<Brackwell::Sprite>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_GT(button->GetFrameWidth(0), 0) << name;
        EXPECT_TRUE(Inside(BoxOf(*button), BoxOf(*panel)))
            << name << " at " << BoxOf(*button) << ", the panel at " << BoxOf(*panel);
    }
}

TEST_F(StartedLevelTest, Level2sGateOutsideTheGridWritesNoCell) {
    Start(6);
    const std::vector<Gate*> gates = Gates("gate0");
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_TRUE(gates[0]->GetVisible());
    EXPECT_TRUE(CellsOf(*gates[0]).empty());
    // Every cell is still what the tile map gives it.
    int differing = 0;
    for (int row = 0; row < kGridSide; ++row) {
        for (int column = 0; column < kGridSide; ++column) {
            differing += grid_->GetGridCollider()->GetCell(row, column) != MapCell(row, column) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(StartedLevelTest, Level3StartsWithItsFourGatesClosedAndItsTrapSwitchesJoinedToTheirSpawners) {
    Start(7);
    std::vector<std::vector<Gate*>> gates;
    for (const char* name : {"gate0", "gate1", "gate2", "gate3"}) {
        gates.push_back(Gates(name));
        ASSERT_EQ(gates.back().size(), 1u) << name;
        EXPECT_TRUE(gates.back()[0]->GetVisible()) << name;
        ExpectGateCells(*gates.back()[0], 1);
    }
    // "switch1" opens "gate1" alone.
    Switch* const switch1 = FindObject<Switch>("switch1");
    ASSERT_NE(switch1, nullptr);
    ASSERT_EQ(switch1->GetGates().size(), 1u);
    switch1->Toggle();
    EXPECT_FALSE(gates[1][0]->GetVisible());
    ExpectGateCells(*gates[1][0], 0);
    for (const int other : {0, 2, 3}) {
        EXPECT_TRUE(gates[static_cast<std::size_t>(other)][0]->GetVisible()) << other;
        ExpectGateCells(*gates[static_cast<std::size_t>(other)][0], 1);
    }

    // Each trap switch works every trap spawner of its number.
    struct Group {
        const char* trapSwitch;
        std::size_t switches;
        const char* spawners;
        std::size_t spawnerCount;
    };
    const Group groups[] = {{"trapSwitch2", 2, "trapSpawner2", 4}, {"trapSwitch3", 2, "trapSpawner3", 4},
                            {"trapSwitch4", 1, "trapSpawner4", 2}};
    for (const Group& group : groups) {
        std::vector<Brackwell::GameObject*> switches;
        Brackwell::GetGameObjectsByName(group.trapSwitch, switches);
        ASSERT_EQ(switches.size(), group.switches) << group.trapSwitch;
        std::vector<Brackwell::GameObject*> spawners;
        Brackwell::GetGameObjectsByName(group.spawners, spawners);
        ASSERT_EQ(spawners.size(), group.spawnerCount) << group.spawners;
        for (Brackwell::GameObject* const object : switches) {
            const TrapSwitch* const trapSwitch = dynamic_cast<TrapSwitch*>(object);
            ASSERT_NE(trapSwitch, nullptr);
            EXPECT_EQ(trapSwitch->GetTrapSpawners(), spawners) << group.trapSwitch;
        }
    }
}

// Bridges are gates drawn with a bridge: hidden, they block; shown, they carry the players.
struct GateState {
    const char* name;
    std::size_t count;
    bool inverted;
    bool visible;
    bool blocked; // checked where the grid's start toggle wrote the gate
};

class BridgeLevelTest : public StartedLevelTest {
protected:
    // The gates after the start, then `switchName` used once opens `switchedGate`.
    void Check(const std::vector<GateState>& states, const char* switchName, const char* switchedGate) {
        for (const GateState& state : states) {
            const std::vector<Gate*> gates = Gates(state.name);
            ASSERT_EQ(gates.size(), state.count) << state.name;
            for (const Gate* const gate : gates) {
                EXPECT_EQ(gate->IsInverted(), state.inverted) << state.name;
                EXPECT_EQ(gate->GetVisible(), state.visible) << state.name;
                if (state.blocked) ExpectGateCells(*gate, 1);
            }
        }
        Switch* const used = FindObject<Switch>(switchName);
        ASSERT_NE(used, nullptr);
        used->Toggle();
        for (const Gate* const gate : Gates(switchedGate)) {
            EXPECT_TRUE(gate->GetVisible()) << switchedGate;
            ExpectGateCells(*gate, 0);
        }
    }
};

TEST_F(BridgeLevelTest, Level4StartsWithBothBridgesDownAndSwitch0LaysTheFirst) {
    Start(8);
    Check({{"gate0", 1, true, false, true}, {"gate1", 1, false, true, true}, {"gate2", 1, false, true, true},
           {"gate3", 1, true, false, true}},
          "switch0", "gate0");
}

TEST_F(BridgeLevelTest, Level5StartsWithItsBridgeAsBuiltAndSwitch3LaysIt) {
    Start(9);
    // No "gate2": the grid's start toggle stops there, and the bridge "gate3" stays as built.
    Check({{"gate0", 1, false, true, true}, {"gate1", 2, false, true, true}, {"gate3", 1, true, false, false}},
          "switch3", "gate3");
}

template <typename T>
bool Finds(const char* name) {
    return FindObject<T>(name) != nullptr;
}

struct Lookup {
    const char* name;
    bool (*finds)(const char* name);
};

// What the game's classes look up by name and class once a play level runs.
const Lookup kPlayLookups[] = {
    {"playerOne", &Finds<Player>}, {"playerTwo", &Finds<Player>}, {"camera", &Finds<MainCamera>},
    {"grid", &Finds<Grid>}, {"grid", &Finds<Brackwell::TileMap>}, {"treasure", &Finds<Treasure>},
    {"goal", &Finds<Goal>}, {"ammo", &Finds<Ammo>}, {"bullet", &Finds<Bullet>}, {"bomb", &Finds<Bomb>},
    {"explosion", &Finds<Explosion>}, {"enemy", &Finds<Enemy>}, {"enemy", &Finds<FastEnemy>},
    {"enemy", &Finds<SlowEnemy>}, {"bulletParticle", &Finds<BulletParticle>},
    {"bombParticle", &Finds<BombParticle>}, {"timerBar", &Finds<Brackwell::Sprite>},
    {"timerBarBG", &Finds<Brackwell::Sprite>}, {"treasureLabel", &Finds<Brackwell::Sprite>},
    {"blank", &Finds<Blank>}, {"pauseDialog", &Finds<Brackwell::Sprite>},
    {"pauseBG", &Finds<Brackwell::Sprite>}, {"menuBtn", &Finds<Brackwell::Sprite>},
    {"resumeBtn", &Finds<Brackwell::Sprite>}, {"p1", &Finds<Brackwell::Sprite>}, {"p2", &Finds<Brackwell::Sprite>},
    {"playerOneHUD", &Finds<Brackwell::Sprite>}, {"playerTwoHUD", &Finds<Brackwell::Sprite>},
    {"healthBar1", &Finds<Brackwell::Sprite>}, {"healthBar2", &Finds<Brackwell::Sprite>},
    {"comboBar1", &Finds<Brackwell::Sprite>}, {"comboBar2", &Finds<Brackwell::Sprite>},
    {"aim1", &Finds<Brackwell::Sprite>}, {"aim2", &Finds<Brackwell::Sprite>},
    {"keyU", &Finds<Brackwell::Sprite>}, {"key3", &Finds<Brackwell::Sprite>},
    {"buttonA1", &Finds<Brackwell::Sprite>}, {"buttonA2", &Finds<Brackwell::Sprite>},
    {"player1Dialog", &Finds<Brackwell::Sprite>}, {"player2Dialog", &Finds<Brackwell::Sprite>},
    {"indicator01", &Finds<Brackwell::Sprite>}, {"indicator11", &Finds<Brackwell::Sprite>},
    {"indicator21", &Finds<Brackwell::Sprite>}, {"indicator02", &Finds<Brackwell::Sprite>},
    {"indicator12", &Finds<Brackwell::Sprite>}, {"indicator22", &Finds<Brackwell::Sprite>},
    {"indicatorText01", &Finds<Brackwell::Text>}, {"indicatorText11", &Finds<Brackwell::Text>},
    {"indicatorText21", &Finds<Brackwell::Text>}, {"indicatorText02", &Finds<Brackwell::Text>},
    {"indicatorText12", &Finds<Brackwell::Text>}, {"indicatorText22", &Finds<Brackwell::Text>},
};

// What the screens look up once they run.
struct Screen {
    std::uint32_t level;
    std::vector<const char*> sprites;
};

class ScreenLookupTest : public StartedLevelTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(ScreenLookupTest, TheScreenHoldsTheObjectsItLooksUp) {
    Start(GetParam().level);
    EXPECT_TRUE(Finds<Blank>("blank"));
    for (const char* name : GetParam().sprites) EXPECT_TRUE(Finds<Brackwell::Sprite>(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLookupTest,
                         ::testing::Values(Screen{0, {"gear", "fullscreenBox", "audioBox"}}, Screen{1, {}},
                                           Screen{2, {"morvaneLogo", "brackwellLogo", "teamLogo", "controllerLogo"}},
                                           Screen{3, {"start", "options", "credits", "quit"}}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(MyLevelFactory::GetLevelName(info.param.level));
                         });

// On every play level the walls the tile map shows (the contact value) block the grid as any
// solid cell does: a cell is blocked exactly when its 3 x 3 block holds a wall, and the path
// finder's ways from player one stay on free cells to the farthest cell it can reach.
class LevelGridWallsTest : public StartedLevelTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(LevelGridWallsTest, WallsBlockTheGridAndThePathFinder) {
    Start(GetParam());
    const GridCollider& cells = *grid_->GetGridCollider();
    const auto wallInBlock = [&cells](int row, int column) {
        for (int r = row - 1; r <= row + 1; ++r) {
            for (int c = column - 1; c <= column + 1; ++c) {
                if (cells.GetCell(r, c) != 0) return true;
            }
        }
        return false;
    };
    int contactCells = 0;
    for (int row = 0; row < kGridSide; ++row) {
        for (int column = 0; column < kGridSide; ++column) {
            contactCells += cells.GetCell(row, column) == GridCollider::kContact ? 1 : 0;
            ASSERT_EQ(grid_->IsBlocked(row, column), wallInBlock(row, column)) << "row " << row << " column " << column;
        }
    }
    EXPECT_GT(contactCells, kGridSide);

    // The farthest free cell from player one, over free cells and eight neighbours.
    const Player* const one = FindObject<Player>("playerOne");
    ASSERT_NE(one, nullptr);
    const int startColumn = static_cast<int>(one->GetPositionX()) / 32;
    const int startRow = static_cast<int>(one->GetPositionY()) / 32;
    ASSERT_FALSE(wallInBlock(startRow, startColumn));
    std::vector<int> steps(kGridSide * kGridSide, -1);
    std::vector<int> queue = {startColumn + kGridSide * startRow};
    steps[static_cast<std::size_t>(queue[0])] = 0;
    int farthest = queue[0];
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int at = queue[next];
        if (steps[static_cast<std::size_t>(at)] > steps[static_cast<std::size_t>(farthest)]) farthest = at;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = at / kGridSide + dr;
                const int c = at % kGridSide + dc;
                if (r < 0 || c < 0 || r >= kGridSide || c >= kGridSide || wallInBlock(r, c)) continue;
                if (steps[static_cast<std::size_t>(c + kGridSide * r)] >= 0) continue;
                steps[static_cast<std::size_t>(c + kGridSide * r)] = steps[static_cast<std::size_t>(at)] + 1;
                queue.push_back(c + kGridSide * r);
            }
        }
    }
    ASSERT_GT(steps[static_cast<std::size_t>(farthest)], 20);
    AStar finder(grid_);
    const std::vector<AStarNode> path = finder.FindPath(startColumn, startRow, farthest % kGridSide, farthest / kGridSide);
    ASSERT_FALSE(path.empty());
    EXPECT_GE(static_cast<int>(path.size()), steps[static_cast<std::size_t>(farthest)] + 1);
    for (const AStarNode& node : path) EXPECT_FALSE(wallInBlock(node.y, node.x)) << node.x << "," << node.y;
}

INSTANTIATE_TEST_SUITE_P(EveryPlayLevel, LevelGridWallsTest, ::testing::Range(4u, 10u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return std::string(MyLevelFactory::GetLevelName(info.param));
                         });

// Both players run about and fire for ten seconds of game time on every play level.
class PlayLevelRunTest : public StartedLevelTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(PlayLevelRunTest, BothPlayersMoveAndFireFor600Frames) {
    Start(GetParam());
    for (const Lookup& lookup : kPlayLookups) EXPECT_TRUE(lookup.finds(lookup.name)) << lookup.name;
    // A sign pairs with its message by the digit of their names.
    if (GetParam() > 4) {
        EXPECT_TRUE(Finds<Sign>("sign0"));
        EXPECT_TRUE(Finds<SignText>("signText0"));
    }
    Player* const one = FindObject<Player>("playerOne");
    Player* const two = FindObject<Player>("playerTwo");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Both start armed, so that every shot kind flies: player one throws bombs first, player two
    // fires single bullets first.
    const AmmoColour oneColours[Player::kSlotCount] = {kAmmoBlue, kAmmoGreen, kAmmoRed};
    const AmmoColour twoColours[Player::kSlotCount] = {kAmmoRed, kAmmoGreen, kAmmoBlue};
    for (std::int32_t i = 0; i < Player::kSlotCount; ++i) {
        one->GetSlot(i)->SetColour(oneColours[i]);
        one->GetSlot(i)->SetCount(100);
        two->GetSlot(i)->SetColour(twoColours[i]);
        two->GetSlot(i)->SetCount(100);
    }
    std::size_t shots = 0;
    const float oneX = one->GetPositionX();
    const float oneY = one->GetPositionY();
    const float twoX = two->GetPositionX();
    const float twoY = two->GetPositionY();
    bool oneMoved = false;
    bool twoMoved = false;

    // Held here so that a level the game may switch away from is never mistaken for a new one.
    const Core::Pointer<Brackwell::Level> started = harness_.GetGame().GetCurrentLevel();
    for (int frame = 0; frame < 600; ++frame) {
        // Player one: W A S D, T fires, Y passes; player two: the arrows, numpad 1 fires, 2 passes.
        PlayKeys::HoldWalkAndFire(harness_.keys->held, frame, 75, 0, true);
        harness_.RunFrames(1);
        const Brackwell::Level* const level = harness_.GetGame().GetCurrentLevel();
        ASSERT_NE(level, nullptr) << frame;
        // A lost level restarts with new players; only the first players' moves count.
        if (level != started.Get()) continue;
        oneMoved = oneMoved || one->GetPositionX() != oneX || one->GetPositionY() != oneY;
        std::vector<Brackwell::GameObject*> flying;
        for (const char* name : {"bullet_", "bomb_"}) {
            Brackwell::GetGameObjectsByName(name, flying);
            shots = std::max(shots, flying.size());
        }
        twoMoved = twoMoved || two->GetPositionX() != twoX || two->GetPositionY() != twoY;
    }
    EXPECT_TRUE(oneMoved);
    EXPECT_TRUE(twoMoved);
    EXPECT_GT(shots, 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryPlayLevel, PlayLevelRunTest, ::testing::Range(4u, 10u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return std::string(MyLevelFactory::GetLevelName(info.param));
                         });

} // namespace
