// Mouse and keyboard dispatch, driven frame by frame through the fake mouse, a real keyboard
// over held keys and the manager's update, as the game drives them.

#include "Gui_Button.h"
#include "Gui_Form.h"
#include "Input_VirtualKey.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using GUI::Control;
using GUI::Form;
using Strings = std::vector<std::string>;

// Without the hover entries that every still frame adds.
Strings WithoutHover(Strings log) {
    log.erase(std::remove(log.begin(), log.end(), "MouseHover"), log.end());
    return log;
}

class EventsTest : public GuiTest::GuiFrameFixture {
protected:
    void SetUp() override {
        GuiFrameFixture::SetUp();
        form_ = new Form;
        hud_->AddForm(form_.Get());
        // Absolute (58, 58) to (98, 98) inside the form's client area.
        target_ = new Control(Math::Point2D(50, 50), GUI::Size(40, 40));
        form_->AddControl(target_);
        log_.Attach(*target_);
        MoveTo(70, 70, 2);
        log_.Take();
    }

    // A click whose two frames last dt seconds each.
    void TimedClick(float dt) {
        mouse_->Hold(0, true);
        Frame(dt);
        mouse_->Hold(0, false);
        Frame(dt);
    }

    Core::Pointer<Form> form_;
    Core::Pointer<Control> target_;
    GuiTest::EventLog log_;
};

TEST_F(EventsTest, AClickIsPressThenClickClickEndAndRelease) {
    mouse_->Hold(0, true);
    Frame();
    EXPECT_EQ(WithoutHover(log_.Take()), (Strings{"MouseDown 0 70 70"}));
    EXPECT_TRUE(target_->IsPressed());
    EXPECT_EQ(hud_->GetPressedControl(), target_.Get());
    mouse_->Hold(0, false);
    Frame();
    EXPECT_EQ(WithoutHover(log_.Take()), (Strings{"Click", "ClickEnd", "MouseUp 0 70 70"}));
    EXPECT_EQ(hud_->GetPressedControl(), nullptr);
}

TEST_F(EventsTest, ASecondClickWithinItsWindowIsADoubleClick) {
    // Seconds from the first click's release to the second one's; the window is 0.1 to 0.5,
    // both ends included.
    struct Case {
        float gap;
        bool twice;
    };
    // Halving a gap and adding the halves back is exact in floats, so 0.1f lands on the bound.
    const Case cases[] = {{0.0625f, false}, {std::nextafter(0.1f, 0.0f), false}, {0.1f, true}, {0.125f, true},
                          {0.25f, true},    {0.5f, true},                        {0.625f, false}};
    const Strings click = {"MouseDown 0 70 70", "Click", "ClickEnd", "MouseUp 0 70 70"};
    const Strings twice = {"MouseDown 0 70 70", "DoubleClick", "DoubleClickEnd", "MouseUp 0 70 70"};
    for (const Case& c : cases) {
        MoveTo(70, 70, 12); // any pending click expires
        log_.Take();
        TimedClick(kFrame);
        EXPECT_EQ(WithoutHover(log_.Take()), click) << c.gap;
        TimedClick(c.gap / 2.0f);
        EXPECT_EQ(WithoutHover(log_.Take()), c.twice ? twice : click) << c.gap;
        if (c.twice) {
            // The pair is complete: a third click starts a new one.
            EXPECT_FALSE(target_->IsClickPending());
            TimedClick(0.125f);
            EXPECT_EQ(WithoutHover(log_.Take()), click) << c.gap;
        }
    }
}

TEST_F(EventsTest, DraggingOutCancelsTheClickAndThePressedControlKeepsTheMouse) {
    const Core::Pointer<Control> other(new Control(Math::Point2D(130, 130), GUI::Size(40, 40)));
    form_->AddControl(other);
    GuiTest::EventLog otherLog;
    otherLog.Attach(*other);

    mouse_->Hold(0, true);
    Frame();
    MoveTo(150, 150, 3);
    // The move is reported with the button held, then the mouse leaves while still pressed.
    EXPECT_EQ(WithoutHover(log_.Take()), (Strings{"MouseDown 0 70 70", "MouseMove 0 150 150", "MouseLeave"}));
    EXPECT_EQ(hud_->GetControlUnderMouse(), other.Get());
    EXPECT_EQ(hud_->GetPressedControl(), target_.Get());
    EXPECT_TRUE(otherLog.Take().empty());

    mouse_->Hold(0, false);
    Frame();
    EXPECT_EQ(log_.Take(), (Strings{"MouseUp 0 150 150"}));
    EXPECT_TRUE(otherLog.Take().empty());
    Frame();
    EXPECT_EQ(WithoutHover(otherLog.Take()), (Strings{"MouseEnter"}));
}

TEST_F(EventsTest, EachButtonIsReportedByItsNumber) {
    for (const int button : {1, 2, 0}) {
        Click(button);
        const Strings log = WithoutHover(log_.Take());
        ASSERT_FALSE(log.empty()) << button;
        EXPECT_EQ(log.front(), "MouseDown " + std::to_string(button) + " 70 70");
        EXPECT_EQ(log.back(), "MouseUp " + std::to_string(button) + " 70 70");
        MoveTo(70, 70, 12);
        log_.Take();
    }
}

TEST_F(EventsTest, AMovingMouseMovesAndAStillOneHoversNeverBoth) {
    const int path[][2] = {{71, 70}, {72, 71}, {72, 71}, {72, 71}, {60, 90}, {60, 90}};
    const Strings expected[] = {{"MouseMove 3 71 70"}, {"MouseMove 3 72 71"}, {"MouseHover"},
                                {"MouseHover"},        {"MouseMove 3 60 90"}, {"MouseHover"}};
    for (int i = 0; i < 6; ++i) {
        MoveTo(path[i][0], path[i][1]);
        EXPECT_EQ(log_.Take(), expected[i]) << i;
    }
    // Outside: one leave, then nothing; back in: one enter.
    MoveTo(150, 150, 3);
    EXPECT_EQ(log_.Take(), (Strings{"MouseMove 3 150 150", "MouseLeave"}));
    MoveTo(70, 70, 2);
    EXPECT_EQ(log_.Take(), (Strings{"MouseEnter", "MouseHover"}));
}

TEST_F(EventsTest, AModalFormBlocksOthersAndFlashesButItsWholeTreeWorks) {
    // The modal form lies beside the first one, its control two levels down.
    const Core::Pointer<Form> modal(new Form);
    modal->SetPosition(Math::Point2D(300, 0));
    hud_->AddForm(modal.Get());
    const Core::Pointer<Control> panel(new Control(Math::Point2D(0, 0), GUI::Size(100, 100)));
    const Core::Pointer<Control> deep(new Control(Math::Point2D(10, 10), GUI::Size(40, 40)));
    modal->AddControl(panel);
    panel->AddControl(deep);
    GuiTest::EventLog deepLog;
    deepLog.Attach(*deep);
    modal->SetModal(true);
    EXPECT_EQ(hud_->GetActiveForm(), modal.Get());
    MoveTo(70, 70, 2);
    log_.Take();

    // Each frame's caption colour from the press on: 'I' inactive, 'A' active. For 0.8 seconds
    // the colour alternates every 0.1 seconds (frames of 1/16 second), then ends active.
    std::string colours;
    mouse_->Hold(0, true);
    for (int i = 0; i < 14; ++i) {
        Frame();
        mouse_->Hold(0, false);
        const Math::Color c = modal->GetCaptionImage()->GetColor();
        colours += c == modal->GetModulationColor() ? 'A' : (c == modal->GetInactiveModulationColor() ? 'I' : '?');
    }
    EXPECT_EQ(colours, "IAAIIAAIIAAIAA");
    EXPECT_FALSE(modal->IsFlashing());
    EXPECT_TRUE(WithoutHover(log_.Take()).empty());
    EXPECT_EQ(hud_->GetActiveForm(), modal.Get());

    MoveTo(330, 30, 2);
    Click();
    EXPECT_EQ(WithoutHover(deepLog.Take()),
              (Strings{"MouseEnter", "MouseDown 0 330 30", "Click", "ClickEnd", "MouseUp 0 330 30"}));
    // Once the capture is given up, the other form works again.
    // Once the capture is given up, the other form works again; its control first hears of the
    // mouse having left while it was blocked.
    modal->SetModal(false);
    MoveTo(70, 70, 2);
    Click();
    EXPECT_EQ(WithoutHover(log_.Take()),
              (Strings{"MouseLeave", "MouseEnter", "MouseDown 0 70 70", "Click", "ClickEnd", "MouseUp 0 70 70"}));
}

TEST_F(EventsTest, EnterClicksTheFocusedControlOncePerKeyPressWithoutClickEnd) {
    // The target is the form's first tab stop, focused by the form's first update.
    EXPECT_TRUE(target_->IsFocused());
    Tap(Input::VirtualKey::Return);
    EXPECT_EQ(WithoutHover(log_.Take()), (Strings{"Click"}));
    keys_->held[Input::VirtualKey::Return] = true;
    MoveTo(70, 70, 4);
    keys_->held[Input::VirtualKey::Return] = false;
    Frame();
    EXPECT_EQ(WithoutHover(log_.Take()), (Strings{"Click"}));

    target_->SetKeyboardClick(false);
    Tap(Input::VirtualKey::Return);
    EXPECT_TRUE(WithoutHover(log_.Take()).empty());
    target_->SetKeyboardClick(true);
    // Blocked by a modal form elsewhere, though focused.
    const Core::Pointer<Form> modal(new Form);
    modal->SetPosition(Math::Point2D(300, 0));
    hud_->AddForm(modal.Get());
    modal->SetModal(true);
    target_->SetFocus();
    Tap(Input::VirtualKey::Return);
    EXPECT_TRUE(WithoutHover(log_.Take()).empty());
    modal->SetModal(false);
    Tap(Input::VirtualKey::Return);
    EXPECT_EQ(WithoutHover(log_.Take()), (Strings{"Click"}));
}

TEST_F(EventsTest, TabMovesTheFocusOnTheActiveFormOnly) {
    // Three tab stops after the target; the middle one disabled.
    std::vector<Core::Pointer<Control>> stops;
    for (int i = 0; i < 3; ++i) {
        stops.emplace_back(new Control(Math::Point2D(0, 0), GUI::Size(5, 5)));
        stops.back()->SetTabIndex(i + 1);
        form_->AddControl(stops.back());
    }
    stops[1]->SetEnabled(false);
    const Control* const order[] = {stops[0].Get(), stops[2].Get(), target_.Get(), stops[0].Get()};
    for (const Control* next : order) {
        Tap(Input::VirtualKey::Tab);
        EXPECT_EQ(hud_->GetFocusedControl(), next);
        EXPECT_TRUE(next->IsFocused());
    }

    // A second form takes the activation: Tab now moves its focus and leaves the first alone.
    const Core::Pointer<Form> second(new Form);
    const Core::Pointer<Control> a(new Control(Math::Point2D(0, 0), GUI::Size(5, 5)));
    const Core::Pointer<Control> b(new Control(Math::Point2D(0, 0), GUI::Size(5, 5)));
    b->SetTabIndex(1);
    second->AddControl(a);
    second->AddControl(b);
    hud_->AddForm(second.Get());
    Frame();
    EXPECT_EQ(hud_->GetFocusedControl(), a.Get());
    Tap(Input::VirtualKey::Tab);
    EXPECT_EQ(hud_->GetFocusedControl(), b.Get());
    EXPECT_EQ(form_->GetTabPosition(), -1); // the inactive form lost its tab cursor
    EXPECT_FALSE(stops[0]->IsFocused());
}

TEST_F(EventsTest, PressingAChildOfAnInactiveFormActivatesItAndBringsItToTheFront) {
    // A second form over the first one's right half, added last: in front and active.
    const Core::Pointer<Form> front(new Form);
    front->SetPosition(Math::Point2D(128, 0));
    hud_->AddForm(front.Get());
    Frame();
    ASSERT_EQ(hud_->GetForms().back().Get(), front.Get());
    ASSERT_EQ(hud_->GetActiveForm(), front.Get());

    mouse_->Hold(0, true);
    Frame();
    mouse_->Hold(0, false);
    EXPECT_EQ(hud_->GetActiveForm(), form_.Get());
    EXPECT_EQ(hud_->GetActiveControl(), target_.Get());
    EXPECT_EQ(form_->GetActiveChild(), target_.Get());
    EXPECT_EQ(hud_->GetFrontForm(), form_.Get());
    EXPECT_EQ(hud_->GetForms().back().Get(), front.Get());
    Frame();
    EXPECT_EQ(hud_->GetForms().back().Get(), form_.Get());
    EXPECT_EQ(hud_->GetForms().size(), 2u);
    // Where they overlap, the front form now wins the hit test.
    MoveTo(200, 100, 1);
    EXPECT_EQ(hud_->GetControlUnderMouse(), form_.Get());
}

} // namespace
