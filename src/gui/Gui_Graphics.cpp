/*
 * Implements the GUI drawing object. The constructor builds two image effects, with only the
 * second switched to linear filtering, plus a textured effect and a white texture, then applies
 * Reset. BuildImage and BuildString turn the current settings into render contexts, clipping
 * geometry on the CPU. The Submit methods pass only visible results to the render queue, so a
 * context must be built before it is submitted. Save and Load write and read the settings in one
 * fixed order, with the font stored by file name only.
 */
#include "Gui_Graphics.h"

#include "Core_File.h"
#include "Engine_FontCache.h"
#include "Engine_RenderQueue.h"
#include "Gui_ResourcePath.h"
#include "Renderer_BuiltInEffects.h"
#include "Renderer_IRenderer.h"

#include <algorithm>
#include <cmath>

namespace GUI {

namespace {

// Set only through SetInstance; this file never creates or deletes the object it points to.
Graphics* s_instance = nullptr;

// Which corner of the clipped rectangle each corner of the quad takes its texture coordinate
// from, by [flipHorizontal][flipVertical].
constexpr int kFlipCorners[2][2][4] = {{{0, 1, 2, 3}, {3, 2, 1, 0}}, {{1, 0, 3, 2}, {2, 3, 0, 1}}};

// With no render queue instance the object is dropped without any other effect.
void SubmitToQueue(const Core::Pointer<Engine::ScreenObject>& object) {
    if (Engine::RenderQueue* const queue = Engine::RenderQueue::GetInstance()) queue->AddScreenObject(object);
}

} // namespace

int GetScreenWidth() {
    const Core::Pointer<Renderer::IRenderer> renderer = Renderer::GetRenderer();
    return renderer ? renderer->GetDisplaySettings().width : 0;
}

int GetScreenHeight() {
    const Core::Pointer<Renderer::IRenderer> renderer = Renderer::GetRenderer();
    return renderer ? renderer->GetDisplaySettings().height : 0;
}

Graphics::Graphics()
    : imageEffect_(CORE_NEW ImageEffect),
      linearImageEffect_(CORE_NEW ImageEffect),
      texturedEffect_(Renderer::CreateTexturedEffect()),
      whiteTexture_(Renderer::LoadTexture(GetSkinFilePath("White.png"), true)) {
    // BuildImage picks between the two effects by linearFilter_; imageEffect_ keeps the mode
    // ImageEffect is built with.
    linearImageEffect_->SetFilterMode(ImageEffect::FilterLinear);
    linearImageEffect_->Prepare();
    Reset();
}

// Drops the references in the reverse of their declaration order.
Graphics::~Graphics() {
    whiteTexture_ = nullptr;
    font_ = nullptr;
    texturedEffect_ = nullptr;
    linearImageEffect_ = nullptr;
    imageEffect_ = nullptr;
}

Graphics* Graphics::GetInstance() { return s_instance; }

void Graphics::SetInstance(Graphics* graphics) { s_instance = graphics; }

void Graphics::Reset() {
    // The screen size is read again on every call, so a new display size takes effect at the next
    // Reset; with no renderer the clip rectangle is 0 x 0.
    clipRectangle_ = NRectangle(0.0f, 0.0f, static_cast<float>(GetScreenWidth()), static_cast<float>(GetScreenHeight()));
    flipHorizontal_ = false;
    flipVertical_ = false;
    depth_ = 0.0f;
    opacity_ = 1.0f;
    color_ = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    lineStippleEnabled_ = false;
    lineWidth_ = 1;
    lineStipplePattern_ = 0xAAAA;
    linearFilter_ = false;
}

void Graphics::BuildImage(const Core::Pointer<ImageRenderContext>& context, const TRectangle& source,
                          const Core::Pointer<Renderer::ITexture>& texture) {
    TRectangle clipped;
    if (!ClipTRectangle(clipped, source, clipRectangle_)) {
        context->visible = false;
        return;
    }
    context->visible = true;
    context->effect = linearFilter_ ? linearImageEffect_ : imageEffect_;
    // The context hands its mode to the effect just before it is drawn: it must name the
    // filtering of the effect it was given, or the linear choice would never take effect.
    context->filterMode = linearFilter_ ? ImageEffect::FilterLinear : ImageEffect::FilterNearest;
    context->texture = texture;
    // The alpha comes from opacity_ alone: colour (1, 0, 0, 0.5) with opacity 1 gives alpha 1.
    context->color = Math::Color(color_.r, color_.g, color_.b, opacity_);
    const float right = clipped.GetRight();
    const float top = clipped.GetTop();
    // The corners go around from (left, bottom) through (right, bottom) and (right, top) to (left,
    // top).
    context->corners[0] = Math::Vector3D(clipped.left, clipped.bottom, 0.0f);
    context->corners[1] = Math::Vector3D(right, clipped.bottom, 0.0f);
    context->corners[2] = Math::Vector3D(right, top, 0.0f);
    context->corners[3] = Math::Vector3D(clipped.left, top, 0.0f);
    context->depth = depth_;
    // Horizontal flip alone takes order {1, 0, 3, 2}, so corner 0 gets corner 1's coordinate and
    // left and right swap. Vertical alone, {3, 2, 1, 0}, swaps bottom and top. Both together, {2,
    // 3, 0, 1}, turn the image half a turn.
    const int(&order)[4] = kFlipCorners[flipHorizontal_ ? 1 : 0][flipVertical_ ? 1 : 0];
    for (int k = 0; k < TRectangle::kCornerCount; ++k) context->texCoords[k] = clipped.texCoords[order[k]];
}

void Graphics::BuildString(const Core::Pointer<Engine::StringRenderContext>& context, float x, float y,
                           const Core::String& text, const Core::Pointer<Engine::BitmapFont>& font) {
    // Cleared before any check, so a context left invisible also holds no quads from an earlier
    // string.
    context->vertices.clear();
    context->texCoords.clear();
    context->indices.clear();
    float width = 0.0f;
    float height = 0.0f;
    if (font) font->MeasureString(text, width, height);
    NRectangle overlap;
    if (!font || !Intersect(overlap, clipRectangle_, NRectangle(x, y, width, height))) {
        context->visible = false;
        return;
    }
    context->visible = true;
    // Capacity is capped at the quad limit, with 4 vertices and 6 indices for each quad.
    const std::size_t reserve = std::min(text.size(), Engine::StringRenderContext::kMaxQuads);
    context->vertices.reserve(reserve * 4);
    context->texCoords.reserve(reserve * 4);
    context->indices.reserve(reserve * 6);

    Engine::Glyph space;
    font->GetGlyph(' ', space);
    const float cell = static_cast<float>(font->GetCellSize());
    float penX = x;
    float penY = y;
    std::size_t quads = 0;
    for (const char c : text) {
        // Going through signed char turns bytes above 127 into negative character codes for
        // GetGlyph.
        const int character = static_cast<signed char>(c);
        if (character == '\t') {
            // A tab moves four space advances; with a space advance of 8 the pen moves 32.
            penX += 4.0f * static_cast<float>(space.advance);
            continue;
        }
        if (character == ' ') {
            penX += static_cast<float>(space.advance);
            continue;
        }
        if (character == '\n') {
            penY -= font->GetLineHeight();
            penX = x;
            continue;
        }
        if (character == '\r') continue;

        Engine::Glyph glyph;
        font->GetGlyph(character, glyph);
        float glyphTexCoords[8] = {};
        font->GetGlyphTexCoords(character, glyphTexCoords);
        // The first glyph of a line drawn at x 0 keeps its bearing as it is; every other glyph
        // gets its kerning and a bearing rounded up to a whole pixel.
        const bool atOrigin = penX == 0.0f;
        const float start = atOrigin ? penX : penX + static_cast<float>(glyph.spacing);
        const float offset = atOrigin ? glyph.xOffset : std::ceil(glyph.xOffset);
        // Since start already includes the spacing, subtracting it again moves the pen by exactly
        // the advance: from 10 with spacing -1 and advance 8, start is 9 and the pen ends at 18.
        // At the origin start has no spacing, so the pen ends at advance minus spacing, 9 here.
        penX = start + static_cast<float>(glyph.advance);
        if (penX != 0.0f) penX -= static_cast<float>(glyph.spacing);

        // Each glyph gets a full square cell at the pen height, shifted left by its bearing.
        TRectangle quad(start - offset, penY, cell, cell);
        for (int k = 0; k < TRectangle::kCornerCount; ++k) {
            quad.SetTexCoord(k, glyphTexCoords[2 * k], glyphTexCoords[2 * k + 1]);
        }
        TRectangle clipped;
        // The pen has already moved, so a clipped glyph keeps the place of the glyphs after it;
        // once the quad limit is reached every later glyph is dropped.
        if (!ClipTRectangle(clipped, quad, clipRectangle_) || quads >= Engine::StringRenderContext::kMaxQuads) continue;

        context->effect = imageEffect_;
        context->texture = font->GetTexture();
        context->color = Math::Color(color_.r, color_.g, color_.b, opacity_);
        context->depth = depth_;
        const float right = clipped.GetRight();
        const float top = clipped.GetTop();
        context->vertices.emplace_back(clipped.left, clipped.bottom, 0.0f);
        context->vertices.emplace_back(right, clipped.bottom, 0.0f);
        context->vertices.emplace_back(right, top, 0.0f);
        context->vertices.emplace_back(clipped.left, top, 0.0f);
        for (const Math::Point2D& t : clipped.texCoords) context->texCoords.push_back(t);
        // Each quad is two triangles, 0-1-2 and 0-2-3, offset by its first vertex; the fourth quad
        // (quads 3) uses vertices 12 to 15.
        const auto base = static_cast<unsigned short>(4 * quads);
        for (const unsigned short i : {0, 1, 2, 0, 2, 3}) context->indices.push_back(static_cast<unsigned short>(base + i));
        ++quads;
    }
}

void Graphics::SubmitImage(const Core::Pointer<ImageRenderContext>& context) {
    // A null context and an invisible one are both skipped.
    if (context && context->visible) SubmitToQueue(context);
}

void Graphics::SubmitString(const Core::Pointer<Engine::StringRenderContext>& context) {
    if (context && context->visible) SubmitToQueue(context);
}

void Graphics::SubmitScreenObject(const Core::Pointer<Engine::ScreenObject>& object) {
    if (object && object->IsVisible()) SubmitToQueue(object);
}

void Graphics::Save(Core::File* file) const {
    Core::File& f = *file;
    f << color_;
    f << clipRectangle_;
    f.WriteValue(depth_);
    f.WriteValue(opacity_);
    f.WriteValue(lineWidth_);
    f.WriteValue(lineStipplePattern_);
    // The four flags are written as bytes in a fixed order, which Load reads back as flags[0] to
    // flags[3].
    for (const bool flag : {lineStippleEnabled_, flipHorizontal_, flipVertical_, linearFilter_}) {
        f.WriteValue(static_cast<std::uint8_t>(flag ? 1 : 0));
    }
    f << (font_ ? Core::GetFileName(font_->GetPath()) : Core::String());
}

void Graphics::Load(Core::File* file) {
    Core::File& f = *file;
    Math::Color color;
    NRectangle clip;
    float depth = 0.0f;
    float opacity = 0.0f;
    std::int32_t lineWidth = 0;
    std::uint16_t pattern = 0;
    std::uint8_t flags[4] = {};
    Core::String fontName;
    // Everything is read into locals and checked once at the end, so a failed read leaves every
    // setting unchanged.
    f >> color >> clip;
    f.ReadValue(depth);
    f.ReadValue(opacity);
    f.ReadValue(lineWidth);
    f.ReadValue(pattern);
    for (std::uint8_t& flag : flags) f.ReadValue(flag);
    f >> fontName;
    if (f.Failed()) return;

    color_ = color;
    clipRectangle_ = clip;
    depth_ = depth;
    opacity_ = opacity;
    lineWidth_ = lineWidth;
    lineStipplePattern_ = pattern;
    lineStippleEnabled_ = flags[0] != 0;
    flipHorizontal_ = flags[1] != 0;
    flipVertical_ = flags[2] != 0;
    linearFilter_ = flags[3] != 0;
    Engine::FontCache* const cache = Engine::FontCache::GetCurrent();
    // Without a font cache, or with a name that is not a plain resource name, the font becomes
    // null.
    font_ = cache != nullptr && IsPlainResourceName(fontName) ? cache->GetFont(GetFontPath(fontName))
                                                              : Core::Pointer<Engine::BitmapFont>();
}

} // namespace GUI
