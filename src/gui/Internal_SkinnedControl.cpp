/*
 * Keeps a control's skin image in step with the control. The setters let Control update itself and
 * then copy the new position, visibility or colour onto skinImage_. Resizes, position updates,
 * skin changes and opacity changes are likewise pushed to the image. The input-event overrides
 * pass events on to Control only while the control is enabled. skinImage_ is dereferenced without
 * checks throughout, so every path that replaces it supplies an image.
 */
#include "Internal_SkinnedControl.h"

#include "Core_File.h"
#include "Gui_ResourcePath.h"

namespace GUI {

namespace {

// An image without a skin: it draws nothing.
Core::Pointer<GuiImage> EmptyImage(const Size& size) {
    return Core::Pointer<GuiImage>(CORE_NEW GuiImage(Core::String(), size));
}

} // namespace

SkinnedControl::SkinnedControl(const Math::Point2D& position, const Size& size)
    : Control(position, size), skinImage_(EmptyImage(size)) {}

SkinnedControl::~SkinnedControl() = default;

void SkinnedControl::CreateSkinImage(const Core::String& path) {
    skinImage_ = CORE_NEW GuiImage(path, GetControlSize());
    // The image is placed in absolute coordinates, so it takes the control's absolute position,
    // not its local one.
    skinImage_->SetPosition(GetAbsolutePosition());
}

// dynamic_cast turns an object of any other type into null, which TakeSkinImage then replaces.
GuiImage* SkinnedControl::ReadSkinImage(Core::File* file) { return dynamic_cast<GuiImage*>(file->ReadObject()); }

void SkinnedControl::TakeSkinImage(GuiImage* image) {
    // A null image is swapped for an empty one to keep skinImage_ non-null for DrawSkin and the
    // setters.
    skinImage_ = image != nullptr ? Core::Pointer<GuiImage>(image) : EmptyImage(GetControlSize());
}

void SkinnedControl::DrawSkin() {
    // The depth is refreshed on every draw, so the image follows the control's current stacking
    // stamp.
    skinImage_->SetDepth(zStamp_);
    skinImage_->Draw(GetClipRectangle());
}

void SkinnedControl::SetPosition(const Math::Point2D& p) {
    // The base moves the control first so GetAbsolutePosition already reflects p.
    Control::SetPosition(p);
    skinImage_->SetPosition(GetAbsolutePosition());
}

void SkinnedControl::SetVisible(bool visible) {
    Control::SetVisible(visible);
    skinImage_->SetVisible(visible);
}

void SkinnedControl::SetModulationColor(const Math::Color& color) {
    Control::SetModulationColor(color);
    skinImage_->SetColor(color);
}

void SkinnedControl::OnReservedEvent() {
    // A disabled control swallows these events; Control's handlers never see them.
    if (IsEnabled()) Control::OnReservedEvent();
}

void SkinnedControl::OnClickEnd() {
    if (IsEnabled()) Control::OnClickEnd();
}

void SkinnedControl::OnDoubleClickEnd() {
    if (IsEnabled()) Control::OnDoubleClickEnd();
}

void SkinnedControl::OnMouseHover() {
    if (IsEnabled()) Control::OnMouseHover();
}

void SkinnedControl::OnMouseMove(const MouseEventArgs& args) {
    if (IsEnabled()) Control::OnMouseMove(args);
}

void SkinnedControl::OnResize() {
    // The image is sized to the control's new width_ and height_ before Control's own resize
    // handling runs.
    skinImage_->SetWidth(width_);
    skinImage_->SetHeight(height_);
    Control::OnResize();
}

void SkinnedControl::OnSkinChanged() {
    // The clone replaces the old image, and the position is reapplied to it.
    skinImage_ = skinImage_->CloneWithSkin(GetSkinPath(skinName_));
    skinImage_->SetPosition(GetAbsolutePosition());
}

void SkinnedControl::UpdatePosition() {
    skinImage_->SetPosition(GetAbsolutePosition());
    Control::UpdatePosition();
}

// Uses the effective opacity and does not call Control's handler.
void SkinnedControl::OnOpacityChanged() { skinImage_->SetOpacity(GetEffectiveOpacity()); }

} // namespace GUI
