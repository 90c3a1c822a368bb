/*
 * Builds a skinned window: four border images around a client area, a close-button child, an
 * optional background picture and caption text. Border, size, skin and visibility changes re-run
 * the layout helpers, so images, the close button and the client rectangle follow the form. A
 * mouse press in the caption starts a drag, which OnUpdate applies each frame and a release ends.
 * Draw tints the frame by active state and runs the flash. Save and Load share one field order,
 * and Load rewires the close button's Click handler to the form.
 */
#include "Gui_Form.h"

#include "Core_File.h"
#include "Gui_Graphics.h"
#include "Gui_HUD.h"
#include "Gui_ResourcePath.h"
#include "Input_Mouse.h"

#include <algorithm>

namespace GUI {

namespace {

const char* const kDefaultSkin = "DefaultFormSkin";
// Frames of the form skin.
constexpr unsigned kCaptionFrame = 0;
constexpr unsigned kLeftFrame = 1;
constexpr unsigned kRightFrame = 2;
constexpr unsigned kBottomFrame = 3;
constexpr int kCloseNormalFrame = 4;
constexpr int kClosePressedFrame = 5;
constexpr int kCloseHoverFrame = 6;

constexpr float kFlashToggleTime = 0.1f; // seconds between colour changes
constexpr float kFlashDuration = 0.8f;   // seconds

const Math::Color kActiveColor(2.0f / 255.0f, 106.0f / 255.0f, 254.0f / 255.0f, 1.0f);
const Math::Color kInactiveColor(129.0f / 255.0f, 169.0f / 255.0f, 232.0f / 255.0f, 1.0f);

Core::Pointer<GuiImage> SkinImage(float width, float height, unsigned frame) {
    Core::Pointer<GuiImage> image(CORE_NEW GuiImage(GetSkinPath(kDefaultSkin), Size(width, height)));
    image->SetFrame(frame);
    return image;
}

// Writes one byte per flag, 1 or 0; Load reads them back as bytes.
void WriteFlag(Core::File& file, bool value) { file.WriteValue(static_cast<std::uint8_t>(value ? 1 : 0)); }

} // namespace

// While the GUI is being loaded, only empty image slots are filled; Load supplies the borders,
// close button and picture.
Form::Form() : Control(Math::Point2D(0.0f, 0.0f), Size(64.0f, 64.0f)) {
    if (IsGuiLoading()) {
        EnsureImages();
        return;
    }
    width_ = 256.0f;
    height_ = 256.0f;
    // Example: a height of 256 with a caption of 20 and a bottom border of 4 gives side borders
    // 232 high.
    const float side = height_ - captionHeight_ - bottomBorderHeight_;
    captionImage_ = SkinImage(width_, captionHeight_, kCaptionFrame);
    bottomBorderImage_ = SkinImage(width_, bottomBorderHeight_, kBottomFrame);
    leftBorderImage_ = SkinImage(leftBorderWidth_, side, kLeftFrame);
    rightBorderImage_ = SkinImage(rightBorderWidth_, side, kRightFrame);

    closeButton_ = CORE_NEW Button;
    SizeCloseButton();
    PlaceCloseButton();
    closeButton_->SetSkin(kDefaultSkin);
    closeButton_->SetNormalFrame(kCloseNormalFrame);
    closeButton_->SetPressedFrame(kClosePressedFrame);
    closeButton_->SetHoverFrame(kCloseHoverFrame);
    closeButton_->SetDisabledFrame(kCloseNormalFrame);
    closeButton_->SetFocusedFrame(kCloseNormalFrame);
    closeButton_->ApplyStateFrame();
    // The close button takes no Tab focus and no Enter click, so only a mouse click closes the
    // form.
    closeButton_->SetTabStop(false);
    closeButton_->SetClipMode(ClipParentRectangle);
    closeButton_->SetName("CloseCloseClose");
    closeButton_->SetKeyboardClick(false);
    // A click on the close button calls CloseHandler, which closes the form.
    AddEventHandler<Form>(closeButton_->GetEventList(EventClick), this, &Form::CloseHandler);
    AddControl(closeButton_);

    pictureName_ = GetSkinFilePath("Gray.png");
    LoadPicture();
    // Calls Form's own SetPosition, so the images are placed from the start.
    SetPosition(Math::Point2D(0.0f, 0.0f));
    SetFont("DefaultFont");
    modulationColor_ = kActiveColor;
    inactiveModulationColor_ = kInactiveColor;
}

Form::~Form() {
    // The close button may outlive the form (something else may hold it): its Click must not
    // reach a form that is gone.
    if (closeButton_) closeButton_->GetEventList(EventClick).RemoveTarget(this);
}

Core::Object* Form::Create() { return CORE_NEW Form; }

CORE_REGISTER_CLASS("GUI::Form", &Form::Create);

int Form::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Form"); }

void Form::EnsureImages() {
    // Any slot still empty gets an image with no skin and zero size, so the layout and drawing
    // code can use every slot without a null test.
    for (Core::Pointer<GuiImage>* image : ImageSlots()) {
        if (!*image) *image = CORE_NEW GuiImage(Core::String(), Size(0.0f, 0.0f));
    }
}

void Form::LoadPicture() {
    pictureTexture_ = nullptr;
    // The texture is dropped first, so a path outside the executable's directory leaves no picture
    // rather than the old one.
    if (IsBelowExecutableDirectory(pictureName_)) pictureTexture_ = Renderer::LoadTexture(pictureName_, true);
    pictureContext_ = CORE_NEW ImageRenderContext;
}

bool Form::SetPicture(const Core::String& path) {
    // Scripts pass a full path: only files beside the executable are opened.
    if (!IsBelowExecutableDirectory(path)) return false;
    pictureName_ = path;
    LoadPicture();
    return true;
}

// ---- Layout ----

void Form::PlaceImages() {
    const Math::Point2D p = GetAbsolutePosition();
    // Positions count from the bottom up: the bottom border sits at the form's origin, and the
    // caption sits height_ - captionHeight_ above it.
    captionImage_->SetPosition(Math::Point2D(p.x, p.y + height_ - captionHeight_));
    bottomBorderImage_->SetPosition(p);
    leftBorderImage_->SetPosition(Math::Point2D(p.x, p.y + bottomBorderHeight_));
    rightBorderImage_->SetPosition(Math::Point2D(p.x + width_ - rightBorderWidth_, p.y + bottomBorderHeight_));
}

void Form::LayoutSkin() {
    const float side = height_ - captionHeight_ - bottomBorderHeight_;
    captionImage_->SetWidth(width_);
    captionImage_->SetHeight(captionHeight_);
    bottomBorderImage_->SetWidth(width_);
    bottomBorderImage_->SetHeight(bottomBorderHeight_);
    leftBorderImage_->SetWidth(leftBorderWidth_);
    leftBorderImage_->SetHeight(side);
    rightBorderImage_->SetWidth(rightBorderWidth_);
    rightBorderImage_->SetHeight(side);
}

void Form::SizeCloseButton() {
    if (!closeButton_) return;
    // Example: a caption of 24 gives 22, capped to 20; a caption of 3 gives 1, raised to 2.
    const float side = std::min(std::max(captionHeight_ - 2.0f, 2.0f), 20.0f);
    closeButton_->SetControlSize(Size(side, side));
}

void Form::PlaceCloseButton() {
    if (!closeButton_) return;
    // 2 pixels in from the top-right corner; local positions count from the client origin.
    const float side = closeButton_->GetWidth();
    // Example: width 256, left border 4 and side 20 give x = 230.
    closeButton_->SetPosition(
        Math::Point2D(width_ - leftBorderWidth_ - side - 2.0f, height_ - bottomBorderHeight_ - side - 2.0f));
}

void Form::ApplyCloseButtonVisibility() {
    // Shown only when the form is visible, not in controls-only mode, and closeButtonVisible_ is
    // set.
    if (closeButton_) closeButton_->SetVisible(IsVisible() && !showOnlyControls_ && closeButtonVisible_);
}

// The button is sized before it is placed, because placing reads its width; UpdatePosition then
// passes the new layout on to the children.
void Form::SetBorder(float& field, float value) {
    field = value;
    SetPosition(position_);
    LayoutSkin();
    SizeCloseButton();
    PlaceCloseButton();
    UpdatePosition();
}

void Form::SetShowOnlyControls(bool on) {
    showOnlyControls_ = on;
    ApplyCloseButtonVisibility();
}

void Form::SetCloseButtonVisible(bool on) {
    closeButtonVisible_ = on;
    ApplyCloseButtonVisibility();
}

void Form::SetPosition(const Math::Point2D& p) {
    Control::SetPosition(p);
    PlaceImages();
}

void Form::UpdatePosition() {
    PlaceImages();
    Control::UpdatePosition();
}

void Form::UpdateClientRectangle() {
    const NRectangle& r = absoluteRectangle_;
    // Example: an absolute rectangle (100, 50, 256, 256) with left, right and bottom borders of 4
    // and a caption of 20 gives (104, 54, 248, 232).
    clientRectangle_ = NRectangle(r.left + leftBorderWidth_, r.bottom + bottomBorderHeight_,
                                  r.width - rightBorderWidth_ - leftBorderWidth_,
                                  r.height - captionHeight_ - bottomBorderHeight_);
}

void Form::SetVisible(bool visible) {
    Control::SetVisible(visible);
    ApplyCloseButtonVisibility();
}

void Form::OnResize() {
    LayoutSkin();
    SizeCloseButton();
    PlaceCloseButton();
    // The images are positioned after their sizes are set.
    SetPosition(position_);
    Control::OnResize();
}

void Form::OnSkinChanged() {
    const Core::String path = GetSkinPath(skinName_);
    // Each image is replaced by a copy that uses the new skin path, and the close button takes the
    // new skin name.
    for (Core::Pointer<GuiImage>* image : ImageSlots()) *image = (*image)->CloneWithSkin(path);
    if (closeButton_) closeButton_->SetSkin(skinName_);
    SetPosition(position_);
}

void Form::OnOpacityChanged() {
    const float opacity = GetEffectiveOpacity();
    // The effective opacity goes to all four images and to the close button alike.
    ForEachImage([opacity](GuiImage& image) { image.SetOpacity(opacity); });
    if (closeButton_) closeButton_->SetOpacity(opacity);
}

void Form::KillFocus() {
    // A disabled form keeps its tab positions and its children's focus.
    if (!IsEnabled()) return;
    tabPosition_ = -1;
    previousTabPosition_ = -1;
    // Iterates by index and holds each child, as UpdateChildren does.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const Core::Pointer<Control> child = children_[i];
        child->KillFocus();
    }
}

// ---- Closing, modal mode and the flash ----

void Form::CloseHandler(Control* /*sender*/) { Close(); }

void Form::Close() {
    OnClose();
    if (HUD* const hud = HUD::GetInstance()) hud->QueueDestroy(this);
}

void Form::SetModal(bool modal) {
    // Setting the same value does nothing, so the HUD is not touched.
    if (modal == modal_) return;
    modal_ = modal;
    HUD* const hud = HUD::GetInstance();
    // Without a HUD only the flag changes.
    if (hud == nullptr) return;
    if (modal) {
        // Only one form stays modal: the previous form's flag is cleared directly, without calling
        // its SetModal.
        if (auto* const previous = dynamic_cast<Form*>(hud->GetModalControl())) previous->modal_ = false;
        hud->SetModalControl(this);
    } else if (hud->GetModalControl() == this) {
        hud->SetModalControl(nullptr);
    }
}

void Form::StartFlash() {
    // Only the active form flashes, and a flash already running is not restarted.
    if (IsActiveForm() && !flashing_) flashing_ = true;
}

// ---- Dragging ----

bool Form::IsMouseInCaption() const {
    const Math::Point2D p = GetAbsolutePosition();
    // The caption strip is the top captionHeight_ of the form, cut to the parent's clipped client
    // area so that a hidden part cannot start a drag.
    NRectangle caption(p.x, p.y + height_ - captionHeight_, width_, captionHeight_);
    if (parent_ != nullptr) {
        NRectangle cut;
        Intersect(cut, caption, parent_->GetClippedClientRectangle());
        caption = cut;
    }
    const Math::Point2D mouse = GetMousePosition();
    return caption.IsInside(mouse.x, mouse.y);
}

void Form::OnMouseDown(const MouseEventArgs& args) {
    // In controls-only mode there is no caption to drag.
    dragging_ = IsMouseInCaption() && !showOnlyControls_;
    // Example: the mouse at (110, 300) over a form at (100, 50) gives an offset of (10, 250),
    // which keeps that point under the mouse while dragging.
    dragOffset_ = dragging_ ? Math::Point2D(GetMousePosition() - position_) : Math::Point2D(0.0f, 0.0f);
    Control::OnMouseDown(args);
}

void Form::OnMouseUp(const MouseEventArgs& args) {
    dragging_ = false;
    dragOffset_ = Math::Point2D(0.0f, 0.0f);
    Control::OnMouseUp(args);
}

void Form::OnUpdate(float /*dt seconds*/) {
    Input::Mouse* const mouse = Input::Mouse::GetInstance();
    // Moves the form only on frames where the mouse moved.
    if (dragging_ && mouse != nullptr && mouse->IsMoved()) SetPosition(GetMousePosition() - dragOffset_);
}

// ---- Drawing ----

void Form::Draw(float dt) {
    if (showOnlyControls_ || !IsVisible()) return;
    // The images, picture and caption share this depth stamp; the text is placed 0.1 above it.
    const float z = zStamp_;
    const bool active = IsActiveForm();
    Math::Color color = active ? modulationColor_ : inactiveModulationColor_;
    if (active && flashing_) {
        // For 0.8 seconds the frame alternates between the two colours every 0.1 seconds and
        // ends on the normal colour.
        flashToggleTime_ += dt;
        // Example with dt 0.05: the toggle timer passes 0.1 on the third frame and the colour
        // flips.
        if (flashToggleTime_ > kFlashToggleTime) {
            flashToggleTime_ = 0.0f;
            flashPhase_ = !flashPhase_;
        }
        color = flashPhase_ ? inactiveModulationColor_ : modulationColor_;
        flashTime_ += dt;
        // Ending with flashPhase_ true means the next flash starts on the inactive colour until
        // its first toggle.
        if (flashTime_ > kFlashDuration) {
            flashTime_ = 0.0f;
            flashToggleTime_ = 0.0f;
            color = modulationColor_;
            flashing_ = false;
            flashPhase_ = true;
        }
    }
    const NRectangle screen(0.0f, 0.0f, static_cast<float>(GetScreenWidth()), static_cast<float>(GetScreenHeight()));
    // Images are clipped to the parent's client rectangle, or to the screen for a top-level form.
    const NRectangle area = parent_ != nullptr ? parent_->GetClientRectangle() : screen;
    ForEachImage([z, &color, &area](GuiImage& image) {
        image.SetDepth(z);
        image.SetColor(color);
        image.Draw(area);
    });

    Graphics* const graphics = Graphics::GetInstance();
    if (graphics == nullptr) return;
    graphics->Reset();
    // The caption image's opacity is used for both the picture and the text.
    graphics->SetOpacity(captionImage_->GetOpacity());
    graphics->SetDepth(z);
    if (pictureTexture_) {
        // Linear filtering is turned on only for the picture and turned off again afterwards.
        graphics->SetLinearFilter(true);
        graphics->BuildImage(pictureContext_, TRectangle(clippedClientRectangle_), pictureTexture_);
        graphics->SubmitImage(pictureContext_);
        graphics->SetLinearFilter(false);
    }

    // The caption: left-aligned, vertically centred in the caption's centre part. The picture's
    // opacity applies to it too.
    const TRectangle& caption = captionImage_->GetPart(GuiImage::PartCentre);
    graphics->SetClipRectangle(caption);
    graphics->SetFont(font_);
    graphics->SetDepth(z + 0.1f);
    graphics->SetColor(textColor_);
    const float lineHeight = font_ ? font_->GetLineHeight() : 0.0f;
    // Example: caption bottom 230, height 20 and line height 14 give y = 233; a line as tall as
    // the caption or taller starts at its bottom.
    const float y = lineHeight < caption.height ? caption.bottom + (caption.height - lineHeight) * 0.5f : caption.bottom;
    graphics->BuildString(stringContext_, caption.left, y, text_, font_);
    graphics->SubmitString(stringContext_);
}

// ---- Saved layout ----

void Form::AppendHeldControls(std::vector<const Control*>& out) const {
    Control::AppendHeldControls(out);
    // The close button is reported as well, since the form holds it.
    if (closeButton_) out.push_back(closeButton_.Get());
}

void Form::Save(Core::File* file) {
    Core::File& f = *file;
    Control::Save(file);
    // The write order must match Load: four images, the close button, the picture name, five
    // flags, six floats, the inactive colour, the drag flag, then the drag offset.
    for (Core::Pointer<GuiImage>* image : ImageSlots()) f.WriteObject(image->Get());
    f.WriteObject(closeButton_.Get());
    f << pictureName_;
    for (const bool flag : {closeButtonVisible_, showOnlyControls_, flashing_, flashPhase_, modal_}) WriteFlag(f, flag);
    for (const float value :
         {flashToggleTime_, flashTime_, captionHeight_, bottomBorderHeight_, leftBorderWidth_, rightBorderWidth_}) {
        f.WriteValue(value);
    }
    f << inactiveModulationColor_;
    WriteFlag(f, dragging_);
    f.WriteValue(dragOffset_.x);
    f.WriteValue(dragOffset_.y);
}

void Form::Load(Core::File* file) {
    Core::File& f = *file;
    Control::Load(file);
    GuiImage* images[4] = {};
    // A stored object that is not a GuiImage reads as null and is replaced by an empty image
    // further down.
    for (GuiImage*& image : images) image = dynamic_cast<GuiImage*>(f.ReadObject());
    auto* closeButton = dynamic_cast<Button*>(f.ReadObject());
    Core::String pictureName;
    f >> pictureName;
    std::uint8_t flags[5] = {};
    for (std::uint8_t& flag : flags) f.ReadValue(flag);
    float values[6] = {};
    for (float& value : values) f.ReadValue(value);
    Math::Color inactive;
    f >> inactive;
    std::uint8_t dragging = 0;
    f.ReadValue(dragging);
    Math::Point2D dragOffset;
    f.ReadValue(dragOffset.x);
    f.ReadValue(dragOffset.y);
    // Everything is read into locals first, so a failed read leaves the members as they were,
    // apart from filling empty image slots.
    if (f.Failed()) {
        EnsureImages();
        return;
    }

    // A close button that holds the form would make ownership loop.
    if (closeButton != nullptr && closeButton->Holds(this)) closeButton = nullptr;
    // The old button's handler for this form is removed before the button is replaced.
    if (closeButton_) closeButton_->GetEventList(EventClick).RemoveTarget(this);
    captionImage_ = images[0];
    bottomBorderImage_ = images[1];
    leftBorderImage_ = images[2];
    rightBorderImage_ = images[3];
    EnsureImages();
    closeButton_ = closeButton;
    pictureName_ = pictureName;
    closeButtonVisible_ = flags[0] != 0;
    showOnlyControls_ = flags[1] != 0;
    flashing_ = flags[2] != 0;
    flashPhase_ = flags[3] != 0;
    modal_ = flags[4] != 0;
    flashToggleTime_ = values[0];
    flashTime_ = values[1];
    captionHeight_ = values[2];
    bottomBorderHeight_ = values[3];
    leftBorderWidth_ = values[4];
    rightBorderWidth_ = values[5];
    inactiveModulationColor_ = inactive;
    dragging_ = dragging != 0;
    dragOffset_ = dragOffset;
    LoadPicture();
    // The handler is added after the new button is in place, so its Click reaches this form.
    if (closeButton_) AddEventHandler<Form>(closeButton_->GetEventList(EventClick), this, &Form::CloseHandler);
}

} // namespace GUI
