/*
 * Wraps an engine viewport. The setters write straight into it and clamp sizes at 0. Save and Load
 * keep a fixed field order, and Load finds the background picture again from the saved level name
 * and file name. Render draws the game's scene graph through the held camera, and only when every
 * piece it needs exists.
 */
#include "Brackwell_Viewport.h"

#include "Brackwell_Camera.h"
#include "Brackwell_Game.h"
#include "Brackwell_Level.h"
#include "Brackwell_ResourcePath.h"
#include "Core_File.h"
#include "Engine_SceneGraph.h"
#include "Gui_ResourcePath.h"
#include "Internal_FrameworkServices.h"

namespace Brackwell {

namespace {

// Registers Create as the factory for the saved class name.
CORE_REGISTER_CLASS("Brackwell::Viewport", &Viewport::Create);

// For example, -5 becomes 0 and 7 stays 7; positions are never clamped.
std::int32_t ClampSize(std::int32_t size) { return size < 0 ? 0 : size; }

// The name of the level being played, saved with its viewports.
Core::String CurrentLevelName() {
    // A missing game or level gives an empty name, which Load treats as no level folder.
    const Game* const game = Game::GetInstance();
    const Level* const level = game != nullptr ? game->GetCurrentLevel() : nullptr;
    return level != nullptr ? level->GetName() : Core::String();
}

} // namespace

// The sizes are clamped before the engine viewport is built.
Viewport::Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
    : viewport_(CORE_NEW Engine::Viewport(x, y, ClampSize(width), ClampSize(height), 0)) {}

Viewport::~Viewport() = default;

Core::Object* Viewport::Create() { return CORE_NEW Viewport(0, 0, 800, 600); }

int Viewport::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Viewport"); }

void Viewport::SetClearColor(const Math::Color& color) { viewport_->SetClearColor(color); }

// Going through the setters means that Set clamps the sizes exactly as SetWidth and SetHeight do.
void Viewport::Set(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    SetPosition(x, y);
    SetWidth(width);
    SetHeight(height);
}

void Viewport::SetPosition(std::int32_t x, std::int32_t y) {
    viewport_->x = x;
    viewport_->y = y;
}

void Viewport::SetWidth(std::int32_t width) { viewport_->width = ClampSize(width); }

void Viewport::SetHeight(std::int32_t height) { viewport_->height = ClampSize(height); }

void Viewport::SetBackground(const Core::String& path) {
    background_ = path;
    viewport_->SetBackground(path);
}

// This order must match Load: name, camera, x, y, width, height, clear colour, level name, and
// then only the file name of the background.
void Viewport::Save(Core::File* file) {
    *file << name_;
    file->WriteObject(camera_.Get());
    const std::int32_t rectangle[4] = {GetX(), GetY(), GetWidth(), GetHeight()};
    for (const std::int32_t value : rectangle) file->WriteValue(value);
    *file << GetClearColor();
    *file << CurrentLevelName();
    *file << Core::GetFileName(background_);
}

void Viewport::Load(Core::File* file) {
    *file >> name_;
    camera_ = Internal::ReadObjectOf<Camera>(file);
    std::int32_t rectangle[4] = {GetX(), GetY(), GetWidth(), GetHeight()};
    for (std::int32_t& value : rectangle) file->ReadValue(value);
    // Going through Set clamps the sizes again, so a saved negative width loads as 0.
    Set(rectangle[0], rectangle[1], rectangle[2], rectangle[3]);
    Math::Color clearColor = GetClearColor();
    *file >> clearColor;
    SetClearColor(clearColor);
    Core::String levelName;
    Core::String fileName;
    *file >> levelName;
    *file >> fileName;
    // A saved file name is a plain name; pictures of a level sit in a folder named after it.
    if (file->Failed() || !GUI::IsPlainResourceName(fileName)) return;
    // For example, level "Forest" and file "sky.png" give "Forest\sky.png", and an empty level
    // name gives "sky.png". If this cannot be resolved, the background stays as it was.
    const Core::String name = levelName.empty() ? fileName : levelName + "\\" + fileName;
    Core::String path;
    // background_ becomes the resolved path, not the saved name.
    if (ResolveResourceName("Viewports Backgrounds", name, path)) SetBackground(path);
}

void Viewport::Render(float) {
    if (!camera_) return;
    Engine::SceneGraph* const scene = Internal::Scene();
    if (scene == nullptr || scene->renderer == nullptr || camera_->GetEngineCamera() == nullptr) return;
    scene->Render(camera_->GetEngineCamera(), viewport_);
}

} // namespace Brackwell
