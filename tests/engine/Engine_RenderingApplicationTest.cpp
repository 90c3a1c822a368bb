#include "Engine_Main.h"
#include "Engine_RenderingApplication.h"
#include "PAL_MessagePump.h"
// The renderer's tests' display driver stands in for the screen here too.
#include "../renderer/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::ApplicationSettings;
using Engine::RenderingApplication;
using RendererTest::DisplayLog;
using RendererTest::FakeDisplayDriver;

// Counts the waiting steps of the frame-rate lock.
class CountingApplication : public RenderingApplication {
public:
    explicit CountingApplication(const ApplicationSettings& settings) : RenderingApplication(settings) {}
    void Idle() override {
        ++idles;
        RenderingApplication::Idle();
    }
    int idles = 0;
};

class RenderingApplicationTest : public testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        // Without a display the renderer could not make its context: skip before trying.
        if (PAL::Window(8, 8).GetHandle() == nullptr) GTEST_SKIP() << "no display to open a window on";
        adapter_ = Renderer::Adapter::CreateInstanceWithDriver(
            std::make_unique<FakeDisplayDriver>(std::vector<Renderer::DisplayMode>{{kWidth, kHeight, 24, 60}}, &log_));
        settings_.width = kWidth;
        settings_.height = kHeight;
        settings_.fullScreen = false;
        settings_.vsync = false;
    }
    void TearDown() override {
        application_ = nullptr;
        adapter_ = nullptr;
        while (!PAL::PumpMessages()) {
        }
    }

    CountingApplication* Start() {
        application_ = new CountingApplication(settings_);
        return application_.Get();
    }

    DisplayLog log_;
    Core::Pointer<Renderer::Adapter> adapter_;
    ApplicationSettings settings_;
    Core::Pointer<CountingApplication> application_;
};

TEST_F(RenderingApplicationTest, OpensAVisibleFixedSizeWindowWithItsDevicesAndRenderer) {
    CountingApplication* const app = Start();
    EXPECT_EQ(RenderingApplication::GetInstance(), app);
    EXPECT_EQ(Engine::Application::GetInstance(), app);
    EXPECT_EQ(Engine::FontCache::GetCurrent(), app->GetFontCache());

    const Engine::RenderingWindow* const window = app->GetRenderingWindow();
    EXPECT_TRUE(window->IsVisible());
    EXPECT_FALSE(window->IsResizable());
    EXPECT_FALSE(window->HasMaximizeBox());
    EXPECT_TRUE(window->HasBorder());
    EXPECT_FALSE(window->IsTopMost());
    ASSERT_NE(app->GetMouse(), nullptr);
    EXPECT_EQ(app->GetMouse()->GetWindow(), window);
    ASSERT_NE(app->GetKeyboard(), nullptr);
    ASSERT_NE(app->GetRenderer(), nullptr);
    EXPECT_EQ(Renderer::GetRenderer().Get(), app->GetRenderer());
    const Renderer::DisplaySettings display = app->GetRenderer()->GetDisplaySettings();
    EXPECT_EQ(display.width, kWidth);
    EXPECT_EQ(display.refreshRate, 60);
    EXPECT_EQ(display.window, window);
    EXPECT_FALSE(app->IsFullScreen());
    EXPECT_FALSE(app->IsVSync());

    EXPECT_EQ(app->GetDesiredFrameRate(), 1000.0);
    EXPECT_EQ(app->GetMillisecondsPerFrame(), 1.0);
    EXPECT_EQ(app->GetCurrentFrameRate(), 0.0);
    EXPECT_FALSE(app->IsFrameRateLocked());

    // A font from the application's cache outlives nothing: the application empties the cache
    // while its renderer still exists.
    const Core::Pointer<Engine::BitmapFont> font = app->GetFontCache()->GetFont("");
    EXPECT_NE(font->GetTexture()->GetHandle(), 0u);
    application_ = nullptr;
    EXPECT_EQ(RenderingApplication::GetInstance(), nullptr);
    EXPECT_EQ(Engine::FontCache::GetCurrent(), nullptr);
    EXPECT_FALSE(Renderer::GetRenderer());
    EXPECT_EQ(font->GetTexture()->GetHandle(), 0u);
}

TEST_F(RenderingApplicationTest, FullScreenSwitchesOnlyWhenTheRequestDiffers) {
    settings_.fullScreen = true;
    CountingApplication* const app = Start();
    const Engine::RenderingWindow* const window = app->GetRenderingWindow();
    EXPECT_TRUE(app->IsFullScreen());
    EXPECT_FALSE(window->HasBorder());
    EXPECT_TRUE(window->IsTopMost());
    EXPECT_EQ(log_.enterCalls, 1);

    app->ToggleFullScreen(true);
    EXPECT_EQ(log_.enterCalls, 1);
    app->ToggleFullScreen(false);
    app->ToggleFullScreen(false);
    EXPECT_EQ(log_.leaveCalls, 1);
    EXPECT_FALSE(app->IsFullScreen());
    app->AutoToggleFullScreen();
    EXPECT_EQ(log_.enterCalls, 2);
    EXPECT_TRUE(app->IsFullScreen());
    application_ = nullptr;
    EXPECT_EQ(log_.leaveCalls, 2);
}

TEST_F(RenderingApplicationTest, TheLockWaitsOutTheFrameAndTheRateIsMeasuredOverIt) {
    CountingApplication* const app = Start();
    app->SetDesiredFrameRate(60.0);
    EXPECT_EQ(app->GetMillisecondsPerFrame(), 1000.0 / 60.0);

    // Unlocked: no waiting, the rate of the frame's own time.
    app->BeginFrame();
    app->EndFrame();
    EXPECT_EQ(app->idles, 0);
    EXPECT_GT(app->GetCurrentFrameRate(), 0.0);

    app->LockFrameRate(true);
    app->BeginFrame();
    app->EndFrame();
    EXPECT_GT(app->idles, 0);
    // The frame lasted at least 1000 / 60 ms.
    EXPECT_LE(app->GetCurrentFrameRate(), 60.0);
    EXPECT_GT(app->GetCurrentFrameRate(), 0.0);

    // A rate of zero waits for nothing rather than for ever.
    app->SetDesiredFrameRate(0.0);
    app->idles = 0;
    app->BeginFrame();
    app->EndFrame();
    EXPECT_EQ(app->idles, 0);
}

TEST_F(RenderingApplicationTest, TheCloseButtonEndsTheLoop) {
    CountingApplication* const app = Start();
    app->GetRenderingWindow()->PostClose();
    EXPECT_FALSE(PAL::PumpMessages());
}

// The main loop over a rendering application that quits in its third frame.
int g_frames = 0;
double g_lastRate = 0.0;

class ThreeFrames : public RenderingApplication {
public:
    explicit ThreeFrames(const ApplicationSettings& settings) : RenderingApplication(settings) {}
    void Update() override {
        if (++g_frames == 3) Exit();
    }
    void Shutdown() override { g_lastRate = GetCurrentFrameRate(); }
};

void MakeThreeFrames(Core::Pointer<Engine::Application>& out, const char*) {
    ApplicationSettings settings;
    settings.width = 32;
    settings.height = 32;
    settings.fullScreen = false;
    out = new ThreeFrames(settings);
}

TEST_F(RenderingApplicationTest, RunsInTheMainLoopPresentingEveryFrame) {
    g_frames = 0;
    g_lastRate = 0.0;
    EXPECT_EQ(Engine::RunApplicationWithFactory(&MakeThreeFrames, ""), 0);
    EXPECT_EQ(g_frames, 3);
    EXPECT_GT(g_lastRate, 0.0);
    EXPECT_EQ(RenderingApplication::GetInstance(), nullptr);
}

} // namespace
