/*
 * Exercises PAL::Window and the message pump against a real X display: creation size and
 * placement, the close-to-quit path, the style and placement setters, and how HandleEvent turns
 * window events into callbacks. In these tests PumpMessages returns false when it stops at a quit
 * request and true when it empties the queue without one. The fixture drains the queue before and
 * after each test, so a quit left by one test cannot end the next test's pump.
 */
#include "PAL_Display.h"
#include "PAL_MessagePump.h"
#include "PAL_Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Window tests need an X display (scripts/test.sh starts a virtual one); without any they
// are skipped, with one they must pass.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Without DISPLAY no window can be created, so the test is skipped rather than failed.
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        // The desktop size sets the expected positions in the placement tests.
        ASSERT_TRUE(PAL::GetDesktopSize(screenWidth_, screenHeight_));
        DrainQueue();
    }
    void TearDown() override { DrainQueue(); }

    // Leaves nothing queued for the next test, quit requests included.
    static void DrainQueue() {
        // Keeps pumping while a pump stops at a quit, and ends on the first pump that finds none.
        while (!PAL::PumpMessages()) {
        }
    }

    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

TEST_F(WindowTest, CreatedHiddenAndCentredOnlyWhenBothSidesAreSmaller) {
    struct Case {
        int width, height;
        bool centred;
    };
    const int w = screenWidth_;
    const int h = screenHeight_;
    // Centring uses integer division of the spare space. On a 1280-wide screen, a 641-wide window
    // sits at (1280 - 641) / 2 = 319.
    const Case cases[] = {
        {w, h, false},           // as large as the screen: at the corner
        {w - 100, h - 60, true}, // smaller both ways: centred
        {w - 100, h, false},     // only one side smaller
        {w, h - 60, false},
        {w / 2 + 1, h / 2 + 1, true}, // odd remainder: integer division
    };
    for (const Case& c : cases) {
        const PAL::Window window(c.width, c.height);
        ASSERT_NE(window.GetHandle(), nullptr);
        EXPECT_FALSE(window.IsVisible());
        int x = -1, y = -1, width = 0, height = 0;
        ASSERT_TRUE(window.GetClientRect(x, y, width, height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(x, c.centred ? (w - c.width) / 2 : 0) << c.width << "x" << c.height;
        EXPECT_EQ(y, c.centred ? (h - c.height) / 2 : 0) << c.width << "x" << c.height;
        // A new window starts with an empty title and pixel format 0.
        EXPECT_STREQ(window.GetTitle(), "");
        EXPECT_EQ(window.GetPixelFormat(), 0);
    }
}

TEST_F(WindowTest, GameWindowOnTheVirtualScreenSitsAtTheOrigin) {
    // The expected origin holds only on this screen size, so other displays skip the test.
    if (screenWidth_ != 1280 || screenHeight_ != 720) GTEST_SKIP() << "screen is not 1280x720";
    const PAL::Window window(1280, 720);
    int x = -1, y = -1, width = 0, height = 0;
    ASSERT_TRUE(window.GetClientRect(x, y, width, height));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
}

TEST_F(WindowTest, CloseWithoutCallbackPostsQuitAndKeepsTheWindow) {
    PAL::Window window(320, 200);
    window.PostClose();
    // With no close callback, the close queues a quit, so this pump returns false. The window is
    // not destroyed, and the next pump finds nothing and returns true.
    EXPECT_FALSE(PAL::PumpMessages());
    EXPECT_NE(window.GetHandle(), nullptr);
    EXPECT_TRUE(PAL::PumpMessages());
}

TEST_F(WindowTest, CancellingCloseCallbackPostsNothing) {
    PAL::Window window(320, 200);
    int calls = 0;
    window.SetCloseCallback([&calls](PAL::Window*, bool* cancel) {
        ++calls;
        *cancel = true;
    });
    window.PostClose();
    // Setting cancel stops the quit, so the pump empties the queue and returns true.
    EXPECT_TRUE(PAL::PumpMessages());
    EXPECT_EQ(calls, 1);
    EXPECT_NE(window.GetHandle(), nullptr);
}

TEST_F(WindowTest, CloseCallbackThatDoesNotCancelStillPostsQuit) {
    PAL::Window window(320, 200);
    int calls = 0;
    window.SetCloseCallback([&calls](PAL::Window*, bool*) { ++calls; });
    window.PostClose();
    // A callback that leaves cancel false still lets the quit through.
    EXPECT_FALSE(PAL::PumpMessages());
    EXPECT_EQ(calls, 1);
}

TEST_F(WindowTest, PumpStopsAtQuitAndLeavesLaterEventsQueued) {
    PAL::Window window(320, 200);
    int closes = 0;
    window.SetCloseCallback([&closes](PAL::Window*, bool* cancel) {
        ++closes;
        *cancel = true;
    });
    window.PostClose();
    PAL::PostQuit();
    window.PostClose();
    // The queue holds close, quit, close. The first pump handles only the first close and stops at
    // the quit, and the second close waits for the next pump.
    EXPECT_FALSE(PAL::PumpMessages());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(PAL::PumpMessages());
    EXPECT_EQ(closes, 2);
}

TEST_F(WindowTest, StyleChangesKeepTheClientSize) {
    PAL::Window window(640, 360);
    window.SetBorder(false);
    window.SetResizable(false);
    window.SetMaximizeBox(false);
    window.SetTopMost(true);
    int x = 0, y = 0, width = 0, height = 0;
    // The border, resizable, maximize-box and top-most changes alter only the frame; the client
    // area stays 640 x 360.
    ASSERT_TRUE(window.GetClientRect(x, y, width, height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 360);
    EXPECT_FALSE(window.HasBorder());
    EXPECT_FALSE(window.IsResizable());
    EXPECT_FALSE(window.HasMaximizeBox());
    EXPECT_TRUE(window.IsTopMost());
}

TEST_F(WindowTest, FullScreenPlacementShowsTheWindowAtTheOrigin) {
    PAL::Window window(640, 360);
    window.SetBorder(false);
    window.SetPosition(0, 0);
    window.SetClientSize(800, 600);
    window.SetVisible(true);
    EXPECT_TRUE(window.IsVisible());
    int x = -1, y = -1, width = 0, height = 0;
    window.GetPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    ASSERT_TRUE(window.GetClientRect(x, y, width, height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    window.SetVisible(false);
    EXPECT_FALSE(window.IsVisible());
}

TEST_F(WindowTest, EventsRaiseTheirCallbacks) {
    PAL::Window window(320, 200);
    std::vector<std::string> log;
    // note builds a callback that appends its name. name points at a string literal, so it
    // outlives the callbacks.
    const auto note = [&log](const char* name) { return [&log, name](PAL::Window*) { log.push_back(name); }; };
    window.OnMinimized = note("minimized");
    window.OnMaximized = note("maximized");
    window.OnRestored = note("restored");
    window.OnPaint = note("paint");
    window.OnShow = [&log](PAL::Window*, bool shown) { log.push_back(shown ? "shown" : "hidden"); };
    window.OnActivate = [&log](PAL::Window*, bool active) { log.push_back(active ? "active" : "inactive"); };
    window.OnResizing = [&log](PAL::Window*, int w, int h) {
        log.push_back("resizing " + std::to_string(w) + "x" + std::to_string(h));
    };

    struct Case {
        PAL::WindowEvent event;
        int data1, data2;
        const char* expected;
    };
    // Each event must raise exactly one callback. For Resized, data1 and data2 become the window's
    // size, while OnResizing gets the size before the change. That is why the second resize
    // reports the 400x300 set by the first.
    const Case cases[] = {
        {PAL::WindowEvent::Shown, 0, 0, "shown"},
        {PAL::WindowEvent::Hidden, 0, 0, "hidden"},
        {PAL::WindowEvent::Exposed, 0, 0, "paint"},
        {PAL::WindowEvent::Minimized, 0, 0, "minimized"},
        {PAL::WindowEvent::Maximized, 0, 0, "maximized"},
        {PAL::WindowEvent::Restored, 0, 0, "restored"},
        {PAL::WindowEvent::FocusGained, 0, 0, "active"},
        {PAL::WindowEvent::FocusLost, 0, 0, "inactive"},
        // The size before the change reaches the callback.
        {PAL::WindowEvent::Resized, 400, 300, "resizing 320x200"},
        {PAL::WindowEvent::Resized, 500, 250, "resizing 400x300"},
    };
    for (const Case& c : cases) {
        log.clear();
        window.HandleEvent(c.event, c.data1, c.data2);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], c.expected);
    }
}

TEST_F(WindowTest, CancelledSizeChangesRaiseNoNotification) {
    PAL::Window window(320, 200);
    int changes = 0;
    const auto cancel = [](PAL::Window*, bool* cancelFlag) { *cancelFlag = true; };
    const auto count = [&changes](PAL::Window*) { ++changes; };
    window.OnMinimizing = cancel;
    window.OnMaximizing = cancel;
    window.OnRestoring = cancel;
    window.OnMinimized = count;
    window.OnMaximized = count;
    window.OnRestored = count;
    // Each of these events first asks its matching -ing callback. Here every one cancels, so no
    // -ed callback runs.
    window.HandleEvent(PAL::WindowEvent::Minimized, 0, 0);
    window.HandleEvent(PAL::WindowEvent::Maximized, 0, 0);
    window.HandleEvent(PAL::WindowEvent::Restored, 0, 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(WindowTest, DestroyRaisesOnDestroyOnceAndClearsTheHandle) {
    int destroyed = 0;
    {
        PAL::Window window(320, 200);
        window.OnDestroy = [&destroyed](PAL::Window*) { ++destroyed; };
        window.SetPixelFormat(7);
        EXPECT_EQ(window.GetPixelFormat(), 7);
        // Destory releases the handle, resets the pixel format and raises OnDestroy. The
        // destructor at the end of the scope must not raise it a second time.
        window.Destory();
        EXPECT_EQ(window.GetHandle(), nullptr);
        EXPECT_EQ(window.GetPixelFormat(), 0);
        // Everything on a destroyed window is a no-op.
        window.SetTitle("gone");
        window.PostClose();
        // The title is still stored and returned even with no handle.
        EXPECT_STREQ(window.GetTitle(), "gone");
    }
    EXPECT_EQ(destroyed, 1);
    // PostClose on the destroyed window queued nothing, so this pump finds no quit.
    EXPECT_TRUE(PAL::PumpMessages());
}

TEST_F(WindowTest, TitleAndIconPathAreKept) {
    PAL::Window window(320, 200);
    window.SetTitle("Tambervale");
    EXPECT_STREQ(window.GetTitle(), "Tambervale");
    // A missing icon file clears the icon; only the load report names it.
    window.SetIcon("\\Resources\\GameIcon\\Missing.ico");
    EXPECT_STREQ(window.GetIconPath(), "\\Resources\\GameIcon\\Missing.ico");
}

} // namespace
