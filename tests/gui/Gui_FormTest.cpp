// Forms: the frame layout and client area, the close button, borders, dragging, the modal
// capture, the colours of the active and inactive frame, the caption and the saved layout.

#include "Core_File.h"
#include "Engine_FontCache.h"
#include "Gui_Form.h"
#include "Gui_ResourcePath.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using GUI::Form;
using GUI::NRectangle;

class FormTest : public GuiTest::GuiFrameFixture {
protected:
    // Installs the fixture's font cache as the current one so forms can lay out caption text, and
    // parks the mouse at 600, 600, outside every form the tests show.
    void SetUp() override {
        GuiFrameFixture::SetUp();
        Engine::FontCache::SetCurrent(&fonts_);
        mouse_->Place(600, 600);
    }
    // Resets the current font cache, which would otherwise still point at this fixture's member.
    void TearDown() override {
        GuiFrameFixture::TearDown();
        Engine::FontCache::SetCurrent(nullptr);
    }
    // Builds a default form at (x, y) and registers it with the HUD, so it takes part in frames,
    // hit tests and the destroy queue.
    Core::Pointer<Form> Show(float x, float y) {
        const Core::Pointer<Form> form(new Form);
        form->SetPosition(Math::Point2D(x, y));
        hud_->AddForm(form.Get());
        return form;
    }

    Engine::FontCache fonts_;
};

TEST_F(FormTest, ANewFormHasItsFrameClientAreaAndCloseButton) {
    const Core::Pointer<Form> form(new Form);
    // The default frame is 256 x 256; the client area drops an 8-pixel border left, right and
    // bottom and a 32-pixel caption on top: 256 - 16 = 240 wide, 256 - 40 = 216 high.
    EXPECT_TRUE(form->GetAbsoluteRectangle().HasSameArea(NRectangle(0, 0, 256, 256)));
    EXPECT_TRUE(form->GetClientRectangle().HasSameArea(NRectangle(8, 8, 240, 216)));
    const GUI::Button& close = *form->GetCloseButton();
    // The 20-pixel close button sits 2 pixels in from the top-right corner, 256 - 2 - 20 = 234; y
    // grows upward, so the top is the larger y.
    EXPECT_EQ(close.GetAbsolutePosition(), Math::Point2D(234, 234));
    EXPECT_EQ(close.GetControlSize().width, 20.0f);
    EXPECT_EQ(close.GetName(), "CloseCloseClose");
    EXPECT_FALSE(close.GetTabStop());
    EXPECT_FALSE(close.GetKeyboardClick());
    EXPECT_EQ(close.GetClipMode(), GUI::Control::ClipParentRectangle);
    EXPECT_EQ(close.GetSkinImage()->GetFrameIndex(), 4u);
    // The close button is the form's first child.
    EXPECT_EQ(form->GetControl(0), &close);

    // The four images: caption, bottom, left and right border.
    struct Piece {
        const GUI::GuiImage* image;
        Math::Point2D at;
        float width, height;
        unsigned frame;
    };
    // The caption spans y 224 to 256 (256 - 32), the bottom border y 0 to 8, and the side borders
    // fill the 216 pixels between them.
    const Piece pieces[] = {{form->GetCaptionImage().Get(), {0, 224}, 256, 32, 0},
                            {form->GetBottomBorderImage().Get(), {0, 0}, 256, 8, 3},
                            {form->GetLeftBorderImage().Get(), {0, 8}, 8, 216, 1},
                            {form->GetRightBorderImage().Get(), {248, 8}, 8, 216, 2}};
    for (const Piece& p : pieces) {
        EXPECT_EQ(p.image->GetPosition(), p.at) << p.frame;
        EXPECT_EQ(p.image->GetWidth(), p.width) << p.frame;
        EXPECT_EQ(p.image->GetHeight(), p.height) << p.frame;
        EXPECT_EQ(p.image->GetFrameIndex(), p.frame);
        EXPECT_EQ(p.image->GetPath(), GUI::GetSkinPath("DefaultFormSkin"));
    }
    EXPECT_EQ(form->GetPicture(), GUI::GetSkinFilePath("Gray.png"));
    // The default picture is the 64-pixel-wide gray texture.
    EXPECT_EQ(form->GetPictureTexture()->GetWidth(), 64);

    // Children sit on the client origin.
    form->SetPosition(Math::Point2D(100, 100));
    const Core::Pointer<GUI::Control> child(new GUI::Control(Math::Point2D(0, 0), GUI::Size(5, 5)));
    form->AddControl(child);
    // A child at (0, 0) lands on the client origin, the form's (100, 100) plus the 8-pixel
    // borders; the caption moves with the form to 100 + 224.
    EXPECT_EQ(child->GetAbsolutePosition(), Math::Point2D(108, 108));
    EXPECT_EQ(form->GetCaptionImage()->GetPosition(), Math::Point2D(100, 324));
}

TEST_F(FormTest, BorderSizesLayTheFrameAndTheCloseButtonOut) {
    struct Case {
        float caption;
        float closeSide;
    };
    // Captions of 50 and 32 both give a 20-pixel button, so 20 is the largest side; the smaller
    // captions give smaller buttons.
    for (const Case c : {Case{10, 8}, Case{50, 20}, Case{3, 2}, Case{32, 20}}) {
        const Core::Pointer<Form> form(new Form);
        form->SetCaptionHeight(c.caption);
        const GUI::Button& close = *form->GetCloseButton();
        EXPECT_EQ(close.GetWidth(), c.closeSide) << c.caption;
        EXPECT_EQ(close.GetHeight(), c.closeSide) << c.caption;
        // 2 pixels in from the top-right corner.
        EXPECT_EQ(close.GetAbsolutePosition(), Math::Point2D(254 - c.closeSide, 254 - c.closeSide)) << c.caption;
        EXPECT_EQ(form->GetCaptionImage()->GetHeight(), c.caption);
        // The side borders take what the 8-pixel bottom border and the caption leave of 256.
        EXPECT_EQ(form->GetLeftBorderImage()->GetHeight(), 256 - 8 - c.caption);
    }
    const Core::Pointer<Form> form(new Form);
    form->SetLeftBorderWidth(20);
    form->SetBottomBorderHeight(30);
    form->UpdateRectangles();
    // With left border 20 and bottom border 30 the client area is 256 - 20 - 8 = 228 wide and 256
    // - 30 - 32 = 194 high.
    EXPECT_TRUE(form->GetClientRectangle().HasSameArea(NRectangle(20, 30, 228, 194)));
    // The right border starts just above the bottom border, at y 30.
    EXPECT_EQ(form->GetRightBorderImage()->GetPosition(), Math::Point2D(248, 30));
    form->SetControlSize(GUI::Size(300, 100));
    // Resizing to 300 x 100 lays everything out again: caption at 100 - 32 = 68 and 300 wide,
    // close button at 300 - 22 = 278 and 100 - 22 = 78.
    EXPECT_EQ(form->GetCaptionImage()->GetPosition(), Math::Point2D(0, 68));
    EXPECT_EQ(form->GetCaptionImage()->GetWidth(), 300.0f);
    EXPECT_EQ(form->GetCloseButton()->GetAbsolutePosition(), Math::Point2D(278, 78));
}

TEST_F(FormTest, TheCaptionBarDragsTheFormAndTheClientAreaDoesNot) {
    const Core::Pointer<Form> form = Show(0, 0);
    // (50, 240) lies on the caption, which spans y 224 to 256.
    MoveTo(50, 240, 2);
    mouse_->Hold(0, true);
    Frame();
    EXPECT_TRUE(form->IsDragging());
    MoveTo(80, 220);
    // The form moved by the mouse's offset from the press: (80 - 50, 220 - 240) = (30, -20).
    EXPECT_EQ(form->GetPosition(), Math::Point2D(30, -20));
    Frame(); // the mouse did not move: neither does the form
    EXPECT_EQ(form->GetPosition(), Math::Point2D(30, -20));
    mouse_->Hold(0, false);
    // Once the button is up, moving the mouse ends the drag and leaves the form where it was.
    MoveTo(90, 230);
    EXPECT_FALSE(form->IsDragging());
    EXPECT_EQ(form->GetPosition(), Math::Point2D(30, -20));

    // A press in the client area, or on a form that shows only its controls, starts no drag.
    MoveTo(100, 100, 2);
    mouse_->Hold(0, true);
    Frame();
    EXPECT_FALSE(form->IsDragging());
    mouse_->Hold(0, false);
    Frame();
    form->SetShowOnlyControls(true);
    MoveTo(60, 200, 2);
    mouse_->Hold(0, true);
    Frame();
    EXPECT_FALSE(form->IsDragging());
    mouse_->Hold(0, false);
}

TEST_F(FormTest, AFormShowingOnlyItsControlsDrawsNothingOfItsOwn) {
    const Core::Pointer<Form> form = Show(0, 0);
    const Core::Pointer<GUI::Button> button(new GUI::Button);
    form->AddControl(button);
    GuiTest::EventLog log;
    log.Attach(*button);
    form->SetShowOnlyControls(true);
    form->SetText("Title");
    // Showing only controls clears the close button's own visibility; turning the mode off
    // restores it, and hiding the form clears it again.
    EXPECT_FALSE(form->GetCloseButton()->GetOwnVisible());
    const float depthBefore = form->GetCaptionImage()->GetDepth();
    MoveTo(20, 20, 2);
    // The click runs through full frames, which both draw the form and deliver input to the
    // button.
    Click();
    // The frame is left alone (it keeps its old depth), the caption is not laid out...
    EXPECT_EQ(form->GetCaptionImage()->GetDepth(), depthBefore);
    EXPECT_TRUE(form->GetStringContext()->vertices.empty());
    // ...but the children draw and react.
    EXPECT_EQ(button->GetSkinImage()->GetDepth(), button->GetZ());
    // The log attached to the button recorded the click's events.
    EXPECT_FALSE(log.Take().empty());
    form->SetShowOnlyControls(false);
    EXPECT_TRUE(form->GetCloseButton()->GetOwnVisible());
    form->SetVisible(false);
    EXPECT_FALSE(form->GetCloseButton()->GetOwnVisible());
}

TEST_F(FormTest, OneFormAtATimeIsModal) {
    const Core::Pointer<Form> first = Show(0, 0);
    const Core::Pointer<Form> second = Show(300, 0);
    first->SetModal(true);
    // Going modal also makes the form the active one.
    EXPECT_EQ(hud_->GetModalControl(), first.Get());
    EXPECT_EQ(hud_->GetActiveForm(), first.Get());
    second->SetModal(true);
    // A second modal form takes the capture and clears the first form's flag.
    EXPECT_FALSE(first->IsModal());
    EXPECT_EQ(hud_->GetModalControl(), second.Get());
    // Giving up a capture it does not hold changes only the form's own flag.
    first->SetModal(true);
    second->SetModal(false); // second is no longer the capture: only its flag
    EXPECT_EQ(hud_->GetModalControl(), first.Get());
    first->SetModal(false);
    EXPECT_EQ(hud_->GetModalControl(), nullptr);
    // With no capture left, the active form is cleared as well.
    EXPECT_EQ(hud_->GetActiveForm(), nullptr);
}

TEST_F(FormTest, TheActiveFormsFrameHasItsOwnColourAndTheCaptionSitsOnTheLeft) {
    const Core::Pointer<Form> back = Show(0, 0);
    const Core::Pointer<Form> front = Show(300, 0);
    front->SetCaptionHeight(60);
    front->SetText("Title");
    front->SetTextColor(Math::Color(1, 0, 0, 1));
    Frame();
    // After one frame, front gets the active caption colour and back the inactive one.
    EXPECT_EQ(front->GetCaptionImage()->GetColor(), Math::Color(2.0f / 255, 106.0f / 255, 254.0f / 255, 1));
    // The borders take the form's modulation colour.
    EXPECT_EQ(front->GetLeftBorderImage()->GetColor(), front->GetModulationColor());
    EXPECT_EQ(back->GetCaptionImage()->GetColor(), Math::Color(129.0f / 255, 169.0f / 255, 232.0f / 255, 1));
    EXPECT_EQ(front->GetCaptionImage()->GetDepth(), front->GetZ());

    // The caption's centre part is 44 pixels high; the 32-pixel line sits 6 pixels up.
    const GUI::TRectangle& part = front->GetCaptionImage()->GetPart(GUI::GuiImage::PartCentre);
    ASSERT_EQ(part.height, 44.0f);
    const Engine::StringRenderContext& text = *front->GetStringContext();
    ASSERT_FALSE(text.vertices.empty());
    // With a 60-pixel caption the centre part is 44 high, and the 32-pixel line is centred in it:
    // (44 - 32) / 2 = 6 above its bottom.
    EXPECT_EQ(text.vertices[0].y, part.bottom + 6.0f);
    // The first glyph starts no further than 8 pixels right of the centre part's left edge.
    EXPECT_LE(text.vertices[0].x, part.left + 8.0f);
    EXPECT_EQ(text.color, Math::Color(1, 0, 0, 1));
    // The text lies 0.1 above the form's Z, where the frame images sit.
    EXPECT_EQ(text.depth, front->GetZ() + 0.1f);
}

TEST_F(FormTest, TheCloseButtonClosesTheFormAtTheEndOfTheUpdate) {
    const Core::Pointer<Form> form = Show(0, 0);
    // (244, 244) lies within the close button, which spans 234 to 254 on both axes.
    MoveTo(244, 244, 2);
    ASSERT_EQ(hud_->GetControlUnderMouse(), form->GetCloseButton().Get());
    mouse_->Hold(0, true);
    Frame();
    mouse_->Hold(0, false);
    // Press and release in two frames make one click.
    Frame();
    // Still listed (and drawn) in the frame of the click; gone from every pointer at once.
    EXPECT_EQ(hud_->GetForms().size(), 1u);
    EXPECT_EQ(hud_->GetControlUnderMouse(), nullptr);
    EXPECT_EQ(hud_->GetActiveForm(), nullptr);
    // The closing form's controls are already unregistered from the HUD.
    EXPECT_TRUE(hud_->GetRegisteredControls().empty());
    Frame();
    // The next frame removes the queued form from the list.
    EXPECT_TRUE(hud_->GetForms().empty());
}

TEST_F(FormTest, PicturesComeOnlyFromBesideTheExecutable) {
    const Core::Pointer<Form> form(new Form);
    const Core::String original = form->GetPicture();
    // Rejected: a path outside the skins folder, one that climbs out of it with "..", and a bare
    // file name; each leaves the picture unchanged.
    for (const Core::String& path : {Core::String("\\elsewhere\\x.png"), GUI::GetSkinsPath() + "\\..\\..\\..\\x.png",
                                     Core::String("White.png")}) {
        EXPECT_FALSE(form->SetPicture(path)) << path;
        EXPECT_EQ(form->GetPicture(), original);
    }
    // Only the full path inside the skins folder is taken; White.png is 8 pixels wide.
    EXPECT_TRUE(form->SetPicture(GUI::GetSkinFilePath("White.png")));
    EXPECT_EQ(form->GetPictureTexture()->GetWidth(), 8);
}

TEST_F(FormTest, ASavedFormStillClosesByItsButtonAndHooksItOnce) {
    const Core::Pointer<Form> form(new Form);
    form->SetPosition(Math::Point2D(40, 50));
    form->SetCaptionHeight(20);
    form->SetText("Saved");
    form->SetInactiveModulationColor(Math::Color(0.1f, 0.2f, 0.3f, 1));
    // None of these settings is a default form's, so reading them back shows they were stored.
    form->SetCloseButtonVisible(false);
    Core::MemoryFile file;
    file.WriteObject(form.Get());

    Core::MemoryFile in(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
    const Core::Pointer<Form> loaded(dynamic_cast<Form*>(in.ReadObject()));
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(in.Failed());
    // The whole record was consumed, with nothing left unread.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded->GetCaptionHeight(), 20.0f);
    EXPECT_EQ(loaded->GetText(), "Saved");
    EXPECT_EQ(loaded->GetInactiveModulationColor(), Math::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FALSE(loaded->GetCloseButtonVisible());
    // The frame is laid out again on load: caption at 50 + 256 - 20 = 286.
    EXPECT_EQ(loaded->GetCaptionImage()->GetPosition(), Math::Point2D(40, 286));
    EXPECT_EQ(loaded->GetPictureTexture()->GetWidth(), 64);
    ASSERT_TRUE(loaded->GetCloseButton());
    EXPECT_EQ(loaded->GetControl(0), loaded->GetCloseButton().Get());
    EXPECT_EQ(loaded->GetCloseButton()->GetParent(), loaded.Get());

    // Exactly one click handler after loading, so a click asks to close the form once.
    EXPECT_EQ(loaded->GetCloseButton()->GetEventList(GUI::Control::EventClick).GetDelegates().size(), 1u);

    hud_->AddForm(loaded.Get());
    // The button was saved hidden and is shown again before the click.
    loaded->SetCloseButtonVisible(true);
    loaded->GetCloseButton()->OnClick();
    // The click queues the form for destruction rather than destroying it at once.
    ASSERT_EQ(hud_->GetDestroyQueue().size(), 1u);
    EXPECT_EQ(hud_->GetDestroyQueue().front(), loaded.Get());
}

// A button saved on its own brings its form's record along, as its parent. The form holds the
// button, never the reverse: the loaded form lives while the stream or a reader holds it, and
// when it goes the button forgets it (and its click no longer reaches it).
TEST_F(FormTest, ASavedButtonLoadsUnderItsFormWhichLivesWhileSomethingHoldsIt) {
    const Core::Pointer<Form> form(new Form);
    form->SetText("Owner");
    form->AddControl(Core::Pointer<GUI::Button>(new GUI::Button));
    Core::MemoryFile file;
    // Only the close button is written; its parent form comes along in the record.
    file.WriteObject(form->GetCloseButton().Get());

    Core::Pointer<Form> keptForm;
    Core::Pointer<GUI::Button> kept;
    Core::Pointer<GUI::Button> alone;
    {
        Core::MemoryFile in(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
        kept = dynamic_cast<GUI::Button*>(in.ReadObject());
        ASSERT_TRUE(kept);
        EXPECT_FALSE(in.Failed());
        EXPECT_EQ(in.Remaining(), 0u);
        keptForm = dynamic_cast<Form*>(kept->GetParent());
        ASSERT_TRUE(keptForm);
        EXPECT_EQ(keptForm->GetText(), "Owner");
        EXPECT_EQ(keptForm->GetCloseButton(), kept);
        // The loaded form holds both the close button and the added button, each with the form as
        // parent.
        ASSERT_EQ(keptForm->GetControlsCount(), 2u);
        EXPECT_EQ(keptForm->GetControl(1)->GetParent(), keptForm.Get());

        // A second, separate read of the same bytes, where only the button is kept and not its
        // form.
        Core::MemoryFile again(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
        alone = dynamic_cast<GUI::Button*>(again.ReadObject());
        ASSERT_TRUE(alone);
        // While its stream is open, the button's parent form is still alive.
        EXPECT_NE(alone->GetParent(), nullptr);
    }
    EXPECT_EQ(kept->GetParent(), keptForm.Get());
    // With both streams gone and nothing else holding the second form, it was released and its
    // button forgot it; alone is the button's only holder.
    EXPECT_EQ(alone->GetParent(), nullptr);
    EXPECT_EQ(alone->GetReferenceCount(), 1);
    EXPECT_TRUE(alone->GetEventList(GUI::Control::EventClick).GetDelegates().empty());
    // With no handlers left, the click reaches nothing.
    alone->OnClick();

    hud_->AddForm(keptForm.Get());
    keptForm->SetCloseButtonVisible(true);
    // The first copy's click still closes its form, which keptForm kept alive.
    kept->OnClick();
    ASSERT_EQ(hud_->GetDestroyQueue().size(), 1u);
    EXPECT_EQ(hud_->GetDestroyQueue().front(), keptForm.Get());
}

// A close button that holds its form (here through its user data) is not taken back.
TEST_F(FormTest, ACloseButtonHoldingItsFormIsDropped) {
    const Core::Pointer<Form> form(new Form);
    // The close button refers back to its form through user data only while the form is written,
    // and the reference is cleared right after.
    form->GetCloseButton()->SetUserData(form.Get());
    Core::MemoryFile file;
    file.WriteObject(form.Get());
    form->GetCloseButton()->SetUserData(nullptr);
    Core::MemoryFile in(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
    const Core::Pointer<Form> loaded(dynamic_cast<Form*>(in.ReadObject()));
    ASSERT_TRUE(loaded);
    // No loaded child may hold the loaded form, and the close button may be missing after the
    // load, hence the check below.
    for (unsigned i = 0; i < loaded->GetControlsCount(); ++i) {
        EXPECT_FALSE(loaded->GetControl(i)->Holds(loaded.Get())) << i;
    }
    if (loaded->GetCloseButton()) EXPECT_FALSE(loaded->GetCloseButton()->Holds(loaded.Get()));
}

TEST(EventHandlerTest, AHandlerIsAddedOncePerObjectAndMember) {
    struct Target {
        void Count(GUI::Control*) { ++calls; }
        void Other(GUI::Control*) { calls += 100; }
        int calls = 0;
    };
    Target a;
    Target b;
    GUI::EventList list;
    GUI::AddEventHandler<Target>(list, &a, &Target::Count);
    GUI::AddEventHandler<Target>(list, &a, &Target::Count);
    GUI::AddEventHandler<Target>(list, &b, &Target::Count);
    GUI::AddEventHandler<Target>(list, &a, &Target::Other);
    GUI::AddEventHandler<Target>(list, nullptr, &Target::Count);
    // The repeated (a, Count) and the null target add nothing; three delegates remain: a's Count,
    // b's Count and a's Other.
    EXPECT_EQ(list.GetDelegates().size(), 3u);
    list.Fire(nullptr);
    // a gets 1 from Count and 100 from Other.
    EXPECT_EQ(a.calls, 101);
    EXPECT_EQ(b.calls, 1);
    // Handlers of an object that goes are taken out with it.
    list.RemoveTarget(&a);
    list.Fire(nullptr);
    EXPECT_EQ(a.calls, 101);
    // Only b's handler ran.
    EXPECT_EQ(b.calls, 2);
}

} // namespace
