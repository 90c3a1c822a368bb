/*
 * Implements the camera game object. Each camera owns an engine camera node under its render node
 * and keeps that node's field of view in step with its own. A file-local pointer names the active
 * listener: construction claims it when it is empty, removal or destruction gives it up, and
 * SaveActiveListener and LoadActiveListener carry it through a saved game. The keyboard flight
 * moves and turns a process-wide pose by fixed steps for each pressed key, then writes it into the
 * node.
 */
#include "Brackwell_Camera.h"

#include "Core_File.h"
#include "Input_Keyboard.h"
#include "Math_Quaternion.h"

namespace Brackwell {

namespace {

// Not counted: a camera stops being the listener when it is removed or destroyed.
Camera* s_activeListener = nullptr;

// Registers Create under the same name that GetClassName returns.
CORE_REGISTER_CLASS("Brackwell::Camera", &Camera::Create);

// Engine key indices of the keyboard flight.
enum FlightKey {
    KeyLeft = 32,
    KeyUp = 33,
    KeyRight = 34,
    KeyDown = 35,
    KeyA = 53,
    KeyC = 55,
    KeyQ = 69,
    KeyR = 70,
    KeyS = 71,
    KeyV = 74,
    KeyW = 75,
    KeyX = 76,
    KeyZ = 78,
};
constexpr float kFlightStep = 4.0f;      // units per call
constexpr float kFlightTurn = 4.0f;      // degrees per call

// The keyboard flight's pose, shared by every camera of the process.
struct FlightPose {
    Math::Vector3D position;
    Math::Quaternion orientation; // no turn: 0 degrees about (0, 0, -1)
};

// A function-local static, built on first use. Every camera reads and changes this same pose, and
// R resets it to a default-constructed FlightPose.
FlightPose& Flight() {
    static FlightPose pose;
    return pose;
}

// Rotates both the target and the origin and subtracts them, so any translation in the matrix
// cancels out and only a unit direction remains. With no turn, (0, 0, -1) comes back unchanged.
Math::Vector3D Direction(const Math::Matrix4x4& rotation, const Math::Vector3D& to) {
    Math::Vector3D direction = rotation * to - rotation * Math::Vector3D(0.0f, 0.0f, 0.0f);
    direction.Normalize();
    return direction;
}

// The turn is multiplied in on the right of the current orientation. Normalizing afterwards keeps
// the quaternion at unit length as many small turns pile up.
void Turn(Math::Quaternion& orientation, Math::Vector3D axis, float degrees) {
    orientation *= Math::Quaternion::FromAxisAngle(axis, degrees);
    orientation.Normalize();
}

} // namespace

// The camera claims the listener role only when no camera holds it.
Camera::Camera(float fovDegrees) : camera(CORE_NEW Engine::Camera(fovDegrees, kNearPlane, kFarPlane)), fov(fovDegrees) {
    node->AddChild(camera);
    if (s_activeListener == nullptr) s_activeListener = this;
}

Camera::Camera() : Camera(45.0f) {}

// Copies the removed flag as it is. CallOnClone runs only after the cloned engine camera is
// attached.
Camera::Camera(const Camera& other)
    : GameObject(other), camera(other.camera->Clone()), fov(other.fov), cameraRemoved(other.cameraRemoved) {
    node->AddChild(camera);
    CallOnClone(other);
}

Camera::~Camera() {
    // Whatever its removed flag says (a loaded camera brings its own), a freed camera is never
    // left as the listener.
    if (s_activeListener == this) s_activeListener = nullptr;
    RemoveCamera();
}

Core::Object* Camera::Create() { return CORE_NEW Camera; }

int Camera::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Camera"); }

Camera* Camera::Clone() { return CORE_NEW Camera(*this); }

void Camera::Save(Core::File* file) {
    GameObject::Save(file);
    // One byte for the flag, then the field of view. Load reads them back in this order.
    file->WriteValue(static_cast<std::uint8_t>(cameraRemoved ? 1 : 0));
    file->WriteValue(fov);
}

void Camera::Load(Core::File* file) {
    GameObject::Load(file);
    std::uint8_t removedFlag = 0;
    float degrees = fov;
    file->ReadValue(removedFlag);
    // If the field of view cannot be read, the record changes nothing: both the flag and the field
    // of view keep their current values.
    if (!file->ReadValue(degrees)) return;
    cameraRemoved = removedFlag != 0;
    SetFOV(degrees);
}

void Camera::RemoveCamera() {
    // Once the flag is set, later calls return here. Remove relies on this to skip
    // GameObject::Remove a second time.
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

// Takes the role from any previous listener without notifying it.
void Camera::MakeActiveListener() { s_activeListener = this; }

bool Camera::IsActiveListener() const { return s_activeListener == this; }

void Camera::SaveActiveListener(Core::File* file) { file->WriteObject(s_activeListener); }

void Camera::LoadActiveListener(Core::File* file) {
    // A read object that is not a Camera becomes null, which leaves no listener.
    s_activeListener = dynamic_cast<Camera*>(file->ReadObject());
}

void Camera::UpdateFromKeyboard() {
    Input::Keyboard* const keyboard = Input::Keyboard::GetInstance();
    if (keyboard == nullptr) return;
    FlightPose& pose = Flight();
    pose.orientation.Normalize();
    Math::Matrix4x4 rotation;
    // The rotation is computed before this call's turns, so turns show in the node only from the
    // next call onward.
    Math::Quaternion::GetMatrix(pose.orientation, rotation);
    // The axes of the pose as the call found it.
    const Math::Vector3D forward = Direction(rotation, Math::Vector3D(0.0f, 0.0f, -1.0f));
    const Math::Vector3D right = Direction(rotation, Math::Vector3D(1.0f, 0.0f, 0.0f));
    const Math::Vector3D up = Direction(rotation, Math::Vector3D(0.0f, 1.0f, 0.0f));

    const struct {
        int key;
        Math::Vector3D step;
    } moves[] = {
        {KeyUp, forward * kFlightStep}, {KeyDown, forward * -kFlightStep}, {KeyQ, up * kFlightStep},
        {KeyA, up * -kFlightStep},      {KeyZ, right * -kFlightStep},     {KeyX, right * kFlightStep},
    };
    for (const auto& move : moves) {
        // Keys combine, and opposite keys cancel. With Up and Down both held, the forward steps of
        // +4 and -4 sum to zero.
        if (keyboard->IsPressed(move.key)) pose.position += move.step;
    }
    const struct {
        int key;
        Math::Vector3D axis;
        float degrees;
    } turns[] = {
        {KeyW, right, -kFlightTurn},   {KeyS, right, kFlightTurn},      {KeyRight, up, kFlightTurn},
        {KeyLeft, up, -kFlightTurn},   {KeyV, forward, kFlightTurn},    {KeyC, forward, -kFlightTurn},
    };
    for (const auto& turn : turns) {
        // Every turn uses the axes from the start of the call, even when an earlier turn in this
        // loop has already changed the orientation.
        if (keyboard->IsPressed(turn.key)) Turn(pose.orientation, turn.axis, turn.degrees);
    }
    // The reset runs after the moves and turns. The node then sits at the origin but still carries
    // the rotation read at the start of the call.
    if (keyboard->IsPressed(KeyR)) pose = FlightPose();
    node->SetLocalMatrix(
        Math::Matrix4x4::Translation(pose.position.x, pose.position.y, pose.position.z) * rotation);
}

} // namespace Brackwell
