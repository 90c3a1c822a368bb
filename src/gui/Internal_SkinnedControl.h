#pragma once
// What buttons and radio buttons share: one nine-slice skin image that follows the control
// (position, size, visibility, colour, opacity, skin), and events that a disabled control
// ignores. The image is never null: a control built bare for loading, or loaded from a stream
// without an image, gets an empty one that draws nothing.

#include "Gui_Control.h"
#include "Gui_GuiImage.h"

namespace GUI {

class SkinnedControl : public Control {
public:
    ~SkinnedControl() override;

    void SetPosition(const Math::Point2D& p) override;
    void SetVisible(bool visible) override;
    void SetModulationColor(const Math::Color& color) override;
    void OnReservedEvent() override;
    void OnClickEnd() override;
    void OnDoubleClickEnd() override;
    void OnMouseHover() override;
    void OnMouseMove(const MouseEventArgs& args) override;
    void OnResize() override;
    // A copy of the image for the new skin, looking the same, at the control's position.
    void OnSkinChanged() override;
    void UpdatePosition() override;
    void OnOpacityChanged() override;

    const Core::Pointer<GuiImage>& GetSkinImage() const { return skinImage_; }

protected:
    SkinnedControl(const Math::Point2D& position, const Size& size);

    // Builds the image of the skin at path at the control's size and position.
    void CreateSkinImage(const Core::String& path);
    // Reads an image reference of a saved layout: a GuiImage, or null for anything else.
    static GuiImage* ReadSkinImage(Core::File* file);
    // Takes a loaded image; null keeps an empty one.
    void TakeSkinImage(GuiImage* image);
    // Draws the image at the control's depth, clipped as the parent clips the control.
    void DrawSkin();

    Core::Pointer<GuiImage> skinImage_;
};

} // namespace GUI
