#pragma once
// The game object through which a viewport renders a level and whose position is the sound
// listener's. Its render node carries one engine camera node. One camera at a time is the
// active listener; the first camera built while none is active becomes it, and a removed camera
// stops being it.

#include "Brackwell_GameObject.h"
#include "Engine_Camera.h"
#include "Math_Frustum.h"

namespace Brackwell {

class Camera : public GameObject {
public:
    static constexpr float kNearPlane = 0.1f;
    static constexpr float kFarPlane = 10000.0f;

    explicit Camera(float fovDegrees);
    Camera();
    // The engine camera is a clone of the source's; the copy does not become the listener.
    Camera(const Camera& other);
    ~Camera() override;

    static Core::Object* Create();

    int PushToLua(lua_State* state) override;
    Camera* Clone() override;
    // The GameObject part, whether the removal ran, and the field of view.
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::Camera"; }
    int GetSize() const override { return static_cast<int>(sizeof(Camera)); }
    void Remove() override;

    float GetFOV() const { return fov; }
    void SetFOV(float degrees);
    void ComputeFrustum(Math::Frustum& out, std::int32_t width, std::int32_t height) const;
    Engine::Camera* GetEngineCamera() const { return camera.Get(); }

    static Camera* GetActiveListener();
    void MakeActiveListener();
    bool IsActiveListener() const;
    // The active listener as an object reference of a saved game, and back.
    static void SaveActiveListener(Core::File* file);
    static void LoadActiveListener(Core::File* file);

    // Flies the camera with the application's keyboard: the arrows move along and turn about the
    // view, Q and A move up and down, Z and X sideways, W and S pitch, V and C roll, R returns to
    // the start pose. One pose is shared by every camera of the process; the node shows the pose
    // as it was when the call began, moved by this call's moves.
    void UpdateFromKeyboard();

protected:
    Core::Pointer<Engine::Camera> camera;
    float fov = 45.0f; // degrees
    bool cameraRemoved = false;

private:
    // Stops being the active listener; runs once.
    void RemoveCamera();
};

} // namespace Brackwell
