// The level factory: level names and indices, the collision actors rebuilt for every level in
// index order, the empty stand-in levels, the references its builders keep, and the generated
// rendering grids read into tile maps.

#include "Brackwell_Camera.h"
#include "Brackwell_Level.h"
#include "Brackwell_Viewport.h"
#include "Collision_CollisionActor.h"
#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionFrame.h"
#include "Brackwell_TileMap.h"
#include "FrameworkHarness.h"
#include "LevelRowsTestSupport.h"
#include "PAL_FileSystem.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Tambervale.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

using FrameworkTest::FrameworkHarness;

TEST(MyLevelFactoryTest, LevelNamesMapToTheirIndicesExactly) {
    const Core::Pointer<MyLevelFactory> factory = new MyLevelFactory;
    // Ten levels, indices 0 to 9: four screens, then level_0 to level_5.
    EXPECT_EQ(factory->GetLevelsCount(), 10u);
    struct Case {
        const char* name;
        bool found;
        std::uint32_t index;
    };
    const Case cases[] = {
        {"options", true, 0}, {"credits", true, 1}, {"splash", true, 2}, {"menu", true, 3},
        {"level_0", true, 4}, {"level_5", true, 9}, {"Menu", false, 0}, {"MENU", false, 0},
        {"level_6", false, 0}, {"menu ", false, 0}, {"", false, 0},
    };
    // The sentinel 77 shows that a failed lookup leaves the out-parameter as it was.
    std::uint32_t untouched = 77;
    // A six-character string with a null after "menu" must not match "menu"; a lookup that stopped
    // at the first null would find index 3.
    EXPECT_FALSE(factory->GetLevelIndex(Core::String("menu\0x", 6), untouched));
    EXPECT_EQ(untouched, 77u);
    for (const Case& c : cases) {
        std::uint32_t index = 77;
        EXPECT_EQ(factory->GetLevelIndex(c.name, index), c.found) << c.name;
        // A found name writes its index; a missed one leaves 77.
        EXPECT_EQ(index, c.found ? c.index : 77u) << c.name;
        if (c.found) {
            // GetLevelName is the inverse of GetLevelIndex for every name found.
            EXPECT_STREQ(MyLevelFactory::GetLevelName(c.index), c.name);
        }
    }
    // 10 is one past the last level and has no name.
    EXPECT_EQ(MyLevelFactory::GetLevelName(10), nullptr);
}

// The shapes every level's actors must have: 56 actors, 87 frames and 12 segments in all.
void ExpectGameActors(const Brackwell::Game& game, const MyLevelFactory& factory) {
    // The game's list holds the factory's own actor pointers, in index order: the Nth actor in the
    // list must equal GetCollisionActor(N).
    const std::list<Collision2D::CollisionActor*>& actors = game.GetCollisionAssets();
    ASSERT_EQ(actors.size(), 56u);
    int index = 0;
    std::size_t frames = 0;
    std::size_t segments = 0;
    for (const Collision2D::CollisionActor* actor : actors) {
        EXPECT_EQ(actor, factory.GetCollisionActor(index)) << "actor " << index;
        for (const Collision2D::CollisionAnimation* animation : actor->animations) {
            frames += animation->frames.size();
            for (const Collision2D::CollisionFrame* frame : animation->frames) segments += frame->lineSegments.size();
        }
        ++index;
    }
    // Totals over all 56 actors, so a frame or segment lost from any actor shows here.
    EXPECT_EQ(frames, 87u);
    EXPECT_EQ(segments, 12u);
}

class LevelSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        factory_ = new MyLevelFactory;
        game_ = &harness_.StartWith<Tambervale>(factory_, Tambervale::kStartLevel);
    }

    FrameworkHarness harness_;
    MyLevelFactory* factory_ = nullptr;
    Tambervale* game_ = nullptr;
};

TEST_F(LevelSwitchTest, EveryLevelStartsWithTheFiftySixActorsInIndexOrder) {
    // Nothing is loaded until a frame runs, so the actor list starts empty.
    EXPECT_TRUE(game_->GetCollisionAssets().empty());
    harness_.RunFrames(1);
    ASSERT_NE(game_->GetCurrentLevel(), nullptr);
    // kStartLevel brings up "splash", index 2.
    EXPECT_EQ(game_->GetCurrentLevel()->GetName(), Core::String("splash"));
    EXPECT_EQ(factory_->GetLastBuildResult(), MyLevelFactory::BuildComplete);
    ExpectGameActors(*game_, *factory_);
    harness_.RunFrames(1);

    struct Step {
        const char* what;
        Brackwell::Game::RequestResult (*request)(Brackwell::Game&);
        const char* level;
    };
    // Through all ten levels by the game's own requests, the play levels one after the other.
    const auto next = [](Brackwell::Game& g) { return g.GoToNextLevel(); };
    const Step steps[] = {
        {"menu by name", [](Brackwell::Game& g) { return g.GoToLevel("menu"); }, "menu"},
        {"restart", [](Brackwell::Game& g) { return g.RestartLevel(); }, "menu"},
        {"next", next, "level_0"},
        {"next", next, "level_1"},
        {"next", next, "level_2"},
        {"next", next, "level_3"},
        {"next", next, "level_4"},
        {"next", next, "level_5"},
        {"first", [](Brackwell::Game& g) { return g.GoToFirstLevel(); }, "options"},
        {"next", next, "credits"},
        {"splash by name", [](Brackwell::Game& g) { return g.GoToLevel("splash"); }, "splash"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Each request is only queued and takes effect during the next frame, so the check comes
        // after RunFrames(1).
        ASSERT_EQ(step.request(*game_), Brackwell::Game::RequestQueued);
        harness_.RunFrames(1);
        ASSERT_NE(game_->GetCurrentLevel(), nullptr);
        EXPECT_EQ(game_->GetCurrentLevel()->GetName(), Core::String(step.level));
        // The actors are checked after each switch: every level must end up with the same 56 in
        // the same order.
        ExpectGameActors(*game_, *factory_);
        // The level holds at least what its tables place (spawners may have added clones).
        std::vector<Brackwell::GameObject*> objects;
        game_->GetCurrentLevel()->GetGameObjects(objects);
        std::uint32_t index = 0;
        ASSERT_TRUE(factory_->GetLevelIndex(step.level, index));
        // At least as many objects as the level's rows place; spawned clones may add more.
        EXPECT_GE(objects.size(), LevelRowsTest::AllObjects(static_cast<int>(index)).size());
    }
    // A name differing only in case is refused at once rather than queued.
    EXPECT_EQ(game_->GoToLevel("Menu"), Brackwell::Game::RequestInvalid);
}

TEST(MyLevelFactoryTest, ResetDropsTheBuildersReferencesButNotTheActorTable) {
    FrameworkHarness harness;
    MyLevelFactory* const factory = new MyLevelFactory;
    harness.StartWith<Tambervale>(factory, 0);
    harness.RunFrames(1);
    Collision2D::CollisionActor* const actor = factory->GetCollisionActor(27);
    ASSERT_NE(actor, nullptr);
    Brackwell::Level* const level = harness.GetGame().GetCurrentLevel();
    const Core::Pointer<Brackwell::Camera> camera = new Brackwell::Camera;
    const Core::Pointer<Brackwell::Viewport> viewport = new Brackwell::Viewport(0, 0, 1280, 720);
    // The builder's references are set by hand, so that Reset has each of them to clear.
    factory->level = level;
    factory->layers = {level->GetLayer(0), nullptr, nullptr};
    factory->cameras[4] = camera.Get();
    factory->viewport = viewport.Get();
    factory->placedObjects.push_back(camera.Get());
    factory->Reset();
    EXPECT_EQ(factory->level, nullptr);
    EXPECT_EQ(factory->layers[0], nullptr);
    EXPECT_EQ(factory->cameras[4], nullptr);
    EXPECT_EQ(factory->viewport, nullptr);
    EXPECT_TRUE(factory->placedObjects.empty());
    // Actor 27 is the same pointer after Reset. 56 is one past the last actor (0 to 55) and -1 is
    // before the first, so both give null.
    EXPECT_EQ(factory->GetCollisionActor(27), actor);
    EXPECT_EQ(factory->GetCollisionActor(56), nullptr);
    EXPECT_EQ(factory->GetCollisionActor(-1), nullptr);
}

TEST(MyLevelFactoryTest, WithoutAGameNoActorIsKeptAndAnIndexPastTheLevelsBuildsNothing) {
    const Core::Pointer<MyLevelFactory> factory = new MyLevelFactory;
    // Without a running game the level is still built, but no collision actors are kept, as
    // GetCollisionActor(0) shows.
    const Core::Pointer<Brackwell::Level> level = factory->CreateLevel(3);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetName(), Core::String("menu"));
    EXPECT_EQ(factory->GetLastBuildResult(), MyLevelFactory::BuildComplete);
    EXPECT_EQ(factory->GetCollisionActor(0), nullptr);
    // Index 10 is past the last level: no level is built and the last build result becomes
    // BuildNone.
    EXPECT_EQ(factory->CreateLevel(10), nullptr);
    EXPECT_EQ(factory->GetLastBuildResult(), MyLevelFactory::BuildNone);
}

// The generated grid of every play level reads into a tile map of the size the levels use, with
// every cell named.
TEST(LevelTileMapTest, EveryPlayLevelsRenderingGridReadsWhole) {
    // The rows' folders are relative, so they are joined to the executable's directory.
    const Core::String program(PAL::GetExecutableDirectory());
    for (int level = LevelRowsTest::kFirstPlayLevel; level < LevelRows::kLevelCount; ++level) {
        // In every play level, the first object of layer 1 is a tile-map row.
        const LevelRows::TileMapRow* const row = LevelRowsTest::Objects(level, 1)[0].TileMap();
        ASSERT_NE(row, nullptr) << level;
        const Core::String folder = program + row->folder;
        const Core::Pointer<Brackwell::TileBank> bank = new Brackwell::TileBank(folder + row->tileBank);
        // The levels use a grid of 100 by 100 cells.
        const Core::Pointer<Brackwell::TileMap> map = new Brackwell::TileMap(100, 100, bank, folder + row->renderingGrid);
        EXPECT_EQ(map->GetGridResult(), Brackwell::TileMap::GridRead) << row->folder;
        int shown = 0;
        // Counting the visible tiles over all cells: 100 * 100 = 10000 means no cell of the grid
        // was left empty.
        for (int c = 0; c < 100; ++c) {
            for (int r = 0; r < 100; ++r) shown += map->GetVisibleTile(c, r) ? 1 : 0;
        }
        EXPECT_EQ(shown, 100 * 100) << row->folder;
    }
}

} // namespace
