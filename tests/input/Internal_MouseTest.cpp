/*
 * Exercises MouseImp through a scripted cursor source. It covers the three button records and
 * change lists, movement events, the wait after a reset, replayed events, 28-byte snapshots for
 * playback mice and the live-instance registration. With a real PAL::Window, run only when DISPLAY
 * is set, it checks that positions are measured in client pixels, with y counted up from the
 * bottom row and clamped to the client area.
 */
#include "Internal_Mouse.h"
#include "PAL_Display.h"
#include "PAL_Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <cstring>

namespace {

using Input::KeyRecord;
using Input::MouseImp;

class FakeMouse : public Input::MouseStateSource {
public:
    void GetCursorPosition(int& px, int& py) override {
        px = x;
        py = y;
    }
    void SetCursorPosition(int px, int py) override {
        x = px;
        y = py;
        // warps counts calls, so a test can tell that no cursor move was requested.
        ++warps;
    }
    bool IsButtonHeld(int button) override { return held[button]; }
    void ShowCursor(bool show) override { showing = show; }
    bool IsCursorShowing() override { return showing; }

    int x = 0;
    int y = 0;
    bool held[3] = {false, false, false};
    bool showing = true;
    int warps = 0;
};

class MouseTest : public testing::Test {
protected:
    void SetUp() override {
        auto source = std::make_unique<FakeMouse>();
        fake_ = source.get();
        mouse_ = MouseImp::CreateWithSource(std::move(source));
        // The first update ends the wait that a new mouse starts with.
        mouse_->Update();
    }

    FakeMouse* fake_ = nullptr;
    Core::Pointer<MouseImp> mouse_;
};

TEST_F(MouseTest, ButtonRecordsAndChangeLists) {
    Input::MouseEventRecord event;
    std::vector<unsigned char> buttons;
    std::vector<KeyRecord> records;
    struct Step {
        bool held;
        bool triggered, pressed, released, listed;
    };
    // IsDown matches the triggered column, so it is true only on the update of the press, and IsUp
    // holds only on the update of the release. The button is listed, as number 0, whenever any
    // flag is set.
    const Step steps[] = {{true, true, true, false, true},   {true, false, true, false, true},
                          {true, false, true, false, true},  {false, false, false, true, true},
                          {false, false, false, false, false}};
    for (const Step& s : steps) {
        fake_->held[0] = s.held;
        mouse_->Update();
        EXPECT_EQ(mouse_->IsTriggered(0), s.triggered);
        EXPECT_EQ(mouse_->IsDown(0), s.triggered);
        EXPECT_EQ(mouse_->IsPressed(0), s.pressed);
        EXPECT_EQ(mouse_->IsUp(0), s.released);
        buttons.clear();
        EXPECT_EQ(mouse_->GetEvents(event, buttons, records), s.listed);
        EXPECT_EQ(buttons, s.listed ? std::vector<unsigned char>{0} : std::vector<unsigned char>{});
    }
    // Only buttons 0 to 2 exist, so -1 and 3 answer false to every query.
    for (const int button : {-1, 3}) {
        EXPECT_FALSE(mouse_->IsPressed(button));
        EXPECT_FALSE(mouse_->IsTriggered(button));
        EXPECT_FALSE(mouse_->IsDown(button));
        EXPECT_FALSE(mouse_->IsUp(button));
    }
}

TEST_F(MouseTest, MovementAloneIsAnEventWithEmptyLists) {
    Input::MouseEventRecord event;
    std::vector<unsigned char> buttons;
    std::vector<KeyRecord> records;
    mouse_->Update();
    // An update without movement or a button change yields no event.
    EXPECT_FALSE(mouse_->GetEvents(event, buttons, records));
    EXPECT_FALSE(mouse_->IsMoved());
    fake_->x = 40;
    fake_->y = 30;
    mouse_->Update();
    EXPECT_TRUE(mouse_->IsMoved());
    EXPECT_TRUE(mouse_->GetEvents(event, buttons, records));
    EXPECT_TRUE(buttons.empty());
    // The event carries the source coordinates 40, 30 even without a window, where GetPosition
    // reports 0, 0.
    EXPECT_TRUE(event.moved);
    EXPECT_EQ(event.x, 40);
    EXPECT_EQ(event.y, 30);
}

TEST_F(MouseTest, ResetWaitsUntilStillAndReleased) {
    fake_->held[2] = true;
    mouse_->Reset();
    // Button 2 stays held, so both updates keep waiting.
    mouse_->Update();
    mouse_->Update();
    EXPECT_FALSE(mouse_->IsPressed(2));
    fake_->held[2] = false;
    mouse_->Update(); // still and released: the wait ends and this update samples
    fake_->held[2] = true;
    mouse_->Update();
    EXPECT_TRUE(mouse_->IsTriggered(2));

    // The cursor moved between resets: one more update waits.
    fake_->held[2] = false;
    fake_->x = 99;
    mouse_->Reset();
    fake_->held[1] = true;
    mouse_->Update();
    EXPECT_FALSE(mouse_->IsPressed(1));
    // Button 1 has been held since the reset, so the wait goes on.
    mouse_->Update();
    EXPECT_FALSE(mouse_->IsPressed(1));
}

TEST_F(MouseTest, ReplayedEventsSetPositionAndOnlyTheThreeButtons) {
    KeyRecord pressed;
    pressed.down = 1;
    pressed.triggered = 1;
    Input::MouseEventRecord event;
    event.x = 12;
    event.y = 34;
    // Button numbers past the three records, and a button without a record, are dropped.
    mouse_->SetEvents(event, {1, 3, 255, 2}, {pressed, pressed, pressed});
    EXPECT_TRUE(mouse_->IsMoved());
    EXPECT_TRUE(mouse_->IsTriggered(1));
    EXPECT_FALSE(mouse_->IsPressed(2));
    EXPECT_FALSE(mouse_->IsPressed(0));
    mouse_->SetEvents(event, {}, {});
    // Repeating position 12, 34 counts as no movement, and empty lists clear button 1.
    EXPECT_FALSE(mouse_->IsMoved());
    EXPECT_FALSE(mouse_->IsPressed(1));
    Input::MouseEventRecord out;
    std::vector<unsigned char> buttons;
    std::vector<KeyRecord> records;
    mouse_->GetEvents(out, buttons, records);
    // The earlier replayed position becomes the previous one in the next event record.
    EXPECT_EQ(out.previousX, 12);
    EXPECT_EQ(out.y, 34);
}

TEST_F(MouseTest, WithoutAWindowThereIsNoPosition) {
    fake_->x = 100;
    fake_->y = 100;
    mouse_->Update();
    int x = -1, y = -1;
    mouse_->GetPosition(x, y);
    // Without a window the position reads 0, 0, the cursor counts as outside, and SetPosition
    // moves nothing.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(mouse_->IsInWindow());
    mouse_->SetPosition(5, 5);
    EXPECT_EQ(fake_->warps, 0);
}

TEST_F(MouseTest, SnapshotsReachOnlyPlaybackMiceAndOnlyWhole) {
    const Core::Pointer<MouseImp> playback = MouseImp::CreatePlaybackWithSource(std::make_unique<FakeMouse>());
    // Layout: three 5-byte button records (bytes 0-14), a pad byte, x and y as 4-byte
    // little-endian integers at 16 and 20, then in-window, moved and cursor-visible flags, and a
    // final pad byte. Here x is 0x210, y is -1, button 0 is just pressed and button 2 is just
    // released.
    const unsigned char snapshot[28] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0xEE,
                                        0x10, 0x02, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 1, 0, 0xEE};
    // Any size other than exactly 28, including 27, 29 and 0, leaves the playback mouse untouched.
    for (const unsigned size : {27u, 29u, 0u}) {
        playback->SetState(snapshot, size);
        EXPECT_FALSE(playback->IsPressed(0)) << size;
    }
    playback->SetState(nullptr, 28);
    EXPECT_FALSE(playback->IsPressed(0));
    // A live mouse ignores snapshots.
    mouse_->SetState(snapshot, 28);
    EXPECT_FALSE(mouse_->IsPressed(0));

    playback->SetState(snapshot, 28);
    EXPECT_TRUE(playback->IsTriggered(0));
    EXPECT_FALSE(playback->IsPressed(1));
    EXPECT_TRUE(playback->IsUp(2));
    EXPECT_EQ(playback->GetPositionX(), 0x210);
    EXPECT_EQ(playback->GetPositionY(), -1);
    EXPECT_TRUE(playback->IsInWindow());
    EXPECT_TRUE(playback->IsMoved());
    EXPECT_FALSE(playback->IsCursorVisible());

    // A playback mouse ignores the hardware side.
    playback->ShowCursor(true);
    EXPECT_FALSE(playback->IsCursorVisible());
    // Reset and Update change nothing on a playback mouse, so button 0 still reads as triggered.
    playback->Reset();
    EXPECT_TRUE(playback->IsTriggered(0));
    playback->Update();
    EXPECT_TRUE(playback->IsTriggered(0));
    const void* record = reinterpret_cast<const void*>(1);
    unsigned size = 1;
    playback->GetState(record, size);
    // A playback mouse hands out no snapshot.
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(MouseInstance, LiveMouseIsTheInstanceUntilItGoes) {
    {
        const Core::Pointer<MouseImp> live = MouseImp::CreateWithSource(std::make_unique<FakeMouse>());
        const Core::Pointer<MouseImp> playback = MouseImp::CreatePlaybackWithSource(std::make_unique<FakeMouse>());
        // The live mouse registers as the instance, the later playback mouse does not replace it,
        // and leaving the scope clears it.
        EXPECT_EQ(Input::Mouse::GetInstance(), live.Get());
    }
    EXPECT_EQ(Input::Mouse::GetInstance(), nullptr);
}

// The window's client area in screen pixels is what positions are measured against.
class MouseWindowTest : public MouseTest {
protected:
    void SetUp() override {
        // Without a display the window cannot be made, so these tests are skipped.
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        MouseTest::SetUp();
        int screenWidth = 0, screenHeight = 0;
        ASSERT_TRUE(PAL::GetDesktopSize(screenWidth, screenHeight));
        window_ = std::make_unique<PAL::Window>(640, 360);
        ASSERT_TRUE(window_->GetClientRect(left_, top_, width_, height_));
        // The window is centred horizontally, so on a 1920-pixel-wide desktop its client area
        // starts at column 640.
        ASSERT_EQ(left_, (screenWidth - 640) / 2);
        // From here on, positions are measured against this window's client area.
        mouse_->SetWindow(window_.get());
    }

    std::unique_ptr<PAL::Window> window_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

TEST_F(MouseWindowTest, CornersAndClampingWithYUp) {
    struct Case {
        int screenX, screenY;
        int x, y;
        bool inside;
    };
    const int r = left_ + width_; // first column right of the client area
    const int b = top_ + height_; // first row below it
    // y is flipped, so client row 0 (top_) gives 359 and row 359 gives 0. Points outside are
    // clamped per axis; for example, r + 300 at top_ + 100 gives 639 and 359 - 100 = 259.
    const Case cases[] = {
        {left_, top_, 0, 359, true},              // top-left pixel
        {r - 1, b - 1, 639, 0, true},             // bottom-right pixel
        {left_, b - 1, 0, 0, true},               // bottom-left pixel
        {left_ - 50, top_ - 50, 0, 359, false},   // left of and above: clamped
        {r, b, 639, 0, false},                    // right and bottom edges are outside
        {r + 300, top_ + 100, 639, 259, false},
    };
    for (const Case& c : cases) {
        fake_->x = c.screenX;
        fake_->y = c.screenY;
        mouse_->Update();
        int x = -1, y = -1;
        mouse_->GetPosition(x, y);
        EXPECT_EQ(x, c.x) << c.screenX << "," << c.screenY;
        EXPECT_EQ(y, c.y) << c.screenX << "," << c.screenY;
        EXPECT_EQ(mouse_->GetPositionX(), c.x);
        EXPECT_EQ(mouse_->GetPositionY(), c.y);
        EXPECT_EQ(mouse_->IsInWindow(), c.inside);
    }
}

TEST_F(MouseWindowTest, SnapshotCarriesClientPositionAndFlags) {
    fake_->x = left_ + 10;
    // Twenty rows below the client top is y = 359 - 20 = 339, which is stored as the little-endian
    // bytes 83, 1.
    fake_->y = top_ + 20;
    // Button 1 is held on this first update, so its record reads as just pressed.
    fake_->held[1] = true;
    fake_->showing = false;
    mouse_->Update();
    const void* record = nullptr;
    unsigned size = 0;
    mouse_->GetState(record, size);
    ASSERT_EQ(size, 28u);
    const auto* bytes = static_cast<const unsigned char*>(record);
    const unsigned char middle[5] = {1, 1, 1, 1, 0};
    EXPECT_EQ(std::memcmp(bytes + 5, middle, 5), 0);
    const unsigned char position[8] = {10, 0, 0, 0, 339 - 256, 1, 0, 0}; // (10, 339)
    EXPECT_EQ(std::memcmp(bytes + 16, position, 8), 0);
    EXPECT_EQ(bytes[24], 1); // in window
    EXPECT_EQ(bytes[25], 1); // moved
    EXPECT_EQ(bytes[26], 0); // cursor hidden

    const Core::Pointer<MouseImp> playback = MouseImp::CreatePlaybackWithSource(std::make_unique<FakeMouse>());
    // The snapshot restores the same client position and button state in a playback mouse.
    playback->SetState(record, size);
    EXPECT_EQ(playback->GetPositionX(), 10);
    EXPECT_EQ(playback->GetPositionY(), 339);
    EXPECT_TRUE(playback->IsTriggered(1));
}

TEST_F(MouseWindowTest, SetPositionMovesTheCursorToTheClientPoint) {
    EXPECT_EQ(mouse_->GetWindow(), window_.get());
    const Core::Pointer<MouseImp> playback = MouseImp::CreatePlaybackWithSource(std::make_unique<FakeMouse>());
    playback->SetWindow(window_.get());
    // A playback mouse keeps no window.
    EXPECT_EQ(playback->GetWindow(), nullptr);

    // Client point 0, 0 is the bottom-left pixel, so the cursor is warped to column left_ and row
    // top_ + height_ - 1.
    mouse_->SetPosition(0, 0);
    EXPECT_EQ(fake_->x, left_);
    EXPECT_EQ(fake_->y, top_ + height_ - 1);
    int x = -1, y = -1;
    mouse_->GetPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(MouseWindowTest, SystemCursorWarpsAndHides) {
    // Create uses the system cursor, so the corners 0, 0 and 639, 359 round-trip through a real
    // warp.
    const Core::Pointer<MouseImp> system = MouseImp::Create();
    system->SetWindow(window_.get());
    system->SetPosition(0, 0);
    system->Reset();
    int x = -1, y = -1;
    system->GetPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    system->SetPosition(639, 359);
    system->Reset();
    system->GetPosition(x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 359);
    EXPECT_TRUE(system->IsInWindow());

    // With the system source, cursor visibility follows ShowCursor.
    system->ShowCursor(false);
    EXPECT_FALSE(system->IsCursorVisible());
    system->ShowCursor(true);
    EXPECT_TRUE(system->IsCursorVisible());
}

} // namespace
