// The GUI manager's frame and state: the system and software cursors, the control under the
// mouse, the front form, deferred destruction, and Save, Reset and Load.

#include "Core_File.h"
#include "Gui_CursorManager.h"
#include "Gui_Form.h"
#include "Gui_Graphics.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using GUI::Control;
using GUI::Form;

class HUDTest : public GuiTest::GuiFrameFixture {
protected:
    // Show adds a named top-level form at the given spot; the returned pointer keeps the test's
    // own reference.
    Core::Pointer<Form> Show(const char* name, float x, float y) {
        const Core::Pointer<Form> form(new Form);
        form->SetName(name);
        form->SetPosition(Math::Point2D(x, y));
        hud_->AddForm(form.Get());
        return form;
    }
    // Returns the cursor manager's current cursor, or null when none shows.
    GUI::Cursor* CurrentCursor() const { return hud_->GetCursorManager()->GetCursor().Get(); }
};

TEST_F(HUDTest, TheSystemCursorShowsOutsideTheWindowAndTheSoftwareOneFollowsTheControls) {
    // With the mouse in the window, the system cursor starts hidden.
    EXPECT_FALSE(mouse_->IsCursorVisible());
    mouse_->SetInWindow(false);
    // One frame after the mouse leaves, the system cursor shows and the default cursor is current.
    Frame();
    EXPECT_TRUE(mouse_->IsCursorVisible());
    EXPECT_EQ(CurrentCursor(), hud_->GetDefaultCursor());
    mouse_->SetInWindow(true);
    Frame();
    EXPECT_FALSE(mouse_->IsCursorVisible());

    // Over a control its hover cursor shows; elsewhere the default one, or none when hidden.
    const Core::Pointer<Form> form = Show("form", 0, 0);
    // The form at the origin covers (100, 100) but not (600, 600).
    MoveTo(100, 100, 2);
    EXPECT_EQ(CurrentCursor(), form->GetHoverCursor().Get());
    MoveTo(600, 600, 2);
    EXPECT_EQ(CurrentCursor(), hud_->GetDefaultCursor());
    // Hiding takes effect at the next frame and leaves no current cursor.
    hud_->ShowCursor(false);
    Frame();
    EXPECT_EQ(CurrentCursor(), nullptr);
}

TEST_F(HUDTest, TheControlUnderTheMouseIsTheFrontmostEnabledOne) {
    const Core::Pointer<Form> back = Show("back", 0, 0);
    const Core::Pointer<Form> front = Show("front", 128, 0);
    // Both forms cover x 200. The form added last lies over the other, so front wins.
    MoveTo(200, 100, 1);
    EXPECT_EQ(hud_->GetControlUnderMouse(), front.Get());
    // After a frame, back is moved to the end of the list, the frontmost place.
    hud_->SetFrontForm(back.Get());
    Frame();
    EXPECT_EQ(hud_->GetControlUnderMouse(), back.Get());
    EXPECT_EQ(hud_->GetForms().back().Get(), back.Get());

    // A disabled or hidden child leaves its parent under the mouse.
    const Core::Pointer<Control> child(new Control(Math::Point2D(150, 50), GUI::Size(50, 50)));
    back->AddControl(child);
    Frame();
    EXPECT_EQ(hud_->GetControlUnderMouse(), child.Get());
    child->SetEnabled(false);
    Frame();
    EXPECT_EQ(hud_->GetControlUnderMouse(), back.Get());
    child->SetEnabled(true);
    child->SetVisible(false);
    Frame();
    EXPECT_EQ(hud_->GetControlUnderMouse(), back.Get());

    // A front form that is no top-level entry (a child) is not pulled into the list.
    hud_->SetFrontForm(child.Get());
    Frame();
    EXPECT_EQ(hud_->GetForms().size(), 2u);
    // The request is dropped and no front form is left.
    EXPECT_EQ(hud_->GetFrontForm(), nullptr);
}

TEST_F(HUDTest, DestructionWaitsForTheEndOfTheUpdate) {
    const Core::Pointer<Form> form = Show("form", 0, 0);
    Control* child = nullptr;
    {
        const Core::Pointer<Control> made(new Control(Math::Point2D(10, 10), GUI::Size(50, 50)));
        form->AddControl(made);
        child = made.Get();
    }
    MoveTo(30, 30, 2);
    // Before being destroyed, the child is both under the mouse and focused.
    ASSERT_EQ(hud_->GetControlUnderMouse(), child);
    ASSERT_EQ(hud_->GetFocusedControl(), child);

    // A destroyed child is forgotten at once and leaves its parent at the parent's next update.
    hud_->QueueDestroy(child);
    // The null entry is ignored, so the queue holds only the child.
    hud_->QueueDestroy(nullptr);
    EXPECT_EQ(hud_->GetDestroyQueue().size(), 1u);
    // The form's own control plus the child make two, and queueing alone removes neither.
    EXPECT_EQ(form->GetControlsCount(), 2u);
    Frame();
    EXPECT_EQ(hud_->GetFocusedControl(), nullptr);
    EXPECT_EQ(form->GetControlsCount(), 2u);
    Frame();
    EXPECT_EQ(form->GetControlsCount(), 1u);
    EXPECT_EQ(hud_->GetControlUnderMouse(), form.Get());

    // A form queued before its own child: disposing of the form frees the child, which then
    // leaves the queue by itself.
    {
        const Core::Pointer<Control> made(new Control(Math::Point2D(10, 10), GUI::Size(50, 50)));
        made->SetTabStop(false); // held by its parent's children alone
        form->AddControl(made);
        child = made.Get();
    }
    hud_->QueueDestroy(form.Get());
    hud_->QueueDestroy(child);
    Frame();
    // One frame empties the queue of both entries.
    EXPECT_TRUE(hud_->GetDestroyQueue().empty());
    EXPECT_EQ(hud_->GetForms().size(), 1u); // drawn in this frame still
    // Nothing is under the mouse once the form is disposed, although its entry stays in the list
    // for this frame's drawing.
    EXPECT_EQ(hud_->GetControlUnderMouse(), nullptr);
    Frame();
    // The next frame removes the form's entry.
    EXPECT_TRUE(hud_->GetForms().empty());
}

class HUDStateTest : public HUDTest {
protected:
    // A stream in the manager's format with the given top-level list (a null entry writes a
    // null reference), one pointer (the active form) and empty other lists.
    void WriteState(Core::MemoryFile& f, const std::vector<Core::Object*>& forms, std::uint32_t formCount,
                    Core::Object* activeForm) {
        // formCount is written as given and may disagree with forms.size(), as in the "more forms
        // than bytes" case.
        f.WriteValue(formCount);
        for (Core::Object* form : forms) f.WriteObject(form);
        // These are three further lists, each written as a count of 0.
        for (int list = 0; list < 3; ++list) f.WriteValue(static_cast<std::uint32_t>(0));
        f.WriteObject(hud_->GetDefaultCursor());
        f.WriteObject(activeForm);
        // Six more references, all null.
        for (int i = 0; i < 6; ++i) f.WriteObject(nullptr);
        f.WriteValue(static_cast<std::uint8_t>(1));
        f.WriteValue(static_cast<std::uint8_t>(0));
        f.WriteValue(0.0f);
        // The graphics object writes its own state, its depth included.
        hud_->GetGraphics()->Save(&f);
        f.WriteObject(nullptr);
        // The last two floats are the mouse position, read back as (1, 2) when the state is
        // accepted.
        f.WriteValue(1.0f);
        f.WriteValue(2.0f);
    }
    static Core::MemoryFile Reader(const Core::MemoryFile& written, int cut = 0) {
        // The reader leaves off the last cut bytes. A cut of 4 removes the final float, half of
        // the mouse position.
        return Core::MemoryFile(written.GetBuffer().GetData(), static_cast<int>(written.GetBuffer().GetSize()) - cut);
    }
};

TEST_F(HUDStateTest, SaveResetAndLoadBringTheSameStateBack) {
    const Core::Pointer<Form> first = Show("first", 0, 0);
    const Core::Pointer<Form> second = Show("second", 300, 0);
    const Core::Pointer<Control> field(new Control(Math::Point2D(20, 20), GUI::Size(40, 40)));
    second->AddControl(field);
    second->SetModal(true);
    MoveTo(330, 30, 2);
    ASSERT_EQ(hud_->GetFocusedControl(), field.Get());
    mouse_->Place(123, 45);
    hud_->GetGraphics()->SetDepth(7.0f);
    Core::MemoryFile saved;
    hud_->Save(&saved);

    // Reset empties the lists and pointers. The mouse and depth are then changed so that Load must
    // bring them back.
    hud_->Reset();
    EXPECT_TRUE(hud_->GetForms().empty());
    EXPECT_TRUE(hud_->GetRegisteredControls().empty());
    EXPECT_EQ(hud_->GetActiveForm(), nullptr);
    EXPECT_EQ(hud_->GetModalControl(), nullptr);
    mouse_->Place(0, 0);
    hud_->GetGraphics()->SetDepth(5.0f);

    Core::MemoryFile in = Reader(saved);
    ASSERT_TRUE(hud_->Load(&in));
    // Load reads the stream to its end.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(hud_->IsLoading());
    ASSERT_EQ(hud_->GetForms().size(), 2u);
    Control* const loadedFirst = hud_->GetForms().front().Get();
    auto* const loadedSecond = dynamic_cast<Form*>(hud_->GetForms().back().Get());
    ASSERT_NE(loadedSecond, nullptr);
    // The loaded forms are new objects, not the saved ones.
    EXPECT_NE(loadedSecond, second.Get());
    EXPECT_EQ(loadedFirst->GetName(), "first");
    EXPECT_EQ(loadedSecond->GetName(), "second");
    EXPECT_EQ(hud_->FindForm("second"), loadedSecond);
    EXPECT_EQ(hud_->GetActiveForm(), loadedSecond);
    EXPECT_EQ(hud_->GetModalControl(), loadedSecond);
    EXPECT_TRUE(loadedSecond->IsModal());
    ASSERT_EQ(loadedSecond->GetControlsCount(), 2u);
    // Focus returns to the field, the form's second control.
    EXPECT_EQ(hud_->GetFocusedControl(), loadedSecond->GetControl(1));
    EXPECT_EQ(hud_->GetRegisteredControls().size(), 5u);
    EXPECT_EQ(mouse_->GetPosition(), Math::Point2D(123, 45));
    EXPECT_EQ(hud_->GetGraphics()->GetDepth(), 7.0f);

    // The loaded forms work: the modal one's close button closes it.
    MoveTo(545, 245, 2);
    ASSERT_EQ(hud_->GetControlUnderMouse(), loadedSecond->GetCloseButton().Get());
    // A click followed by a frame closes the modal form and clears the modal control.
    Click();
    Frame();
    ASSERT_EQ(hud_->GetForms().size(), 1u);
    EXPECT_EQ(hud_->GetForms().front().Get(), loadedFirst);
    EXPECT_EQ(hud_->GetModalControl(), nullptr);
}

TEST_F(HUDStateTest, ACorruptStateIsRefusedAndTheManagerKeepsWorking) {
    const Core::Pointer<Form> kept = Show("kept", 0, 0);
    Frame();
    const Core::Pointer<Form> stranger(new Form);
    // A cursor is not a form, so a stream that names it among the forms is refused.
    const Core::Pointer<GUI::Cursor> cursor(new GUI::Cursor(""));
    // The count is taken before any load, so each case can show that no control was left
    // registered.
    const std::size_t registered = hud_->GetRegisteredControls().size();

    struct Case {
        const char* what;
        std::vector<Core::Object*> forms;
        std::uint32_t formCount;
        Core::Object* activeForm;
    };
    const Case cases[] = {
        {"a whole state cut inside the mouse position", {}, 0, nullptr},
        {"a cursor among the forms", {cursor.Get()}, 1, nullptr},
        {"a null form", {nullptr}, 1, nullptr},
        {"more forms than bytes", {}, 1000000, nullptr},
        {"an active form that no list keeps", {}, 0, stranger.Get()},
    };
    for (const Case& c : cases) {
        Core::MemoryFile written;
        // Only the first case has no forms, no count and no active form. It saves the real state
        // and reads it cut by 4 bytes.
        if (c.forms.empty() && c.formCount == 0 && c.activeForm == nullptr) {
            hud_->Save(&written);
        } else {
            WriteState(written, c.forms, c.formCount, c.activeForm);
        }
        // Setting depth 5 before each load shows that a refused load leaves the graphics state
        // untouched.
        hud_->GetGraphics()->SetDepth(5.0f);
        Core::MemoryFile in = Reader(written, c.activeForm == nullptr && c.formCount == 0 ? 4 : 0);
        EXPECT_FALSE(hud_->Load(&in)) << c.what;
        EXPECT_TRUE(in.Failed()) << c.what;
        EXPECT_FALSE(hud_->IsLoading()) << c.what;
        // After every refusal only the kept form remains, still active and still under the mouse
        // at (100, 100).
        ASSERT_EQ(hud_->GetForms().size(), 1u) << c.what;
        EXPECT_EQ(hud_->GetForms().front().Get(), kept.Get()) << c.what;
        EXPECT_EQ(hud_->GetActiveForm(), kept.Get()) << c.what;
        EXPECT_EQ(hud_->GetRegisteredControls().size(), registered) << c.what;
        EXPECT_EQ(hud_->GetGraphics()->GetDepth(), 5.0f) << c.what;
        MoveTo(100, 100, 2);
        EXPECT_EQ(hud_->GetControlUnderMouse(), kept.Get()) << c.what;
    }
    // The same state whole is taken, appended to what is there.
    Core::MemoryFile written;
    // Here the stranger is both the only listed form and the active one.
    WriteState(written, {stranger.Get()}, 1, stranger.Get());
    Core::MemoryFile in = Reader(written);
    ASSERT_TRUE(hud_->Load(&in));
    EXPECT_EQ(hud_->GetForms().size(), 2u);
    EXPECT_EQ(hud_->GetActiveForm(), hud_->GetForms().back().Get());
    // The mouse position comes from the stream's last two floats.
    EXPECT_EQ(mouse_->GetPosition(), Math::Point2D(1, 2));
}

} // namespace
