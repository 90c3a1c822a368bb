// Buttons and radio buttons: the skin frame each state shows, the text label, the radio groups,
// and their saved layouts. Driven through the fake mouse and the manager's frames.

#include "Core_File.h"
#include "Engine_FontCache.h"
#include "Gui_Button.h"
#include "Gui_Form.h"
#include "Gui_RadioButton.h"
#include "Gui_ResourcePath.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using GUI::Button;
using GUI::Form;
using GUI::RadioButton;

// A form at (0, 0) whose client area starts at (8, 8); the mouse parked outside it.
class ButtonTest : public GuiTest::GuiFrameFixture {
protected:
    void SetUp() override {
        GuiFrameFixture::SetUp();
        Engine::FontCache::SetCurrent(&fonts_);
        form_ = new Form;
        hud_->AddForm(form_.Get());
        mouse_->Place(600, 600);
    }
    void TearDown() override {
        form_ = nullptr;
        GuiFrameFixture::TearDown();
        Engine::FontCache::SetCurrent(nullptr);
    }
    template <typename T>
    Core::Pointer<T> Add(float x, float y) {
        const Core::Pointer<T> control(new T);
        control->SetPosition(Math::Point2D(x, y));
        form_->AddControl(control);
        return control;
    }
    static unsigned FrameOf(const GUI::SkinnedControl& c) { return c.GetSkinImage()->GetFrameIndex(); }

    Engine::FontCache fonts_;
    Core::Pointer<Form> form_;
};

TEST_F(ButtonTest, EachStateShowsItsFrame) {
    // Absolute (58, 58) to (133, 83); the first tab stop, so focused by the form's first update.
    const Core::Pointer<Button> button = Add<Button>(50, 50);
    EXPECT_EQ(button->GetSkinImage()->GetPosition(), Math::Point2D(58, 58));
    EXPECT_EQ(button->GetSkinImage()->GetWidth(), 75.0f);
    EXPECT_EQ(button->GetSkinImage()->GetHeight(), 25.0f);
    Frame();
    EXPECT_TRUE(button->GetAbsoluteRectangle().HasSameArea(GUI::NRectangle(58, 58, 75, 25)));
    EXPECT_EQ(FrameOf(*button), 3u); // focused
    MoveTo(133, 83, 2);              // the top-right corner is inside
    EXPECT_EQ(FrameOf(*button), 2u); // hover
    mouse_->Hold(0, true);
    Frame();
    EXPECT_EQ(FrameOf(*button), 1u); // pressed
    mouse_->Hold(0, false);
    Frame();
    EXPECT_EQ(FrameOf(*button), 2u);
    MoveTo(300, 300, 2);
    EXPECT_EQ(FrameOf(*button), 3u); // left while focused
    button->KillFocus();
    Frame();
    EXPECT_EQ(FrameOf(*button), 0u); // normal

    // A second button pressed takes the focus and keeps showing pressed while held.
    const Core::Pointer<Button> other = Add<Button>(50, 100);
    MoveTo(70, 120, 2);
    mouse_->Hold(0, true);
    Frame();
    EXPECT_TRUE(other->IsFocused());
    EXPECT_EQ(FrameOf(*other), 1u);
    mouse_->Hold(0, false);
    Frame();
    EXPECT_EQ(FrameOf(*other), 2u);
}

TEST_F(ButtonTest, ADisabledButtonShowsItsFrameAndIgnoresTheMouseAndClicks) {
    const Core::Pointer<Button> button = Add<Button>(50, 50);
    GuiTest::EventLog log;
    log.Attach(*button);
    button->SetEnabled(false);
    MoveTo(70, 70, 2);
    Click();
    EXPECT_EQ(FrameOf(*button), 4u);
    EXPECT_EQ(hud_->GetControlUnderMouse(), form_.Get());
    button->OnClick();
    button->OnClickEnd();
    button->OnMouseEnter();
    EXPECT_TRUE(log.Take().empty());
    // A double click is reported even so.
    button->OnDoubleClick();
    EXPECT_EQ(log.Take(), std::vector<std::string>{"DoubleClick"});
    button->SetEnabled(true);
    Frame();
    EXPECT_EQ(FrameOf(*button), 0u);
}

TEST_F(ButtonTest, TheTextIsCentredInTheSkinsCentrePartTwoPixelsRight) {
    form_->SetPosition(Math::Point2D(100, 100));
    const Core::Pointer<Button> button = Add<Button>(10, 10);
    button->SetControlSize(GUI::Size(200, 60));
    button->SetText("OK");
    Frame();
    const GUI::TRectangle& centre = button->GetSkinImage()->GetPart(GUI::GuiImage::PartCentre);
    EXPECT_EQ(centre.GetPosition(), Math::Point2D(126, 126)); // skin at (118, 118), 8-pixel borders
    const Engine::StringRenderContext& text = *button->GetStringContext();
    ASSERT_FALSE(text.vertices.empty());

    // Where the string started, from its first glyph's quad.
    const Core::Pointer<Engine::BitmapFont>& font = button->GetFont();
    Engine::Glyph o;
    font->GetGlyph('O', o);
    const float x = text.vertices[0].x - static_cast<float>(o.spacing) + std::ceil(o.xOffset);
    const float y = text.vertices[0].y;
    float width = 0.0f;
    float height = 0.0f;
    font->MeasureString("OK", width, height);
    EXPECT_EQ(x - 2.0f - centre.left, centre.GetRight() - (x - 2.0f + width));
    EXPECT_EQ(y - centre.bottom, centre.GetTop() - (y + font->GetLineHeight()));
    EXPECT_EQ(text.color, Math::Color(1, 1, 1, 1));
    EXPECT_EQ(text.depth, button->GetZ() + 0.1f);

    button->SetEnabled(false);
    Frame();
    EXPECT_EQ(text.color, Math::Color(172.0f / 255.0f, 168.0f / 255.0f, 153.0f / 255.0f, 1.0f));
}

TEST_F(ButtonTest, ANewSkinKeepsTheLook) {
    const Core::Pointer<Button> button = Add<Button>(20, 30);
    button->SetModulationColor(Math::Color(0.5f, 0.25f, 1, 1));
    button->SetControlSize(GUI::Size(90, 40));
    button->SetSkin("DefaultRadioButtonSkin");
    const Core::Pointer<GUI::GuiImage>& skin = button->GetSkinImage();
    EXPECT_EQ(skin->GetPath(), GUI::GetSkinPath("DefaultRadioButtonSkin"));
    EXPECT_EQ(skin->GetFrameCount(), 10u);
    EXPECT_EQ(skin->GetPosition(), Math::Point2D(28, 38));
    EXPECT_EQ(skin->GetWidth(), 90.0f);
    EXPECT_EQ(skin->GetColor(), Math::Color(0.5f, 0.25f, 1, 1));
}

TEST_F(ButtonTest, ARadioGroupChecksOneAndTheFirstEnabledByDefault) {
    std::vector<Core::Pointer<RadioButton>> radios;
    for (int i = 0; i < 3; ++i) radios.push_back(Add<RadioButton>(10, 20.0f * static_cast<float>(i)));
    radios[0]->SetEnabled(false);
    Frame();
    EXPECT_FALSE(radios[0]->GetChecked());
    EXPECT_TRUE(radios[1]->GetChecked());

    // The handlers run once, before the previous one is unchecked.
    struct Witness : GUI::MemberFunctionBase1Param {
        explicit Witness(RadioButton* previous_) : previous(previous_) {}
        void Invoke(GUI::Control*) override { seen.push_back(previous->GetChecked()); }
        RadioButton* previous;
        std::vector<bool> seen;
    };
    auto* const witness = new Witness(radios[1].Get());
    radios[2]->GetCheckedChangedList().Add(witness);
    radios[2]->SetChecked(true);
    radios[2]->SetChecked(true);
    EXPECT_EQ(witness->seen, std::vector<bool>{true});
    EXPECT_FALSE(radios[1]->GetChecked());
    radios[2]->SetChecked(false);
    EXPECT_EQ(witness->seen.size(), 1u);
    EXPECT_FALSE(radios[2]->GetChecked());

    // Without a parent there is nobody to uncheck.
    const Core::Pointer<RadioButton> alone(new RadioButton);
    alone->SetChecked(true);
    EXPECT_TRUE(alone->GetChecked());
    EXPECT_EQ(alone->GetWidth(), 13.0f);
    EXPECT_EQ(FrameOf(*alone), 6u);
}

TEST_F(ButtonTest, RadioFramesFollowCheckFocusAndMouse) {
    // The first is checked and focused by the form's first update.
    const Core::Pointer<RadioButton> first = Add<RadioButton>(50, 50);
    const Core::Pointer<RadioButton> second = Add<RadioButton>(50, 100);
    EXPECT_EQ(FrameOf(*second), 1u); // unchecked, normal
    Frame();
    EXPECT_EQ(FrameOf(*first), 5u); // checked, focused
    MoveTo(60, 60, 2);
    EXPECT_EQ(FrameOf(*first), 8u); // checked, hover
    mouse_->Hold(0, true);
    Frame();
    EXPECT_EQ(FrameOf(*first), 9u); // checked, pressed
    mouse_->Hold(0, false);
    Frame();
    EXPECT_EQ(FrameOf(*first), 8u);

    // Clicking the second moves the check and the focus.
    MoveTo(60, 110, 2);
    EXPECT_EQ(FrameOf(*second), 3u); // unchecked, hover
    Click();
    EXPECT_TRUE(second->GetChecked());
    EXPECT_FALSE(first->GetChecked());
    EXPECT_EQ(FrameOf(*first), 1u);  // unchecked, normal
    EXPECT_EQ(FrameOf(*second), 8u); // checked, hover
    first->SetFocus();
    EXPECT_EQ(FrameOf(*first), 0u); // unchecked, focused
    second->SetEnabled(false);
    EXPECT_EQ(FrameOf(*second), 7u); // checked, disabled
}

// Writes the control and reads it back as a new one of its class.
template <typename T>
Core::Pointer<T> RoundTrip(T* control) {
    Core::MemoryFile file;
    file.WriteObject(control);
    Core::MemoryFile in(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
    Core::Pointer<T> read(dynamic_cast<T*>(in.ReadObject()));
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    return read;
}

TEST_F(ButtonTest, SavedButtonsComeBackWithTheirStateAndSkin) {
    const Core::Pointer<Button> button = Add<Button>(5, 6);
    button->SetDisabledFrame(2);
    button->SetEnabled(false);
    const Core::Pointer<Button> loaded = RoundTrip(button.Get());
    ASSERT_TRUE(loaded);
    loaded->ApplyStateFrame();
    EXPECT_EQ(loaded->GetState(), Button::StateDisabled);
    EXPECT_EQ(FrameOf(*loaded), 2u);
    EXPECT_EQ(loaded->GetSkinImage()->GetPath(), button->GetSkinImage()->GetPath());
    EXPECT_EQ(loaded->GetSkinImage()->GetPosition(), Math::Point2D(13, 14));

    const Core::Pointer<RadioButton> radio = Add<RadioButton>(1, 2);
    radio->SetChecked(true);
    const Core::Pointer<RadioButton> loadedRadio = RoundTrip(radio.Get());
    ASSERT_TRUE(loadedRadio);
    EXPECT_TRUE(loadedRadio->GetChecked());
    EXPECT_EQ(FrameOf(*loadedRadio), FrameOf(*radio));

    // A record that ends inside the button's own fields: the stream gives nothing (and frees
    // what it made), and a button loading such a record itself stays whole, skin included.
    Core::MemoryFile file;
    file.WriteValue(static_cast<std::uint8_t>(1));
    file << Core::String("GUI::Button");
    file.WriteValue(static_cast<std::uint32_t>(1000)); // clear of the ids the record's own objects take
    const std::uint32_t header = file.GetBuffer().GetSize();
    button->GUI::Control::Save(&file);
    file.WriteValue(static_cast<std::int32_t>(7));
    Core::MemoryFile cut(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
    EXPECT_EQ(cut.ReadObject(), nullptr);
    EXPECT_TRUE(cut.Failed());
    Core::MemoryFile record(file.GetBuffer().GetData() + header, static_cast<int>(file.GetBuffer().GetSize() - header));
    const Core::Pointer<Button> partial(dynamic_cast<Button*>(Core::ClassRegistry::Create("GUI::Button")));
    ASSERT_TRUE(partial);
    partial->Load(&record);
    EXPECT_TRUE(record.Failed());
    EXPECT_EQ(partial->GetSkinImage()->GetPath(), GUI::GetSkinPath("DefaultButtonSkin"));
    partial->Draw(0.0f);
}

} // namespace
