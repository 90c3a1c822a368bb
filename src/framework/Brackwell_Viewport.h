#pragma once
// A rectangle of the window into which a level draws its scene through one camera, with its own
// clear colour and optional background picture. It wraps the engine viewport and names the
// camera that looks through it. The camera belongs to a layer of the same level; the viewport
// counts it as well, so a camera destroyed on its layer never leaves the viewport dangling.

#include "Brackwell_Camera.h"
#include "Core_Object.h"
#include "Core_String.h"
#include "Engine_Viewport.h"
#include "Math_Color.h"

#include <cstdint>
#include <vector>

namespace Brackwell {

class Viewport : public Core::Object {
public:
    // A negative width or height becomes 0.
    Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    ~Viewport() override;

    // Viewport(0, 0, 800, 600).
    static Core::Object* Create();

    int PushToLua(lua_State* state) override;
    // The name, the camera as an object reference, the rectangle, the clear colour, the current
    // level's name and the background's file name.
    void Save(Core::File* file) override;
    // The background is found again below "\Resources\Viewports Backgrounds\<level name>" in the
    // running program's folder; names that would leave that folder load no background.
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::Viewport"; }
    int GetSize() const override { return static_cast<int>(sizeof(Viewport)); }

    void SetName(const Core::String& name) { name_ = name; }
    const Core::String& GetName() const { return name_; }
    void SetClearColor(const Math::Color& color);
    const Math::Color& GetClearColor() const { return viewport_->GetClearColor(); }
    // Pixels of the window, origin bottom-left; sizes below 0 become 0.
    void Set(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void SetPosition(std::int32_t x, std::int32_t y);
    void SetWidth(std::int32_t width);
    void SetHeight(std::int32_t height);
    std::int32_t GetX() const { return viewport_->x; }
    std::int32_t GetY() const { return viewport_->y; }
    std::int32_t GetWidth() const { return viewport_->width; }
    std::int32_t GetHeight() const { return viewport_->height; }
    // The picture drawn under the scene, loaded through the texture cache from the path as given.
    void SetBackground(const Core::String& path);
    // The path last given; empty for none.
    const Core::String& GetBackground() const { return background_; }
    void SetCamera(Camera* camera) { camera_ = camera; }
    Camera* GetCamera() const { return camera_.Get(); }
    Engine::Viewport* GetEngineViewport() const { return viewport_.Get(); }

    // With a camera: the game's scene graph rendered through the camera into this viewport.
    // Without one nothing is drawn, not even the clear colour.
    virtual void Render(float dt);

protected:
    Core::Pointer<Engine::Viewport> viewport_;
    Core::String name_;
    Core::String background_;
    Core::Pointer<Camera> camera_;

private:
};

} // namespace Brackwell
