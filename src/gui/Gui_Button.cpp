/*
 * Mouse, focus and enable events set the button's state, and Draw turns that state into a skin
 * frame through ApplyStateFrame before drawing the skin and the label. While disabled, events are
 * not passed to Control, so no click, enter, leave, up or down event fires. Save writes five frame
 * numbers, the state and the skin image after the control record; Load reads them back in that
 * order.
 */
#include "Gui_Button.h"

#include "Core_File.h"
#include "Gui_Graphics.h"
#include "Gui_HUD.h"
#include "Gui_ResourcePath.h"
#include "Input_Mouse.h"

namespace GUI {

namespace {

// The text colour of a disabled button.
const Math::Color kDisabledTextColor(172.0f / 255.0f, 168.0f / 255.0f, 153.0f / 255.0f, 1.0f);

} // namespace

Button::Button() : SkinnedControl(Math::Point2D(0.0f, 0.0f), Size(75.0f, 25.0f)) {
    // During a GUI load, Load supplies the skin, font and state, so they are not built here.
    if (IsGuiLoading()) return;
    SetFont("DefaultFont");
    skinName_ = "DefaultButtonSkin";
    CreateSkinImage(GetSkinPath(skinName_));
    state_ = focused_ ? StateFocused : StateNormal;
}

Button::~Button() = default;

Core::Object* Button::Create() { return CORE_NEW Button; }

CORE_REGISTER_CLASS("GUI::Button", &Button::Create);

int Button::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Button"); }

void Button::ApplyStateFrame() {
    const std::int32_t frames[] = {normalFrame_, pressedFrame_, hoverFrame_, disabledFrame_, focusedFrame_};
    // A state outside 0..4 or a negative frame number leaves the skin's current frame unchanged,
    // so -1 can mark a state that has no frame of its own.
    if (state_ < 0 || state_ > StateFocused || frames[state_] < 0) return;
    skinImage_->SetFrame(static_cast<unsigned>(frames[state_]));
}

void Button::OnClick() {
    if (IsEnabled()) Control::OnClick();
}

void Button::OnMouseEnter() {
    if (!IsEnabled()) return;
    state_ = StateHover;
    Control::OnMouseEnter();
}

void Button::OnMouseLeave() {
    if (!IsEnabled()) return;
    state_ = focused_ ? StateFocused : StateNormal;
    Control::OnMouseLeave();
}

void Button::OnMouseUp(const MouseEventArgs& args) {
    if (!IsEnabled()) return;
    // Releasing the button over it shows hover, since the mouse is still over it.
    state_ = StateHover;
    Control::OnMouseUp(args);
}

void Button::OnMouseDown(const MouseEventArgs& args) {
    if (!IsEnabled()) return;
    state_ = StatePressed;
    Control::OnMouseDown(args);
}

// Enabling always returns to normal, even if the button is focused or under the mouse;
// Control::SetEnabled calls this for every descendant too.
void Button::OnEnabledChanged() { state_ = IsEnabled() ? StateNormal : StateDisabled; }

void Button::SetFocus() {
    if (!IsEnabled()) return;
    Control::SetFocus();
    Input::Mouse* const mouse = Input::Mouse::GetInstance();
    // A button that takes the focus while it is being pressed keeps showing pressed.
    const bool beingPressed = IsUnderMouse() && mouse != nullptr && mouse->IsPressed(MouseEventArgs::ButtonLeft);
    if (!beingPressed) state_ = StateFocused;
}

void Button::KillFocus() {
    if (!IsEnabled()) return;
    Control::KillFocus();
    state_ = StateNormal;
}

void Button::Draw(float /*dt seconds*/) {
    if (!IsVisible()) return;
    ApplyStateFrame();
    DrawSkin();
    Graphics* const graphics = Graphics::GetInstance();
    // The skin is drawn even without text or graphics; only the label is skipped.
    if (text_.empty() || graphics == nullptr) return;

    // The text is centred in the skin's centre part, 2 pixels to the right; a text larger than
    // the part starts at its left or bottom edge and is cut by the clip.
    const NRectangle area = GetClipRectangle();
    const TRectangle& centre = skinImage_->GetPart(GuiImage::PartCentre);
    NRectangle clip;
    // The label's clip is the skin's centre part cut by the area the parent lets this control draw
    // in.
    Intersect(clip, centre, area);
    graphics->Reset();
    graphics->SetOpacity(GetEffectiveOpacity());
    graphics->SetClipRectangle(clip);
    graphics->SetColor(IsEnabled() ? textColor_ : kDisabledTextColor);
    graphics->SetDepth(zStamp_ + 0.1f);
    float textWidth = 0.0f;
    float textHeight = 0.0f;
    if (font_) font_->MeasureString(text_, textWidth, textHeight);
    const float lineHeight = font_ ? font_->GetLineHeight() : 0.0f;
    const float dx = centre.width - textWidth;
    const float dy = centre.height - lineHeight;
    // For example, a centre part 60 pixels wide with 40-pixel text starts the label 10 + 2 = 12
    // pixels right of its left edge. Vertical centring uses the font's line height, not the
    // measured text height.
    const float x = (dx > 0.0f ? centre.left + dx * 0.5f : centre.left) + 2.0f;
    const float y = dy > 0.0f ? centre.bottom + dy * 0.5f : centre.bottom;
    graphics->BuildString(stringContext_, x, y, text_, font_);
    graphics->SubmitString(stringContext_);
}

void Button::Save(Core::File* file) {
    Control::Save(file);
    for (const std::int32_t value : {normalFrame_, pressedFrame_, hoverFrame_, disabledFrame_, focusedFrame_, state_}) {
        file->WriteValue(value);
    }
    file->WriteObject(skinImage_.Get());
}

void Button::Load(Core::File* file) {
    Control::Load(file);
    // All values are read into locals first, so a failed read leaves the frame numbers, state and
    // skin as they were.
    std::int32_t values[6] = {};
    for (std::int32_t& value : values) file->ReadValue(value);
    GuiImage* const image = ReadSkinImage(file);
    if (file->Failed()) return;
    normalFrame_ = values[0];
    pressedFrame_ = values[1];
    hoverFrame_ = values[2];
    disabledFrame_ = values[3];
    focusedFrame_ = values[4];
    state_ = values[5];
    TakeSkinImage(image);
}

} // namespace GUI
