/*
 * Tests the grid entity on small harness levels. When it starts, it toggles objects named gate0,
 * gate1 and so on until a number has no object. It also builds a cell collider, which it copies
 * from a tile map named "grid" when one exists. FillCells writes rectangles of cells and IsBlocked
 * looks at a cell and its neighbours. Each level is set up by installing a builder on the harness
 * factory and then running frames: the first frame builds the level and the second starts its
 * objects. FindObject, the lookup by class and name, is checked on the same levels.
 */
#include "Tambervale_FindObject.h"
#include "Tambervale_Grid.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_Toggleable.h"

#include "Brackwell_TileMap.h"
#include "FrameworkHarness.h"
#include "PAL_FileSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands in for a gate: counts its toggles.
class ToggleCounter : public Entity, public Toggleable {
public:
    // Returns true on every call, so the grid's walk never sees a failed toggle; the test reads
    // only the count.
    bool Toggle() override {
        ++toggles;
        return true;
    }
    int toggles = 0;
};

// One object for Start to create: its name, the layer (0 or 1) it goes on, and whether it is a
// ToggleCounter rather than a plain Entity.
struct Placed {
    const char* name;
    std::uint32_t layer;
    bool toggleable;
};

class GridTest : public testing::Test {
protected:
    // A level of two layers holding the objects in this order, then the grid on layer 0; the
    // first frame builds it, the second starts the objects.
    void Start(const std::vector<Placed>& placed) {
        // The builder runs later, inside the harness frames, so it captures placed by value; the
        // level index it receives is ignored.
        harness.factory->builder = [this, placed](std::uint32_t) {
            Brackwell::Level* const level = FrameworkTest::MakePlainLevel("level_0");
            // A second layer, so a Placed entry with layer 1 has somewhere to go.
            level->AddLayer(CORE_NEW Brackwell::Layer(1.0f));
            // Cleared on each build so that objects[i] always matches placed[i].
            objects.clear();
            for (const Placed& p : placed) {
                // Only ToggleCounter objects are Toggleable, so only they can be toggled by the
                // grid.
                Entity* const object = p.toggleable ? CORE_NEW ToggleCounter : CORE_NEW Entity;
                object->SetName(p.name);
                level->GetLayer(p.layer)->AddGameObject(object);
                objects.push_back(object);
            }
            grid = CORE_NEW Grid;
            grid->SetName("grid");
            // Hiding the grid checks that it still starts and becomes active.
            grid->SetVisible(false); // the grid is active whatever its visibility
            level->GetLayer(0)->AddGameObject(grid);
            return level;
        };
        harness.Start(0);
        harness.RunFrames(2);
    }

    // The cast is to a reference, so an index whose object is not a ToggleCounter throws
    // std::bad_cast instead of returning a count.
    int Toggles(std::size_t index) const { return dynamic_cast<ToggleCounter&>(*objects[index]).toggles; }

    FrameworkTest::FrameworkHarness harness{{"level_0"}};
    std::vector<Entity*> objects;
    Grid* grid = nullptr;
};

TEST_F(GridTest, StartTogglesNumberedGatesUpToTheFirstGap) {
    // gate0 appears on both layers and gate1 appears twice (the second is a plain Entity); there
    // is no gate2, so gate3 is never reached.
    Start({{"gate0", 0, true}, {"gate1", 0, true}, {"gate3", 0, true}, {"gate0", 1, true}, {"gate1", 0, false}});
    EXPECT_EQ(Toggles(0), 1);
    EXPECT_EQ(Toggles(1), 1);
    EXPECT_EQ(Toggles(2), 0); // no gate2: the walk stopped
    EXPECT_EQ(Toggles(3), 1); // both objects named gate0
    EXPECT_TRUE(grid->IsActive());
    ASSERT_NE(grid->GetGridCollider(), nullptr);
    // The grid's collider is its grid collider, so other objects collide against the cells.
    EXPECT_EQ(grid->GetCollider(), grid->GetGridCollider());
}

TEST_F(GridTest, FindObjectTakesTheFirstOfTheClassLayerByLayer) {
    // Called before any level exists, the lookup must return null rather than fail.
    EXPECT_EQ(FindObject<Grid>("grid"), nullptr); // no game yet
    Start({{"thing", 0, false}, {"thing", 1, true}, {"other", 1, true}});
    EXPECT_EQ(FindObject<Grid>("grid"), grid);
    EXPECT_EQ(FindObject<Entity>("grid"), grid);
    // Both things match Entity, and the layer 0 one comes first; asking for ToggleCounter skips it
    // and finds the one on layer 1.
    EXPECT_EQ(FindObject<Entity>("thing"), objects[0]);
    EXPECT_EQ(FindObject<ToggleCounter>("thing"), objects[1]);
    EXPECT_EQ(FindObject<Grid>("thing"), nullptr);
    EXPECT_EQ(FindObject<Entity>("Thing"), nullptr); // exact, case-sensitive
    EXPECT_EQ(FindObject<Entity>("missing"), nullptr);
}

TEST_F(GridTest, FillCellsAndIsBlocked) {
    Start({});
    // The first and third arguments bound the rows and the second and fourth bound the columns,
    // each as start inclusive and end exclusive. Here that gives rows 16 to 18 and columns 30 to
    // 33.
    grid->FillCells(19, 30, 16, 34, 1);
    int filled = 0;
    for (int row = 0; row < 100; ++row) {
        for (int column = 0; column < 100; ++column) {
            const bool solid = grid->GetGridCollider()->IsSolid(row, column);
            filled += solid ? 1 : 0;
            EXPECT_EQ(solid, row >= 16 && row <= 18 && column >= 30 && column <= 33) << row << ", " << column;
        }
    }
    // 3 rows times 4 columns gives 12 solid cells.
    EXPECT_EQ(filled, 12);
    grid->FillCells(16, 30, 19, 34, 0); // empty row range: nothing changes
    EXPECT_TRUE(grid->GetGridCollider()->IsSolid(17, 31));

    struct Case {
        int row, col;
        bool blocked;
    };
    // IsBlocked is true when the cell or any of its eight neighbours is solid. So (19, 34) is
    // blocked by its diagonal neighbour (18, 33), while (20, 35) is two rows away and is not.
    // Cells past the map's edge count as solid.
    const Case cases[] = {
        {15, 31, true},  // the wall is one row below
        {14, 31, false}, // two rows away
        {17, 29, true},  {17, 28, false}, {20, 35, false}, {19, 34, true},
        {50, 0, true},   {50, 99, true},  {0, 50, true},   {99, 50, true}, // the border looks past the edge
        {1, 1, false},   {98, 98, false},
    };
    for (const Case& c : cases) EXPECT_EQ(grid->IsBlocked(c.row, c.col), c.blocked) << c.row << ", " << c.col;
}

TEST_F(GridTest, CellsComeFromTheTileMapNamedGrid) {
    // A map of 4 columns and 3 rows: floor, two contact walls and two other tiles; the grid
    // beyond the map counts as outside.
    harness.factory->builder = [this](std::uint32_t) {
        Brackwell::Level* const level = FrameworkTest::MakePlainLevel("level_0");
        const Core::String atlas = Core::String(PAL::GetExecutableDirectory()) +
                                   "\\Resources\\TileMaps\\test\\atlas\\tileBank_grid.png";
        Brackwell::TileMap* const map = CORE_NEW Brackwell::TileMap(
            4, 3, Core::Pointer<Brackwell::TileBank>(CORE_NEW Brackwell::TileBank(atlas)), "\\no\\such\\grid.txt");
        for (int column = 0; column < 4; ++column) {
            // SetTile takes the column first, then the row.
            for (int row = 0; row < 3; ++row) map->SetTile(column, row, Brackwell::TileBankEntry(0, 0));
        }
        // Bank entries (1,0) and (2,0) map to cell value 2, entries (3,0) and (0,1) map to 1, and
        // the floor entry (0,0) maps to 0.
        map->SetTile(1, 0, Brackwell::TileBankEntry(1, 0));
        map->SetTile(2, 1, Brackwell::TileBankEntry(2, 0));
        map->SetTile(3, 2, Brackwell::TileBankEntry(3, 0));
        map->SetTile(0, 2, Brackwell::TileBankEntry(0, 1));
        map->SetName("grid");
        level->GetLayer(0)->AddGameObject(map);
        grid = CORE_NEW Grid;
        grid->SetName("grid");
        level->GetLayer(0)->AddGameObject(grid);
        return level;
    };
    harness.Start(0);
    harness.RunFrames(2);
    ASSERT_NE(grid->GetGridCollider(), nullptr);
    const GridCollider& cells = *grid->GetGridCollider();
    // Indexed by row first, the reverse of SetTile: the tile at column 1, row 0 is expected[0][1].
    const int expected[3][4] = {{0, 2, 0, 0}, {0, 0, 2, 0}, {1, 0, 0, 1}}; // [row][column]
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(cells.GetCell(row, column), expected[row][column]) << row << ", " << column;
        }
    }
    // Cells past the map's four columns or three rows read as the outside value, even far inside
    // the grid's own range.
    EXPECT_EQ(cells.GetCell(0, 4), GridCollider::kOutsideValue);
    EXPECT_EQ(cells.GetCell(3, 0), GridCollider::kOutsideValue);
    EXPECT_EQ(cells.GetCell(99, 99), GridCollider::kOutsideValue);
}

TEST_F(GridTest, RegisteredByNameAndEndsWithItsCells) {
    // Creating the class by name from the registry yields a Grid.
    const Core::Pointer<Core::Object> made(Core::ClassRegistry::Create("Grid"));
    ASSERT_TRUE(made);
    EXPECT_STREQ(made->GetClassName(), "Grid");
    const Core::Pointer<Grid> lone(CORE_NEW Grid);
    // A Grid outside any level has no cells before OnStart, and with no cells every query reports
    // blocked.
    EXPECT_TRUE(lone->IsBlocked(50, 50)); // no cells before OnStart
    // The rectangle is not empty, but there are no cells to write into yet; (50, 50) is still free
    // after OnStart.
    lone->FillCells(10, 0, 0, 10, 1);      // nothing to write
    lone->OnStart();
    EXPECT_FALSE(lone->IsBlocked(50, 50));
    // OnEnd releases the cells, so the collider pointer is null again and queries go back to
    // reporting blocked.
    lone->OnEnd();
    EXPECT_EQ(lone->GetGridCollider(), nullptr);
    EXPECT_TRUE(lone->IsBlocked(50, 50));
}

} // namespace
