// The game object's three pairs of records: Save and Load (its whole state in a saved game or any
// object stream), NetworkSave and NetworkLoad (what a peer needs to make a copy), NetworkSyncSend
// and NetworkSyncReceive (the state that changes from frame to frame). Derived classes write
// this part first and then their own fields.
//
// Everything read here comes from outside (a file, a peer): counts are checked against the
// bytes left, links to other objects are made only when both ends agree, and the ids of the
// collision object and rigid body are taken as they stand (the saved game restores both engines).

#include "Brackwell_GameObject.h"

#include "Brackwell_Layer.h"
#include "Brackwell_Network.h"
#include "Internal_FrameworkServices.h"
#include "Lua_ScriptEngine.h"
#include "Physics_Engine.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Brackwell {

namespace {

void WriteFlag(Core::File* file, bool value) { file->WriteValue(static_cast<std::uint8_t>(value ? 1 : 0)); }

bool ReadFlag(Core::File* file) {
    std::uint8_t value = 0;
    file->ReadValue(value);
    return value != 0;
}

void WritePoint(Core::File* file, const Math::Point2D& p) {
    file->WriteValue(p.x);
    file->WriteValue(p.y);
}

void ReadPoint(Core::File* file, Math::Point2D& p) {
    file->ReadValue(p.x);
    file->ReadValue(p.y);
}

// Fails the stream, as a cut record does, when a value read is not a number or infinite: such a
// pose would reach every cell and pixel conversion of the game.
void RequireFinite(Core::File* file, std::initializer_list<float> values) {
    for (const float value : values) {
        if (!std::isfinite(value)) {
            file->Read(nullptr, -1); // fail the stream
            return;
        }
    }
}

} // namespace

bool ReadObjectVector(Core::File* file, std::vector<Core::Object*>& objects) {
    std::int32_t count = 0;
    if (!Internal::ReadCount(file, count)) return false;
    objects.resize(static_cast<std::size_t>(count), nullptr);
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i] = file->ReadObject();
    return !file->Failed();
}

bool GameObject::ScriptConditionHolds() const {
    return scripted && script != nullptr && scriptLoaded && !script->IsNotStarted();
}

// ---- Save and Load ----

void GameObject::Save(Core::File* file) {
    WritePoint(file, position);
    WritePoint(file, center);
    file->WriteValue(rotationAngle);
    file->WriteValue(static_cast<std::int32_t>(mounts.size()));
    for (GameObject* const mount : mounts) file->WriteObject(mount);
    file->WriteObject(mountParent);
    file->WriteObject(layer);
    *file << name;
    file->WriteValue(scaleX);
    file->WriteValue(scaleY);
    file->WriteValue(opacity);
    *file << modulationColor;
    WriteFlag(file, node->IsVisible());
    file->WriteValue(lifeTime);
    file->WriteValue(age);
    file->WriteValue(zOrder);
    file->WriteValue(id);
    file->WriteValue(collisionId);
    file->WriteValue(physicsId);
    WriteFlag(file, removed);
    WriteFlag(file, destroyed);
    WriteFlag(file, transformEnabled);
    WriteFlag(file, removeDone);
    WriteFlag(file, scripted);
    *file << scriptName;
    WriteFlag(file, scriptCloned);
    WriteFlag(file, scriptLoaded);
    if (!ScriptConditionHolds()) return;
    for (const Core::Pointer<Core::Object>& object : managedObjects) {
        if (object != nullptr) object->Save(file);
    }
    script->CallHook("Save");
}

void GameObject::DetachAllMounts() {
    for (GameObject* const mount : mounts) {
        if (mount->mountParent == this) mount->mountParent = nullptr;
    }
    mounts.clear();
    if (mountParent != nullptr) mountParent->UnMount(this);
    mountParent = nullptr;
}

void GameObject::LinkLoadedMount(GameObject* support, GameObject* mount) {
    // Both sides must have read their half, and agree; Mount refuses self, a second support and
    // a cycle.
    if (support == nullptr || mount == nullptr || !support->mountsRead_ || !mount->supportRead_) return;
    if (mount->loadedSupport_ != support) return;
    const std::vector<GameObject*>& listed = support->loadedMounts_;
    if (std::find(listed.begin(), listed.end(), mount) == listed.end()) return;
    if (!support->Mount(mount)) return;
    // Links made out of order (the mount read first) still end in the saved order.
    const auto rank = [&listed](const GameObject* object) {
        return std::find(listed.begin(), listed.end(), object) - listed.begin();
    };
    std::stable_sort(support->mounts.begin(), support->mounts.end(),
                     [&rank](const GameObject* a, const GameObject* b) { return rank(a) < rank(b); });
}

void GameObject::ReadMountLinks(Core::File* file) {
    DetachAllMounts();
    loadedMounts_.clear();
    loadedSupport_ = nullptr;
    mountsRead_ = false;
    supportRead_ = false;
    std::vector<Core::Object*> read;
    if (!ReadObjectVector(file, read)) return;
    for (Core::Object* const object : read) {
        GameObject* const mount = dynamic_cast<GameObject*>(object);
        if (mount != nullptr) loadedMounts_.push_back(mount);
    }
    mountsRead_ = true;
    for (GameObject* const mount : loadedMounts_) LinkLoadedMount(this, mount);
    loadedSupport_ = dynamic_cast<GameObject*>(file->ReadObject());
    supportRead_ = true;
    LinkLoadedMount(loadedSupport_, this);
}

void GameObject::RunScriptAndLoadManagedObjects(Core::File* file) {
    RunScript(false);
    if (script == nullptr || script->IsNotStarted()) return;
    for (const Core::Pointer<Core::Object>& object : managedObjects) {
        if (object != nullptr && !file->Failed()) object->Load(file);
    }
    script->CallHook("Load");
}

void GameObject::Load(Core::File* file) {
    ReadPoint(file, position);
    ReadPoint(file, center);
    file->ReadValue(rotationAngle);
    RequireFinite(file, {position.x, position.y, center.x, center.y, rotationAngle});
    ReadMountLinks(file);
    if (file->Failed()) return;
    // The layer is read but not taken from here: the layer that lists the object sets it when
    // it takes the object in, so an object never names a layer that does not hold it.
    file->ReadObject();
    *file >> name;
    file->ReadValue(scaleX);
    file->ReadValue(scaleY);
    file->ReadValue(opacity);
    RequireFinite(file, {scaleX, scaleY, opacity});
    *file >> modulationColor;
    const bool visible = ReadFlag(file);
    file->ReadValue(lifeTime);
    file->ReadValue(age);
    file->ReadValue(zOrder);
    file->ReadValue(id);
    file->ReadValue(collisionId);
    file->ReadValue(physicsId);
    removed = ReadFlag(file);
    destroyed = ReadFlag(file);
    transformEnabled = ReadFlag(file);
    removeDone = ReadFlag(file);
    scripted = ReadFlag(file);
    *file >> scriptName;
    scriptCloned = ReadFlag(file);
    scriptLoaded = ReadFlag(file);
    if (file->Failed()) return;
    // A removed object gave its collision object and body back: ids read with it would bind
    // an engine object to an object that never removes it.
    if (removeDone) {
        collisionId = 0;
        physicsId = 0;
    }
    sharedScript = nullptr;
    node->SetVisible(visible, true);
    if (scripted && !scriptName.empty() && scriptLoaded) RunScriptAndLoadManagedObjects(file);
}

// ---- network records ----

void GameObject::WriteNetworkPose(Core::File* file) const {
    *file << name;
    WritePoint(file, position);
    WritePoint(file, center);
    file->WriteValue(rotationAngle);
    file->WriteValue(scaleX);
    file->WriteValue(scaleY);
    WriteFlag(file, node->IsVisible());
}

void GameObject::NetworkSave(Core::File* file) {
    WriteNetworkPose(file);
    file->WriteValue(lifeTime);
    file->WriteValue(age);
    file->WriteValue(zOrder);
    *file << modulationColor;
    file->WriteValue(std::int32_t{0});
    file->WriteValue(std::int32_t{0});
    WriteFlag(file, static_cast<bool>(netObjectId));
    if (netObjectId) {
        file->WriteValue(netObjectId->owner);
        file->WriteValue(netObjectId->number);
    }
    WriteFlag(file, scripted);
    *file << scriptName;
    WriteFlag(file, scriptCloned);
    WriteFlag(file, scriptLoaded);
    if (ScriptConditionHolds()) script->CallHook("NetworkSave");
}

void GameObject::NetworkLoad(Core::File* file) {
    *file >> name;
    ReadPoint(file, position);
    receivedPosition = position;
    ReadPoint(file, center);
    file->ReadValue(rotationAngle);
    receivedRotationAngle = rotationAngle;
    firstSyncPending = true;
    file->ReadValue(scaleX);
    file->ReadValue(scaleY);
    RequireFinite(file, {position.x, position.y, center.x, center.y, rotationAngle, scaleX, scaleY});
    const bool visible = ReadFlag(file);
    file->ReadValue(lifeTime);
    file->ReadValue(age);
    file->ReadValue(zOrder);
    *file >> modulationColor;
    std::int32_t reserved = 0;
    file->ReadValue(reserved);
    file->ReadValue(reserved);
    if (file->Failed()) return;
    node->SetVisible(visible, true);
    // A network copy carries no body: the host simulates it.
    if (physicsId != 0) {
        if (Physics2D::PhysicsEngine* const physics = Internal::Physics()) physics->RemoveRigidBody(physicsId);
        physicsId = 0;
    }
    if (ReadFlag(file)) {
        std::int32_t owner = 0;
        std::int32_t number = 0;
        file->ReadValue(owner);
        file->ReadValue(number);
        if (file->Failed()) return;
        netObjectId = CORE_NEW NetObjectID(owner, number);
    }
    sharedScript = nullptr;
    scripted = ReadFlag(file);
    // The script name on the wire is read past, never taken: a copy runs the script of the
    // template it was made from, so no peer chooses what runs here.
    Core::String wireScriptName;
    *file >> wireScriptName;
    scriptCloned = ReadFlag(file);
    scriptLoaded = ReadFlag(file);
    if (file->Failed() || !scripted || !scriptLoaded) return;
    RunScript(false);
    if (script != nullptr && !script->IsNotStarted()) script->CallHook("NetworkLoad");
}

void GameObject::NetworkSyncSend(Core::File* file) {
    WriteNetworkPose(file);
    *file << modulationColor;
    WriteFlag(file, scripted);
    WriteFlag(file, scriptLoaded);
    if (!scripted || !scriptLoaded) return;
    *file << scriptName;
    if (script != nullptr && !script->IsNotStarted()) script->CallHook("NetworkSyncSend");
}

void GameObject::NetworkSyncReceive(Core::File* file) {
    // Read aside first: a sync that does not read (cut, or a pose that is not finite) changes
    // nothing of the copy.
    Core::String newName = name;
    *file >> newName;
    Math::Point2D newPosition = receivedPosition;
    Math::Point2D newCenter = center;
    float newRotation = receivedRotationAngle;
    ReadPoint(file, newPosition);
    ReadPoint(file, newCenter);
    file->ReadValue(newRotation);
    float newScaleX = scaleX;
    float newScaleY = scaleY;
    file->ReadValue(newScaleX);
    file->ReadValue(newScaleY);
    RequireFinite(file, {newPosition.x, newPosition.y, newCenter.x, newCenter.y, newRotation, newScaleX, newScaleY});
    const bool visible = ReadFlag(file);
    Math::Color color = modulationColor;
    *file >> color;
    const bool isScripted = ReadFlag(file);
    const bool senderLoaded = ReadFlag(file);
    if (file->Failed()) return;
    name = newName;
    receivedPosition = newPosition;
    center = newCenter;
    receivedRotationAngle = newRotation;
    if (firstSyncPending) {
        position = receivedPosition;
        rotationAngle = receivedRotationAngle;
        SetPosition(position);
        SetRotationAngle(rotationAngle);
        firstSyncPending = false;
    }
    scaleX = newScaleX;
    scaleY = newScaleY;
    node->SetVisible(visible, true);
    modulationColor = color;
    scripted = isScripted;
    if (!scripted || !senderLoaded) return;
    Core::String wireScriptName; // read past: the copy keeps its template's script
    *file >> wireScriptName;
    if (file->Failed()) return;
    if (!scriptLoaded) RunScript(true);
    if (script != nullptr && !script->IsNotStarted()) script->CallHook("NetworkSyncReceive");
}

} // namespace Brackwell
