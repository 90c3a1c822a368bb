/*
 * Tests GUI::Control, mostly through ProbeControl, whose inset widens the client border and whose
 * counters record how often each change hook ran. The fixture supplies the manager (hud_) and a
 * fake mouse (mouse_) that hit tests read. The tests cover absolute and clipped rectangles,
 * inclusive hit tests, opacity and enabled state passed down the tree, guards against loops when
 * adding children, font and skin hooks, creation by class name, disposal, and save and load round
 * trips through Core::MemoryFile. The save tests need a current Engine::FontCache, so
 * ControlSaveTest installs one for each test and clears it afterwards.
 */
#include "Core_File.h"
#include "Engine_FontCache.h"
#include "Gui_Control.h"
#include "Gui_ResourcePath.h"
#include "GuiProbeControl.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using GUI::Control;
using GUI::NRectangle;
using GuiTest::ProbeControl;

class ControlTest : public GuiTest::GuiFixture {
protected:
    // Searches the manager's list of registered controls for this exact pointer; the tests use it
    // to see which controls the manager still knows.
    bool Registered(const Control* control) const {
        const auto& all = hud_->GetRegisteredControls();
        return std::find(all.begin(), all.end(), control) != all.end();
    }
};

TEST_F(ControlTest, AbsolutePositionsAddTheParentsAndTheirClientOffsets) {
    const Core::Pointer<ProbeControl> top(new ProbeControl(100, 200, 300, 300));
    const Core::Pointer<ProbeControl> child(new ProbeControl(10, 20, 50, 50));
    const Core::Pointer<ProbeControl> grandchild(new ProbeControl(1, 2, 5, 5));
    top->AddControl(child);
    child->AddControl(grandchild);
    EXPECT_EQ(child->GetAbsolutePosition(), Math::Point2D(110, 220));
    EXPECT_EQ(grandchild->GetAbsolutePosition(), Math::Point2D(111, 222));

    // An inset client area (as a form's borders) moves every descendant.
    top->inset = 8;
    // The inset moves the client origin of top only: 100 + 8 + 10 + 1 = 119 and 200 + 8 + 20 + 2 =
    // 230. It is checked right after the field changes, with no rectangle update in between.
    EXPECT_EQ(grandchild->GetAbsolutePosition(), Math::Point2D(119, 230));
    top->SetPosition(Math::Point2D(0, 0));
    EXPECT_TRUE(child->GetAbsoluteRectangle().HasSameArea(NRectangle(18, 28, 50, 50)));
    EXPECT_TRUE(grandchild->GetAbsoluteRectangle().HasSameArea(NRectangle(19, 30, 5, 5)));
    // The client area loses the inset on every side: 300 - 2 * 8 = 284 each way.
    EXPECT_TRUE(top->GetClientRectangle().HasSameArea(NRectangle(8, 8, 284, 284)));
    // The local position stays as set; only the absolute values pick up the parent's offset and
    // inset.
    EXPECT_EQ(child->GetPosition(), Math::Point2D(10, 20));
}

// As the case names show, mode 2 clips to the parent's client area, 1 to its whole rectangle and 0
// not at all. The point (95, 50) lies in the child's unclipped span, which runs from x 80 to 140.
// So it hits only when the clip keeps the parent's border.
TEST_F(ControlTest, ClipModesCutChildrenToTheirParent) {
    struct Case {
        const char* what;
        int mode;
        NRectangle child; // local position and size
        NRectangle clipped;
        bool hitAt95;     // the mouse at (95, 50): inside the parent's border, outside its client area
        bool hitOutside;  // the mouse at (130, 50): outside the parent
    };
    // The parent covers (0, 0) to (100, 100); its client area (10, 10) to (90, 90).
    const Case cases[] = {
        {"inside", 2, {5, 5, 20, 20}, {15, 15, 20, 20}, false, false},
        {"client clip", 2, {70, 30, 60, 20}, {80, 40, 10, 20}, false, false},
        {"whole-rectangle clip", 1, {70, 30, 60, 20}, {80, 40, 20, 20}, true, false},
        {"no clip", 0, {70, 30, 60, 20}, {80, 40, 60, 20}, true, true},
        {"outside the client area", 2, {85, 30, 60, 20}, {0, 0, 0, 0}, false, false},
        {"any other mode", 7, {5, 5, 20, 20}, {0, 0, 0, 0}, false, false},
    };
    // A fresh parent and child for each case, so no clip state carries over between rows.
    for (const Case& c : cases) {
        const Core::Pointer<ProbeControl> parent(new ProbeControl(0, 0, 100, 100));
        parent->inset = 10;
        // The rectangles are recomputed once after the inset changes and again after the child
        // joins. The child's clipped rectangle then comes from the parent's current client area.
        // In "client clip", the child's local (70, 30) becomes absolute (80, 40), and the client
        // edge at 90 cuts the width from 60 to 10.
        parent->UpdateRectangles();
        // NRectangle's left and bottom fields carry the child's local position.
        const Core::Pointer<ProbeControl> child(new ProbeControl(c.child.left, c.child.bottom, c.child.width, c.child.height));
        child->SetClipMode(c.mode);
        parent->AddControl(child);
        parent->UpdateRectangles();
        EXPECT_TRUE(child->GetClippedRectangle().HasSameArea(c.clipped)) << c.what;
        mouse_->Place(95, 50);
        EXPECT_EQ(child->IsMouseInside(), c.hitAt95) << c.what;
        mouse_->Place(130, 50);
        EXPECT_EQ(child->IsMouseInside(), c.hitOutside) << c.what;
    }
}

// A control at (10, 20) sized 30 by 40 hits from x 10 to 40 and from y 20 to 60, both ends
// included. So 40 and 60 hit, while 41, 61 and 9 miss.
TEST_F(ControlTest, HitTestsIncludeTheRightAndTopEdgesOfVisibleControls) {
    const Core::Pointer<ProbeControl> c(new ProbeControl(10, 20, 30, 40));
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{10, 20, true}, {40, 60, true}, {41, 60, false}, {40, 61, false}, {9, 30, false}};
    for (const Case& k : cases) {
        mouse_->Place(k.x, k.y);
        EXPECT_EQ(c->IsMouseInside(), k.inside) << k.x << ", " << k.y;
    }
    // Inside the control before it is parented; a parent at the origin leaves its absolute
    // rectangle unchanged.
    mouse_->Place(20, 30);
    const Core::Pointer<ProbeControl> parent(new ProbeControl(0, 0, 100, 100));
    parent->AddControl(c);
    parent->UpdateRectangles();
    EXPECT_TRUE(c->IsMouseInside());
    // Hiding only the parent is enough to stop the child's hit test.
    parent->SetVisible(false);
    EXPECT_FALSE(c->IsMouseInside());
}

// Own opacity is clamped to 0..1, and NaN becomes 0. Effective opacity multiplies the values down
// the tree: 0.5 alone gives 0.5, and 0.5 under a parent at 0.5 gives 0.25.
TEST_F(ControlTest, OpacityIsClampedAndMultipliedDownTheTree) {
    const Core::Pointer<ProbeControl> parent(new ProbeControl(0, 0, 100, 100));
    const Core::Pointer<ProbeControl> child(new ProbeControl(0, 0, 10, 10));
    parent->AddControl(child);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float cases[][2] = {{-3, 0}, {7, 1}, {0.5f, 0.5f}, {nan, 0}};
    for (const auto& c : cases) {
        child->SetOpacity(c[0]);
        EXPECT_EQ(child->GetOpacity(), c[1]) << c[0];
    }
    child->SetOpacity(0.5f);
    EXPECT_EQ(child->GetEffectiveOpacity(), 0.5f);
    parent->SetOpacity(0.5f);
    EXPECT_EQ(child->GetEffectiveOpacity(), 0.25f);
    // The change reaches every descendant's hook: five of the child's own, one of the parent's.
    EXPECT_EQ(child->opacityChanges, 6);
    // Disabling the parent notifies the child once. The child reads as disabled, yet its own flag
    // stays set.
    parent->SetEnabled(false);
    EXPECT_EQ(child->enabledChanges, 1);
    EXPECT_FALSE(child->IsEnabled());
    EXPECT_TRUE(child->GetOwnEnabled());
}

// Null, the control itself and any of its ancestors are all refused as children, and the tree is
// left as it was.
TEST_F(ControlTest, AddingATreeToItselfIsIgnored) {
    const Core::Pointer<ProbeControl> top(new ProbeControl(0, 0, 100, 100));
    const Core::Pointer<ProbeControl> child(new ProbeControl(0, 0, 10, 10));
    top->AddControl(nullptr);
    top->AddControl(top);
    EXPECT_EQ(top->GetControlsCount(), 0u);
    top->AddControl(child);
    child->AddControl(top);
    child->AddControl(child);
    EXPECT_EQ(child->GetControlsCount(), 0u);
    EXPECT_EQ(top->GetControlsCount(), 1u);
    EXPECT_EQ(top->GetLastAddedControl(), child.Get());
    EXPECT_EQ(child->GetParent(), top.Get());
    // Adding a child registers it with the manager. Top is never added to anything, so it stays
    // unregistered.
    EXPECT_TRUE(Registered(child.Get()));
    EXPECT_FALSE(Registered(top.Get()));
    EXPECT_EQ(top->GetControl(0), child.Get());
    // An index past the end gives null, not an error.
    EXPECT_EQ(top->GetControl(1), nullptr);
}

TEST_F(ControlTest, FontAndSkinHooksRunOnlyForANewName) {
    Engine::FontCache cache;
    // SetFont looks names up in the current cache. That cache is a local here, so it is cleared
    // before the test returns.
    Engine::FontCache::SetCurrent(&cache);
    const Core::Pointer<ProbeControl> c(new ProbeControl(0, 0, 10, 10));
    c->SetFont("DefaultFont");
    c->SetFont("DefaultFont");
    EXPECT_EQ(c->fontChanges, 1);
    // A name inside the fonts folder yields a loaded font.
    EXPECT_TRUE(c->GetFont());
    c->SetSkin("A");
    c->SetSkin("A");
    EXPECT_EQ(c->skinChanges, 1);
    // A name that leaves the fonts folder finds no font.
    c->SetFont("..\\..\\Fonts\\DefaultFont");
    EXPECT_FALSE(c->GetFont());
    // The escaping name added nothing to the cache; only DefaultFont is held.
    EXPECT_EQ(cache.GetCount(), 1u);
    Engine::FontCache::SetCurrent(nullptr);
}

// ClassRegistry builds the control from its registered name. The checks cover the plain
// constructor's defaults: 64 by 64 at the origin, clipping to the parent's client area, and an
// Arrow.png hover cursor with hotspot (0, 32).
TEST_F(ControlTest, CreatedByNameIsABareSixtyFourPixelSquare) {
    const Core::Pointer<Core::Object> object(Core::ClassRegistry::Create("GUI::Control"));
    auto* const c = dynamic_cast<Control*>(object.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->GetClassName(), "GUI::Control");
    EXPECT_TRUE(c->GetAbsoluteRectangle().HasSameArea(NRectangle(0, 0, 64, 64)));
    EXPECT_EQ(c->GetClipMode(), Control::ClipParentClientRectangle);
    EXPECT_EQ(c->GetHoverCursor()->GetHotspot(), Math::Point2D(0, 32));
    EXPECT_EQ(c->GetHoverCursor()->GetPath(), GUI::GetCursorPath("Arrow.png"));
}

TEST_F(ControlTest, ADisposedChildLeavesTheManagerAtOnceAndItsParentAtTheNextUpdate) {
    const Core::Pointer<ProbeControl> top(new ProbeControl(0, 0, 100, 100));
    Core::Pointer<ProbeControl> child(new ProbeControl(0, 0, 10, 10));
    const Core::Pointer<ProbeControl> grandchild(new ProbeControl(0, 0, 5, 5));
    top->AddControl(child);
    child->AddControl(grandchild);
    // Active child, focus and pressed control are all set to the child, so Dispose has something
    // to clear in each place.
    top->SetActiveChild(child.Get());
    top->FocusFirst();
    hud_->SetPressedControl(child.Get());
    ProbeControl* const raw = child.Get();
    // The test keeps only a raw pointer from here on, so the child's lifetime rests on the tree
    // and the manager.
    child = nullptr;

    raw->Dispose();
    EXPECT_FALSE(Registered(raw));
    EXPECT_FALSE(Registered(grandchild.Get()));
    EXPECT_EQ(hud_->GetFocusedControl(), nullptr);
    EXPECT_EQ(hud_->GetPressedControl(), nullptr);
    // The grandchild is detached at once, while the child itself stays in top's list until the
    // removal pass.
    EXPECT_EQ(grandchild->GetParent(), nullptr);
    EXPECT_EQ(top->GetControlsCount(), 1u);

    // The deferred pass takes the child out of the list, the tab order and the active-child and
    // last-added slots together.
    top->ProcessPendingRemovals();
    EXPECT_EQ(top->GetControlsCount(), 0u);
    EXPECT_TRUE(top->GetTabOrder().empty());
    // Nothing names the freed child any more.
    EXPECT_EQ(top->GetLastAddedControl(), nullptr);
    EXPECT_EQ(top->GetActiveChild(), nullptr);
}

TEST_F(ControlTest, AControlThatGoesTakesTheManagersPointersWithIt) {
    Core::Pointer<ProbeControl> c(new ProbeControl(0, 0, 10, 10));
    hud_->RegisterControl(c.Get());
    c->SetFocus();
    hud_->SetControlUnderMouse(c.Get());
    hud_->QueueDestroy(c.Get());
    // Once the test's reference is dropped, the focus, hover, destroy-queue and registration
    // entries are all checked empty.
    c = nullptr;
    EXPECT_EQ(hud_->GetFocusedControl(), nullptr);
    EXPECT_EQ(hud_->GetControlUnderMouse(), nullptr);
    EXPECT_TRUE(hud_->GetDestroyQueue().empty());
    EXPECT_TRUE(hud_->GetRegisteredControls().empty());
}

// Adds a current font cache around each test so that saved font names resolve on load. The cache
// pointer is cleared before the fixture's cache_ member is destroyed.
class ControlSaveTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The base fixture is set up first; the cache is installed on top of it.
        Engine::FontCache::SetCurrent(&cache_);
    }
    void TearDown() override {
        Engine::FontCache::SetCurrent(nullptr);
        ControlTest::TearDown();
    }
    // Writes the object and reads it back as a new one.
    static Core::Pointer<Control> RoundTrip(Control* control) {
        Core::MemoryFile file;
        file.WriteObject(control);
        // A second file reads over the first one's buffer, with the size cast to int for the
        // constructor.
        Core::MemoryFile in(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
        // dynamic_cast gives null when the stream holds something other than a Control, so callers
        // assert on the result.
        Core::Pointer<Control> read(dynamic_cast<Control*>(in.ReadObject()));
        EXPECT_FALSE(in.Failed());
        // Nothing may be left unread, so Load must consume exactly the bytes that Save wrote.
        EXPECT_EQ(in.Remaining(), 0u);
        return read;
    }
    Engine::FontCache cache_;
};

TEST_F(ControlSaveTest, LoadRestoresTheTreeAndItsFields) {
    const Core::Pointer<Control> top(static_cast<Control*>(Control::Create()));
    const Core::Pointer<Control> a(static_cast<Control*>(Control::Create()));
    const Core::Pointer<Control> b(static_cast<Control*>(Control::Create()));
    top->SetPosition(Math::Point2D(30, 40));
    top->SetControlSize(GUI::Size(200, 100));
    top->SetName("top");
    top->SetText("Caption");
    top->SetFont("DefaultFont");
    top->SetSkin("Skin");
    top->SetModulationColor(Math::Color(0.1f, 0.2f, 0.3f, 0.4f));
    top->SetTextColor(Math::Color(0.5f, 0.6f, 0.7f, 0.8f));
    top->SetOpacity(0.25f);
    top->SetClipMode(Control::ClipNone);
    top->SetKeyboardClick(false);
    top->AddControl(a);
    b->SetName("b");
    b->SetVisible(false);
    top->AddControl(b);
    top->SetActiveChild(a.Get());
    top->SetUserData(b.Get());
    top->FocusFirst();
    top->UpdateRectangles();

    const Core::Pointer<Control> loaded = RoundTrip(top.Get());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), "top");
    EXPECT_EQ(loaded->GetText(), "Caption");
    EXPECT_EQ(loaded->GetSkin(), "Skin");
    EXPECT_EQ(loaded->GetFontName(), "DefaultFont");
    // The same font name resolves through the shared cache to the same font object.
    EXPECT_EQ(loaded->GetFont().Get(), top->GetFont().Get());
    EXPECT_EQ(loaded->GetPosition(), Math::Point2D(30, 40));
    EXPECT_TRUE(loaded->GetAbsoluteRectangle().HasSameArea(NRectangle(30, 40, 200, 100)));
    EXPECT_EQ(loaded->GetModulationColor(), top->GetModulationColor());
    EXPECT_EQ(loaded->GetTextColor(), top->GetTextColor());
    EXPECT_EQ(loaded->GetOpacity(), 0.25f);
    EXPECT_EQ(loaded->GetClipMode(), Control::ClipNone);
    EXPECT_FALSE(loaded->GetKeyboardClick());
    // FocusFirst focused a, the first tab stop, so the saved tab position is 0.
    EXPECT_EQ(loaded->GetTabPosition(), 0);
    EXPECT_EQ(loaded->GetHoverCursor()->GetPath(), top->GetHoverCursor()->GetPath());
    ASSERT_EQ(loaded->GetControlsCount(), 2u);
    Control* const la = loaded->GetControl(0);
    Control* const lb = loaded->GetControl(1);
    EXPECT_EQ(la->GetParent(), loaded.Get());
    EXPECT_TRUE(la->IsFocused());
    EXPECT_EQ(lb->GetName(), "b");
    EXPECT_FALSE(lb->GetOwnVisible());
    // Every reference comes back as the one shared object.
    EXPECT_EQ(loaded->GetLastAddedControl(), lb);
    EXPECT_EQ(loaded->GetActiveChild(), la);
    EXPECT_EQ(loaded->GetUserData(), lb);
    ASSERT_EQ(loaded->GetTabOrder().size(), 2u);
    // The tab order keeps both children in the order they were added, with b second.
    EXPECT_EQ(loaded->GetTabOrder()[1].Get(), lb);
}

TEST_F(ControlSaveTest, AStreamWhoseTreeLoopsIsReadWithoutTheLoop) {
    const Core::Pointer<ProbeControl> top(new ProbeControl(0, 0, 50, 50));
    const Core::Pointer<ProbeControl> child(new ProbeControl(0, 0, 10, 10));
    top->AddControl(child);
    // The child lists its own parent among its children: a stream no save of a sound tree makes.
    child->ForceChild(top.Get());
    Core::MemoryFile file;
    file.WriteObject(top.Get());
    child->DropChildren();

    Core::MemoryFile in(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
    const Core::Pointer<Control> loaded(dynamic_cast<Control*>(in.ReadObject()));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetControlsCount(), 1u);
    // Reading drops the looping entry, so the loaded child has no children while its parent link
    // stays.
    EXPECT_EQ(loaded->GetControl(0)->GetControlsCount(), 0u);
    EXPECT_EQ(loaded->GetControl(0)->GetParent(), loaded.Get());
    // Walking the tree ends.
    loaded->UpdateRectangles();
    loaded->SetEnabled(false);

    // A child whose user data names its parent: the reference back up is dropped, the child
    // stays (the leak check sees a loop of counted references).
    child->SetUserData(top.Get());
    Core::MemoryFile userLoop;
    userLoop.WriteObject(top.Get());
    // The back reference exists only in the stream; the live child is cleared so the test objects
    // hold no loop.
    child->SetUserData(nullptr);
    Core::MemoryFile userIn(userLoop.GetBuffer().GetData(), static_cast<int>(userLoop.GetBuffer().GetSize()));
    const Core::Pointer<Control> again(dynamic_cast<Control*>(userIn.ReadObject()));
    ASSERT_TRUE(again);
    ASSERT_EQ(again->GetControlsCount(), 1u);
    // The loaded user data comes back null, while the child itself is kept.
    EXPECT_EQ(again->GetControl(0)->GetUserData(), nullptr);
    EXPECT_EQ(again->GetControl(0)->GetParent(), again.Get());
}

} // namespace
