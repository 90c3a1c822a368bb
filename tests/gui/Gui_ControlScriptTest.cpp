// The script types "Control", "Form", "Button", "RadioButton" and "HUD" called from Lua.

#include "Gui_Button.h"
#include "Gui_Form.h"
#include "Gui_RadioButton.h"
#include "Gui_ResourcePath.h"
#include "GuiTestSupport.h"
#include "GuiScriptTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using GUI::Control;
using GUI::Form;

class ControlScriptTest : public GuiScriptTest {
protected:
    // Each object the script reaches is made here and stored as a Lua global named after it: hud,
    // form, panel, button, radio and radio2. The mouse is made before the manager, as in
    // GuiFixture. The panel is never added to the form, so it has no parent. The button and both
    // radios share the form as their parent.
    void SetUp() override {
        GuiScriptTest::SetUp();
        mouse_ = new GuiTest::FakeMouse;
        hud_ = std::make_unique<GUI::HUD>();
        // A failed chunk here is a fatal failure in SetUp, so the test body does not run.
        ASSERT_EQ(Run("function CreateSize() return {} end"), "");
        form_ = new Form;
        form_->SetName("main");
        hud_->AddForm(form_.Get());
        // Added in this order, the children sit at indexes 0, 1 and 2 as "a", "b" and "c"; the
        // lookups by index, numeric text and name below rely on it.
        for (const char* name : {"a", "b", "c"}) {
            children_.emplace_back(new Control(Math::Point2D(0, 0), GUI::Size(10, 10)));
            children_.back()->SetName(name);
            panel_->AddControl(children_.back());
        }
        button_ = new GUI::Button;
        radios_[0] = new GUI::RadioButton;
        radios_[1] = new GUI::RadioButton;
        // Both radios share the form as their parent, so they form one group; that is why checking
        // radio2 later unchecks radio.
        for (Control* c : {static_cast<Control*>(button_.Get()), static_cast<Control*>(radios_[0].Get()),
                           static_cast<Control*>(radios_[1].Get())}) {
            form_->AddControl(c);
        }
        Bind("hud", hud_->PushToLua(L));
        Bind("form", form_->PushToLua(L));
        Bind("panel", panel_->PushToLua(L));
        Bind("button", button_->PushToLua(L));
        Bind("radio", radios_[0]->PushToLua(L));
        Bind("radio2", radios_[1]->PushToLua(L));
    }
    void TearDown() override {
        GuiScriptTest::TearDown();
        hud_.reset();
        mouse_ = nullptr;
    }
    // Pops the one pushed value into a global. The assertion checks that PushToLua pushed exactly
    // one value.
    void Bind(const char* name, int pushed) {
        ASSERT_EQ(pushed, 1);
        lua_setglobal(L, name);
    }
    std::string Text(const std::string& code) {
        lua_settop(L, 0);
        EXPECT_EQ(Run(code), "") << code;
        const std::string text = lua_isstring(L, -1) != 0 ? lua_tostring(L, -1) : "<none>";
        lua_settop(L, 0);
        return text;
    }

    Core::Pointer<GuiTest::FakeMouse> mouse_;
    std::unique_ptr<GUI::HUD> hud_;
    Core::Pointer<Form> form_;
    // Built with the fixture, before SetUp, at (5, 6) with size 100 x 50; the width of 100 is what
    // the idle calls must leave alone.
    Core::Pointer<Control> panel_{new Control(Math::Point2D(5, 6), GUI::Size(100, 50))};
    std::vector<Core::Pointer<Control>> children_;
    Core::Pointer<GUI::Button> button_;
    Core::Pointer<GUI::RadioButton> radios_[2];
};

TEST_F(ControlScriptTest, ControlMethodsReadAndChangeTheControl) {
    // A single number does not make a point, so the position becomes (0, 0) and the check reads 0
    // * 1000 + 0.
    EXPECT_EQ(Number("panel:SetPosition(7) return panel:GetPositionX() * 1000 + panel:GetPositionY()"), 0.0);
    EXPECT_EQ(Number("panel:SetPosition(7, 8) return panel:GetPositionX() * 1000 + panel:GetPositionY()"), 7008.0);
    // With no arguments the position stays (7, 8), read back through the point's X and Y.
    EXPECT_EQ(Number("panel:SetPosition() local p = panel:GetPosition() return p.X * 1000 + p.Y"), 7008.0);
    EXPECT_EQ(Number("local p = CreatePoint() p.X = 3 p.Y = 4 panel:SetPosition(p) panel:SetPositionY(9) "
                     "return panel:GetPositionX() * 1000 + panel:GetPositionY()"),
              3009.0);
    // The size becomes 30 x 20, then the width becomes 40: 40 * 1000 + 20 = 40020.
    EXPECT_EQ(Number("panel:SetControlSize({Width = 30, Height = 20}) panel:SetWidth(40) "
                     "local s = panel:GetControlSize() return s.Width * 1000 + s.Height"),
              40020.0);
    EXPECT_EQ(Text("panel:SetText('Hello') panel:SetName(5) return panel:GetText() .. panel:GetName()"), "Hello5");
    // An opacity of 7 reads back as 1.
    EXPECT_EQ(Number("panel:SetOpacity(7) return panel:GetOpacity()"), 1.0);
    EXPECT_EQ(Number("panel:SetEnabled(false) return panel:GetEnabled() and 1 or 0"), 0.0);
    EXPECT_FALSE(panel_->GetOwnEnabled());
    EXPECT_EQ(Number("local c = CreateColor() c.R, c.G, c.B, c.A = 0.5, 0.25, 1, 1 panel:SetTextModulationColor(c) "
                     "return panel:GetTextModulationColor().G"),
              0.25);
    EXPECT_EQ(Number("panel:SetPosition(0, 0) return panel:GetRectangle():GetWidth()"), 40.0);

    // Children by index, numeric text or name; nothing outside the range.
    EXPECT_EQ(Number("return panel:GetControlsCount()"), 3.0);
    // Index 5 is past the three children and -1 is before them; an unknown name and a boolean also
    // return nothing.
    EXPECT_EQ(Results("return panel:GetControl(5)"), 0);
    EXPECT_EQ(Results("return panel:GetControl(-1)"), 0);
    EXPECT_EQ(Results("return panel:GetControl('nobody')"), 0);
    EXPECT_EQ(Results("return panel:GetControl(true)"), 0);
    EXPECT_EQ(Text("return panel:GetControl('2'):GetName()"), "c");
    // The fraction 1.7 picks index 1, the second child "b".
    EXPECT_EQ(Text("return panel:GetControl(1.7):GetName()"), "b");
    EXPECT_EQ(Text("return panel:GetControl('a'):GetParent():GetControl(0):GetName()"), "a");
    EXPECT_EQ(Results("return panel:GetParent()"), 0);
    EXPECT_EQ(Results("return panel:GetUserData()"), 0);
    EXPECT_EQ(Text("panel:SetUserData(button) return panel:GetUserData():GetSkin()"), "DefaultButtonSkin");
    // The panel, which had three children, counts four after taking the button.
    EXPECT_EQ(Number("panel:AddControl(button) return panel:GetControlsCount()"), 4.0);

    // A new tab index holds until the next sort renumbers the order.
    EXPECT_EQ(Number("local c = panel:GetControl(0) c:SetTabIndex(9) return c:GetTabIndex()"), 9.0);
    // The stored index is 9, yet child "a" still leads the tab order, which only a sort renumbers.
    EXPECT_EQ(children_[0]->GetTabIndex(), 9);
    EXPECT_EQ(panel_->GetTabOrder()[0].Get(), children_[0].Get());
    // Destroy returns nothing and puts the panel in the manager's destroy queue.
    EXPECT_EQ(Results("panel:Destroy()"), 0);
    EXPECT_EQ(hud_->GetDestroyQueue().size(), 1u);
}

TEST_F(ControlScriptTest, MissingArgumentsDoNothingAndWrongOnesRaise) {
    const char* const idle[] = {"panel:SetWidth()", "panel:SetText()", "panel:SetVisible()", "panel:AddControl()",
                                "panel:SetUserData()", "panel:GetControl()", "panel:SetModulationColor()",
                                "panel:SetControlSize()", "form:SetModal()", "radio:SetChecked()", "hud:GetForm()",
                                "hud:AddForm()", "hud:ShowCursor()"};
    // Each call is prefixed with "return", so a call that yields any value would be counted. The
    // checks after the loop confirm that the width, the visibility and the cursor are unchanged.
    for (const char* code : idle) EXPECT_EQ(Results(std::string("return ") + code), 0) << code;
    EXPECT_EQ(panel_->GetWidth(), 100.0f);
    EXPECT_TRUE(panel_->GetOwnVisible());
    EXPECT_TRUE(hud_->IsCursorVisible());

    const char* const wrong[] = {"panel:SetWidth('wide')", "panel:SetText({})",       "panel:AddControl(5)",
                                 "panel:SetUserData({})",  "panel:SetUserData(hud)",  "panel:SetTabIndex('x')",
                                 "panel:SetPosition('a', 2)", "panel:SetModulationColor({R = 'red'})",
                                 "form:SetCaptionHeight('x')"};
    // Each call has an argument of the wrong type and must raise an error. After the loop, no
    // child has been added and no user data has been stored.
    for (const char* code : wrong) EXPECT_NE(Run(code), "") << code;
    EXPECT_EQ(panel_->GetControlsCount(), 3u);
    EXPECT_EQ(panel_->GetUserData(), nullptr);
    // Methods of another type are not there; nor is anything on another kind of value.
    EXPECT_NE(Run("panel:Close()"), "");
    EXPECT_NE(Run("form:UpdatePosition()"), "");
    EXPECT_NE(Run("button.SetText(hud, 'x')"), "");
    // UpdatePosition is there for buttons, radio buttons and plain controls, and it returns
    // nothing.
    EXPECT_EQ(Results("button:UpdatePosition() radio:UpdatePosition() panel:UpdatePosition()"), 0);
}

TEST_F(ControlScriptTest, FormMethodsWorkOnTheForm) {
    EXPECT_EQ(Number("form:SetCaptionHeight(10) return form:GetCaptionHeight()"), 10.0);
    EXPECT_EQ(form_->GetCloseButton()->GetWidth(), 8.0f);
    // The form sits at the origin, so the left edge of its client rectangle equals the border
    // width of 12.
    EXPECT_EQ(Number("form:SetLeftBorderWidth(12) return form:GetClientRectangle():GetLeft()"), 12.0);
    EXPECT_EQ(Number("form:SetModal(true) return form:GetModal() and 1 or 0"), 1.0);
    // Making the form modal registers it as the manager's modal control.
    EXPECT_EQ(hud_->GetModalControl(), form_.Get());
    EXPECT_EQ(Number("form:SetShowOnlyControls(true) return form:GetShowOnlyControls() and 1 or 0"), 1.0);
    EXPECT_FALSE(form_->GetCloseButton()->GetOwnVisible());
    // Showing only controls hides the close button. Turning that off while also hiding the button
    // leaves it hidden.
    EXPECT_EQ(Number("form:SetShowOnlyControls(false) form:SetCloseButtonVisible(false) "
                     "return form:GetCloseButtonVisible() and 1 or 0"),
              0.0);
    EXPECT_FALSE(form_->GetCloseButton()->GetOwnVisible());
    EXPECT_EQ(Number("local c = CreateColor() c.R = 0.5 form:SetInactiveModulationColor(c) "
                     "return form:GetInactiveModulationColor().R"),
              0.5);
    // Pictures only from beside the executable.
    const std::string gray = GUI::GetSkinFilePath("Gray.png").c_str();
    // A path outside the skin folder is refused, and the picture stays Gray.png.
    EXPECT_EQ(Text("form:SetPicture('/etc/passwd') return form:GetPicture()"), gray);
    const std::string white = GUI::GetSkinFilePath("White.png").c_str();
    // The chunk gets no arguments, so "..." passes nothing and the picture is unchanged.
    EXPECT_EQ(Text("form:SetPicture(...) return form:GetPicture()"), gray); // no argument
    lua_pushstring(L, white.c_str());
    lua_setglobal(L, "white");
    EXPECT_EQ(Text("form:SetPicture(white) return form:GetPicture()"), white);
    // Close puts the form at the front of the manager's destroy queue.
    EXPECT_EQ(Number("form:Close() return 1"), 1.0);
    EXPECT_EQ(hud_->GetDestroyQueue().front(), form_.Get());
}

TEST_F(ControlScriptTest, ButtonAndRadioButtonMethodsReachTheirSkins) {
    EXPECT_EQ(Number("local c = CreateColor() c.R, c.G, c.B, c.A = 0.5, 0.5, 0.5, 1 button:SetModulationColor(c) "
                     "return button:GetModulationColor().R"),
              0.5);
    EXPECT_EQ(button_->GetSkinImage()->GetColor(), Math::Color(0.5f, 0.5f, 0.5f, 1));
    // The position (10, 20) plus the form's client offset of (8, 8) puts the skin at (18, 28).
    EXPECT_EQ(Results("button:SetVisible(false) button:SetPosition(10, 20)"), 0);
    EXPECT_FALSE(button_->GetSkinImage()->IsVisible());
    EXPECT_EQ(button_->GetSkinImage()->GetPosition(), Math::Point2D(18, 28));

    // A radio button takes only a point: a number reads as (0, 0).
    EXPECT_EQ(Number("radio:SetPosition(5, 6) return radio:GetPositionX() + radio:GetPositionY()"), 0.0);
    EXPECT_EQ(Number("local p = CreatePoint() p.X, p.Y = 5, 6 radio2:SetPosition(p) return radio2:GetPositionY()"), 6.0);
    EXPECT_EQ(radios_[1]->GetSkinImage()->GetPosition(), Math::Point2D(13, 14));
    // radio2 is given 1 rather than true and still ends checked. Checking it unchecks radio in the
    // same group, giving 0 + 1.
    EXPECT_EQ(Number("radio:SetChecked(true) radio2:SetChecked(1) "
                     "return (radio:GetChecked() and 10 or 0) + (radio2:GetChecked() and 1 or 0)"),
              1.0);
}

TEST_F(ControlScriptTest, TheManagerFindsFormsByPositionAndName) {
    const Core::Pointer<Form> second(new Form);
    second->SetName("main");
    hud_->AddForm(second.Get());
    // With two forms, index 2 is past the end.
    EXPECT_EQ(Results("return hud:GetForm(2)"), 0);
    EXPECT_EQ(Results("return hud:GetForm('other')"), 0);
    EXPECT_EQ(Results("return hud:GetForm({})"), 0);
    // A name finds the first form that has it.
    EXPECT_EQ(Results("hud:GetForm('main'):SetText('first') hud:GetForm(1):SetText('second')"), 0);
    EXPECT_EQ(form_->GetText(), "first");
    EXPECT_EQ(second->GetText(), "second");
    EXPECT_EQ(Text("return hud:GetForm(0):GetText() .. hud:GetForm('1'):GetText()"), "firstsecond");

    // nil hides the cursor and 1 shows it again.
    EXPECT_EQ(Number("hud:ShowCursor(nil) return hud:IsCursorVisible() and 1 or 0"), 0.0);
    EXPECT_EQ(Number("hud:ShowCursor(1) return hud:IsCursorVisible() and 1 or 0"), 1.0);
    EXPECT_EQ(Number("return hud:IsLoading() and 1 or 0"), 0.0);
    // Only forms are added.
    EXPECT_EQ(Results("hud:AddForm(panel) hud:AddForm(5)"), 0);
    EXPECT_EQ(hud_->GetForms().size(), 2u);
    // A form that is already present is added again, and the list grows to three.
    EXPECT_EQ(Results("hud:AddForm(hud:GetForm(0))"), 0);
    EXPECT_EQ(hud_->GetForms().size(), 3u);
}

// Calls through a value whose object is gone (after the script position Lua puts in front).
const auto kGone = ::testing::EndsWith(": object no longer exists");

// A script may keep a control's or the manager's value past its end: calls through it are the
// script error "object no longer exists", and handing it to a live control is refused.
TEST_F(ControlScriptTest, ValuesKeptPastTheirObjectsEndRaise) {
    // The script gets its value while the control is alive, so the first call works.
    Core::Pointer<Control> gone = new Control(Math::Point2D(0, 0), GUI::Size(10, 10));
    Bind("gone", gone->PushToLua(L));
    EXPECT_EQ(Text("gone:SetName('g') return gone:GetName()"), "g");
    // Dropping the last pointer here ends the control; the Lua value does not keep it alive.
    gone = nullptr;
    EXPECT_THAT(Run("return gone:GetName()"), kGone);
    // The stale value is refused as a child, and the panel keeps its three children.
    EXPECT_NE(Run("panel:AddControl(gone)"), "");
    EXPECT_EQ(panel_->GetControlsCount(), 3u);

    EXPECT_EQ(Results("return hud:IsCursorVisible()"), 1);
    // Resetting the pointer ends the manager; its script value then raises the same error as a
    // gone control.
    hud_.reset();
    EXPECT_THAT(Run("return hud:IsCursorVisible()"), kGone);
}

} // namespace
