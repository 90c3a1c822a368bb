#pragma once
// The GUI's one drawing object, owned by the GUI manager and reached through GetInstance. It
// holds the settings of what is built next (colour, opacity, depth, clip rectangle, font, flips,
// filtering), turns a textured rectangle into a clipped quad or a string into clipped glyph
// quads, and hands the result to the render queue's GUI list. Clipping happens here, on the CPU:
// what lies outside the clip rectangle never reaches the queue.
//
// The settings are shared: whoever draws begins with Reset and sets what it needs, since the
// previous drawer's settings are still there.

#include "Core_String.h"
#include "Engine_BitmapFont.h"
#include "Engine_StringRenderContext.h"
#include "Gui_ImageEffect.h"
#include "Gui_ImageRenderContext.h"
#include "Gui_TRectangle.h"
#include "Math_Color.h"
#include "Renderer_Effect.h"
#include "Renderer_ITexture.h"

#include <cstdint>

namespace Core {
class File;
}

namespace GUI {

// The size of the renderer's display in pixels; 0 while there is no renderer.
int GetScreenWidth();
int GetScreenHeight();

class Graphics {
public:
    // Both effects, the textured effect and the white texture; then the values of Reset, with no
    // font.
    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The GUI manager's drawing object; null while there is no manager.
    static Graphics* GetInstance();
    static void SetInstance(Graphics* graphics);

    // Clip rectangle the whole screen (read again from the renderer), no flips, depth 0,
    // opacity 1, white, nearest filtering, the line settings' defaults. The font stays.
    void Reset();

    void SetColor(const Math::Color& color) { color_ = color; }
    void SetOpacity(float opacity) { opacity_ = opacity; }
    void SetDepth(float depth) { depth_ = depth; }
    void SetClipRectangle(const NRectangle& clip) { clipRectangle_ = NRectangle(clip.left, clip.bottom, clip.width, clip.height); }
    void SetFont(Core::Pointer<Engine::BitmapFont> font) { font_ = font; }
    void SetLinearFilter(bool on) { linearFilter_ = on; }
    void SetFlipHorizontal(bool on) { flipHorizontal_ = on; }
    void SetFlipVertical(bool on) { flipVertical_ = on; }

    const Math::Color& GetColor() const { return color_; }
    float GetOpacity() const { return opacity_; }
    float GetDepth() const { return depth_; }
    const NRectangle& GetClipRectangle() const { return clipRectangle_; }
    const Core::Pointer<Engine::BitmapFont>& GetFont() const { return font_; }
    bool GetLinearFilter() const { return linearFilter_; }
    bool GetFlipHorizontal() const { return flipHorizontal_; }
    bool GetFlipVertical() const { return flipVertical_; }
    const Core::Pointer<ImageEffect>& GetImageEffect() const { return imageEffect_; }
    const Core::Pointer<ImageEffect>& GetLinearImageEffect() const { return linearImageEffect_; }

    // One quad: the source clipped to the clip rectangle, with the settings' colour, opacity,
    // depth, flips and filtering. A source that does not overlap the clip rectangle leaves the
    // context invisible and otherwise as it was.
    void BuildImage(const Core::Pointer<ImageRenderContext>& context, const TRectangle& source,
                    const Core::Pointer<Renderer::ITexture>& texture);
    // The text laid out from (x, y) (the bottom-left corner of the first line, pixels) in glyph
    // quads clipped to the clip rectangle. Tabs move four spaces, line feeds start a line one
    // line height lower, carriage returns are skipped. A string that is empty, has no font or
    // lies outside the clip rectangle leaves the context invisible.
    void BuildString(const Core::Pointer<Engine::StringRenderContext>& context, float x, float y,
                     const Core::String& text, const Core::Pointer<Engine::BitmapFont>& font);

    // A visible context goes to the render queue's GUI list for this frame; an invisible one is
    // dropped.
    void SubmitImage(const Core::Pointer<ImageRenderContext>& context);
    void SubmitString(const Core::Pointer<Engine::StringRenderContext>& context);
    void SubmitScreenObject(const Core::Pointer<Engine::ScreenObject>& object);

    // The settings and the font's file name. Load fetches the font again below the fonts folder;
    // a name that is not a plain file name gives no font. A failed read changes nothing.
    void Save(Core::File* file) const;
    void Load(Core::File* file);

private:
    Math::Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    Core::Pointer<ImageEffect> imageEffect_;
    Core::Pointer<ImageEffect> linearImageEffect_;
    Core::Pointer<Renderer::Effect> texturedEffect_;
    Core::Pointer<Engine::BitmapFont> font_;
    Core::Pointer<Renderer::ITexture> whiteTexture_;
    NRectangle clipRectangle_;
    float depth_ = 0.0f;
    float opacity_ = 1.0f;
    std::int32_t lineWidth_ = 1;
    std::uint16_t lineStipplePattern_ = 0xAAAA;
    bool lineStippleEnabled_ = false;
    bool flipHorizontal_ = false;
    bool flipVertical_ = false;
    bool linearFilter_ = false;
};

} // namespace GUI
