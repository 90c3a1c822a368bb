#pragma once
// A software cursor: an image drawn as a 32 x 32 pixel quad whatever its own size, with its hot
// spot on the mouse position, over everything else the GUI draws.

#include "Core_Object.h"
#include "Core_String.h"
#include "Gui_ImageRenderContext.h"
#include "Math_Point2D.h"
#include "Renderer_ITexture.h"

namespace GUI {

class Cursor : public Core::Object {
public:
    static constexpr float kSide = 32.0f; // pixels

    // Loads the image (through the texture cache, with mipmaps).
    explicit Cursor(const Core::String& path);
    ~Cursor() override;

    // A cursor with an empty path; its Load fills it in.
    static Core::Object* Create();

    LuaScript* GetScript() override { return nullptr; }
    // The hot spot, then the path.
    void Save(Core::File* file) override;
    // Reads both back and loads the image again with a new render context. A stored path that
    // does not lie below the executable's directory is not opened: the cursor keeps no image.
    // A failed read changes nothing.
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "GUI::Cursor"; }
    int GetSize() const override { return static_cast<int>(sizeof(Cursor)); }

    // The point of the quad, in pixels from its bottom-left corner (y up), that sits on the mouse.
    void SetHotspot(const Math::Point2D& hotspot) { hotspot_ = hotspot; }
    const Math::Point2D& GetHotspot() const { return hotspot_; }
    const Core::String& GetPath() const { return path_; }
    const Core::Pointer<Renderer::ITexture>& GetTexture() const { return texture_; }
    const Core::Pointer<ImageRenderContext>& GetRenderContext() const { return renderContext_; }

    // Builds the quad at the mouse position (client pixels, y up) with the GUI's drawing object,
    // at the greatest depth, and submits it.
    void Draw(const Math::Point2D& mouse);

private:
    Math::Point2D hotspot_;
    Core::String path_;
    Core::Pointer<Renderer::ITexture> texture_;
    Core::Pointer<ImageRenderContext> renderContext_;
};

} // namespace GUI
