#pragma once
// A rectangle of the window into which a level draws its scene through one camera, with its own
// clear colour and optional background picture. It wraps the engine viewport and names the
// camera that looks through it (not counted: the camera belongs to a layer of the same level).

#include "Core_Object.h"
#include "Core_String.h"
#include "Engine_Viewport.h"
#include "Math_Color.h"

#include <cstdint>

namespace Brackwell {

class Camera;

class Viewport : public Core::Object {
public:
    // A negative width or height becomes 0.
    Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    ~Viewport() override;

    // Viewport(0, 0, 800, 600).
    static Core::Object* Create();

    const char* GetClassName() const override { return "Brackwell::Viewport"; }
    int GetSize() const override { return static_cast<int>(sizeof(Viewport)); }

    void SetName(const Core::String& name) { name_ = name; }
    const Core::String& GetName() const { return name_; }
    void SetClearColor(const Math::Color& color);
    void SetCamera(Camera* camera) { camera_ = camera; }
    Camera* GetCamera() const { return camera_; }
    Engine::Viewport* GetEngineViewport() const { return viewport_.Get(); }

    // With a camera: the game's scene graph rendered through the camera into this viewport.
    // Without one nothing is drawn, not even the clear colour.
    virtual void Render(float dt);

protected:
    Core::Pointer<Engine::Viewport> viewport_;
    Core::String name_;
    Core::String background_;
    Camera* camera_ = nullptr;
};

} // namespace Brackwell
