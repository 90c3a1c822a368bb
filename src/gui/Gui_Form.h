#pragma once
// The GUI's window: a control with a four-piece skin frame (caption bar, bottom, left and right
// borders), a caption text, a close button, a background picture filling its client area,
// dragging by the caption bar, a modal mode and a colour flash that shows the user a modal form
// is in the way. Children are placed relative to the client area inside the borders. A form is
// shown by adding it to the GUI manager and goes with Close (deferred to the end of the
// manager's update).

#include "Gui_Button.h"
#include "Gui_Control.h"
#include "Gui_GuiImage.h"
#include "Gui_ImageRenderContext.h"
#include "Renderer_ITexture.h"

#include <array>

namespace GUI {

class Form : public Control {
public:
    // 256 x 256 at (0, 0) with the default form skin, the default picture and font, and a close
    // button in the caption's top-right corner. While the GUI manager loads a saved state only
    // the bare control is built: Load supplies the rest.
    Form();
    ~Form() override;

    static Core::Object* Create();

    int PushToLua(lua_State* state) override;
    void Save(Core::File* file) override;
    // Reads the saved form back, then loads the picture again (when its path lies below the
    // executable's directory), makes a new picture context and hooks the close handler to the
    // close button once. Images a stream leaves out are replaced by empty ones that draw nothing.
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "GUI::Form"; }
    int GetSize() const override { return static_cast<int>(sizeof(Form)); }

    void SetPosition(const Math::Point2D& p) override;
    void SetVisible(bool visible) override;
    void OnMouseUp(const MouseEventArgs& args) override;
    void OnMouseDown(const MouseEventArgs& args) override;
    void OnResize() override;
    void OnSkinChanged() override;
    void OnUpdate(float dt) override;
    void Draw(float dt) override;
    Math::Point2D GetClientOffset() const override { return Math::Point2D(leftBorderWidth_, bottomBorderHeight_); }
    void UpdatePosition() override;
    void OnOpacityChanged() override;
    // Resets the tab cursor and takes the focus from the children; the form's own flag and the
    // manager's focused control stay.
    void KillFocus() override;
    void UpdateClientRectangle() override;

    // Called by the manager when the form is added as a top-level control, before activating it.
    virtual void OnAddedToHud() {}
    // Called by Close before the form is queued for destruction.
    virtual void OnClose() {}

    // Queues the form for destruction at the end of the manager's update.
    void Close();
    // Makes the form the manager's modal capture (taking it from the previous modal form) or
    // gives the capture up.
    void SetModal(bool modal);
    bool IsModal() const { return modal_; }
    void StartFlash();
    bool IsFlashing() const { return flashing_; }
    // The mouse lies on the caption bar (as the parent clips it), edges included.
    bool IsMouseInCaption() const;
    // A full path below the executable's directory; any other path is refused (false) and
    // nothing changes.
    bool SetPicture(const Core::String& path);
    const Core::String& GetPicture() const { return pictureName_; }

    void LayoutSkin();
    void SizeCloseButton();
    void PlaceCloseButton();
    // The close button shows while the form is visible and shows its frame.
    void ApplyCloseButtonVisibility();

    void SetShowOnlyControls(bool on);
    bool GetShowOnlyControls() const { return showOnlyControls_; }
    void SetCloseButtonVisible(bool on);
    bool GetCloseButtonVisible() const { return closeButtonVisible_; }
    void SetInactiveModulationColor(const Math::Color& color) { inactiveModulationColor_ = color; }
    const Math::Color& GetInactiveModulationColor() const { return inactiveModulationColor_; }
    // Border sizes in pixels; each setter lays the frame and the close button out again.
    void SetCaptionHeight(float height) { SetBorder(captionHeight_, height); }
    void SetBottomBorderHeight(float height) { SetBorder(bottomBorderHeight_, height); }
    void SetLeftBorderWidth(float width) { SetBorder(leftBorderWidth_, width); }
    void SetRightBorderWidth(float width) { SetBorder(rightBorderWidth_, width); }
    float GetCaptionHeight() const { return captionHeight_; }
    float GetBottomBorderHeight() const { return bottomBorderHeight_; }
    float GetLeftBorderWidth() const { return leftBorderWidth_; }
    float GetRightBorderWidth() const { return rightBorderWidth_; }

    const Core::Pointer<GuiImage>& GetCaptionImage() const { return captionImage_; }
    const Core::Pointer<GuiImage>& GetBottomBorderImage() const { return bottomBorderImage_; }
    const Core::Pointer<GuiImage>& GetLeftBorderImage() const { return leftBorderImage_; }
    const Core::Pointer<GuiImage>& GetRightBorderImage() const { return rightBorderImage_; }
    const Core::Pointer<Button>& GetCloseButton() const { return closeButton_; }
    const Core::Pointer<ImageRenderContext>& GetPictureContext() const { return pictureContext_; }
    const Core::Pointer<Renderer::ITexture>& GetPictureTexture() const { return pictureTexture_; }
    bool IsDragging() const { return dragging_; }

protected:
    // The control's own, then the close button.
    void AppendHeldControls(std::vector<const Control*>& out) const override;

private:
    // The close button's Click handler.
    void CloseHandler(Control* sender);
    void SetBorder(float& field, float value);
    // Places the four images at the form's absolute position.
    void PlaceImages();
    // The four images in saved order: caption, bottom, left, right.
    std::array<Core::Pointer<GuiImage>*, 4> ImageSlots() {
        return {&captionImage_, &bottomBorderImage_, &leftBorderImage_, &rightBorderImage_};
    }
    template <typename F>
    void ForEachImage(F apply) {
        for (Core::Pointer<GuiImage>* image : ImageSlots()) apply(**image);
    }
    // Replaces missing images by empty ones, so that no operation meets a null image.
    void EnsureImages();
    void LoadPicture();

    Core::Pointer<GuiImage> captionImage_;
    Core::Pointer<GuiImage> bottomBorderImage_;
    Core::Pointer<GuiImage> leftBorderImage_;
    Core::Pointer<GuiImage> rightBorderImage_;
    Core::Pointer<Button> closeButton_;
    Core::String pictureName_;
    Core::Pointer<ImageRenderContext> pictureContext_;
    Core::Pointer<Renderer::ITexture> pictureTexture_;
    bool closeButtonVisible_ = true;
    bool showOnlyControls_ = false;
    bool flashing_ = false;
    bool flashPhase_ = true; // true shows the inactive colour
    bool modal_ = false;
    float flashToggleTime_ = 0.0f; // seconds since the last toggle
    float flashTime_ = 0.0f;       // seconds since the flash started
    float captionHeight_ = 32.0f;
    float bottomBorderHeight_ = 8.0f;
    float leftBorderWidth_ = 8.0f;
    float rightBorderWidth_ = 8.0f;
    Math::Color inactiveModulationColor_{0.0f, 0.0f, 0.0f, 1.0f};
    bool dragging_ = false;
    Math::Point2D dragOffset_; // mouse position minus form position at the start of the drag
};

} // namespace GUI
