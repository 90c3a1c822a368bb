// A level drawn by the frame step through a framework camera and viewport with OpenGL on a hidden
// window, read back after the frame: sprites of the generated sheet show their frames' colours,
// mirrored by the flip. Skipped where there is no display.

#include "Brackwell_Camera.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Viewport.h"
#include "FrameworkHarness.h"
#include "Internal_OGLRenderer.h"
#include "PAL_Window.h"
#include "Renderer_GraphicsDriver.h"
#include "SpriteTestSupport.h"

#include "../renderer/RendererTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using RendererTest::Rgb;

constexpr int kWidth = 256;
constexpr int kHeight = 192;
// Frame i of the generated sheet (see the resource generator).
constexpr Rgb kFrameColours[8] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 255, 0},
                                  {255, 0, 255}, {0, 255, 255}, {255, 128, 0}, {128, 0, 255}};
const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

class SpriteReadbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<PAL::Window>(kWidth, kHeight);
        if (window_->GetHandle() == nullptr) GTEST_SKIP() << "no display to open a window on";
        Renderer::DisplaySettings settings(kWidth, kHeight);
        settings.window = window_.get();
        harness_.devices.renderer = Renderer::CreateRendererWithDriver(settings, Renderer::CreateSDLGraphicsDriver());
        harness_.renderer = nullptr;
        ASSERT_TRUE(harness_.devices.renderer);
    }

    void TearDown() override {
        if (harness_.game) harness_.game->Shutdown();
        harness_.game = nullptr;
        harness_.devices = Engine::ApplicationDevices();
    }

    // A sprite of the whole sheet showing `frame`, doubled in size (64 x 64 pixels) at (x, y).
    static Brackwell::Sprite* MakeSprite(float x, float y, int frame) {
        Brackwell::Sprite* const sprite =
            new Brackwell::Sprite({FrameworkTest::MakeClip({1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f})});
        sprite->SetCurrentFrameIndex(frame, false);
        sprite->SetPositionXY(x, y);
        sprite->SetScale(2.0f, 2.0f);
        return sprite;
    }

    // Window pixel of the world point (x, y) at z 0.
    Rgb At(int x, int y) const { return RendererTest::BackBufferPixel(pixels_, kWidth, kWidth / 2 + x, kHeight / 2 + y); }

    std::unique_ptr<PAL::Window> window_;
    FrameworkTest::FrameworkHarness harness_;
    std::vector<unsigned char> pixels_;
};

TEST_F(SpriteReadbackTest, SpritesDrawThroughTheLevelsCameraAndViewport) {
    harness_.factory->builder = [](std::uint32_t) {
        Brackwell::Level* const level = new Brackwell::Level;
        level->SetName("level_0");
        Brackwell::Layer* const layer = new Brackwell::Layer(0.0f);
        level->AddLayer(layer);
        // At this distance a 45-degree camera shows one world unit at z 0 as one pixel, the origin
        // at the window's centre.
        Brackwell::Camera* const camera = new Brackwell::Camera(45.0f);
        camera->SetZOrder(static_cast<float>(kHeight / (2.0 * std::tan(22.5 * 3.14159265358979 / 180.0))));
        layer->AddGameObject(camera);
        layer->AddGameObject(MakeSprite(-60.0f, 40.0f, 6));
        Brackwell::Sprite* const flipped = MakeSprite(50.0f, 40.0f, 1);
        flipped->SetFlipHorizontal(true);
        layer->AddGameObject(flipped);
        layer->AddGameObject(MakeSprite(0.0f, -50.0f, 3));
        Brackwell::Viewport* const viewport = new Brackwell::Viewport(0, 0, kWidth, kHeight);
        viewport->SetCamera(camera);
        level->AddViewport(viewport);
        // A viewport without camera draws nothing, not even its clear colour.
        Brackwell::Viewport* const blind = new Brackwell::Viewport(0, 0, 32, 32);
        blind->SetClearColor(Math::Color(1.0f, 0.0f, 0.0f, 1.0f));
        level->AddViewport(blind);
        return level;
    };
    harness_.Start(0);
    harness_.RunFrames(2); // the first frame builds the level, the second steps and draws it
    pixels_.resize(Renderer::IRenderer::GetPixelBufferSize(kWidth, kHeight));
    ASSERT_TRUE(harness_.GetGame().GetRenderer()->ReadPixels(pixels_));

    // Each sprite spans 64 x 64 pixels; the white strip covers the left 16 of an unflipped one.
    EXPECT_EQ(At(-60, 40), kFrameColours[6]);
    EXPECT_EQ(At(-40, 40), kFrameColours[6]);
    EXPECT_EQ(At(-88, 40), kWhite);
    EXPECT_EQ(At(50, 40), kFrameColours[1]);
    EXPECT_EQ(At(22, 40), kFrameColours[1]); // flipped: the strip moved to the right
    EXPECT_EQ(At(78, 40), kWhite);
    EXPECT_EQ(At(0, -50), kFrameColours[3]);
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_EQ(RendererTest::BackBufferPixel(pixels_, kWidth, 5, 5), kBlack);
}

} // namespace
