#pragma once
// What the GUI's tests share: a mouse whose position a test sets, and a fixture with the GUI
// manager, a render queue to receive what the GUI submits, and that mouse.

#include "Engine_RenderQueue.h"
#include "Gui_HUD.h"
#include "Input_Mouse.h"

#include <gtest/gtest.h>

#include <memory>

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

    void Update() override {}
    void SetPosition(int x, int y) override { Place(x, y); }
    void GetPosition(int& x, int& y) override {
        x = x_;
        y = y_;
    }
    using Mouse::GetPosition;
    int GetPositionX() override { return x_; }
    int GetPositionY() override { return y_; }
    bool IsInWindow() override { return true; }
    bool IsMoved() override { return false; }
    bool IsPressed(int) override { return false; }
    bool IsTriggered(int) override { return false; }
    bool IsDown(int) override { return false; }
    bool IsUp(int) override { return false; }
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
    int x_ = 0;
    int y_ = 0;
    bool cursorShown_ = true;
};

// The manager, a queue and a mouse, made in this order and dropped in reverse.
class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mouse_ = new FakeMouse;
        hud_ = std::make_unique<GUI::HUD>();
        queue_ = std::make_unique<Engine::RenderQueue>();
    }
    void TearDown() override {
        queue_.reset();
        hud_.reset();
        mouse_ = nullptr;
    }

    Core::Pointer<FakeMouse> mouse_;
    std::unique_ptr<GUI::HUD> hud_;
    std::unique_ptr<Engine::RenderQueue> queue_;
};

} // namespace GuiTest
