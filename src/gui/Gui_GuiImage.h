#pragma once
// A nine-slice skin image: the frame of a skin whose corners keep their pixel size while the
// edges and the centre stretch to the image's size on screen. A skin is a ".gui" frame file
// (Gui_SkinFrame.h) beside a ".png" atlas with the same base path; the owner picks the frame
// (one per visual state) and draws the image with its clip rectangle.
//
// The nine parts are numbered row by row from the top. Each has an image context of its own,
// rebuilt only when something that shows changed (frame, size, position, colour, opacity, depth
// or clip rectangle); otherwise drawing only submits the contexts again.

#include "Core_Object.h"
#include "Core_String.h"
#include "Gui_ImageRenderContext.h"
#include "Gui_NRectangle.h"
#include "Gui_Size.h"
#include "Gui_SkinFrame.h"
#include "Gui_TRectangle.h"
#include "Math_Color.h"
#include "Math_Point2D.h"
#include "Renderer_ITexture.h"

#include <cstdint>
#include <vector>

namespace GUI {

class GuiImage : public Core::Object {
public:
    static constexpr int kPartCount = 9;
    enum Part { PartTopLeft, PartTop, PartTopRight, PartLeft, PartCentre, PartRight, PartBottomLeft, PartBottom,
                PartBottomRight };

    // Reads "<path>.gui" and loads "<path>.png" (without mipmaps), shown at the given size from
    // frame 0. An empty path reads nothing: no frames, no texture, not visible. A ".gui" file
    // that is missing, empty or corrupt, or a path with a ".." component, leaves the image
    // without frames: it draws nothing.
    GuiImage(const Core::String& path, const Size& size);
    // The skin at path shown like `look`: its visibility, opacity, size, depth, colour and,
    // when the new skin has it, its frame; the position starts at (0, 0).
    GuiImage(const Core::String& path, const GuiImage& look);
    ~GuiImage() override;

    // An empty image of 32 x 32 pixels; its Load fills it in.
    static Core::Object* Create();

    LuaScript* GetScript() override { return nullptr; }
    void Save(Core::File* file) override;
    // Reads every field back, loads the atlas again and makes new contexts. A stream that fails,
    // holds more frames than it has bytes for, a frame index beyond its frames, or a path that
    // does not lie below the executable's directory changes nothing.
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "GUI::GuiImage"; }
    int GetSize() const override { return static_cast<int>(sizeof(GuiImage)); }

    // A new image of the skin at path that looks like this one.
    Core::Pointer<GuiImage> CloneWithSkin(const Core::String& path) const;

    // Each setter ignores a value equal to the current one (exact comparison).
    // An index that is not below the frame count is ignored.
    void SetFrame(unsigned index);
    void SetWidth(float width);
    void SetHeight(float height);
    void SetPosition(const Math::Point2D& position);
    void SetColor(const Math::Color& color);
    void SetOpacity(float opacity);
    void SetDepth(float depth);
    // Does not require a rebuild.
    void SetVisible(bool visible) { visible_ = visible; }

    // Rebuilds the contexts when something changed (or the clip rectangle differs from the last
    // one), then submits every part at least one pixel wide and high.
    void Draw(const NRectangle& clip);

    const Core::String& GetPath() const { return path_; }
    const TRectangle& GetPart(int part) const { return parts_[part]; }
    const Core::Pointer<ImageRenderContext>& GetContext(int part) const { return contexts_[part]; }
    float GetLeftBorder() const { return leftBorder_; }
    float GetRightBorder() const { return rightBorder_; }
    float GetTopBorder() const { return topBorder_; }
    float GetBottomBorder() const { return bottomBorder_; }
    const Core::Pointer<Renderer::ITexture>& GetTexture() const { return texture_; }
    // Drawn at all: visible and with a frame to show.
    bool IsVisible() const { return visible_ && frameIndex_ < frames_.size(); }
    const Math::Color& GetColor() const { return color_; }
    float GetOpacity() const { return opacity_; }
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    float GetDepth() const { return depth_; }
    const Math::Point2D& GetPosition() const { return position_; }
    unsigned GetFrameIndex() const { return frameIndex_; }
    unsigned GetFrameCount() const { return static_cast<unsigned>(frames_.size()); }
    bool IsDirty() const { return dirty_; }

private:
    // Reads the skin pair and takes the atlas's size.
    void LoadSkin(const Core::String& path);
    void CreateContexts();
    // Part sizes and texture coordinates from the current frame.
    void Layout();
    // Part positions from the image's position.
    void Place();
    // Stores a new width or height and lays the parts out again.
    void Resize(float& side, float value);

    Core::String path_;
    TRectangle parts_[kPartCount];
    float leftBorder_ = 0.0f;
    float rightBorder_ = 0.0f;
    float topBorder_ = 0.0f;
    float bottomBorder_ = 0.0f;
    Core::Pointer<Renderer::ITexture> texture_;
    float imageWidth_ = 0.0f;  // pixels
    float imageHeight_ = 0.0f; // pixels
    bool visible_ = false;
    Math::Color color_;
    float opacity_ = 1.0f;
    float width_ = 0.0f;
    float height_ = 0.0f;
    float depth_ = 0.0f;
    Math::Point2D position_;
    std::uint32_t frameIndex_ = 0;
    std::vector<SkinFrame> frames_;
    Core::Pointer<ImageRenderContext> contexts_[kPartCount];
    bool dirty_ = false;
    NRectangle lastClip_;
};

} // namespace GUI
