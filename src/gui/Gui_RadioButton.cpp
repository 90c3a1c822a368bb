/*
 * Drives a radio button's skin frame and checked state from its input and focus events. Each
 * handler picks one of five state frames. ShowFrame adds kCheckedOffset to it while the button is
 * checked, so a checked button shows frame state + 5. When a button becomes checked, SetChecked
 * unchecks its checked siblings, and EnsureRadioSelection checks one when a group has none. Save
 * and Load handle the base control, then the skin image, then the checked flag, in that order.
 */
#include "Gui_RadioButton.h"

#include "Core_File.h"
#include "Gui_HUD.h"
#include "Gui_ResourcePath.h"

namespace GUI {

// During a GUI load the base's 64 x 64 size stays and no skin image is made; Load supplies both.
RadioButton::RadioButton() : SkinnedControl(Math::Point2D(0.0f, 0.0f), Size(64.0f, 64.0f)) {
    if (IsGuiLoading()) return;
    width_ = 13.0f;
    height_ = 13.0f;
    UpdateRectangles();
    CreateSkinImage(GetSkinPath("DefaultRadioButtonSkin"));
    ShowFrame(focused_ ? FrameFocused : FrameNormal);
}

RadioButton::~RadioButton() = default;

Core::Object* RadioButton::Create() { return CORE_NEW RadioButton; }

CORE_REGISTER_CLASS("GUI::RadioButton", &RadioButton::Create);

int RadioButton::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "RadioButton"); }

void RadioButton::ShowFrame(Frame frame) {
    // Example: a checked button under the mouse shows frame 3 + 5 = 8.
    skinImage_->SetFrame(static_cast<unsigned>(frame) + (checked_ ? kCheckedOffset : 0u));
}

void RadioButton::OnClick() {
    if (!IsEnabled()) return;
    SetChecked(true);
    Control::OnClick();
}

void RadioButton::OnMouseEnter() {
    if (!IsEnabled()) return;
    ShowFrame(FrameHover);
    Control::OnMouseEnter();
}

void RadioButton::OnMouseLeave() {
    if (!IsEnabled()) return;
    ShowFrame(focused_ ? FrameFocused : FrameNormal);
    Control::OnMouseLeave();
}

void RadioButton::OnMouseUp(const MouseEventArgs& args) {
    if (!IsEnabled()) return;
    // After the release the pointer is still over the button, so the hover frame follows rather
    // than the normal one.
    ShowFrame(FrameHover);
    Control::OnMouseUp(args);
}

void RadioButton::OnMouseDown(const MouseEventArgs& args) {
    if (!IsEnabled()) return;
    ShowFrame(FramePressed);
    Control::OnMouseDown(args);
}

void RadioButton::Draw(float /*dt seconds*/) {
    if (IsVisible()) DrawSkin();
}

void RadioButton::OnEnabledChanged() { ShowFrame(IsEnabled() ? FrameNormal : FrameDisabled); }

void RadioButton::SetFocus() {
    if (!IsEnabled()) return;
    Control::SetFocus();
    ShowFrame(FrameFocused);
}

void RadioButton::KillFocus() {
    if (!IsEnabled()) return;
    Control::KillFocus();
    ShowFrame(FrameNormal);
}

void RadioButton::OnCheckedChanged() { checkedChanged_.Fire(this); }

void RadioButton::SetChecked(bool checked) {
    // Only the unchecked-to-checked step fires the event and visits siblings; the recursive calls
    // with false take the else branch, so they neither fire nor recurse.
    if (!checked_ && checked) {
        checked_ = true;
        // The handlers still see the previously checked sibling as checked.
        OnCheckedChanged();
        // By index: a handler may add children to the parent.
        for (unsigned i = 0; parent_ != nullptr && i < parent_->GetControlsCount(); ++i) {
            auto* const sibling = dynamic_cast<RadioButton*>(parent_->GetControl(i));
            if (sibling != nullptr && sibling != this && sibling->checked_) sibling->SetChecked(false);
        }
    } else {
        checked_ = checked;
    }
    // The frame is refreshed in every branch, so the skin follows checked_ even when the value did
    // not change.
    if (focused_) {
        ShowFrame(FrameFocused);
    } else {
        ShowFrame(IsEnabled() ? FrameNormal : FrameDisabled);
    }
}

void RadioButton::Save(Core::File* file) {
    Control::Save(file);
    file->WriteObject(skinImage_.Get());
    file->WriteValue(static_cast<std::uint8_t>(checked_ ? 1 : 0));
}

void RadioButton::Load(Core::File* file) {
    Control::Load(file);
    GuiImage* const image = ReadSkinImage(file);
    std::uint8_t checked = 0;
    file->ReadValue(checked);
    // Neither the image nor the flag is applied unless both reads succeeded.
    if (file->Failed()) return;
    TakeSkinImage(image);
    checked_ = checked != 0;
}

void EnsureRadioSelection(Control& parent) {
    RadioButton* firstEnabled = nullptr;
    for (unsigned i = 0; i < parent.GetControlsCount(); ++i) {
        auto* const radio = dynamic_cast<RadioButton*>(parent.GetControl(i));
        if (radio == nullptr) continue;
        // One checked radio ends the scan and leaves the group as it is; otherwise only the first
        // enabled radio is remembered.
        if (radio->GetChecked()) return;
        if (firstEnabled == nullptr && radio->IsEnabled()) firstEnabled = radio;
    }
    if (firstEnabled != nullptr) firstEnabled->SetChecked(true);
}

} // namespace GUI
