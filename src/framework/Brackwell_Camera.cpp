#include "Brackwell_Camera.h"

namespace Brackwell {

Camera::Camera(float fovDegrees) : fov(fovDegrees) {}
Camera::Camera() = default;
Camera::Camera(const Camera& other) : GameObject(other), fov(other.fov), cameraRemoved(other.cameraRemoved) {}
Camera::~Camera() = default;
Core::Object* Camera::Create() { return CORE_NEW Camera; }
Camera* Camera::Clone() { return CORE_NEW Camera(*this); }
void Camera::Remove() { GameObject::Remove(); }

} // namespace Brackwell
