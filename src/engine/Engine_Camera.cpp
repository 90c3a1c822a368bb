/*
 * Turns the field of view and the near and far distances into a projection for a viewport size,
 * places the frustum with the world matrix, and swaps the renderer's matrices in and out. Apply
 * must come before Restore, and the world matrix both use is the one the last Update took from the
 * parent.
 */
#include "Engine_Camera.h"

#include "Renderer_BuiltInEffects.h"

namespace Engine {

Camera::Camera(float fovDegrees, float nearPlane, float farPlane)
    : effect_(Renderer::CreateDebugEffect()), fov_(fovDegrees), near_(nearPlane), far_(farPlane) {
    Math::BoundingBox unitCube;
    BoundingVolume::SetCubeCorners(unitCube, 1.0f);
    boundingVolume.SetBox(unitCube);
    // Only the world box is scaled: its corners become plus or minus 10 while the local box stays
    // the unit cube, until Update transforms it again.
    boundingVolume.Transform(Math::Matrix4x4::Scaling(10.0f, 10.0f, 10.0f));
}

Camera::Camera(const Camera& other)
    : Node(other),
      effect_(other.effect_),
      fov_(other.fov_),
      savedProjection_(other.savedProjection_),
      savedView_(other.savedView_),
      frustum_(other.frustum_),
      near_(other.near_),
      far_(other.far_) {}

Camera::~Camera() = default;

Camera* Camera::Clone() { return CORE_NEW Camera(*this); }

void Camera::Update(float dt) {
    RunCallbackAndControllers(dt);
    worldMatrix = ParentWorldMatrix();
    // The only leaf that moves its own box in its update.
    boundingVolume.Transform(worldMatrix);
    MergeIntoParent();
}

void Camera::RenderSelf() {
    if (IsShowingBounds()) SubmitBounds(effect_);
}

Math::Matrix4x4 Camera::BuildProjection(int width, int height) const {
    // A height of 0 gives a non-finite aspect and projection; nothing tests it.
    const float aspect = static_cast<float>(static_cast<double>(width) / static_cast<double>(height));
    return Math::Matrix4x4::Perspective(fov_, aspect, near_, far_);
}

void Camera::Apply(Renderer::IRenderer* renderer, int width, int height) {
    const Math::Matrix4x4 projection = BuildProjection(width, height);
    frustum_.SetFromProjection(projection);
    frustum_.Transform(worldMatrix);
    // Saved before the new matrices are set; a second Apply without Restore replaces the saved
    // pair with this camera's own.
    savedProjection_ = renderer->GetProjectionMatrix();
    savedView_ = renderer->GetViewMatrix();
    renderer->SetProjectionMatrix(projection);
    // The view undoes the camera's placement: it is the inverse of the world matrix.
    renderer->SetViewMatrix(Math::Matrix4x4::Inverse(worldMatrix));
}

void Camera::Restore(Renderer::IRenderer* renderer) {
    renderer->SetProjectionMatrix(savedProjection_);
    renderer->SetViewMatrix(savedView_);
}

void Camera::ComputeFrustum(Math::Frustum& out, int width, int height) const {
    out.SetFromProjection(BuildProjection(width, height));
    out.Transform(worldMatrix);
}

Math::Vector3D Camera::GetWorldPosition() const {
    Math::Matrix4x4 placement;
    // With no parent the placement stays default-constructed and is applied to the origin as it
    // is.
    if (parent != nullptr) parent->Node::GetWorldMatrix(placement);
    return placement * Math::Vector3D(0.0f, 0.0f, 0.0f);
}

} // namespace Engine
