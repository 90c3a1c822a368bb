#include "Brackwell_Camera.h"

namespace Brackwell {

namespace {

// Not counted: a camera stops being the listener when it is removed or destroyed.
Camera* s_activeListener = nullptr;

CORE_REGISTER_CLASS("Brackwell::Camera", &Camera::Create);

} // namespace

Camera::Camera(float fovDegrees) : camera(CORE_NEW Engine::Camera(fovDegrees, kNearPlane, kFarPlane)), fov(fovDegrees) {
    node->AddChild(camera);
    if (s_activeListener == nullptr) s_activeListener = this;
}

Camera::Camera() : Camera(45.0f) {}

Camera::Camera(const Camera& other)
    : GameObject(other), camera(other.camera->Clone()), fov(other.fov), cameraRemoved(other.cameraRemoved) {
    node->AddChild(camera);
}

Camera::~Camera() { RemoveCamera(); }

Core::Object* Camera::Create() { return CORE_NEW Camera; }

Camera* Camera::Clone() { return CORE_NEW Camera(*this); }

void Camera::RemoveCamera() {
    if (cameraRemoved) return;
    if (s_activeListener == this) s_activeListener = nullptr;
    cameraRemoved = true;
}

void Camera::Remove() {
    if (cameraRemoved) return;
    RemoveCamera();
    GameObject::Remove();
}

void Camera::SetFOV(float degrees) {
    fov = degrees;
    camera->SetFOV(degrees);
}

void Camera::ComputeFrustum(Math::Frustum& out, std::int32_t width, std::int32_t height) const {
    camera->ComputeFrustum(out, width, height);
}

Camera* Camera::GetActiveListener() { return s_activeListener; }

void Camera::MakeActiveListener() { s_activeListener = this; }

bool Camera::IsActiveListener() const { return s_activeListener == this; }

} // namespace Brackwell
