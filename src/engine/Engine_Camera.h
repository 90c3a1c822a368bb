#pragma once
// The node through which a viewport is drawn: a perspective projection (vertical field of view
// in degrees, near and far distances) placed where its parent's world matrix puts it. The scene
// graph asks it to set the renderer's projection and view for the viewport's size (Apply), copies
// its frustum for culling, draws, and asks it to put the renderer's matrices back (Restore).
//
// It saves as a plain node and reports "Engine::Node".

#include "Engine_Node.h"
#include "Math_Frustum.h"
#include "Math_Vector3D.h"
#include "Renderer_Effect.h"
#include "Renderer_IRenderer.h"

namespace Engine {

class Camera : public Node {
public:
    // Local box the unit cube, world box the cube of half-size 10 until the first update.
    Camera(float fovDegrees, float nearPlane, float farPlane);
    // The node part; shares the bounds effect; copies the projection values, saved matrices and
    // frustum.
    Camera(const Camera& other);
    ~Camera() override;

    Camera* Clone() override;
    int GetType() const override { return TypeCamera; }
    // Callback, controllers, the parent's world matrix, the world box moved with it, then the
    // merge into the parent's.
    void Update(float dt) override;
    void Draw(const Math::Frustum*) override {}
    // Draws the world box when bounds are shown, whether or not the camera is visible.
    void RenderSelf() override;
    void RenderTree() override { RenderSelf(); }

    // Takes effect at the next Apply or ComputeFrustum.
    void SetFOV(float degrees) { fov_ = degrees; }
    float GetFOV() const { return fov_; }
    float GetNear() const { return near_; }
    float GetFar() const { return far_; }

    // Projection for width x height pixels, the frustum placed at the camera, the renderer's
    // matrices saved, then its projection and view (the inverse of the world matrix) set.
    void Apply(Renderer::IRenderer* renderer, int width, int height);
    // The projection and view saved by the last Apply (identity before any).
    void Restore(Renderer::IRenderer* renderer);
    const Math::Frustum& GetFrustum() const { return frustum_; }
    // The frustum Apply would build for width x height, into out; nothing else changes.
    void ComputeFrustum(Math::Frustum& out, int width, int height) const;
    // The parent's world matrix applied to the origin.
    Math::Vector3D GetWorldPosition() const;

private:
    Math::Matrix4x4 BuildProjection(int width, int height) const;

    Core::Pointer<Renderer::Effect> effect_;
    float fov_ = 45.0f; // degrees, vertical
    Math::Matrix4x4 savedProjection_;
    Math::Matrix4x4 savedView_;
    Math::Frustum frustum_;
    float near_ = 1.0f;
    float far_ = 1000.0f;
};

} // namespace Engine
