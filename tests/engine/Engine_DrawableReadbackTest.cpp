// Sprites and tile maps drawing the generated colour-coded sheet and atlas through an OpenGL
// renderer on a hidden window, read back after the frame. Skipped where there is no display.

#include "DrawableTestSupport.h"
#include "EngineReadbackTest.h"
#include "Engine_Sprite.h"
#include "Engine_SpriteAnimation.h"
#include "Engine_TileBank.h"
#include "Engine_TileMap.h"

#include "../renderer/RendererTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using RendererTest::Rgb;

constexpr int kWidth = 256;
constexpr int kHeight = 192;
const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

Rgb SheetColour(int frame) {
    const unsigned char* const c = DrawableTest::kSheetColours[frame];
    return Rgb{c[0], c[1], c[2]};
}

Rgb TileColour(int tile) { return Rgb{16 * (tile / 16) + 8, 16 * (tile % 16) + 8, 160}; }

class DrawableReadbackTest : public EngineTest::ReadbackTest {
protected:
    void SetUp() override { OpenWindow(kWidth, kHeight); }

    // A group at (x, y) that doubles what it holds, so that texels are magnified.
    Core::Pointer<Engine::TransformationGroup> AddHolder(float x, float y) {
        return ReadbackTest::AddHolder(x, y, 0.0f, 2.0f, 2.0f);
    }

    // Window pixel of the world point (x, y) at z 0; the origin is at (128, 96).
    Rgb At(int x, int y) const { return RendererTest::BackBufferPixel(pixels_, kWidth, 128 + x, 96 + y); }
};

TEST_F(DrawableReadbackTest, SpritesShowTheirFramesColourMirroredByTheFlip) {
    // The sheet cut as the framework cuts it: frame i at column i mod 4, row i div 4.
    std::vector<Engine::SpriteFrame> frames;
    for (int i = 0; i < 8; ++i) frames.push_back(Engine::SpriteFrame{i % 4, i / 4, 1.0f});
    const Core::Pointer<Engine::SpriteAnimation> clip(
        new Engine::SpriteAnimation(Renderer::LoadTexture(DrawableTest::FrameSheetPath(), true), 32, 32, frames));
    const auto addSprite = [&](float x, float y, std::uint32_t frame) {
        const Core::Pointer<Engine::Sprite> sprite(new Engine::Sprite({clip}));
        sprite->SetCurrentFrameIndex(frame, true);
        AddHolder(x, y)->AddChild(sprite);
        return sprite;
    };
    // Each sprite is 64 x 64 pixels on screen; the white strip covers its left 16.
    addSprite(-80.0f, 40.0f, 6);
    addSprite(40.0f, 40.0f, 1)->SetFlipHorizontal(true);
    addSprite(0.0f, -50.0f, 3);
    const Core::Pointer<Engine::Sprite> outside = addSprite(1000.0f, 0.0f, 0);
    RenderFrame();

    EXPECT_EQ(At(-80, 40), SheetColour(6));
    EXPECT_EQ(At(-58, 40), SheetColour(6));
    EXPECT_EQ(At(-108, 40), kWhite);
    EXPECT_EQ(At(40, 40), SheetColour(1));
    EXPECT_EQ(At(12, 40), SheetColour(1)); // flipped: the strip moved to the right
    EXPECT_EQ(At(68, 40), kWhite);
    EXPECT_EQ(At(0, -50), SheetColour(3)); // row 0 is the bottom row of the image
    EXPECT_EQ(At(0, 0), kBlack);

    // The sprite out of view is culled before it reaches the queue.
    outside->RenderSelf();
    EXPECT_TRUE(scene_->GetRenderQueue().GetDepthSortedItems().empty());
}

TEST_F(DrawableReadbackTest, TileMapCellsShowTheirAtlasTilesAndAnimate) {
    const Core::Pointer<Engine::TileBank> bank(
        new Engine::TileBank(Renderer::LoadTexture(DrawableTest::TileAtlasPath(), false)));
    bank->SetTileAnimation(0x21, {Engine::TileFrame{0x21, 0.5f}, Engine::TileFrame{0x22, 0.5f}});
    // 4 x 3 cells of 16 pixels, doubled: the map spans x -64 to 64 and y -48 to 48.
    const Core::Pointer<Engine::TileMap> map(new Engine::TileMap(4, 3, bank));
    AddHolder(-64.0f, -48.0f)->AddChild(map);
    map->SetCell(0, 0, Engine::TileCell(0x00));
    map->SetCell(3, 0, Engine::TileCell(0xF5));
    map->SetCell(1, 2, Engine::TileCell(0x21));
    map->SetCell(2, 1, Engine::TileCell(0x21));
    map->SetVisibleTile(2, 1, false);
    map->Update(0.6f); // tile 0x21 now shows 0x22
    RenderFrame();

    // Cell (x, y) is centred at (-48 + 32 x, -32 + 32 y).
    EXPECT_EQ(At(-48, -32), TileColour(0x00));
    EXPECT_EQ(At(48, -32), TileColour(0xF5));
    EXPECT_EQ(At(-16, 32), TileColour(0x22));
    EXPECT_EQ(At(16, 0), kBlack); // hidden
    EXPECT_EQ(At(-16, -32), kBlack); // never shown
}

} // namespace
