#pragma once
// A mouse whose position, buttons and window state a test (or a benchmark) sets: Update turns
// the held buttons into this frame's presses and releases, as the real mouse does with the
// hardware.

#include "Input_Mouse.h"

namespace GuiTest {

class FakeMouse : public Input::Mouse {
public:
    FakeMouse() { SetInstance(this); }
    ~FakeMouse() override {
        if (GetInstance() == this) SetInstance(nullptr);
    }

    void Place(int x, int y) {
        x_ = x;
        y_ = y;
    }

    // Held buttons (0 left, 1 middle, 2 right) and whether the mouse is over the window; the
    // next Update turns them into this frame's state.
    void Hold(int button, bool held) { held_[button] = held; }
    void SetInWindow(bool inside) { inWindow_ = inside; }

    void Update() override {
        for (int b = 0; b < 3; ++b) {
            down_[b] = held_[b] && !wasHeld_[b];
            up_[b] = !held_[b] && wasHeld_[b];
            wasHeld_[b] = held_[b];
        }
        moved_ = x_ != previousX_ || y_ != previousY_;
        previousX_ = x_;
        previousY_ = y_;
    }
    void SetPosition(int x, int y) override { Place(x, y); }
    void GetPosition(int& x, int& y) override {
        x = x_;
        y = y_;
    }
    using Mouse::GetPosition;
    int GetPositionX() override { return x_; }
    int GetPositionY() override { return y_; }
    bool IsInWindow() override { return inWindow_; }
    bool IsMoved() override { return moved_; }
    bool IsPressed(int b) override { return Valid(b) && held_[b]; }
    bool IsTriggered(int b) override { return IsDown(b); }
    bool IsDown(int b) override { return Valid(b) && down_[b]; }
    bool IsUp(int b) override { return Valid(b) && up_[b]; }
    void ShowCursor(bool show) override { cursorShown_ = show; }
    bool IsCursorVisible() override { return cursorShown_; }
    void SetWindow(PAL::Window*) override {}
    PAL::Window* GetWindow() override { return nullptr; }
    void Reset() override {}
    void SetState(const void*, unsigned) override {}
    void GetState(const void*& record, unsigned& size) override {
        record = nullptr;
        size = 0;
    }
    bool GetEvents(Input::MouseEventRecord&, std::vector<unsigned char>&, std::vector<Input::KeyRecord>&) override {
        return false;
    }
    void SetEvents(const Input::MouseEventRecord&, const std::vector<unsigned char>&,
                   const std::vector<Input::KeyRecord>&) override {}

private:
    static bool Valid(int b) { return b >= 0 && b < 3; }

    int x_ = 0;
    int y_ = 0;
    bool cursorShown_ = true;
    bool inWindow_ = true;
    bool held_[3] = {};
    bool wasHeld_[3] = {};
    bool down_[3] = {};
    bool up_[3] = {};
    bool moved_ = false;
    int previousX_ = 0;
    int previousY_ = 0;
};

} // namespace GuiTest
