#pragma once
// The base of every object placed in a level: its 2D transform (position, rotation centre,
// angle, scale, z order), its appearance (visibility, opacity, modulation colour), its identity
// (id, name), its life time and age, and its links to the engines: a render node it owns, a
// collision object and a rigid body it names by id, a network identity, a script, and the
// objects mounted on it that follow its moves.
//
// A layer owns its objects through counted references and drives them every frame: OnStart
// when they enter, FrameUpdate in id order, UpdatePass2, UpdatePass3 and RefreshTransform, and
// OnEnd and Remove when they leave. Ids come from one process-wide counter that every
// constructor (copies included) takes and increments; the game restarts it at every level
// switch.

#include "Collision_CollisionId.h"
#include "Core_Object.h"
#include "Core_String.h"
#include "Engine_TransformationGroup.h"
#include "Math_Color.h"
#include "Math_Matrix4x4.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <cstdint>
#include <vector>

class LuaScript;

namespace Collision2D {
class CollisionResults;
class DynamicObject;
class MainCollisionObject;
class TileMap;
struct BRECT_C;
class CIR_C;
class DGEO_C;
class LNS_C;
class TMAP_C;
}

namespace Input {
class Keyboard;
class Mouse;
}

namespace Physics2D {
class MassProperties;
class RigidBody;
}

namespace Brackwell {

class Game;
class Layer;
class NetObjectID;
class QorComponentManager;
class QorPlayer;

// The filters of a tile-map entry query; a filter at its "any" value is not applied.
struct TileMapEntryFilter {
    std::int32_t tileId = 255;        // any: 255
    std::int32_t hotSpotIndex = -1;   // any: negative (hot-spot queries only)
    std::int32_t cellX = -1;          // any: negative
    std::int32_t cellY = -1;          // any: negative
    std::int32_t collisionSide = 0;   // any: 0
    bool useHotSpot = false;
};

class GameObject : public Core::Object {
public:
    GameObject();
    // A new node of the same visibility and a new id; copies the transform, appearance, life
    // and flags; a copy of the collision object and of the rigid body owned by the copy; no
    // layer, no mounts, no network identity (see the source for the script).
    GameObject(const GameObject& other);
    GameObject& operator=(const GameObject&) = delete;
    // Runs Remove (nothing when it ran already).
    ~GameObject() override;

    static Core::Object* Create();

    // ---- Core::Object, in slot order ----
    LuaScript* GetScript() override { return script; }
    int PushToLua(lua_State* state) override;
    GameObject* Clone() override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::GameObject"; }
    int GetSize() const override { return static_cast<int>(sizeof(GameObject)); }

    // ---- the object's own slots, in slot order ----
    // Requests destruction: the layer takes the object off at its next update. Runs once.
    virtual void Destroy();
    virtual void EmptyHook() {}
    virtual void NetworkSave(Core::File* file);
    virtual void NetworkLoad(Core::File* file);
    virtual bool AlwaysTrue() { return true; }
    virtual void NetworkSyncSend(Core::File* file);
    virtual void NetworkSyncReceive(Core::File* file);
    // Script hook "OnStart"; the layer calls it when the object enters.
    virtual void OnStart();
    // Script hook "OnEnd"; the layer calls it when the object leaves, before Remove.
    virtual void OnEnd();
    // Network smoothing (remote copies), age and life time, Update, ApplyColor (dt in seconds).
    virtual void FrameUpdate(float dt);
    // Script hook "Update"; the override point of derived classes.
    virtual void Update(float dt);
    virtual bool CreateComponentManager();
    // Detaches from everything: layer, mounts, collision object, rigid body, script, managed
    // objects. Runs once.
    virtual void Remove();
    virtual void UpdatePass2(float /*dt*/) {}
    virtual void UpdatePass3(float /*dt*/) {}
    virtual void EmptyPass(std::int32_t /*value*/) {}
    // Derived drawables push opacity and modulation colour to their engine node.
    virtual void ApplyColor(float /*dt*/) {}
    virtual void LastHook() {}

    // ---- identity ----
    std::int32_t GetID() const { return id; }
    const Core::String& GetName() const { return name; }
    // A different name moves the object in its layer's name index.
    void SetName(const Core::String& newName);
    static void ResetIdCounter();
    static std::int32_t GetIdCounter();
    // Saved games restore the counter.
    static void SetIdCounter(std::int32_t value);

    // ---- transform (every setter of position, angle, centre or scale ends with RefreshTransform) ----
    void SetPosition(const Math::Point2D& p);
    void SetPositionXY(float x, float y);
    void SetPositionX(float x);
    void SetPositionY(float y);
    const Math::Point2D& GetPosition() const { return position; }
    float GetPositionX() const { return position.x; }
    float GetPositionY() const { return position.y; }
    // As SetPosition and SetRotationAngle, but the collision object takes the value as its old
    // (start-of-step) pose.
    void SetOldPosition(const Math::Point2D& p);
    void SetOldRotationAngle(float degrees);
    void SetRotationAngle(float degrees);
    float GetRotationAngle() const { return rotationAngle; }
    // The facing direction is (cos angle, sin angle); these replace one component of it.
    void SetDirectionX(float x);
    void SetDirectionY(float y);
    void SetDirection(const Math::Vector2D& direction);
    Math::Vector2D GetDirection() const;
    void SetCenter(const Math::Point2D& c);
    const Math::Point2D& GetCenter() const { return center; }
    void SetScale(float x, float y);
    void SetScaleX(float x);
    void SetScaleY(float y);
    float GetScaleX() const { return scaleX; }
    float GetScaleY() const { return scaleY; }
    // Stored; takes effect at the next RefreshTransform.
    void SetZOrder(float z) { zOrder = z; }
    float GetZOrder() const { return zOrder; }
    // Writes the transform into the node (nothing while the transform is disabled).
    void RefreshTransform();
    // Translation(p - c, z) x Translation(c) x RotationZ(angle) x Translation(-c) x Scaling(sx, sy, 1).
    Math::Matrix4x4 BuildTransformMatrix() const;
    void SetTransformEnabled(bool enabled) { transformEnabled = enabled; }
    bool IsTransformEnabled() const { return transformEnabled; }
    // Moves a mounted object with its support: turns it by angle about pivot, then shifts it by
    // offset; its own mounts follow.
    void FollowMount(const Math::Point2D& pivot, const Math::Vector2D& offset, float angle);

    // ---- appearance ----
    // The node and all its descendants.
    void SetVisible(bool visible);
    bool GetVisible() const;
    void SetOpacity(float value) { opacity = value; }
    float GetOpacity() const { return opacity; }
    void SetModulationColor(const Math::Color& color) { modulationColor = color; }
    const Math::Color& GetModulationColor() const { return modulationColor; }

    // ---- life ----
    // Seconds; 0 means unlimited.
    void SetLifeTime(float seconds) { lifeTime = seconds; }
    float GetLifeTime() const { return lifeTime; }
    float GetAge() const { return age; }
    void ResetAge() { age = 0.0f; }
    bool IsRemoved() const { return removed; }
    bool IsDestroyed() const { return destroyed; }

    // ---- layer and mounting ----
    Layer* GetLayer() const { return layer; }
    // Set by the layer when it queues the object.
    void SetLayer(Layer* newLayer) { layer = newLayer; }
    Engine::TransformationGroup* GetNode() const { return node.Get(); }
    // Mounts other on this object. Refused (false) for this object itself, a null object, an
    // object already mounted (here or elsewhere) and a link that would close a cycle.
    bool Mount(GameObject* other);
    // Unmounts other when it is mounted here; false otherwise.
    bool UnMount(GameObject* other);
    // The mounted object at that index, or null when out of range.
    GameObject* GetMount(std::int32_t index) const;
    std::int32_t GetMountsCount() const { return static_cast<std::int32_t>(mounts.size()); }
    // Whether this object is mounted on another.
    bool IsMounted() const { return mountParent != nullptr; }
    GameObject* GetMountSupport() const { return mountParent; }

    // ---- collision links ----
    // Owns the collision object through the collision engine: sets this object as its owner,
    // adds it on collision layer layerCollisionId at the current position and keeps the id. A
    // second call removes the first collision object before adding the new one. Returns the id
    // (0 when the engine refused it; the object is then deleted).
    std::int32_t AddCollision(Collision2D::MainCollisionObject* object, std::int32_t layerCollisionId);
    // Removes the collision object; false when the object has none.
    bool RemoveCollision();
    std::int32_t GetCollisionId() const { return collisionId; }
    // The results of the last collision update; null when the id names no dynamic object.
    Collision2D::CollisionResults* GetCollisionResults() const;
    // Any contact of any of the five kinds.
    bool ObjectInCollision() const;
    std::int32_t GetNumberOfCollidedSprites(bool geometric) const;
    std::int32_t GetNumberOfCollidedCircles() const;
    std::int32_t GetNumberOfCollidedLineSegments() const;
    std::int32_t GetNumberOfCollidedTileMaps() const;
    // Contact records; null without results or for an index outside 0 .. count - 1.
    Collision2D::DGEO_C* GetCollidedSpriteGeometricData(std::int32_t index) const;
    Collision2D::BRECT_C* GetCollidedSpriteRectangleData(std::int32_t index) const;
    Collision2D::CIR_C* GetCollidedCircleData(std::int32_t index) const;
    Collision2D::LNS_C* GetCollidedLineSegmentData(std::int32_t index) const;
    Collision2D::TMAP_C* GetCollidedTileMapData(std::int32_t index) const;
    // The framework object owning the other dynamic object of that contact; null without one.
    GameObject* GetCollidedSprite(std::int32_t index, bool geometric) const;
    // The dynamic object (tile map) the collision id names; null for any other kind.
    Collision2D::DynamicObject* GetCollisionObject() const;
    Collision2D::TileMap* GetTileMapCollisionObject() const;
    // Whether a contact of that kind is with a dynamic object whose owner bears the name.
    bool IsCollidedWithSprite(const Core::String& otherName, bool geometric) const;
    // Whether a segment (circle) of another dynamic object with that user id touches this one.
    bool IsCollidedWithSpriteLineSegment(std::uint32_t userId) const;
    bool IsCollidedWithSpriteCircle(std::uint32_t userId) const;
    // Whether a static segment (circle) with that user id touches this object.
    bool IsCollidedWithLineSegment(std::uint32_t userId) const;
    bool IsCollidedWithCircle(std::uint32_t userId) const;
    // Whether a tile-map contact is with a tile map whose owner bears the name.
    bool IsCollidedWithTileMap(const Core::String& tileMapName) const;
    // Whether one of this object's segments (circles) with that user id is among the touching
    // shapes of any contact; with matchOther, the touched shape must have otherUserId.
    bool IsMyLineSegmentCollided(std::uint32_t myUserId, bool matchOther, std::uint32_t otherUserId) const;
    bool IsMyCircleCollided(std::uint32_t myUserId, bool matchOther, std::uint32_t otherUserId) const;
    // Indices of the entries of tile-map contact contactIndex (new or static list) that match the
    // filter, from firstEntry on, in list order; empty without results.
    void FindTileMapEntries(bool newEntries, std::int32_t contactIndex, std::int32_t firstEntry,
                            const TileMapEntryFilter& filter, std::vector<std::int32_t>& out) const;

    // ---- physics links ----
    // Creates and adds a rigid body at the object's pose; false when the object has one already.
    bool AddPhysicalProperties(const Physics2D::MassProperties* massProperties, std::int32_t integrator);
    // Removes the rigid body; false when the object has none.
    bool RemovePhysicalProperties();
    std::int32_t GetPhysicsId() const { return physicsId; }
    // Keeps the body's direction of travel and sets its speed; false without a body.
    bool SetSpeed(float speed);
    // Keeps the body's speed and sets its direction; false without a body.
    bool SetVelocityDirection(const Math::Vector2D& direction);
    // The body's pose callbacks: the object (and its collision object, node and mounts) follows.
    static void OnRigidBodyPose(Physics2D::RigidBody* body, void* object);
    static void OnRigidBodyOldPose(Physics2D::RigidBody* body, void* object);
    static void InstallPoseCallbacks(const std::vector<Physics2D::RigidBody*>& bodies);

    // ---- network ----
    bool IsNetworked() const;
    // Networked, and this side is not the server.
    bool IsRemoteCopy() const;
    NetObjectID* GetNetObjectId() const { return netObjectId.Get(); }
    void SetNetObjectId(NetObjectID* identity);
    // A new identity for the player (the local player when null) with the same object number;
    // false without an identity.
    bool ChangeNetworkOwner(QorPlayer* player);
    // The owning player's devices on the server of a running session; the application's own
    // otherwise.
    Input::Keyboard* GetNetworkKeyboard() const;
    Input::Mouse* GetNetworkMouse() const;
    const Core::String& GetNetTemplateName() const { return netTemplateName; }
    void SetNetTemplateName(const Core::String& templateName) { netTemplateName = templateName; }
    // The pose received from the host, which a remote copy moves halfway towards every frame.
    void SetReceivedPose(const Math::Point2D& p, float degrees);
    const Math::Point2D& GetReceivedPosition() const { return receivedPosition; }
    float GetReceivedRotationAngle() const { return receivedRotationAngle; }
    Core::File* GetNetworkStream() const { return networkStream; }
    void SetNetworkStream(Core::File* stream) { networkStream = stream; }
    QorComponentManager* GetComponentManager() const { return componentManager.Get(); }

    // ---- script ----
    const Core::String& GetScriptName() const { return scriptName; }
    void SetScriptName(const Core::String& fileName) { scriptName = fileName; }
    bool IsScripted() const { return scripted; }
    void AddManagedObject(Core::Object* object, const Core::String& globalName);
    bool IsScriptLoaded() const { return scriptLoaded; }
    // Runs the script file below "\Resources\Scripts\" named by the script name in the object's
    // script (made when missing), with the object as its global "self": from the compiled chunk
    // of a script that ran the same file, else from the file; then, unless skipped, its
    // "Constructor". A name that would leave the scripts folder runs nothing.
    void RunScript(bool skipConstructor);
    // For a copy whose script state came from its source: "self" becomes the copy, the source's
    // compiled script runs in the copy's state (once), then its "OnClone"(source).
    void StartClonedScript(const GameObject& source);

protected:
    // Calls a hook of the started script (only while `scripted` unless always); false without one.
    bool CallScriptHook(const char* hook, bool always, const float* dt);
    // The engines of the running game; null without one.
    static Game* CurrentGame();
    // The copy's "OnClone"(source), called at the end of a kind's copy constructor: only a
    // started script has it (a copy's state starts when its script runs, StartClonedScript).
    void CallOnClone(const GameObject& source);

    std::vector<Core::Pointer<Core::Object>> managedObjects;
    std::vector<Core::String> managedObjectNames;
    bool scriptCloned = false;
    LuaScript* sharedScript = nullptr;
    LuaScript* script = nullptr;
    Core::String scriptName;
    bool scripted = false;
    bool scriptLoaded = false;
    Core::File* networkStream = nullptr;
    Core::Pointer<Engine::TransformationGroup> node;
    Core::Pointer<QorComponentManager> componentManager;
    Math::Point2D position;
    Math::Point2D center;
    float rotationAngle = 0.0f; // degrees, counter-clockwise
    Core::Pointer<NetObjectID> netObjectId;
    std::vector<GameObject*> mounts;
    GameObject* mountParent = nullptr;
    Layer* layer = nullptr;
    Core::String name;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float opacity = 1.0f;
    Math::Color modulationColor = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    float lifeTime = 0.0f; // seconds
    float age = 0.0f;      // seconds
    float zOrder = 0.0f;
    std::int32_t id = 0;
    std::int32_t collisionId = 0;
    std::int32_t physicsId = 0;
    bool removed = false;
    bool destroyed = false;
    bool transformEnabled = true;
    bool removeDone = false;
    Math::Point2D receivedPosition;
    float receivedRotationAngle = 0.0f;
    bool firstSyncPending = false;
    Core::String netTemplateName = "0";

private:
    // Moves (turns) the object, its collision object, body and mounts; `old` gives the collision
    // object the value as its start-of-step pose.
    void MoveTo(const Math::Point2D& p, bool old);
    void TurnTo(float degrees, bool old);
    // Pushes the current position (angle) to the collision object and the rigid body.
    void PushPositionToEngines(const Math::Point2D& p, bool old);
    void PushOrientationToEngines(float degrees, bool old);
    // Whether candidate is this object or one of its supports (mounting it here would close a cycle).
    bool IsSelfOrSupport(const GameObject* candidate) const;
    // Load's end of the mount links: a link read from a stream is made only once both sides
    // have read it (the support lists the mount and the mount names the support), through
    // Mount, so a stream can neither close a cycle nor leave a pointer the other side does not
    // know of. The support's list keeps the order it was saved in.
    void DetachAllMounts();
    static void LinkLoadedMount(GameObject* support, GameObject* mount);
    void ReadMountLinks(Core::File* file);
    void RunScriptAndLoadManagedObjects(Core::File* file);
    // The start both network records share: name, position, centre, angle, scale, visibility.
    void WriteNetworkPose(Core::File* file) const;
    bool ScriptConditionHolds() const;

    std::vector<GameObject*> loadedMounts_;
    GameObject* loadedSupport_ = nullptr;
    bool mountsRead_ = false;
    bool supportRead_ = false;
};

// Reads an int32 count n and n object references into entries 0 .. n - 1 (the vector resized
// to n). False, with the stream failed, for a negative count or one beyond the bytes left.
bool ReadObjectVector(Core::File* file, std::vector<Core::Object*>& objects);

// Empties the list, then fills it with the objects of that name of the current level, layer by
// layer.
void GetGameObjectsByName(const Core::String& name, std::vector<GameObject*>& out);

} // namespace Brackwell
