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

// Work handed to the constructor runs once, with the window open and before the renderer exists
// and the display mode changes.
TEST_F(RenderingApplicationTest, WorkForAnOpenWindowRunsBeforeTheRendererStarts) {
    settings_.fullScreen = true;
    struct Seen {
        int calls = 0;
        bool renderer = true;
        int modeChanges = -1;
    } seen;
    class WithWork : public RenderingApplication {
    public:
        WithWork(const ApplicationSettings& settings, const std::function<void()>& work)
            : RenderingApplication(settings, work) {}
    };
    const Core::Pointer<WithWork> app(new WithWork(settings_, [&] {
        ++seen.calls;
        seen.renderer = static_cast<bool>(Renderer::GetRenderer());
        seen.modeChanges = log_.enterCalls;
    }));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_FALSE(seen.renderer);
    EXPECT_EQ(seen.modeChanges, 0);
    EXPECT_EQ(log_.enterCalls, 1);
    EXPECT_NE(app->GetRenderer(), nullptr);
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
    // The frame lasted at least 1000 / 60 ms, mostly asleep: a sleep that ends late on a loaded
    // machine leaves no wait step (the test on its own clock below pins the steps).
    EXPECT_LE(app->GetCurrentFrameRate(), 60.0);
    EXPECT_GT(app->GetCurrentFrameRate(), 0.0);

    // A rate of zero waits for nothing rather than for ever.
    app->SetDesiredFrameRate(0.0);
    app->idles = 0;
    app->BeginFrame();
    app->EndFrame();
    EXPECT_EQ(app->idles, 0);
}

// The frame-rate lock over the test's clock: the application's work, the sleeps and each wait
// step move time on as the test says, and the frame's end is read off that clock.
std::uint64_t g_clockNs = 0;
std::uint64_t g_sleptNs = 0;
int g_sleeps = 0;
// How much later than asked a sleep ends, as a loaded machine's may.
std::uint64_t g_sleepLateNs = 0;
std::uint64_t TestClock() { return g_clockNs; }
void TestSleep(std::uint64_t nanoseconds) {
    ++g_sleeps;
    g_sleptNs += nanoseconds;
    g_clockNs += nanoseconds + g_sleepLateNs;
}

// A wait step of the lock lasts 20 us on the test's clock.
constexpr std::uint64_t kIdleStepNs = 20000;

class ClockedApplication : public RenderingApplication {
public:
    ClockedApplication() : RenderingApplication(ApplicationSettings(), Engine::ApplicationDevices()) {}
    void Idle() override {
        ++idles;
        g_clockNs += kIdleStepNs;
    }
    int idles = 0;
};

class FrameLockClockTest : public testing::Test {
protected:
    void SetUp() override {
        g_clockNs = 1000000000ull;
        Core::SetMonotonicClock(&TestClock);
        Core::SetMonotonicSleep(&TestSleep);
    }
    void TearDown() override {
        Core::SetMonotonicClock(nullptr);
        Core::SetMonotonicSleep(nullptr);
    }
};

TEST_F(FrameLockClockTest, TheLockSleepsMostOfTheWaitAndTheFrameStillEndsOnItsDeadline) {
    struct Case {
        double workMs; // the frame's own time before its end
        double sleepLateMs;
        bool sleeps;
    };
    const Case cases[] = {
        {0.0, 0.0, true},   {5.0, 0.0, true},  {14.0, 0.0, true},  {5.0, 1.0, true},
        {15.5, 0.0, false}, {16.6, 0.0, false}, {20.0, 0.0, false},
    };
    const double deadlineMs = 1000.0 / 60.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.workMs << " ms of work, sleeps " << c.sleepLateMs << " ms late");
        Core::Pointer<ClockedApplication> app = new ClockedApplication;
        app->SetDesiredFrameRate(60.0);
        app->LockFrameRate(true);
        g_sleeps = 0;
        g_sleptNs = 0;
        g_sleepLateNs = static_cast<std::uint64_t>(c.sleepLateMs * 1.0e6);
        const std::uint64_t start = g_clockNs;
        app->BeginFrame();
        g_clockNs += static_cast<std::uint64_t>(c.workMs * 1.0e6);
        app->EndFrame();
        const double frameMs = static_cast<double>(g_clockNs - start) / 1.0e6;
        if (c.workMs < deadlineMs) {
            // On its deadline, within one wait step.
            EXPECT_GE(frameMs, deadlineMs);
            EXPECT_LT(frameMs, deadlineMs + kIdleStepNs / 1.0e6);
        } else {
            EXPECT_EQ(app->idles, 0);
        }
        EXPECT_EQ(g_sleeps, c.sleeps ? 1 : 0);
        if (c.sleeps) {
            // Asleep up to 1-2 ms before the deadline; only that last stretch is polled.
            const double awakeMs = deadlineMs - c.workMs - static_cast<double>(g_sleptNs) / 1.0e6;
            EXPECT_GE(awakeMs, 1.0);
            EXPECT_LE(awakeMs, 2.0);
            EXPECT_LE(app->idles, static_cast<int>(2.0e6 / kIdleStepNs));
        }
    }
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
