// The generated game resources drawn by the engine: sprites cut from the game's sheets, texts in
// the game's fonts and a strip of tiles, rendered by OpenGL on a hidden window and read back. The
// frames are saved as PNG files below the build folder ("screenshots/"), for a person to look
// at. Skipped where there is no display.

#include "Engine_BitmapFont.h"
#include "Engine_Sprite.h"
#include "Engine_SpriteAnimation.h"
#include "Engine_Text.h"
#include "Engine_TileBank.h"
#include "Engine_TileMap.h"
#include "PAL_FileSystem.h"
#include "Screenshot.h"

#include "../engine/EngineReadbackTest.h"
#include "../renderer/RendererTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using RendererTest::Rgb;

Core::String Resource(const std::string& relative) {
    return Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\" + relative.c_str();
}

// Where a sheet's frame goes: centred on (x, y) at z, scaled (a vertical scale below zero is the
// horizontal one).
struct Placement {
    const char* sheet;
    int columns;
    int rows;
    int frame;
    float x;
    float y;
    float scale = 1.0f;
    float z = 0.0f;
    float scaleY = -1.0f;
};

class GameResourcesReadback : public EngineTest::ReadbackTest {
protected:
    void SetUp() override { OpenWindow(kWidth, kHeight); }

    // The frame of a sheet cut into columns x rows as the level data cuts it.
    Core::Pointer<Engine::Sprite> AddSprite(const Placement& p) {
        const Core::Pointer<Renderer::ITexture> texture =
            Renderer::LoadTexture(Resource(std::string("Animations\\") + p.sheet + ".png"), true);
        std::vector<Engine::SpriteFrame> frames;
        for (int i = 0; i < p.columns * p.rows; ++i) {
            frames.push_back(Engine::SpriteFrame{i % p.columns, i / p.columns, 1.0f});
        }
        const Core::Pointer<Engine::SpriteAnimation> clip(new Engine::SpriteAnimation(
            texture, texture->GetWidth() / p.columns, texture->GetHeight() / p.rows, frames));
        const Core::Pointer<Engine::Sprite> sprite(new Engine::Sprite({clip}));
        sprite->SetCurrentFrameIndex(static_cast<std::uint32_t>(p.frame), true);
        AddHolder(p.x, p.y, p.z, p.scale, p.scaleY < 0.0f ? p.scale : p.scaleY)->AddChild(sprite);
        return sprite;
    }

    void AddSprites(const std::vector<Placement>& placements) {
        for (const Placement& p : placements) AddSprite(p);
    }

    // A text in one of the game's fonts, its first line's bottom-left at (x, y).
    void AddText(const char* font, const char* words, float x, float y) {
        const Core::Pointer<Engine::Text> text(new Engine::Text(words, false));
        text->SetFont(new Engine::BitmapFont(Resource(std::string("Fonts\\") + font + "\\" + font)));
        AddHolder(x, y, 0.5f, 1.0f, 1.0f)->AddChild(text);
    }

    // Rows of tiles of a play level's atlas, 32 units each, the first row's left end at (x, y),
    // later rows above it.
    void AddTiles(const char* folder, const std::vector<std::vector<std::uint8_t>>& rows, float x, float y) {
        const Core::Pointer<Engine::TileBank> bank(new Engine::TileBank(
            Renderer::LoadTexture(Resource(std::string("TileMaps\\") + folder + "\\tileBank_grid.png"), false)));
        const Core::Pointer<Engine::TileMap> map(
            new Engine::TileMap(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), bank));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                map->SetCell(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(r), Engine::TileCell(rows[r][c]));
            }
        }
        AddHolder(x, y, -1.0f, 1.0f, 1.0f)->AddChild(map);
    }

    // Renders, reads the frame back and saves it as screenshots/<name>.png below the build folder.
    void RenderAndSave(const char* name) {
        RenderFrame();
        const std::vector<unsigned char> image = Screenshot::FromBackBuffer(pixels_, kWidth, kHeight);
        EXPECT_FALSE(Screenshot::Save(name, image, kWidth, kHeight).empty()) << name;
    }

    // The pixel at world point (x, y), y up from the window's centre.
    Rgb At(int x, int y) const { return RendererTest::BackBufferPixel(pixels_, kWidth, kWidth / 2 + x, kHeight / 2 + y); }

    // Pixels of the box whose brightness (the mean of r, g and b) is above or below a level.
    int CountBrightness(int x0, int y0, int x1, int y1, bool above, int level) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb p = At(x, y);
                const int brightness = (p[0] + p[1] + p[2]) / 3;
                count += above ? brightness > level : brightness < level;
            }
        }
        return count;
    }

};

TEST_F(GameResourcesReadback, SheetsFontsAndTilesDrawDistinctAndReadable) {
    // Menu pictures, at the scale the menu shows them and larger.
    AddSprites({
        {"Start", 1, 1, 0, -520.0f, 300.0f, 0.3f},
        {"StartFlash", 1, 1, 0, -300.0f, 300.0f, 0.3f},
        {"ResumeBtn", 2, 2, 1, -50.0f, 315.0f, 0.5f},
        {"MenuBtn", 2, 2, 0, -50.0f, 270.0f, 0.5f},
        {"ResumeBtn", 2, 2, 3, 210.0f, 315.0f, 0.5f},
        {"MenuBtn", 2, 2, 2, 210.0f, 270.0f, 0.5f},
        {"Game Logo", 1, 1, 0, 500.0f, 280.0f, 0.5f},
    });

    // Play pieces at their own size.
    AddSprites({
        {"PlayerBlue", 1, 1, 0, -580.0f, 170.0f},
        {"PlayerRed", 1, 1, 0, -500.0f, 170.0f},
        {"Red Orb", 1, 1, 0, -440.0f, 170.0f},
        {"Green Orb", 1, 1, 0, -410.0f, 170.0f},
        {"Blue Orb", 1, 1, 0, -380.0f, 170.0f},
        {"Bomb", 1, 1, 0, -345.0f, 170.0f},
        {"Bullet", 1, 1, 0, -320.0f, 170.0f},
        {"FAST ENEMY", 2, 1, 0, -270.0f, 170.0f},
        {"FAST ENEMY", 2, 1, 1, -200.0f, 170.0f},
        {"SLOW ENEMY", 2, 1, 0, -130.0f, 170.0f},
        {"SLOW ENEMY", 2, 1, 1, -60.0f, 170.0f},
        {"ENEMY", 2, 1, 0, 10.0f, 170.0f},
        {"ENEMY", 2, 1, 1, 80.0f, 170.0f},
        {"Treasure", 1, 1, 0, 155.0f, 170.0f},
        {"X", 1, 1, 0, 225.0f, 170.0f},
        {"Switch", 2, 1, 0, 280.0f, 170.0f},
        {"Switch", 2, 1, 1, 320.0f, 170.0f},
        {"EnemySpawner", 1, 1, 0, 380.0f, 170.0f},
        {"Trap", 1, 1, 0, 450.0f, 170.0f},
        {"AmmoSpawner", 1, 1, 0, 510.0f, 170.0f},
        {"Sign", 1, 1, 0, 555.0f, 170.0f},
        {"XLabel", 1, 1, 0, 600.0f, 170.0f},
    });

    // The heads-up display and small markers.
    AddSprites({
        {"HUD", 1, 1, 0, -530.0f, 60.0f},
        {"HealthBar", 1, 1, 0, -553.0f, 75.0f, 1.0f, 0.1f},
        {"ComboNone", 1, 1, 0, -553.0f, 46.0f, 1.0f, 0.1f},
        {"HUD", 1, 1, 0, -340.0f, 60.0f},
        {"HealthBar", 1, 1, 0, -363.0f, 75.0f, 1.0f, 0.1f},
        {"ComboActivated", 3, 2, 2, -363.0f, 46.0f, 1.0f, 0.1f},
    });
    for (int i = 0; i < 4; ++i) AddSprite({"OrbIndicator", 2, 2, i, -220.0f + 26.0f * static_cast<float>(i), 60.0f});
    AddSprites({
        {"Aim1", 1, 1, 0, -105.0f, 60.0f},
        {"Aim2", 1, 1, 0, -80.0f, 60.0f},
        {"KeyU", 1, 1, 0, -40.0f, 60.0f},
        {"Key3", 1, 1, 0, 0.0f, 60.0f},
        {"KeyA", 1, 1, 0, 40.0f, 60.0f},
        {"TreasureFeedback", 2, 1, 0, 100.0f, 60.0f},
        {"TreasureFeedback", 2, 1, 1, 160.0f, 60.0f},
        {"TimerBarBG", 1, 1, 0, 230.0f, 60.0f},
        {"TimerBar", 1, 1, 0, 230.0f, 60.0f, 1.0f, 0.1f},
        {"Explosion", 2, 2, 0, 310.0f, 60.0f},
        {"Explosion", 2, 2, 1, 380.0f, 60.0f},
        {"Explosion", 2, 2, 2, 450.0f, 60.0f},
        {"Gear", 1, 1, 0, 550.0f, 60.0f, 0.8f},
    });

    // Gates, a bridge, check boxes and the end dialog.
    AddSprites({
        {"Gate_V4", 1, 1, 0, -590.0f, -110.0f},
        {"Gate_H4", 1, 1, 0, -480.0f, -80.0f},
        {"Gate_H8", 1, 1, 0, -420.0f, -150.0f, 0.75f},
        {"Bridge_8x4", 1, 1, 0, -280.0f, -110.0f, 0.5f},
        {"Bridge_Pillar", 1, 1, 0, -230.0f, -110.0f},
        {"CheckBox", 2, 1, 0, -170.0f, -90.0f, 0.6f},
        {"CheckBox", 2, 1, 1, -110.0f, -90.0f, 0.6f},
        {"LoseScreen", 2, 1, 0, 40.0f, -110.0f, 0.45f},
        {"LoseScreen", 2, 1, 1, 300.0f, -110.0f, 0.45f},
        {"Instruction", 2, 1, 0, 530.0f, -110.0f, 0.4f},
    });

    // The floor, the two walls and the scenery of the first level's atlas.
    AddTiles("level_0\\grid953", {{0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x01, 0x00, 0x10, 0x20}}, 300.0f, -215.0f);

    // The fonts, each in its own words; the black and grey ones on a white board.
    AddText("OptionsFontBig", "Settings", -620.0f, -260.0f);
    AddText("OptionsFontSmall", "Toggle audio", -620.0f, -330.0f);
    AddText("ScreenFont", "Credits", -300.0f, -250.0f);
    AddText("SignFont", "Hello, I am a sign!", -300.0f, -300.0f);
    AddText("DefaultFont", "Collect  orbs  to  shoot.", -300.0f, -345.0f);
    AddText("UIFontWhite", "Player 1", 100.0f, -245.0f);
    AddSprite({"Blank", 1, 1, 0, 380.0f, -300.0f, 500.0f, -0.5f, 100.0f});
    AddText("UIFontBlackBig", "You lose. Press Space!", 140.0f, -300.0f);
    AddText("UIFontBlack", "23", 160.0f, -340.0f);
    AddText("UIFontGrey", "30", 220.0f, -340.0f);
    RenderAndSave("GameResources");

    // The two players and the three orbs show their colours.
    const Rgb blue = At(-580 + 12, 170 - 16);
    EXPECT_GT(blue[2], blue[0] + 80);
    const Rgb red = At(-500 + 12, 170 - 16);
    EXPECT_GT(red[0], red[2] + 80);
    const Rgb redOrb = At(-440 + 4, 170 - 4);
    const Rgb greenOrb = At(-410 + 4, 170 - 4);
    const Rgb blueOrb = At(-380 + 4, 170 - 4);
    EXPECT_GT(redOrb[0], redOrb[1] + 80);
    EXPECT_GT(greenOrb[1], greenOrb[0] + 80);
    EXPECT_GT(blueOrb[2], blueOrb[0] + 80);
    // Light letters on the dark background, dark letters on the white board.
    EXPECT_GT(CountBrightness(-300, -345, 0, -315, true, 160), 150);
    EXPECT_GT(CountBrightness(140, -300, 500, -260, false, 80), 300);
}

// The first level's heads-up display where the level puts it at 1280 x 720, the pause menu
// open over a floor walled by the second level's tiles, the players and the chest on it.
TEST_F(GameResourcesReadback, TheHeadsUpDisplayAndPauseMenuFitTheLevelLayout) {
    std::vector<std::vector<std::uint8_t>> rows(23, std::vector<std::uint8_t>(40, 0x00));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (r == 0 || r == 22 || c == 0 || c == 39) rows[r][c] = 0x10;
            if (r == 8 && c > 4 && c < 16) rows[r][c] = 0x20;
        }
    }
    rows[4][30] = rows[4][31] = 0x30;
    rows[15][8] = 0x40;
    rows[16][33] = 0x50;
    AddTiles("level_1\\grid148", rows, -640.0f, -368.0f);
    AddSprites({
        {"PlayerBlue", 1, 1, 0, -420.0f, -170.0f},
        {"PlayerRed", 1, 1, 0, -330.0f, -200.0f},
        {"Treasure", 1, 1, 0, -380.0f, -260.0f},
        {"X", 1, 1, 0, 420.0f, -230.0f},
        {"SLOW ENEMY", 2, 1, 0, 440.0f, 150.0f, 0.9f},
        {"Switch", 2, 1, 1, -500.0f, 60.0f},
        {"Gate_V4", 1, 1, 0, 230.0f, -150.0f},
    });

    // Player one's panel moved 128 left and 24 down, player two's 130 right and 24 down.
    AddSprites({
        {"HUD", 1, 1, 0, -553.0f, 328.0f},
        {"HealthBar", 1, 1, 0, -576.0f, 343.0f, 1.0f, 0.1f},
        {"ComboNone", 1, 1, 0, -576.0f, 314.0f, 1.0f, 0.1f},
        {"ComboActivated", 3, 2, 3, 577.0f, 314.0f, 1.0f, 0.1f},
        // The orb slots: red, green and empty for player one, blue, green and red for player two.
        {"OrbIndicator", 2, 2, 3, -502.0f, 307.0f, 1.0f, 0.1f},
        {"OrbIndicator", 2, 2, 1, -502.0f, 328.0f, 1.0f, 0.1f},
        {"OrbIndicator", 2, 2, 0, -502.0f, 350.0f, 1.0f, 0.1f},
        {"OrbIndicator", 2, 2, 2, 503.0f, 307.0f, 1.0f, 0.1f},
        {"OrbIndicator", 2, 2, 1, 503.0f, 328.0f, 1.0f, 0.1f},
        {"OrbIndicator", 2, 2, 3, 503.0f, 350.0f, 1.0f, 0.1f},
    });
    // Player two's frame and health bar are mirrored.
    AddSprite({"HUD", 1, 1, 0, 553.0f, 328.0f})->SetFlipHorizontal(true);
    AddSprite({"HealthBar", 1, 1, 0, 577.0f, 344.0f, 1.0f, 0.1f})->SetFlipHorizontal(true);
    AddText("UIFontGrey", "30", -485.0f, 297.0f);
    AddText("UIFontBlack", "23", -485.0f, 318.0f);
    AddText("UIFontGrey", "3", 473.0f, 339.0f);
    AddText("UIFontBlack", "11", 473.0f, 319.0f);
    AddText("UIFontGrey", "6", 473.0f, 297.0f);
    AddSprites({
        {"PlayerBlue", 1, 1, 0, -431.0f, 331.0f},
        {"PlayerRed", 1, 1, 0, 434.0f, 331.0f},
    });
    AddText("DefaultFont", "60 fps", 460.0f, -385.0f + 24.0f);

    AddSprites({
        {"PauseMenu", 1, 1, 0, 0.0f, 1.0f, 1.0f, 0.2f},
        {"ResumeBtn", 2, 2, 1, -90.0f, 23.0f, 1.0f, 0.3f},
        {"MenuBtn", 2, 2, 0, -90.0f, -119.0f, 1.0f, 0.3f},
    });
    RenderAndSave("GameLayout");

    // The selected entry is lit, the other dark; the panel's frames keep their colours.
    const Rgb resume = At(-250, 23);
    const Rgb menu = At(-250, -119);
    EXPECT_GT(resume[0] + resume[1], menu[0] + menu[1] + 200);
    const Rgb health = At(-600, 343);
    EXPECT_GT(health[1], health[0] + 60);
}

} // namespace
