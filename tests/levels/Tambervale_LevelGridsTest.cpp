// The generated grids and static collision files of the levels, read back through the engine's
// readers and played on: per play level the grid the game builds (free where the tile map
// shows the floor tile {0, 0}), the gates written into it as the game writes them, and the
// objects of the level table placed on it with the frame sizes of the generated sheets.

#include "Brackwell_Layer.h"
#include "Collision_Engine.h"
#include "Collision_TileMap.h"
#include "Core_Path.h"
#include "FrameworkHarness.h"
#include "PAL_FileSystem.h"
#include "Tambervale_LevelRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace LevelRows;

constexpr int kSide = 100;
constexpr int kCell = 32;

Core::String Program(const char* enginePath) { return Core::String(PAL::GetExecutableDirectory()) + enginePath; }

std::string ReadAll(const Core::String& path) {
    std::ifstream in(Core::ToNativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Width and height of a PNG from its header.
bool PngSize(const Core::String& path, int& width, int& height) {
    const std::string bytes = ReadAll(path);
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return false;
    const auto big = [&](std::size_t at) {
        return static_cast<int>((static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                                (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]));
    };
    width = big(16);
    height = big(20);
    return true;
}

// The frame size of animation 0 of a sprite's set, from the generated sheet.
void FrameSize(const SpriteRow& row, int& width, int& height) {
    const Animation& animation = GetAnimationSet(row.animations)->animations[0];
    ASSERT_TRUE(PngSize(Program(kAnimationFolder) + animation.image, width, height)) << animation.image;
    width /= animation.columns;
    height /= animation.rows;
}

// Cells [c0, c1) x [r0, r1).
struct Rect {
    int c0, r0, c1, r1;
};

struct Gate {
    Rect cells;
    int number;
    bool closedAtStart;
};

// A play level: its grid (true for solid), its objects and its gates.
struct PlayLevel {
    std::string name;
    std::string folder;
    std::vector<char> solid = std::vector<char>(kSide * kSide, 1);
    std::vector<const SpriteRow*> sprites;
    std::vector<Gate> gates;

    bool Solid(int c, int r) const { return c < 0 || r < 0 || c >= kSide || r >= kSide || solid[c + kSide * r] != 0; }
};

// Reads the rendering grid as the framework lays it out: labels of 3, 3, 5 and 12 characters,
// per tile definition a heading and labels of 4, 5, 11, 13 and 4, then the cell count and one
// "(column,row,atlas column,atlas row)" line per cell. Every cell must be listed once.
void ReadRenderingGrid(const Core::String& path, PlayLevel& level) {
    std::istringstream in(ReadAll(path));
    std::string line;
    const auto value = [&](std::size_t label) {
        std::getline(in, line);
        EXPECT_GT(line.size(), label) << line;
        return std::atoi(line.c_str() + std::min(label, line.size()));
    };
    value(3);
    value(3);
    value(5);
    const int tiles = value(12);
    ASSERT_GE(tiles, 1);
    std::getline(in, line);
    EXPECT_TRUE(line.empty());
    for (int t = 0; t < tiles; ++t) {
        std::getline(in, line);  // heading
        std::getline(in, line);
        ASSERT_GE(line.size(), 7u);
        int column = -1;
        int row = -1;
        ASSERT_EQ(std::sscanf(line.c_str() + 4, "%d %d", &column, &row), 2) << line;
        EXPECT_TRUE(column >= 0 && column < 16 && row >= 0 && row < 16);
        const int frames = value(5);
        for (const std::size_t label : {11u, 13u, 4u}) {
            std::getline(in, line);
            std::istringstream list(line.substr(std::min(label, line.size())));
            int count = 0;
            for (std::string item; list >> item;) ++count;
            EXPECT_EQ(count, frames) << line;
        }
        std::getline(in, line);
        EXPECT_TRUE(line.empty());
    }
    const int cells = value(12);
    ASSERT_EQ(cells, kSide * kSide);
    std::vector<int> seen(kSide * kSide, 0);
    const std::regex cellLine(R"(\((\d+),(\d+),(\d+),(\d+)\))");
    for (int i = 0; i < cells; ++i) {
        ASSERT_TRUE(std::getline(in, line));
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, cellLine)) << line;
        const int c = std::stoi(m[1]);
        const int r = std::stoi(m[2]);
        ASSERT_TRUE(c < kSide && r < kSide) << line;
        ++seen[c + kSide * r];
        // The game's grid: the floor tile {0, 0} is free, every other tile solid.
        level.solid[c + kSide * r] = std::stoi(m[3]) == 0 && std::stoi(m[4]) == 0 ? 0 : 1;
    }
    for (const int count : seen) ASSERT_EQ(count, 1);
}

PlayLevel LoadPlayLevel(int playLevel) {
    PlayLevel level;
    level.name = "level_" + std::to_string(playLevel);
    const LevelLayout layout = GetLevelLayout(FindLevelIndex(level.name.c_str()));
    EXPECT_NE(layout.level, nullptr);
    if (layout.level == nullptr) return level;
    for (const RowSpan<PlacedObject>& layer : layout.layers) {
        for (const PlacedObject& object : layer) {
            if (object.TileMap() != nullptr) level.folder = object.TileMap()->folder;
            const SpriteRow* const row = object.Sprite();
            // Rows outside the map are the templates the game clones.
            if (row == nullptr || row->position.x < 0.0f || row->position.y < 0.0f) continue;
            if (std::strcmp(row->className, "Gate") != 0) {
                level.sprites.push_back(row);
                continue;
            }
            int width = 0;
            int height = 0;
            FrameSize(*row, width, height);
            const int hw = width / 2;
            const int hh = height / 2;
            const auto cell = [](float v) { return static_cast<int>(v / kCell); };
            Gate gate{{cell(row->position.x - hw), cell(row->position.y - hh), cell(row->position.x + hw),
                       cell(row->position.y + hh)},
                      std::atoi(row->name + 4), false};
            const bool inverted = std::strncmp(GetAnimationSet(row->animations)->animations[0].name, "Gate", 4) != 0;
            gate.closedAtStart = inverted ? !row->visible : row->visible;
            level.gates.push_back(gate);
        }
    }
    // The level starts by toggling gate0, gate1, ... up to the first missing number.
    for (int number = 0;; ++number) {
        bool any = false;
        for (Gate& gate : level.gates) {
            if (gate.number == number) {
                gate.closedAtStart = !gate.closedAtStart;
                any = true;
            }
        }
        if (!any) break;
    }
    EXPECT_FALSE(level.folder.empty());
    ReadRenderingGrid(Program(level.folder.c_str()) + "rendering_grid.txt", level);
    return level;
}

// The grid with each gate written open or closed.
std::vector<char> WithGates(const PlayLevel& level, const std::vector<char>& open) {
    std::vector<char> cells = level.solid;
    for (std::size_t g = 0; g < level.gates.size(); ++g) {
        const Rect& r = level.gates[g].cells;
        for (int y = std::max(r.r0, 0); y < std::min(r.r1, kSide); ++y) {
            for (int x = std::max(r.c0, 0); x < std::min(r.c1, kSide); ++x) cells[x + kSide * y] = open[g] ? 0 : 1;
        }
    }
    return cells;
}

// Steps (four neighbours) over the cells whose 3 x 3 block is free that a walker three cells
// wide takes from `start` to each cell; -1 where it cannot go.
std::vector<int> Steps(const std::vector<char>& cells, int startColumn, int startRow) {
    const auto clear = [&](int c, int r) {
        for (int y = r - 1; y <= r + 1; ++y) {
            for (int x = c - 1; x <= c + 1; ++x) {
                if (x < 0 || y < 0 || x >= kSide || y >= kSide || cells[x + kSide * y] != 0) return false;
            }
        }
        return true;
    };
    std::vector<int> steps(kSide * kSide, -1);
    if (!clear(startColumn, startRow)) return steps;
    std::deque<int> queue = {startColumn + kSide * startRow};
    steps[queue.front()] = 0;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        const int moves[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& m : moves) {
            const int c = at % kSide + m[0];
            const int r = at / kSide + m[1];
            if (c < 0 || r < 0 || c >= kSide || r >= kSide || steps[c + kSide * r] >= 0 || !clear(c, r)) continue;
            steps[c + kSide * r] = steps[at] + 1;
            queue.push_back(c + kSide * r);
        }
    }
    return steps;
}

// The cells a walker three cells wide reaches from `start`.
std::vector<char> Reach(const std::vector<char>& cells, int startColumn, int startRow) {
    const std::vector<int> steps = Steps(cells, startColumn, startRow);
    std::vector<char> reached(steps.size(), 0);
    for (std::size_t i = 0; i < steps.size(); ++i) reached[i] = steps[i] >= 0 ? 1 : 0;
    return reached;
}

int Column(const SpriteRow& row) { return static_cast<int>(row.position.x) / kCell; }
int Row(const SpriteRow& row) { return static_cast<int>(row.position.y) / kCell; }

const SpriteRow* Find(const PlayLevel& level, const char* className) {
    for (const SpriteRow* row : level.sprites) {
        if (std::strcmp(row->className, className) == 0) return row;
    }
    return nullptr;
}

bool Reaches(const std::vector<char>& reached, const SpriteRow& row) { return reached[Column(row) + kSide * Row(row)] != 0; }

bool IsAny(const char* className, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (std::strcmp(className, name) == 0) return true;
    }
    return false;
}

class LevelGrids : public ::testing::TestWithParam<int> {};

TEST_P(LevelGrids, CollisionGridMatchesTheRenderingGrid) {
    const PlayLevel level = LoadPlayLevel(GetParam());
    Collision2D::TileMap map;
    ASSERT_TRUE(map.ReadInformation(Program(level.folder.c_str()) + "collision_grid.txt"));
    EXPECT_EQ(map.numberOfColumns, kSide);
    EXPECT_EQ(map.numberOfRows, kSide);
    EXPECT_EQ(map.width, kSide * kCell);
    int walls = 0;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            ASSERT_EQ(map.GetCellUsed(c, r), level.Solid(c, r)) << c << "," << r;
            walls += level.Solid(c, r) ? 1 : 0;
        }
    }
    // Walls shape the level: far more than the border, and a good part of it open.
    EXPECT_GT(walls, 4 * kSide);
    EXPECT_LT(walls, kSide * kSide - 800);
}

TEST_P(LevelGrids, ObjectsStandFreeAndTheChestCanBeWon) {
    const PlayLevel level = LoadPlayLevel(GetParam());
    // Every object that stands or moves in the level stands wholly on free cells.
    for (const SpriteRow* row : level.sprites) {
        if (!IsAny(row->className, {"Player", "Treasure", "Goal", "Switch", "TrapSwitch", "Sign", "EnemySpawner",
                                    "TrapSpawner", "AmmoSpawner"})) {
            continue;
        }
        int width = 0;
        int height = 0;
        FrameSize(*row, width, height);
        // Spawners release enemies of up to 64 x 64 (scaled 0.9) where they stand.
        if (IsAny(row->className, {"EnemySpawner", "TrapSpawner"})) {
            width = std::max(width, 58);
            height = std::max(height, 58);
        }
        const float hw = 0.5f * static_cast<float>(width) * row->scale.x;
        const float hh = 0.5f * static_cast<float>(height) * row->scale.y;
        for (int r = static_cast<int>((row->position.y - hh) / kCell); r <= static_cast<int>((row->position.y + hh) / kCell); ++r) {
            for (int c = static_cast<int>((row->position.x - hw) / kCell); c <= static_cast<int>((row->position.x + hw) / kCell); ++c) {
                EXPECT_FALSE(level.Solid(c, r)) << level.name << " " << row->name << " at cell " << c << "," << r;
            }
        }
    }

    const SpriteRow* const chest = Find(level, "Treasure");
    const SpriteRow* const goal = Find(level, "Goal");
    ASSERT_TRUE(chest != nullptr && goal != nullptr);
    std::vector<const SpriteRow*> players;
    for (const SpriteRow* row : level.sprites) {
        if (std::strcmp(row->className, "Player") == 0) players.push_back(row);
    }
    ASSERT_EQ(players.size(), 2u);

    // All gates open: both players reach the chest, the chest the goal, every spawner's enemies
    // the players, along ways three cells wide.
    const std::vector<char> allOpen(level.gates.size(), 1);
    const std::vector<char> openGrid = WithGates(level, allOpen);
    const std::vector<char> fromChest = Reach(openGrid, Column(*chest), Row(*chest));
    EXPECT_TRUE(Reaches(fromChest, *goal)) << level.name;
    for (const SpriteRow* row : level.sprites) {
        if (IsAny(row->className, {"Player", "Switch", "EnemySpawner", "TrapSpawner"})) {
            EXPECT_TRUE(Reaches(fromChest, *row)) << level.name << " " << row->name;
        }
    }

    // From the start: the players open what the switches they reach open, until nothing more
    // opens; then the chest can be brought to the goal.
    std::vector<char> open(level.gates.size(), 0);
    for (std::size_t g = 0; g < level.gates.size(); ++g) open[g] = level.gates[g].closedAtStart ? 0 : 1;
    const std::vector<char> startOpen = open;
    for (bool changed = true; changed;) {
        changed = false;
        const std::vector<char> reached = Reach(WithGates(level, open), Column(*players[0]), Row(*players[0]));
        EXPECT_TRUE(Reaches(reached, *players[1])) << level.name;
        for (const SpriteRow* row : level.sprites) {
            if (!IsAny(row->className, {"Switch"}) || !Reaches(reached, *row)) continue;
            const int digit = row->name[std::strlen(row->name) - 1] - '0';
            for (std::size_t g = 0; g < level.gates.size(); ++g) {
                if (level.gates[g].number == digit && !open[g]) {
                    open[g] = 1;
                    changed = true;
                }
            }
        }
    }
    const std::vector<char> played = WithGates(level, open);
    EXPECT_TRUE(Reaches(Reach(played, Column(*players[0]), Row(*players[0])), *chest)) << level.name;
    EXPECT_TRUE(Reaches(Reach(played, Column(*chest), Row(*chest)), *goal)) << level.name;
    // The chest is pulled all the way: its way to the goal is no haul round the whole map.
    const int haul = Steps(played, Column(*chest), Row(*chest))[Column(*goal) + kSide * Row(*goal)];
    const int straight = std::abs(Column(*chest) - Column(*goal)) + std::abs(Row(*chest) - Row(*goal));
    EXPECT_LE(haul, 2 * straight + 40) << level.name << ": " << haul << " steps";

    // Where gates are closed at the start, they stand between the players and the win.
    bool anyClosed = false;
    for (const char o : startOpen) anyClosed = anyClosed || o == 0;
    if (anyClosed) {
        const std::vector<char> closed = WithGates(level, startOpen);
        const bool playersReachChest = Reaches(Reach(closed, Column(*players[0]), Row(*players[0])), *chest);
        const bool chestReachesGoal = Reaches(Reach(closed, Column(*chest), Row(*chest)), *goal);
        EXPECT_FALSE(playersReachChest && chestReachesGoal) << level.name;
    }
}

// The static collision file of the layer that holds the level's tile map outlines its walls:
// every edge between a wall cell and a floor cell is covered by a segment, and every segment
// runs along cell edges that have a wall on one side only (outside the map counts as open).
TEST_P(LevelGrids, StaticCollisionOutlineFollowsTheWallCells) {
    const PlayLevel level = LoadPlayLevel(GetParam());
    const LevelLayout layout = GetLevelLayout(FindLevelIndex(level.name.c_str()));
    ASSERT_NE(layout.level, nullptr);
    const char* file = nullptr;
    for (int l = 0; l < layout.level->layerCount; ++l) {
        for (const PlacedObject& object : layout.layers[l]) {
            if (object.TileMap() != nullptr) file = layout.level->layers[l].staticCollisionFile;
        }
    }
    ASSERT_NE(file, nullptr);
    const auto wall = [&level](int c, int r) { return c >= 0 && r >= 0 && c < kSide && r < kSide && level.Solid(c, r); };
    // Unit edges: horizontal [c][line] along y = 32 line, vertical [line][r] along x = 32 line.
    std::vector<char> horizontal((kSide + 1) * (kSide + 1), 0);
    std::vector<char> vertical((kSide + 1) * (kSide + 1), 0);
    std::istringstream in(ReadAll(Program(file)));
    std::string line;
    std::getline(in, line);
    ASSERT_EQ(line, "Segments");
    std::getline(in, line);
    const int count = std::atoi(line.c_str());
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(std::getline(in, line));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d, %d, %d, %d", &x0, &y0, &x1, &y1), 4) << line;
        ASSERT_TRUE(x0 % kCell == 0 && y0 % kCell == 0 && x1 % kCell == 0 && y1 % kCell == 0) << line;
        ASSERT_TRUE((x0 == x1) != (y0 == y1)) << line;
        for (int at = std::min(x0, x1) / kCell; at < std::max(x0, x1) / kCell; ++at) {
            const int r = y0 / kCell;
            EXPECT_NE(wall(at, r - 1), wall(at, r)) << line;
            horizontal[static_cast<std::size_t>(at + (kSide + 1) * r)] = 1;
        }
        for (int at = std::min(y0, y1) / kCell; at < std::max(y0, y1) / kCell; ++at) {
            const int c = x0 / kCell;
            EXPECT_NE(wall(c - 1, at), wall(c, at)) << line;
            vertical[static_cast<std::size_t>(c + (kSide + 1) * at)] = 1;
        }
    }
    int faces = 0;
    int uncovered = 0;
    std::string firstUncovered;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            if (!wall(c, r)) continue;
            const struct {
                int c, r;
                const std::vector<char>& edges;
                int edgeC, edgeR;
            } sides[] = {{c, r - 1, horizontal, c, r},
                         {c, r + 1, horizontal, c, r + 1},
                         {c - 1, r, vertical, c, r},
                         {c + 1, r, vertical, c + 1, r}};
            for (const auto& side : sides) {
                if (side.c < 0 || side.r < 0 || side.c >= kSide || side.r >= kSide || wall(side.c, side.r)) continue;
                ++faces;
                if (side.edges[static_cast<std::size_t>(side.edgeC + (kSide + 1) * side.edgeR)] != 0) continue;
                if (uncovered++ == 0) {
                    firstUncovered = "wall cell " + std::to_string(c) + "," + std::to_string(r) + " facing " +
                                     std::to_string(side.c) + "," + std::to_string(side.r);
                }
            }
        }
    }
    EXPECT_GT(faces, kSide);
    EXPECT_EQ(uncovered, 0) << level.name << ", the first: " << firstUncovered;
}

INSTANTIATE_TEST_SUITE_P(PlayLevels, LevelGrids, ::testing::Range(0, 6));

// Every layer's static collision file loads through the framework's reader: the wall outline
// on the layer that holds a play level's tile map, no shapes elsewhere.
TEST(LevelStaticCollision, EveryLayerFileLoads) {
    FrameworkTest::FrameworkHarness harness;
    harness.Start(0);
    harness.RunFrames(1);
    Brackwell::Layer* const layer = harness.GetLayer();
    ASSERT_NE(layer, nullptr);
    const auto segments = [&]() {
        return harness.GetGame().GetCollisionEngine()->GetLayer(layer->GetCollisionId())->GetStaticLineSegmentsNumber();
    };
    int files = 0;
    for (int index = 0; index < kLevelCount; ++index) {
        const LevelLayout layout = GetLevelLayout(index);
        for (int l = 0; l < layout.level->layerCount; ++l) {
            bool holdsMap = false;
            for (const PlacedObject& object : layout.layers[l]) holdsMap = holdsMap || object.TileMap() != nullptr;
            const int before = segments();
            const char* const file = layout.level->layers[l].staticCollisionFile;
            ASSERT_EQ(layer->ReadInformation_StaticCollision(Program(file)), Brackwell::Layer::StaticCollisionRead) << file;
            EXPECT_EQ(segments() > before, holdsMap) << file;
            ++files;
        }
    }
    EXPECT_EQ(files, 29);
}

} // namespace
