/*
 * Tests the tile map against a bank of 16-by-16 tiles on one atlas. They check how the grid splits
 * into chunks of up to 16 by 16 cells, each cell drawn as six vertices, and how cells map to
 * texture coordinates, flips and show/hide. They also check animation steps, culled drawing and
 * cloning, and how a bank is saved and loaded. The helpers find a cell's six vertices inside its
 * chunk mesh, and the draw tests add maps under holder nodes of the shared drawable scene.
 */
#include "DrawableTestSupport.h"
#include "Engine_TileBank.h"
#include "Engine_TileMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using EngineTest::NamedTexture;
using Engine::Mesh;
using Engine::TileBank;
using Engine::TileCell;
using Engine::TileFrame;
using Engine::TileMap;

// Texture-coordinate checks use a hundredth of this, because half a texel of a 512-pixel atlas is
// under 0.001.
constexpr float kTolerance = 0.0005f;
constexpr int kCell = TileMap::kVerticesPerCell;

// The atlas is square and holds 16 tiles a side, so a width of 256 gives 16-pixel tiles and 512
// gives 32-pixel tiles.
Core::Pointer<TileBank> MakeBank(int atlasWidth) {
    return Core::Pointer<TileBank>(new TileBank(new NamedTexture("atlas", atlasWidth, atlasWidth)));
}

// The chunk mesh holding cell (x, y) and the cell's first vertex in it: column by column within
// the chunk, six vertices per cell.
const Mesh& CellMesh(const TileMap& map, int x, int y, int& base) {
    // Chunks are 16 cells a side, so integer division picks the chunk and the remainder the cell
    // within it.
    const Engine::TileChunk& chunk = map.GetChunk(x / 16, y / 16);
    // Uses the chunk's real row count, so partial chunks work: in a 20x18 map, cell (17, 3) is in
    // chunk (1, 0) with 16 rows, giving base (1*16+3)*6 = 114; cell (17, 17) is in chunk (1, 1)
    // with 2 rows, giving (1*2+1)*6 = 18.
    base = ((x % 16) * (chunk.endRow - chunk.firstRow) + y % 16) * kCell;
    return *chunk.mesh;
}

// Copies the cell's six texture coordinates in vertex order.
std::vector<Math::Point2D> CellTexCoords(const TileMap& map, int x, int y) {
    int base = 0;
    const Mesh& mesh = CellMesh(map, x, y, base);
    std::vector<Math::Point2D> out;
    for (int i = 0; i < kCell; ++i) out.push_back(mesh.GetTexCoord(base + i));
    return out;
}

// Copies the cell's six positions, which are in cell units, not pixels.
std::vector<Math::Vector3D> CellPositions(const TileMap& map, int x, int y) {
    int base = 0;
    const Mesh& mesh = CellMesh(map, x, y, base);
    std::vector<Math::Vector3D> out;
    for (int i = 0; i < kCell; ++i) out.push_back(mesh.GetPosition(base + i));
    return out;
}

// 20 columns and 18 rows split as 16+4 and 16+2, so the chunks are 2 by 2, and the last one holds
// 4*2 cells of 6 vertices.
TEST(TileMap, CutsTheGridIntoChunksOfSixteenCellsWithSixVerticesEach) {
    const Core::Pointer<TileMap> map(new TileMap(20, 18, MakeBank(256))); // tiles of 16 pixels
    EXPECT_EQ(map->GetColumnsCount(), 20u);
    EXPECT_EQ(map->GetRowsCount(), 18u);
    ASSERT_EQ(map->GetChunkColumnsCount(), 2);
    ASSERT_EQ(map->GetChunkRowsCount(), 2);
    struct Case {
        int cx, cy, firstColumn, endColumn, firstRow, endRow;
    };
    const Case cases[] = {{0, 0, 0, 16, 0, 16}, {1, 0, 16, 20, 0, 16}, {0, 1, 0, 16, 16, 18}, {1, 1, 16, 20, 16, 18}};
    for (const Case& c : cases) {
        const Engine::TileChunk& chunk = map->GetChunk(c.cx, c.cy);
        EXPECT_EQ(chunk.firstColumn, c.firstColumn);
        EXPECT_EQ(chunk.endColumn, c.endColumn);
        EXPECT_EQ(chunk.firstRow, c.firstRow);
        EXPECT_EQ(chunk.endRow, c.endRow);
        const int vertices = (c.endColumn - c.firstColumn) * (c.endRow - c.firstRow) * kCell;
        EXPECT_EQ(chunk.mesh->GetPositionCount(), vertices);
        EXPECT_EQ(chunk.mesh->GetTexCoordCount(), vertices);
        EXPECT_EQ(chunk.mesh->GetColorCount(), 0);
        EXPECT_EQ(chunk.mesh->GetIndexCount(), 0);
        EXPECT_EQ(chunk.mesh->GetSubset(0).lastIndex, vertices - 1);
        // Each chunk is one transparent, non-indexed subset with no vertex colours, covering all
        // its vertices.
        EXPECT_TRUE(chunk.mesh->GetSubset(0).transparent);
        // A partial last chunk's box still spans 16 tiles of 16 pixels.
        EXPECT_EQ(chunk.box.corners[6], Math::Vector3D(256.0f * c.cx, 256.0f * c.cy, -1.0f));
        // corners[6] is the box's minimum, at z -1, and corners[0] its maximum, at z 0.
        EXPECT_EQ(chunk.box.corners[0], Math::Vector3D(256.0f * c.cx + 256.0f, 256.0f * c.cy + 256.0f, 0.0f));
    }
    // Last chunk: 4 columns * 2 rows * 6 = 48 vertices.
    EXPECT_EQ(map->GetChunk(1, 1).mesh->GetPositionCount(), 48);
    // The whole map's box is 20*16 by 18*16 pixels, unlike the chunk boxes.
    EXPECT_EQ(map->GetMapBox().corners[0], Math::Vector3D(320.0f, 288.0f, 0.0f));
    EXPECT_EQ(map->GetMapBox().corners[6], Math::Vector3D(0.0f, 0.0f, -1.0f));

    // Every cell starts hidden (its quad collapsed to its corner) on the tile that repeats the
    // atlas every 16 cells.
    EXPECT_EQ(map->GetCell(17, 3).GetTileIndex(), 0x13);
    // The default tile has x % 16 as its high hex digit and y % 16 as its low one: (17, 3) gives
    // 0x13 and (2, 17) gives 0x21.
    EXPECT_EQ(map->GetCell(2, 17).GetTileIndex(), 0x21);
    EXPECT_FALSE(map->GetVisibleTile(17, 3));
    // All six positions sit on the cell's own grid corner.
    for (const Math::Vector3D& p : CellPositions(*map, 17, 3)) EXPECT_EQ(p, Math::Vector3D(17.0f, 3.0f, 0.0f));
}

// The high hex digit of a tile picks the atlas column and the low digit the row, so 0x23 spans u
// 2/16 to 3/16 and v 3/16 to 4/16. Vertices 1 and 5 have their u moved half a texel toward the
// tile, and vertices 3 and 5 their v. A flip swaps which edge each vertex takes, and the inset
// moves with it.
TEST(TileMap, TextureCoordinatesCoverTheTileInsetByHalfATexelAndMirrorWithTheFlips) {
    const float h = 1.0f / 1024.0f; // half a texel of a 512-pixel atlas
    struct Case {
        std::uint8_t tile;
        bool flipH, flipV;
        // Vertices 1, 2, 3 and 5 (4 repeats 3, 6 repeats 1).
        float u1, v1, u2, v2, u3, v3, u5, v5;
    };
    const Case cases[] = {
        {0x23, false, false, 0.125f + h, 0.1875f, 0.1875f, 0.1875f, 0.1875f, 0.25f - h, 0.125f + h, 0.25f - h},
        {0x00, true, false, 0.0625f - h, 0.0f, 0.0f, 0.0f, 0.0f, 0.0625f - h, 0.0625f - h, 0.0625f - h},
        {0x00, false, true, h, 0.0625f, 0.0625f, 0.0625f, 0.0625f, h, h, h},
        {0xFF, true, true, 1.0f - h, 1.0f, 0.9375f, 1.0f, 0.9375f, 0.9375f + h, 1.0f - h, 0.9375f + h},
    };
    for (const Case& c : cases) {
        // A fresh map per case, so one case's flips cannot leak into the next.
        const Core::Pointer<TileMap> map(new TileMap(3, 3, MakeBank(512)));
        TileCell cell(c.tile);
        // Setting the cell comes first; the flips are then applied to the cell already placed.
        map->SetCell(1, 2, cell);
        map->SetFlipHorizontal(1, 2, c.flipH);
        map->SetFlipVertical(1, 2, c.flipV);
        EXPECT_EQ(map->GetFlipHorizontal(1, 2), c.flipH);
        EXPECT_EQ(map->GetFlipVertical(1, 2), c.flipV);
        const std::vector<Math::Point2D> t = CellTexCoords(*map, 1, 2);
        const int tile = c.tile;
        EXPECT_NEAR(t[0].x, c.u1, kTolerance / 100) << tile;
        EXPECT_NEAR(t[0].y, c.v1, kTolerance / 100) << tile;
        EXPECT_NEAR(t[1].x, c.u2, kTolerance / 100) << tile;
        EXPECT_NEAR(t[1].y, c.v2, kTolerance / 100) << tile;
        EXPECT_NEAR(t[2].x, c.u3, kTolerance / 100) << tile;
        EXPECT_NEAR(t[2].y, c.v3, kTolerance / 100) << tile;
        EXPECT_NEAR(t[4].x, c.u5, kTolerance / 100) << tile;
        EXPECT_NEAR(t[4].y, c.v5, kTolerance / 100) << tile;
        // The quad repeats vertex 3 as vertex 4 and vertex 1 as vertex 6, making two triangles.
        EXPECT_EQ(t[3], t[2]);
        EXPECT_EQ(t[5], t[0]);
    }
}

TEST(TileMap, CellsShowHideAndKeepTheirTextureCoordinates) {
    const Core::Pointer<TileMap> map(new TileMap(20, 18, MakeBank(256)));
    // Setting a cell also makes it visible.
    map->SetCell(17, 3, TileCell(0x42));
    EXPECT_TRUE(map->GetVisibleTile(17, 3));
    EXPECT_EQ(map->GetCell(17, 3).GetTileIndex(), 0x42);
    // A visible cell fills one cell unit, in the order q0, q1, q2, q2, q3, q0.
    const std::vector<Math::Vector3D> quad = {{17, 3, 0}, {18, 3, 0}, {18, 4, 0}, {18, 4, 0}, {17, 4, 0}, {17, 3, 0}};
    EXPECT_EQ(CellPositions(*map, 17, 3), quad);
    const std::vector<Math::Point2D> coords = CellTexCoords(*map, 17, 3);
    EXPECT_NEAR(coords[1].x, 0.3125f, kTolerance); // column 4 ends at 5/16
    EXPECT_NEAR(coords[1].y, 0.125f, kTolerance);  // row 2 starts at 2/16

    map->SetVisibleTile(17, 3, false);
    // Hiding collapses the positions but leaves the texture coordinates as they were, so showing
    // only has to restore the positions.
    EXPECT_EQ(CellPositions(*map, 17, 3), std::vector<Math::Vector3D>(6, Math::Vector3D(17, 3, 0)));
    EXPECT_EQ(CellTexCoords(*map, 17, 3), coords);
    map->SetVisibleTile(17, 3, true);
    EXPECT_EQ(CellPositions(*map, 17, 3), quad);
    // Neighbours in the chunk are untouched.
    EXPECT_EQ(CellPositions(*map, 17, 2), std::vector<Math::Vector3D>(6, Math::Vector3D(17, 2, 0)));
    EXPECT_EQ(CellPositions(*map, 17, 4), std::vector<Math::Vector3D>(6, Math::Vector3D(17, 4, 0)));
}

// Every map added here shares one bank, so the tests can show which state belongs to the bank and
// which to each map.
class TileMapDrawTest : public DrawableTest::DrawableScene {
protected:
    // A bank of 16-pixel tiles whose tile 5 shows tile 5 for 0.5 s, then tile 6 for 0.25 s.
    void SetUp() override {
        bank_ = MakeBank(256);
        // The steps of tile 5 name tiles 5 and 6.
        bank_->SetTileAnimation(5, {TileFrame{5, 0.5f}, TileFrame{6, 0.25f}});
    }

    // The holder places the map at (x, y) in the scene.
    Core::Pointer<TileMap> AddMap(int columns, int rows, float x, float y) {
        const Core::Pointer<TileMap> map(new TileMap(columns, rows, bank_));
        AddHolder(x, y, 0.0f)->AddChild(map);
        return map;
    }

    Core::Pointer<TileBank> bank_;
};

TEST_F(TileMapDrawTest, AnimatedTilesStepTogetherAndRefreshWhenDrawn) {
    const Core::Pointer<TileMap> map = AddMap(4, 4, 0.0f, 0.0f);
    map->SetCell(0, 0, TileCell(5));
    map->SetCell(3, 2, TileCell(5));
    // Tile 5 is column 0, row 5, and vertex 2 takes the row's start, 5/16.
    const float tile5u = CellTexCoords(*map, 0, 0)[1].y; // v of row 5's bottom edge
    EXPECT_NEAR(tile5u, 5.0f / 16.0f, kTolerance);

    // Four updates of 0.3 s. At 0.3 the step stays 0. At 0.6 it passes 0.5, goes to step 1 and the
    // timer restarts at 0, dropping the extra 0.1. At 0.9, 0.3 passes 0.25, so it goes back to
    // step 0 with the timer at 0. At 1.2 it holds step 0 at 0.3.
    const std::uint32_t steps[] = {0, 1, 0, 0};
    const float timers[] = {0.3f, 0.0f, 0.0f, 0.3f};
    for (int i = 0; i < 4; ++i) {
        map->Update(0.3f);
        EXPECT_EQ(map->GetTileFrameIndex(5), steps[i]) << i;
        EXPECT_NEAR(map->GetTileTimer(5), timers[i], kTolerance) << i;
        // The meshes are only checked right after the change to step 1.
        if (i != 1) continue;
        // Changing steps does not touch the meshes: the draw does.
        EXPECT_NEAR(CellTexCoords(*map, 3, 2)[1].y, 5.0f / 16.0f, kTolerance);
        // One draw refreshes every cell showing tile 5, both (0, 0) and (3, 2).
        map->RenderSelf();
        EXPECT_NEAR(CellTexCoords(*map, 0, 0)[1].y, 6.0f / 16.0f, kTolerance);
        EXPECT_NEAR(CellTexCoords(*map, 3, 2)[1].y, 6.0f / 16.0f, kTolerance);
        EXPECT_EQ(map->GetCell(3, 2).GetTileIndex(), 5); // the cell keeps its own tile
    }
    // A second map over the same bank keeps its own steps.
    const Core::Pointer<TileMap> other = AddMap(1, 1, 0.0f, 0.0f);
    // The steps are kept per map, not on the shared bank, so a new map starts at step 0.
    EXPECT_EQ(other->GetTileFrameIndex(5), 0u);
}

TEST_F(TileMapDrawTest, SubmitsOneItemPerChunkInViewAndRefreshesOnlyThose) {
    SetPass(0, 1);
    // 40 columns make chunks of 16, 16 and 8 cells, at x 0, 256 and 512 pixels.
    const Core::Pointer<TileMap> map = AddMap(40, 4, 0.0f, 0.0f); // chunks of 256 pixels from x 0
    map->SetColor(Math::Color(0.5f, 0.25f, 1.0f, 0.0f));
    map->SetOpacity(0.75f);
    map->SetCell(0, 0, TileCell(5));
    // Cell 39 is 39*16 = 624 pixels along, in the third chunk.
    map->SetCell(39, 0, TileCell(5)); // in the third chunk, at x 624: out of view
    const Core::Pointer<TileMap> away = AddMap(4, 4, 3000.0f, 0.0f);
    away->SetCell(0, 0, TileCell(5));
    LookFrom(500.0f);
    for (const Core::Pointer<TileMap>& m : {map, away}) {
        m->Update(0.3f);
        // Two updates of 0.3 s pass tile 5's first 0.5 s step.
        m->Update(0.3f); // tile 5 now shows tile 6
    }

    scene_->Draw(&scene_->frustum);
    // Only the two chunks in view are submitted; the third chunk and the map at x 3000 are culled.
    ASSERT_EQ(Queue().GetDepthSortedItems().size(), 2u);
    for (const Engine::RenderItem& item : Queue().GetDepthSortedItems()) {
        EXPECT_EQ(item.effect, map->GetEffect());
        // The atlas goes on the effect's texture slot 1, not on the item.
        EXPECT_EQ(item.effect->GetTexture(1), bank_->GetAtlas());
        EXPECT_FALSE(item.texture);
        // The item's colour is the map's RGB with the opacity as alpha.
        EXPECT_EQ(item.color, Math::Color(0.5f, 0.25f, 1.0f, 0.75f));
        // The world matrix scales cell units by the 16-pixel tile size: cell x 2 lands at 32.
        EXPECT_NEAR((item.worldMatrix * Math::Vector3D(2.0f, 1.0f, 0.0f)).x, 32.0f, kTolerance); // 16 pixels a tile
    }
    EXPECT_EQ(Queue().GetDepthSortedItems()[0].mesh, map->GetChunk(0, 0).mesh);
    EXPECT_EQ(Queue().GetDepthSortedItems()[1].mesh, map->GetChunk(1, 0).mesh);
    EXPECT_NEAR(CellTexCoords(*map, 0, 0)[1].y, 6.0f / 16.0f, kTolerance);
    EXPECT_NEAR(CellTexCoords(*map, 39, 0)[1].y, 5.0f / 16.0f, kTolerance);  // culled chunk: not refreshed
    EXPECT_NEAR(CellTexCoords(*away, 0, 0)[1].y, 5.0f / 16.0f, kTolerance); // culled map: not refreshed

    // On the HUD nothing is culled.
    Queue().Clear();
    away->hudObject = true;
    // A HUD map is drawn to the overlay without culling and gets its tiles refreshed.
    away->RenderSelf();
    EXPECT_EQ(Queue().GetOverlayItems().size(), 1u);
    EXPECT_NEAR(CellTexCoords(*away, 0, 0)[1].y, 6.0f / 16.0f, kTolerance);
    away->SetVisible(false, false);
    // A hidden map adds nothing, so the count stays at the one earlier item.
    away->RenderSelf();
    EXPECT_EQ(Queue().GetOverlayItems().size(), 1u);
}

TEST_F(TileMapDrawTest, AClonedMapSharesTheBankAndOwnsItsMeshesEffectAndSteps) {
    const Core::Pointer<TileMap> map = AddMap(20, 2, 0.0f, 0.0f);
    map->SetCell(18, 1, TileCell(5));
    map->SetOpacity(0.5f);
    // 0.6 s passes tile 5's first step, moving the original to step 1.
    map->Update(0.6f);
    ASSERT_EQ(map->GetTileFrameIndex(5), 1u);
    const Core::Pointer<TileMap> copy(map->Clone());
    // The clone reports "Engine::Node" as its class name.
    EXPECT_STREQ(copy->GetClassName(), "Engine::Node");
    EXPECT_EQ(copy->GetTileBank(), map->GetTileBank());
    // The clone builds its own effect but puts the same bank's atlas on slot 1.
    EXPECT_NE(copy->GetEffect(), map->GetEffect());
    EXPECT_EQ(copy->GetEffect()->GetTexture(1), bank_->GetAtlas());
    // The clone's steps start over at 0, while its opacity and cell visibility are copied.
    EXPECT_EQ(copy->GetTileFrameIndex(5), 0u);
    EXPECT_EQ(copy->GetOpacity(), 0.5f);
    EXPECT_TRUE(copy->GetVisibleTile(18, 1));
    ASSERT_EQ(copy->GetChunkColumnsCount(), 2);
    EXPECT_NE(copy->GetChunk(1, 0).mesh, map->GetChunk(1, 0).mesh);
    EXPECT_EQ(CellPositions(*copy, 18, 1), CellPositions(*map, 18, 1));
    // The clone's chunk meshes are its own, so hiding a cell there leaves the original untouched.
    copy->SetVisibleTile(18, 1, false);
    EXPECT_TRUE(map->GetVisibleTile(18, 1));
    EXPECT_NE(CellPositions(*copy, 18, 1), CellPositions(*map, 18, 1));
}

// Save writes the atlas name first. A name is cut to its part from "TileMaps\" on, or made
// relative to the resources folder. Other names are saved as they are and load with no atlas. The
// tile steps always come back.
TEST(TileBankStream, SavesTheAtlasFromItsTileMapsFolderAndLoadsTheStepsBack) {
    const Core::String resources = DrawableTest::ResourcesFolder();
    const Core::String level = resources + "\\TileMaps\\level_0\\a.png";
    struct Case {
        Core::String atlasName;
        Core::String saved;
        Core::String loaded; // empty: no atlas
    };
    const Case cases[] = {
        {level, "TileMaps\\level_0\\a.png", level},
        {"\\elsewhere\\TileMaps\\b.png", "TileMaps\\b.png", resources + "\\TileMaps\\b.png"},
        {resources + "\\Tiles\\c.png", "Tiles\\c.png", resources + "\\Tiles\\c.png"},
        {"\\elsewhere\\c.png", "\\elsewhere\\c.png", ""},
        {"..\\x.png", "..\\x.png", ""},
    };
    for (const Case& c : cases) {
        const Core::Pointer<TileBank> bank(new TileBank(new NamedTexture(c.atlasName.c_str(), 64, 64)));
        bank->SetTileAnimation(0, {TileFrame{3, 0.5f}});
        bank->SetTileAnimation(255, {TileFrame{1, 0.25f}, TileFrame{2, 0.75f}});
        Core::MemoryFile file;
        bank->Save(&file);
        // Reads the raw buffer back to get the leading name field that Save wrote.
        Core::MemoryFile read(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
        Core::String saved;
        read >> saved;
        EXPECT_EQ(saved, c.saved) << c.atlasName;

        const Core::Pointer<TileBank> loaded = DrawableTest::RoundTrip(bank.Get());
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetAtlas() ? loaded->GetAtlas()->GetFileName() : Core::String(), c.loaded) << c.atlasName;
        ASSERT_EQ(loaded->GetTileAnimation(255).size(), 2u);
        EXPECT_EQ(loaded->GetTileAnimation(255)[1].tile, 2);
        EXPECT_EQ(loaded->GetTileAnimation(255)[1].duration, 0.75f);
        EXPECT_EQ(loaded->GetTileAnimation(0).size(), 1u);
        EXPECT_TRUE(loaded->GetTileAnimation(1).empty());
    }
    // The generated atlas loads back through its saved name.
    const Core::Pointer<TileBank> real(new TileBank(Renderer::LoadTexture(DrawableTest::TileAtlasPath(), false)));
    const Core::Pointer<TileBank> again = DrawableTest::RoundTrip(real.Get());
    ASSERT_TRUE(again && again->GetAtlas());
    EXPECT_EQ(again->GetAtlas()->GetFileName(), DrawableTest::TileAtlasPath());
    EXPECT_EQ(again->GetTileSize(), 16.0f);
}

// Every shorter prefix of a valid stream is tried. Each must leave the new bank with no atlas and
// no steps, so a load that fails partway keeps nothing it has read.
TEST(TileBankStream, ACorruptStreamChangesNothingAndAnAtlaslessBankStillMakesAMap) {
    const Core::Pointer<TileBank> bank(new TileBank(new NamedTexture("x.png", 64, 64)));
    bank->SetTileAnimation(7, {TileFrame{1, 0.5f}});
    Core::MemoryFile file;
    bank->Save(&file);
    const std::vector<char>& bytes = file.GetBuffer().bytes;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const Core::Pointer<TileBank> loaded(new TileBank);
        Core::MemoryFile read(bytes.data(), static_cast<int>(length));
        loaded->Load(&read);
        EXPECT_FALSE(loaded->GetAtlas()) << length;
        EXPECT_TRUE(loaded->GetTileAnimation(7).empty()) << length;
    }
    // A step count far beyond the data.
    Core::MemoryFile oversized;
    oversized << Core::String("x.png");
    oversized.WriteValue(std::uint32_t{0xFFFFFFFFu});
    const Core::Pointer<TileBank> loaded(new TileBank);
    Core::MemoryFile read(oversized.GetBuffer().GetData(), static_cast<int>(oversized.GetBuffer().GetSize()));
    loaded->Load(&read);
    EXPECT_TRUE(loaded->GetTileAnimation(0).empty());

    // Registered by name; without atlas its tiles have no size, and a map over it is empty.
    const Core::Pointer<Core::Object> byName(Core::ClassRegistry::Create("Engine::TileBank"));
    TileBank* const empty = dynamic_cast<TileBank*>(byName.Get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetTileSize(), 0.0f);
    // This map is only expected to build, take a cell and draw without failing.
    const Core::Pointer<TileMap> map(new TileMap(2, 2, empty));
    map->SetCell(1, 1, TileCell(3));
    map->RenderSelf();
}

} // namespace
