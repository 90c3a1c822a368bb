/*
 * Cuts one frame of a skin atlas into nine textured rectangles and keeps them matched to the
 * image's size and position. Loading a skin fills the frame list and the atlas size. Layout turns
 * the current frame into part sizes and texture coordinates, and Place then positions the parts
 * from the borders Layout set, so Place must follow Layout whenever the frame or size changes.
 * Each setter redoes only the steps its value feeds and marks the image dirty; Draw reads that
 * flag to rebuild the nine contexts once before submitting them.
 */
#include "Gui_GuiImage.h"

#include "Core_File.h"
#include "Core_Path.h"
#include "Gui_Graphics.h"
#include "Gui_ResourcePath.h"

namespace GUI {

namespace {

// a within [0, m]; a above m gives m, below 0 gives 0.
float Clamp(float a, float m) {
    if (a > m) return m;
    if (a < 0.0f) return 0.0f;
    return a;
}

// Converts frame pixels to a texture coordinate: 64 pixels on a 256-pixel atlas give 0.25, and an
// atlas side of zero gives 0 instead of a division by zero.
float TexCoord(float pixels, float side) { return side > 0.0f ? pixels / side : 0.0f; }

} // namespace

GuiImage::GuiImage(const Core::String& path, const Size& size) : width_(size.width), height_(size.height) {
    // An empty path stops here with no frames, no texture, visible_ false and no contexts; Draw's
    // null-context check then draws nothing.
    if (path.empty()) return;
    LoadSkin(path);
    visible_ = true;
    color_ = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Layout();
    dirty_ = true;
    CreateContexts();
    Place();
}

GuiImage::GuiImage(const Core::String& path, const GuiImage& look)
    : visible_(look.visible_),
      color_(look.color_),
      opacity_(look.opacity_),
      width_(look.width_),
      height_(look.height_),
      depth_(look.depth_) {
    LoadSkin(path);
    if (look.frameIndex_ < frames_.size()) frameIndex_ = look.frameIndex_;
    Layout();
    dirty_ = true;
    CreateContexts();
    Place();
}

GuiImage::~GuiImage() = default;

Core::Object* GuiImage::Create() { return CORE_NEW GuiImage(Core::String(), Size(32.0f, 32.0f)); }

CORE_REGISTER_CLASS("GUI::GuiImage", &GuiImage::Create);

Core::Pointer<GuiImage> GuiImage::CloneWithSkin(const Core::String& path) const {
    return Core::Pointer<GuiImage>(CORE_NEW GuiImage(path, *this));
}

void GuiImage::LoadSkin(const Core::String& path) {
    // Stored before the check, so a refused path is still what GetPath reports and what Save
    // writes.
    path_ = path;
    // A skin name that climbs out of its folder opens nothing: the image gets no frames.
    if (Core::HasParentComponent(path)) return;
    LoadSkinFile(path + ".gui", frames_);
    texture_ = Renderer::LoadTexture(path + ".png", false);
    imageWidth_ = static_cast<float>(texture_->GetWidth());
    imageHeight_ = static_cast<float>(texture_->GetHeight());
}

void GuiImage::CreateContexts() {
    for (Core::Pointer<ImageRenderContext>& context : contexts_) context = CORE_NEW ImageRenderContext;
}

void GuiImage::Layout() {
    if (frameIndex_ >= frames_.size()) return;
    const SkinFrame& f = frames_[frameIndex_];
    leftBorder_ = f.innerLeft;
    // innerLeft and innerRight are measured from the frame's left edge, innerBottom and innerTop
    // from its bottom. A frame 32 wide with innerLeft 8 and innerRight 24 therefore gives borders
    // of 8 and 8.
    rightBorder_ = f.width - f.innerRight;
    topBorder_ = f.height - f.innerTop;
    bottomBorder_ = f.innerBottom;

    // Each span is clamped to the image's side. Width 10 with borders 8 and 8 gives columns 8, 0
    // and 8; width 5 gives 5, 0 and 5.
    const float columnWidths[3] = {Clamp(leftBorder_, width_), Clamp(width_ - leftBorder_ - rightBorder_, width_),
                                   Clamp(rightBorder_, width_)};
    // Rows from the top, as the parts are numbered.
    const float rowHeights[3] = {Clamp(topBorder_, height_), Clamp(height_ - topBorder_ - bottomBorder_, height_),
                                 Clamp(bottomBorder_, height_)};
    // Spans in frame pixels: columns left to right, rows from the top.
    const float columns[3][2] = {{0.0f, f.innerLeft}, {f.innerLeft, f.innerRight}, {f.innerRight, f.width}};
    // Each row runs from its lower to its upper frame edge, so v0 is the row's lower bound and v1
    // its upper.
    const float rows[3][2] = {{f.innerTop, f.height}, {f.innerBottom, f.innerTop}, {0.0f, f.innerBottom}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            TRectangle& part = parts_[row * 3 + column];
            part.width = columnWidths[column];
            part.height = rowHeights[row];
            const float u0 = TexCoord(f.x + columns[column][0], imageWidth_);
            const float u1 = TexCoord(f.x + columns[column][1], imageWidth_);
            const float v0 = TexCoord(f.y + rows[row][0], imageHeight_);
            const float v1 = TexCoord(f.y + rows[row][1], imageHeight_);
            part.SetTexCoord(0, u0, v0);
            part.SetTexCoord(1, u1, v0);
            part.SetTexCoord(2, u1, v1);
            part.SetTexCoord(3, u0, v1);
        }
    }
}

void GuiImage::Place() {
    // The unclamped borders: borders larger than the image overlap instead of moving.
    const float columnLefts[3] = {position_.x, position_.x + leftBorder_, position_.x + width_ - rightBorder_};
    // y is the bottom edge: with height 40, borders 8 and 8 and y 100, the rows start at 132, 108
    // and 100.
    const float rowBottoms[3] = {position_.y + height_ - topBorder_, position_.y + bottomBorder_, position_.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            TRectangle& part = parts_[row * 3 + column];
            part.left = columnLefts[column];
            part.bottom = rowBottoms[row];
        }
    }
}

void GuiImage::SetFrame(unsigned index) {
    if (index >= frames_.size() || index == frameIndex_) return;
    frameIndex_ = index;
    Layout();
    Place();
    dirty_ = true;
}

void GuiImage::SetWidth(float width) { Resize(width_, width); }

void GuiImage::SetHeight(float height) { Resize(height_, height); }

// side is width_ or height_ by reference. Place follows Layout because the right column and top
// row sit at width_ or height_ minus their border.
void GuiImage::Resize(float& side, float value) {
    if (value == side) return;
    side = value;
    Layout();
    Place();
    dirty_ = true;
}

void GuiImage::SetPosition(const Math::Point2D& position) {
    if (position == position_) return;
    position_ = position;
    Place();
    dirty_ = true;
}

void GuiImage::SetColor(const Math::Color& color) {
    if (color == color_) return;
    color_ = color;
    dirty_ = true;
}

void GuiImage::SetOpacity(float opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    dirty_ = true;
}

void GuiImage::SetDepth(float depth) {
    if (depth == depth_) return;
    depth_ = depth;
    dirty_ = true;
}

void GuiImage::Draw(const NRectangle& clip) {
    Graphics* const graphics = Graphics::GetInstance();
    if (!IsVisible() || graphics == nullptr || !contexts_[0]) return;
    // A new clip forces a rebuild because the clip reaches the drawing object only in the rebuild
    // below.
    if (!clip.HasSameArea(lastClip_)) {
        lastClip_ = NRectangle(clip.left, clip.bottom, clip.width, clip.height);
        dirty_ = true;
    }
    if (dirty_) {
        // The shared drawing object is reset and given this image's clip, depth, opacity and
        // colour before the nine builds that follow.
        graphics->Reset();
        graphics->SetClipRectangle(clip);
        graphics->SetDepth(depth_);
        graphics->SetOpacity(opacity_);
        graphics->SetColor(color_);
        for (int k = 0; k < kPartCount; ++k) graphics->BuildImage(contexts_[k], parts_[k], texture_);
        dirty_ = false;
    }
    // Submitted every frame, rebuilt or not. A part that is not valid, such as a middle column
    // squeezed to 0, is skipped.
    for (int k = 0; k < kPartCount; ++k) {
        if (parts_[k].IsValid()) graphics->SubmitImage(contexts_[k]);
    }
}

void GuiImage::Save(Core::File* file) {
    Core::File& f = *file;
    f << path_;
    for (const TRectangle& part : parts_) part.Save(file);
    for (const float value : {leftBorder_, rightBorder_, topBorder_, bottomBorder_, imageWidth_, imageHeight_}) {
        f.WriteValue(value);
    }
    f.WriteValue(static_cast<std::uint8_t>(visible_ ? 1 : 0));
    f << color_;
    for (const float value : {opacity_, width_, height_, depth_, position_.x, position_.y}) f.WriteValue(value);
    f.WriteValue(frameIndex_);
    WriteSkinFrames(f, frames_);
    f << lastClip_;
}

void GuiImage::Load(Core::File* file) {
    Core::File& f = *file;
    Core::String path;
    // Everything is read into locals first, so a failed or refused stream leaves the image as it
    // was.
    TRectangle parts[kPartCount];
    float borders[6] = {};
    std::uint8_t visible = 0;
    Math::Color color;
    float values[6] = {};
    std::uint32_t frameIndex = 0;
    std::vector<SkinFrame> frames;
    NRectangle lastClip;
    f >> path;
    for (TRectangle& part : parts) part.Load(file);
    for (float& value : borders) f.ReadValue(value);
    f.ReadValue(visible);
    f >> color;
    for (float& value : values) f.ReadValue(value);
    f.ReadValue(frameIndex);
    const bool framesRead = !f.Failed() && ReadSkinFrames(f, frames);
    f >> lastClip;
    if (!framesRead || f.Failed()) return;
    // An empty frame list accepts any index; the image then just does not draw.
    if (!frames.empty() && frameIndex >= frames.size()) return;
    if (!path.empty() && !IsBelowExecutableDirectory(path)) return;

    path_ = path;
    // The parts and borders are taken as saved; Layout and Place do not run here.
    for (int k = 0; k < kPartCount; ++k) parts_[k] = parts[k];
    leftBorder_ = borders[0];
    rightBorder_ = borders[1];
    topBorder_ = borders[2];
    bottomBorder_ = borders[3];
    imageWidth_ = borders[4];
    imageHeight_ = borders[5];
    visible_ = visible != 0;
    color_ = color;
    opacity_ = values[0];
    width_ = values[1];
    height_ = values[2];
    depth_ = values[3];
    position_ = Math::Point2D(values[4], values[5]);
    frameIndex_ = frameIndex;
    frames_.swap(frames);
    lastClip_ = lastClip;
    // The atlas is loaded again from the path; an empty path leaves no texture.
    texture_ = path_.empty() ? nullptr : Renderer::LoadTexture(path_ + ".png", false);
    CreateContexts();
    dirty_ = true;
}

} // namespace GUI
