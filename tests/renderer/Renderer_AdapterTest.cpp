/*
 * Tests the display adapter over a FakeDisplayDriver whose listed modes each test chooses and
 * whose DisplayLog counts full-screen enters and leaves. Each test builds its adapter through
 * MakeAdapter, then checks the requested mode it starts with, when a request counts as settable,
 * how full screen switches, how AdapterHolder shares the one instance, and which current mode and
 * DisplaySettings defaults follow from that instance's display.
 */
#include "RendererTestSupport.h"

namespace {

using Renderer::Adapter;
using Renderer::DisplayMode;
using RendererTest::DisplayLog;
using RendererTest::FakeDisplayDriver;

Core::Pointer<Adapter> MakeAdapter(std::vector<DisplayMode> modes, DisplayLog* log) {
    return Adapter::CreateInstanceWithDriver(std::make_unique<FakeDisplayDriver>(std::move(modes), log));
}

TEST(Adapter, RequestedModeStartsSmall) {
    DisplayLog log;
    const Core::Pointer<Adapter> adapter = MakeAdapter({}, &log);
    EXPECT_EQ(adapter->GetRequestedMode(), (DisplayMode{100, 100, 16, 60}));
    EXPECT_FALSE(adapter->IsFullScreen());
}

TEST(Adapter, ModeCountsAsSettableOnlyAtExactlyTheRequestedSize) {
    DisplayLog log;
    const Core::Pointer<Adapter> adapter = MakeAdapter({{1280, 720, 32, 60}, {1360, 768, 32, 60}}, &log);
    struct Case {
        DisplayMode request;
        bool settable;
    };
    const Case cases[] = {
        {{1280, 720, 32, 60}, true},
        {{1280, 720, 24, 75}, true},  // depth and rate are taken as near as listed
        {{1280, 700, 32, 60}, false}, // best is 1280 x 720: not the size asked for
        {{1300, 720, 32, 60}, false},
        {{1920, 1080, 32, 60}, false},
    };
    // TestRequestedMode and ChangeDisplayMode must agree in every case: both accept a request only
    // when the best listed mode has exactly its width and height.
    for (const Case& c : cases) {
        adapter->SetRequestedMode(c.request);
        EXPECT_EQ(adapter->TestRequestedMode(), c.settable) << c.request.width << "x" << c.request.height;
        EXPECT_EQ(adapter->ChangeDisplayMode(c.request), c.settable) << c.request.width << "x" << c.request.height;
    }
    // With no modes listed, even a size that was settable above is refused.
    DisplayLog emptyLog;
    const Core::Pointer<Adapter> empty = MakeAdapter({}, &emptyLog);
    empty->SetRequestedMode({1280, 720, 32, 60});
    EXPECT_FALSE(empty->TestRequestedMode());
}

TEST(Adapter, FullScreenSwitchesOnceAndBackOnce) {
    DisplayLog log;
    const Core::Pointer<Adapter> adapter = MakeAdapter({{1280, 720, 32, 60}, {1280, 720, 32, 75}}, &log);
    // Leaving full screen while already windowed must not reach the driver.
    adapter->SetFullScreen(false);
    EXPECT_EQ(log.leaveCalls, 0);

    // The best listed match takes depth 32, the smallest at least 24, and rate 75, the smallest at
    // least 70, so the driver is handed 1280 x 720 x 32 at 75.
    adapter->SetRequestedMode({1280, 720, 24, 70});
    adapter->SetFullScreen(true);
    // A second request for full screen while already in it must not enter again.
    adapter->SetFullScreen(true);
    EXPECT_EQ(log.enterCalls, 1);
    EXPECT_EQ(log.lastMode, (DisplayMode{1280, 720, 32, 75}));
    EXPECT_TRUE(adapter->IsFullScreen());

    adapter->SetFullScreen(false);
    adapter->SetFullScreen(false);
    EXPECT_EQ(log.leaveCalls, 1);
    EXPECT_FALSE(adapter->IsFullScreen());

    // 800 x 600 is not listed at that size, so the switch is refused before the driver is called
    // and the adapter stays windowed.
    adapter->SetRequestedMode({800, 600, 32, 60});
    adapter->SetFullScreen(true);
    EXPECT_EQ(log.enterCalls, 1);
    EXPECT_FALSE(adapter->IsFullScreen());
}

TEST(Adapter, HoldersShareOneAdapterThatGoesWithTheLastReference) {
    DisplayLog log;
    Adapter* raw = nullptr;
    {
        const Core::Pointer<Adapter> made = MakeAdapter({{640, 480, 32, 60}}, &log);
        raw = made.Get();
        const Renderer::AdapterHolder first;
        const Renderer::AdapterHolder second;
        EXPECT_EQ(first.Get(), raw);
        EXPECT_EQ(second.Get(), raw);
        EXPECT_EQ(Renderer::AdapterHolder::GetUserCount(), 2);
        // Three references: the local pointer plus one for each holder.
        EXPECT_EQ(raw->GetReferenceCount(), 3);
    }
    // Once the pointer and both holders leave scope, no user is counted and the instance is gone.
    EXPECT_EQ(Renderer::AdapterHolder::GetUserCount(), 0);
    EXPECT_FALSE(Adapter::GetInstance());
}

TEST(Adapter, CurrentDisplayModeComesFromTheAdaptersDisplay) {
    DisplayLog log;
    const Core::Pointer<Adapter> adapter = MakeAdapter({{1024, 768, 16, 60}, {1280, 720, 32, 75}}, &log);
    // The fake's desktop mode is the last listed entry, here 1280 x 720 x 32 at 75.
    EXPECT_EQ(Renderer::DisplayModes::GetCurrentDisplayMode(), (DisplayMode{1280, 720, 32, 75}));
    // Colour bits and rate come from that current mode; depth 24 and stencil 8 do not.
    const Renderer::DisplaySettings settings(1280, 720);
    EXPECT_EQ(settings.colorBits, 32);
    EXPECT_EQ(settings.refreshRate, 75);
    EXPECT_EQ(settings.depthBits, 24);
    EXPECT_EQ(settings.stencilBits, 8);
    EXPECT_FALSE(settings.fullScreen);
    EXPECT_FALSE(settings.vsync);
    EXPECT_EQ(settings.window, nullptr);
}

} // namespace
