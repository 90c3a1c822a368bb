/*
 * Loads, saves and draws one software cursor image. The constructor and Load each load a texture
 * by path and make a fresh render context. Draw builds and submits one quad per call, offset by
 * the hot spot.
 */
#include "Gui_Cursor.h"

#include "Core_File.h"
#include "Gui_Graphics.h"
#include "Gui_ResourcePath.h"

#include <limits>

namespace GUI {

Cursor::Cursor(const Core::String& path)
    : path_(path), texture_(Renderer::LoadTexture(path, true)), renderContext_(CORE_NEW ImageRenderContext) {}

Cursor::~Cursor() = default;

Core::Object* Cursor::Create() { return CORE_NEW Cursor(Core::String()); }

CORE_REGISTER_CLASS("GUI::Cursor", &Cursor::Create);

void Cursor::Save(Core::File* file) {
    file->WriteValue(hotspot_.x);
    file->WriteValue(hotspot_.y);
    *file << path_;
}

void Cursor::Load(Core::File* file) {
    float x = 0.0f;
    float y = 0.0f;
    Core::String path;
    file->ReadValue(x);
    file->ReadValue(y);
    *file >> path;
    if (file->Failed()) return;
    hotspot_ = Math::Point2D(x, y);
    path_ = path;
    // A path outside the executable's directory leaves texture_ null, and Draw then draws nothing.
    texture_ = IsBelowExecutableDirectory(path) ? Renderer::LoadTexture(path, true) : nullptr;
    renderContext_ = CORE_NEW ImageRenderContext;
}

void Cursor::Draw(const Math::Point2D& mouse) {
    Graphics* const graphics = Graphics::GetInstance();
    if (graphics == nullptr || !texture_) return;
    graphics->Reset();
    // The queue draws GUI objects in increasing depth: the cursor comes last.
    graphics->SetDepth(std::numeric_limits<float>::max());
    // Example: with the mouse at (100, 200) and hot spot (4, 28), the quad's corner is at (96,
    // 172), so the hot spot lands on the mouse.
    const TRectangle quad(mouse.x - hotspot_.x, mouse.y - hotspot_.y, kSide, kSide);
    graphics->BuildImage(renderContext_, quad, texture_);
    graphics->SubmitImage(renderContext_);
}

} // namespace GUI
