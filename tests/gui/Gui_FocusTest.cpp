/*
 * Checks how a parent control builds the tab order of its children and moves keyboard focus
 * through it, with the HUD's focused-control pointer as the state the tests watch. Each test adds
 * probe children to one parent, then drives sorting, FocusFirst, FocusNext, SetTabPosition
 * followed by ApplyFocusChange, and changes to the enabled, visible and tab-stop flags. The probes
 * count their focus and kill calls, so a skipped or repeated focus change can be told from a real
 * one.
 */
#include "GuiProbeControl.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using GuiTest::ProbeControl;

class FocusTest : public GuiTest::GuiFixture {
protected:
    // n tab stops added with rising indices after those already there, so the order is the
    // order of adding.
    std::vector<ProbeControl*> AddChildren(int n) {
        std::vector<ProbeControl*> added;
        for (int i = 0; i < n; ++i) {
            const Core::Pointer<ProbeControl> child(new ProbeControl(0, 0, 10, 10));
            child->SetTabIndex(static_cast<int>(parent_->GetTabOrder().size()));
            parent_->AddControl(child);
            added.push_back(child.Get());
        }
        return added;
    }
    std::vector<GUI::Control*> Order() const {
        std::vector<GUI::Control*> order;
        // Copies the raw pointers out of the tab order so positions can be compared with plain
        // std::vector equality.
        for (const Core::Pointer<GUI::Control>& c : parent_->GetTabOrder()) order.push_back(c.Get());
        return order;
    }

    // The one parent every test adds its children to.
    Core::Pointer<ProbeControl> parent_{new ProbeControl(0, 0, 100, 100)};
};

TEST_F(FocusTest, SortingKeepsEqualIndicesInOrderAndRenumbers) {
    const std::vector<ProbeControl*> ab = AddChildren(2);
    EXPECT_EQ(ab[0]->GetTabIndex(), 0);
    EXPECT_EQ(ab[1]->GetTabIndex(), 1);
    // A child with the default index 0 lands behind the first entry of index 0.
    const Core::Pointer<ProbeControl> newcomer(new ProbeControl(0, 0, 10, 10));
    parent_->AddControl(newcomer);
    const std::vector<ProbeControl*> c = {newcomer.Get()};
    // The sort keeps ab[0] ahead of the newcomer though both have index 0, and renumbering then
    // gives 0, 1, 2.
    EXPECT_EQ(Order(), (std::vector<GUI::Control*>{ab[0], c[0], ab[1]}));
    EXPECT_EQ(c[0]->GetTabIndex(), 1);
    EXPECT_EQ(ab[1]->GetTabIndex(), 2);

    // A new index waits for the next sort.
    ab[0]->SetTabIndex(9);
    EXPECT_EQ(Order()[0], ab[0]);
    // Taking ab[1] out of the order is what sorts again: c (index 1) before ab[0] (index 9),
    // renumbered to 0 and 1.
    ab[1]->SetTabStop(false);
    EXPECT_EQ(Order(), (std::vector<GUI::Control*>{c[0], ab[0]}));
    EXPECT_EQ(ab[0]->GetTabIndex(), 1);
    // Children that are no tab stops never enter the order.
    const Core::Pointer<ProbeControl> label(new ProbeControl(0, 0, 5, 5));
    label->SetTabStop(false);
    parent_->AddControl(label);
    EXPECT_EQ(Order().size(), 2u);
}

TEST_F(FocusTest, AnEmptyOrderMovesNothing) {
    // With no entries every call below returns false or does nothing, the cursor stays at -1 and
    // the HUD focuses nothing.
    EXPECT_FALSE(parent_->AdvanceTabStop());
    parent_->FocusNext();
    parent_->FocusFirst();
    EXPECT_FALSE(parent_->SetTabPosition(0));
    EXPECT_EQ(parent_->GetTabPosition(), -1);
    EXPECT_EQ(hud_->GetFocusedControl(), nullptr);
}

TEST_F(FocusTest, TabSkipsUnusableStopsAndWraps) {
    const std::vector<ProbeControl*> c = AddChildren(3);
    c[1]->SetEnabled(false);
    parent_->FocusFirst();
    EXPECT_TRUE(c[0]->IsFocused());
    EXPECT_EQ(hud_->GetFocusedControl(), c[0]);
    // From c[0] the disabled c[1] is passed over.
    parent_->FocusNext();
    EXPECT_FALSE(c[0]->IsFocused());
    EXPECT_TRUE(c[2]->IsFocused());
    EXPECT_EQ(hud_->GetFocusedControl(), c[2]);
    // Past the last entry the cursor wraps to the start, and the previous position records the
    // entry it came from.
    parent_->FocusNext();
    EXPECT_TRUE(c[0]->IsFocused());
    EXPECT_FALSE(c[2]->IsFocused());
    EXPECT_EQ(parent_->GetTabPosition(), 0);
    EXPECT_EQ(parent_->GetPreviousTabPosition(), 2);
    EXPECT_EQ(c[1]->focusCalls, 0);

    // Hidden stops are skipped too.
    c[1]->SetEnabled(true);
    c[1]->SetVisible(false);
    parent_->FocusNext();
    EXPECT_TRUE(c[2]->IsFocused());
}

TEST_F(FocusTest, ASingleUsableStopIsNotRefocused) {
    const std::vector<ProbeControl*> c = AddChildren(2);
    c[1]->SetEnabled(false);
    parent_->FocusFirst();
    EXPECT_EQ(c[0]->focusCalls, 1);
    // FocusNext finds no other usable entry and leaves c[0] as it is, so neither counter moves.
    parent_->FocusNext();
    EXPECT_EQ(c[0]->focusCalls, 1);
    EXPECT_EQ(c[0]->killCalls, 0);
    EXPECT_TRUE(c[0]->IsFocused());
}

TEST_F(FocusTest, SetTabPositionRefusesTheCurrentAnInvalidOrAnUnusableEntry) {
    const std::vector<ProbeControl*> c = AddChildren(3);
    c[2]->SetVisible(false);
    ASSERT_TRUE(parent_->SetTabPosition(1));
    // 1 is refused as the current entry, -1, 3 and 1000 as outside the three entries, 2 as hidden;
    // none of them moves either cursor.
    for (const int index : {1, -1, 3, 2, 1000}) {
        EXPECT_FALSE(parent_->SetTabPosition(index)) << index;
        EXPECT_EQ(parent_->GetTabPosition(), 1);
        EXPECT_EQ(parent_->GetPreviousTabPosition(), -1);
    }
    // SetTabPosition only moved the cursor; the focus follows here.
    parent_->ApplyFocusChange();
    EXPECT_TRUE(c[1]->IsFocused());
    EXPECT_EQ(c[0]->killCalls, 0); // no entry held the focus before
}

TEST_F(FocusTest, HidingOrDisablingTheFocusedChildMovesTheFocusOn) {
    const std::vector<ProbeControl*> c = AddChildren(3);
    parent_->FocusFirst();
    // Hiding the focused child moves the focus to the next usable entry, as disabling does below.
    c[0]->SetVisible(false);
    EXPECT_TRUE(c[1]->IsFocused());
    EXPECT_FALSE(c[0]->IsFocused());
    c[1]->SetEnabled(false);
    EXPECT_TRUE(c[2]->IsFocused());
    // Disabled while focused, it could not give its own flag up.
    EXPECT_TRUE(c[1]->IsFocused());
    EXPECT_EQ(hud_->GetFocusedControl(), c[2]);
}

TEST_F(FocusTest, LeavingTheOrderKeepsTheFocusWhereItWas) {
    const std::vector<ProbeControl*> c = AddChildren(3);
    // Starting from no entry, the first FocusNext lands on c[0] and the second on c[1].
    parent_->FocusNext();
    parent_->FocusNext();
    ASSERT_TRUE(c[1]->IsFocused());
    c[1]->SetTabStop(false);
    EXPECT_TRUE(c[1]->IsFocused());
    EXPECT_EQ(hud_->GetFocusedControl(), c[1]);
    // The cursor now stands on the third entry's old place; the order has two entries.
    c[2]->SetTabStop(false);
    // The cursor keeps 1 though the one-entry order has no index 1; the next FocusNext still
    // reaches c[0].
    EXPECT_EQ(parent_->GetTabPosition(), 1);
    EXPECT_EQ(parent_->GetTabOrder().size(), 1u);
    parent_->FocusNext();
    EXPECT_TRUE(c[0]->IsFocused());
}

TEST_F(FocusTest, FocusNeedsAnEnabledControlButNotAVisibleOne) {
    const Core::Pointer<ProbeControl> c(new ProbeControl(0, 0, 10, 10));
    c->SetEnabled(false);
    // A disabled control refuses the focus, and the HUD pointer stays null.
    c->SetFocus();
    EXPECT_FALSE(c->IsFocused());
    EXPECT_EQ(hud_->GetFocusedControl(), nullptr);
    c->SetEnabled(true);
    c->SetVisible(false);
    // Visibility plays no part: a hidden but enabled control takes the focus.
    c->SetFocus();
    EXPECT_TRUE(c->IsFocused());
    EXPECT_EQ(hud_->GetFocusedControl(), c.Get());
    c->KillFocus();
    EXPECT_EQ(hud_->GetFocusedControl(), nullptr);
}

} // namespace
