/*
 * A game entity whose pose is kept in three places: its scene node, its collision object and its
 * rigid body, found by collisionId and physicsId (0 means none is pushed to). Each pose setter
 * writes the field, pushes it to both engines, moves every mounted object along by the same step,
 * then rebuilds the node matrix. Ids come from one counter shared by all objects, which the saved
 * game writes and restores. A copy gets new engine objects cloned from the source's, and Remove,
 * run once, unlinks mounts and releases engine objects and script before the object goes.
 */
#include "Brackwell_GameObject.h"

#include "Brackwell_Game.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Network.h"
#include "Collision_Engine.h"
#include "Collision_MainCollisionObject.h"
#include "Internal_FrameworkServices.h"
#include "Lua_ScriptEngine.h"
#include "Physics_Engine.h"
#include "Physics_MassProperties.h"

#include <algorithm>
#include <cmath>

namespace Brackwell {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// The process-wide object id counter; every constructor takes its value and increments it.
std::int32_t s_idCounter = 0;

using Internal::Collisions;
using Internal::Network;
using Internal::Physics;

// The class name is registered with Create as its factory, so an object of this type can be made
// from its name alone.
CORE_REGISTER_CLASS("Brackwell::GameObject", &GameObject::Create);

} // namespace

// Each new object takes the counter's current value as its id and moves it on: with the counter at
// 7, the object gets id 7 and the counter becomes 8.
GameObject::GameObject() : node(CORE_NEW Engine::TransformationGroup), id(s_idCounter++) {}

// The copy keeps the source's fields but takes a fresh id and a new scene node, and shares the
// source's script through sharedScript.
GameObject::GameObject(const GameObject& other)
    : Core::Object(other),
      sharedScript(other.script),
      scriptName(other.scriptName),
      scripted(other.scripted),
      scriptLoaded(other.scriptLoaded),
      node(CORE_NEW Engine::TransformationGroup),
      position(other.position),
      center(other.center),
      rotationAngle(other.rotationAngle),
      name(other.name),
      scaleX(other.scaleX),
      scaleY(other.scaleY),
      opacity(other.opacity),
      modulationColor(other.modulationColor),
      lifeTime(other.lifeTime),
      age(other.age),
      zOrder(other.zOrder),
      id(s_idCounter++),
      removed(other.removed),
      destroyed(other.destroyed),
      transformEnabled(other.transformEnabled),
      removeDone(other.removeDone) {
    node->SetVisible(other.node->IsVisible(), true);
    if (Collision2D::CollisionEngine* const collisions = Collisions()) {
        // The collision object is cloned at the copy's position with the copy as its owner.
        collisionId = static_cast<std::int32_t>(collisions->CloneCollisionObject(
            static_cast<Collision2D::CollisionId>(other.collisionId), position, this));
    }
    if (Physics2D::PhysicsEngine* const physics = Physics()) {
        // A source without a body (physicsId 0) gives a copy without one.
        physicsId = other.physicsId != 0 ? physics->CloneRigidBody(other.physicsId, this) : 0;
    }
    // The copy shares the source's compiled script and gets a state of its own with copies of
    // the source's managed objects; it stays not started until its script is run.
    if (other.scripted && other.script != nullptr) {
        scriptCloned = true;
        script = LuaScript::Create();
        Internal::CloneManagedObjects(script, other.managedObjects, other.managedObjectNames, managedObjects,
                                      managedObjectNames);
    }
    // Builds the node matrix from the copied pose; with transformEnabled off the node keeps its
    // default matrix.
    RefreshTransform();
}

GameObject::~GameObject() {
    // Qualified so this class's Remove runs; it returns at once when removal already ran.
    GameObject::Remove();
    // A record read with Remove marked done still carries the mount links it read: no mount or
    // support may keep a pointer to this object once it is gone.
    DetachAllMounts();
}

Core::Object* GameObject::Create() { return CORE_NEW GameObject; }

int GameObject::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "GameObject"); }

GameObject* GameObject::Clone() { return CORE_NEW GameObject(*this); }

// ---- hooks ----

bool GameObject::CallScriptHook(const char* hook, bool always, const float* dt) {
    // A hook runs only once the script has started; always lets it run even when the object is not
    // marked scripted. Returns false when skipped, else the hook's own result.
    if (script == nullptr || script->IsNotStarted() || (!always && !scripted)) return false;
    return dt != nullptr ? script->CallHookWithNumber(hook, *dt) : script->CallHook(hook);
}

void GameObject::OnStart() { CallScriptHook("OnStart", false, nullptr); }

void GameObject::OnEnd() { CallScriptHook("OnEnd", false, nullptr); }

void GameObject::Update(float dt) { CallScriptHook("Update", false, &dt); }

void GameObject::FrameUpdate(float dt) {
    // A destroyed object waits for its removal without being updated again.
    if (destroyed) return;
    const QorNet* const network = Network();
    // Only a networked object on a client of a network game follows the host; the host and offline
    // games run the object's own update.
    if (network != nullptr && network->IsNetworkGame() && IsNetworked() && !network->IsServer()) {
        // A remote copy moves halfway towards the pose the host sent.
        const Math::Vector2D d = receivedPosition - position;
        // Each frame closes half the remaining gap: at 0 with the host at 10 the copy goes to 5,
        // then 7.5, then 8.75.
        if (d.Length() > 0.0f) position = position + d * 0.5f;
        const float dr = receivedRotationAngle - rotationAngle;
        if (std::fabs(dr) > 0.0f) rotationAngle += dr * 0.5f;
        // The setters carry the interpolated pose to the collision and physics engines and the
        // node.
        SetRotationAngle(rotationAngle);
        SetPosition(position);
        ApplyColor(dt);
        return;
    }
    // A lifeTime of 0 or less means the object never ages out. With lifeTime 2, age 1.9 and dt
    // 0.2, age becomes 2.1 and the object is destroyed without a last Update.
    if (lifeTime > 0.0f) {
        age += dt;
        if (age > lifeTime) {
            Destroy();
            return;
        }
    }
    Update(dt);
    ApplyColor(dt);
}

void GameObject::Destroy() {
    // Runs at most once, and not at all for an object already removed.
    if (removed || destroyed) return;
    // The script's "Destroy" runs for a started script whether or not the object is scripted.
    CallScriptHook("Destroy", true, nullptr);
    destroyed = true;
    if (layer != nullptr) layer->RemoveGameObject(this);
}

bool GameObject::CreateComponentManager() {
    componentManager = CORE_NEW QorComponentManager;
    const QorNet* const network = Network();
    // The result tells whether this side is the network server, not whether the manager was made;
    // it is false with no network.
    return network != nullptr && network->IsServer();
}

void GameObject::Remove() {
    // removeDone makes a second call, such as the one from the destructor, do nothing.
    if (removeDone) return;
    layer = nullptr;
    removed = true;
    // Unlinked both ways, so no support or mount keeps a pointer to an object that goes.
    DetachAllMounts();
    if (Collision2D::CollisionEngine* const collisions = Collisions()) {
        collisions->RemoveCollisionObject(static_cast<Collision2D::CollisionId>(collisionId));
    }
    if (physicsId != 0) {
        if (Physics2D::PhysicsEngine* const physics = Physics()) physics->RemoveRigidBody(physicsId);
        // Reset so later pose pushes skip the removed body.
        physicsId = 0;
    }
    Internal::ReleaseScriptAndManagedObjects(script, managedObjects, managedObjectNames);
    removeDone = true;
}

void GameObject::AddManagedObject(Core::Object* object, const Core::String& globalName) {
    // The two lists stay parallel: the name at index i is the global name of the object at index
    // i.
    managedObjects.push_back(object);
    managedObjectNames.push_back(globalName);
}

// ---- identity ----

void GameObject::SetName(const Core::String& newName) {
    if (newName == name) return;
    // The layer is told before the field changes, since it needs the old name to find the entry;
    // an unchanged name returns early.
    if (layer != nullptr) layer->RenameGameObject(this, name, newName);
    name = newName;
}

void GameObject::ResetIdCounter() { s_idCounter = 0; }

std::int32_t GameObject::GetIdCounter() { return s_idCounter; }

// Sets the id the next constructed object takes.
void GameObject::SetIdCounter(std::int32_t value) { s_idCounter = value; }

Game* GameObject::CurrentGame() { return Game::GetInstance(); }

// ---- transform ----

void GameObject::PushPositionToEngines(const Math::Point2D& p, bool old) {
    if (collisionId != 0) {
        if (Collision2D::CollisionEngine* const collisions = Collisions()) {
            const auto cid = static_cast<Collision2D::CollisionId>(collisionId);
            if (old) {
                collisions->SetObjectOldPosition(cid, p);
            } else {
                collisions->SetObjectPosition(cid, p);
            }
        }
    }
    if (physicsId != 0) {
        if (Physics2D::PhysicsEngine* const physics = Physics()) physics->SetRigidBodyPosition(physicsId, p);
    }
}

void GameObject::PushOrientationToEngines(float degrees, bool old) {
    if (collisionId != 0) {
        if (Collision2D::CollisionEngine* const collisions = Collisions()) {
            const auto cid = static_cast<Collision2D::CollisionId>(collisionId);
            if (old) {
                collisions->SetObjectOldOrientation(cid, degrees);
            } else {
                collisions->SetObjectOrientation(cid, degrees);
            }
        }
    }
    if (physicsId != 0) {
        if (Physics2D::PhysicsEngine* const physics = Physics()) physics->SetRigidBodyOrientation(physicsId, degrees);
    }
}

void GameObject::MoveTo(const Math::Point2D& p, bool old) {
    // Taken before position is overwritten: moving from (1,1) to (4,5) gives (3,4), and each mount
    // moves by (3,4) too.
    const Math::Vector2D offset = p - position;
    position = p;
    PushPositionToEngines(p, old);
    for (GameObject* const mount : mounts) mount->FollowMount(position, offset, 0.0f);
    RefreshTransform();
}

void GameObject::SetPosition(const Math::Point2D& p) { MoveTo(p, false); }

void GameObject::SetOldPosition(const Math::Point2D& p) { MoveTo(p, true); }

void GameObject::SetPositionXY(float x, float y) { SetPosition(Math::Point2D(x, y)); }

void GameObject::SetPositionX(float x) { SetPosition(Math::Point2D(x, position.y)); }

void GameObject::SetPositionY(float y) { SetPosition(Math::Point2D(position.x, y)); }

void GameObject::TurnTo(float degrees, bool old) {
    // Mounts turn about this object's position by the change in angle, not by the new angle.
    const float delta = degrees - rotationAngle;
    rotationAngle = degrees;
    PushOrientationToEngines(degrees, old);
    for (GameObject* const mount : mounts) mount->FollowMount(position, Math::Vector2D(0.0f, 0.0f), delta);
    RefreshTransform();
}

void GameObject::SetRotationAngle(float degrees) { TurnTo(degrees, false); }

void GameObject::SetOldRotationAngle(float degrees) { TurnTo(degrees, true); }

// Turns this object about pivot by angle, then shifts it by offset, and passes the same pivot,
// offset and angle down to its own mounts; Mount's no-cycle rule keeps this recursion finite.
void GameObject::FollowMount(const Math::Point2D& pivot, const Math::Vector2D& offset, float angle) {
    if (angle != 0.0f) {
        const Math::Matrix4x4 turn = Math::Matrix4x4::Translation(pivot.x, pivot.y, 0.0f) *
                                     Math::Matrix4x4::RotationZ(angle) *
                                     Math::Matrix4x4::Translation(-pivot.x, -pivot.y, 0.0f);
        const Math::Vector3D turned = turn * Math::Vector3D(position.x, position.y, 0.0f);
        position = Math::Point2D(turned.x, turned.y);
        rotationAngle += angle;
        PushOrientationToEngines(rotationAngle, false);
    }
    position = position + offset;
    PushPositionToEngines(position, false);
    for (GameObject* const mount : mounts) mount->FollowMount(pivot, offset, angle);
    RefreshTransform();
}

void GameObject::SetDirectionX(float x) {
    const float r = rotationAngle * kDegreesToRadians;
    // Keeps the current direction's sine as the y part and takes x as the new x part: from 90
    // degrees, x of -1 gives atan2(1, -1), that is 135 degrees.
    SetRotationAngle(std::atan2(std::sin(r), x) * kRadiansToDegrees);
}

void GameObject::SetDirectionY(float y) {
    const float r = rotationAngle * kDegreesToRadians;
    // Keeps the current cosine as x: from 0 degrees, y of 1 gives 45 degrees.
    SetRotationAngle(std::atan2(y, std::cos(r)) * kRadiansToDegrees);
}

void GameObject::SetDirection(const Math::Vector2D& direction) {
    SetRotationAngle(std::atan2(direction.y, direction.x) * kRadiansToDegrees);
}

Math::Vector2D GameObject::GetDirection() const {
    const float r = rotationAngle * kDegreesToRadians;
    // Always a unit vector for the current angle.
    return Math::Vector2D(std::cos(r), std::sin(r));
}

void GameObject::SetCenter(const Math::Point2D& c) {
    center = c;
    if (collisionId != 0) {
        if (Collision2D::CollisionEngine* const collisions = Collisions()) {
            collisions->SetObjectCenter(static_cast<Collision2D::CollisionId>(collisionId), c);
        }
    }
    if (physicsId != 0) {
        if (Physics2D::PhysicsEngine* const physics = Physics()) {
            Physics2D::MassProperties properties;
            // The body's centre of mass moves only when the engine hands back its mass properties.
            if (physics->GetMassProperties(physicsId, properties)) {
                properties.SetCenterOfMass(c);
                physics->SetMassProperties(physicsId, properties);
            }
        }
    }
    RefreshTransform();
}

void GameObject::SetScale(float x, float y) {
    scaleX = x;
    scaleY = y;
    RefreshTransform();
}

void GameObject::SetScaleX(float x) {
    scaleX = x;
    RefreshTransform();
}

void GameObject::SetScaleY(float y) {
    scaleY = y;
    RefreshTransform();
}

Math::Matrix4x4 GameObject::BuildTransformMatrix() const {
    // The translation carries zOrder as depth, and the rotation turns about center rather than
    // about the object's origin.
    return Math::Matrix4x4::Translation(position.x - center.x, position.y - center.y, zOrder) *
           Math::Matrix4x4::Translation(center.x, center.y, 0.0f) * Math::Matrix4x4::RotationZ(rotationAngle) *
           Math::Matrix4x4::Translation(-center.x, -center.y, 0.0f) * Math::Matrix4x4::Scaling(scaleX, scaleY, 1.0f);
}

void GameObject::RefreshTransform() {
    if (!transformEnabled) return;
    node->SetLocalMatrix(BuildTransformMatrix());
}

// ---- appearance ----

void GameObject::SetVisible(bool visible) { node->SetVisible(visible, true); }

bool GameObject::GetVisible() const { return node->IsVisible(); }

// ---- mounting ----

bool GameObject::IsSelfOrSupport(const GameObject* candidate) const {
    // Walks up the chain of supports from this object, so a candidate that is this object or any
    // support above it counts.
    for (const GameObject* support = this; support != nullptr; support = support->mountParent) {
        if (support == candidate) return true;
    }
    return false;
}

bool GameObject::Mount(GameObject* other) {
    // One support per object, and no cycle: either would move an object twice per move or
    // recurse without end.
    if (other == nullptr || other->mountParent != nullptr || IsSelfOrSupport(other)) return false;
    mounts.push_back(other);
    other->mountParent = this;
    return true;
}

bool GameObject::UnMount(GameObject* other) {
    if (other == nullptr || other == this) return false;
    const auto found = std::find(mounts.begin(), mounts.end(), other);
    if (found == mounts.end()) return false;
    // Cleared on both sides so neither object keeps a link to the other.
    other->mountParent = nullptr;
    mounts.erase(found);
    return true;
}

GameObject* GameObject::GetMount(std::int32_t index) const {
    // An index outside the list gives nullptr rather than an error.
    if (index < 0 || index >= static_cast<std::int32_t>(mounts.size())) return nullptr;
    return mounts[static_cast<std::size_t>(index)];
}

// ---- network ----

bool GameObject::IsNetworked() const { return static_cast<bool>(netObjectId); }

bool GameObject::IsRemoteCopy() const {
    if (!netObjectId) return false;
    const QorNet* const network = Network();
    // With no network at all, a networked object counts as a remote copy.
    return network == nullptr || !network->IsServer();
}

void GameObject::SetNetObjectId(NetObjectID* identity) { netObjectId = identity; }

void GameObject::SetReceivedPose(const Math::Point2D& p, float degrees) {
    receivedPosition = p;
    receivedRotationAngle = degrees;
}

// ---- lookup ----

void GetGameObjectsByName(const Core::String& name, std::vector<GameObject*>& out) {
    // The list is cleared even when there is no game or level to search.
    out.clear();
    const Game* const game = Game::GetInstance();
    const Level* const level = game != nullptr ? game->GetCurrentLevel() : nullptr;
    if (level != nullptr) level->GetGameObjectsByName(name, out);
}

} // namespace Brackwell
