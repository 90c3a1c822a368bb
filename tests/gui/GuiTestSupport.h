#pragma once
// What the GUI's tests share: a fixture with the GUI manager, a render queue to receive what the
// GUI submits, and the fake mouse (GuiFakeMouse.h); a fixture that also has a keyboard and runs
// frames; and a log of a control's events.

#include "Engine_RenderQueue.h"
#include "Gui_Control.h"
#include "Gui_EventList.h"
#include "Gui_HUD.h"
#include "Input_KeyStateSource.h"
#include "GuiFakeMouse.h"
#include "Internal_Keyboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace GuiTest {

// Keys held down by virtual-key code, read by a real keyboard at its update.
class HeldKeys : public Input::KeyStateSource {
public:
    void ReadKeyStates(unsigned char (&states)[256]) override {
        for (int code = 0; code < 256; ++code) states[code] = held[code] ? 0x80 : 0;
    }
    bool IsToggled(int) override { return false; }

    bool held[256] = {};
};

// Writes "Name" (or "Name b x y" for the mouse events) into a log for every event of a control.
class EventLog {
public:
    void Attach(GUI::Control& control) {
        static const char* const kNames[GUI::Control::kEventCount] = {
            "Click", "DoubleClick", "Reserved", "ClickEnd", "DoubleClickEnd", "MouseEnter", "MouseHover",
            "MouseLeave", "MouseMove", "MouseUp", "MouseDown", "ReservedMouse", "Resize"};
        for (int e = 0; e < GUI::Control::kEventCount; ++e) {
            const bool mouse = e >= GUI::Control::EventMouseMove && e <= GUI::Control::EventReservedMouse;
            GUI::EventList& list = control.GetEventList(static_cast<GUI::Control::Event>(e));
            if (mouse) {
                list.Add(new MouseEntry(kNames[e], entries));
            } else {
                list.Add(new Entry(kNames[e], entries));
            }
        }
    }
    // The entries since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(entries);
        return taken;
    }

    std::vector<std::string> entries;

private:
    class Entry : public GUI::MemberFunctionBase1Param {
    public:
        Entry(const char* name, std::vector<std::string>& log) : name_(name), log_(log) {}
        void Invoke(GUI::Control*) override { log_.push_back(name_); }

    private:
        std::string name_;
        std::vector<std::string>& log_;
    };
    class MouseEntry : public GUI::MouseEventDelegate {
    public:
        MouseEntry(const char* name, std::vector<std::string>& log) : name_(name), log_(log) {}
        void Invoke(GUI::Control*, const GUI::MouseEventArgs& args) override {
            log_.push_back(name_ + " " + std::to_string(args.button) + " " + std::to_string(static_cast<int>(args.x)) +
                           " " + std::to_string(static_cast<int>(args.y)));
        }

    private:
        std::string name_;
        std::vector<std::string>& log_;
    };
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

// The manager with a keyboard too; Frame runs one frame as the game does: sample the mouse and
// the keyboard, then update the manager.
class GuiFrameFixture : public GuiFixture {
protected:
    static constexpr float kFrame = 0.0625f; // seconds, exact in binary

    void SetUp() override {
        GuiFixture::SetUp();
        auto source = std::make_unique<HeldKeys>();
        keys_ = source.get();
        keyboard_ = Input::KeyboardImp::CreateWithSource(std::move(source));
        keyboard_->StopWaitingForRelease();
    }
    void TearDown() override {
        GuiFixture::TearDown();
        keyboard_ = nullptr;
    }

    void Frame(float dt = kFrame) {
        mouse_->Update();
        keyboard_->Update();
        hud_->Update(dt);
    }
    // Frames with the mouse at (x, y) and nothing else changing.
    void MoveTo(int x, int y, int frames = 1) {
        mouse_->Place(x, y);
        for (int i = 0; i < frames; ++i) Frame();
    }
    // One frame with the button going down, one with it coming up.
    void Click(int button = 0) {
        mouse_->Hold(button, true);
        Frame();
        mouse_->Hold(button, false);
        Frame();
    }
    // One frame in which the key (a virtual-key code) goes down, one in which it comes up.
    void Tap(int virtualKey) {
        keys_->held[virtualKey] = true;
        Frame();
        keys_->held[virtualKey] = false;
        Frame();
    }

    HeldKeys* keys_ = nullptr;
    Core::Pointer<Input::KeyboardImp> keyboard_;
};

} // namespace GuiTest
