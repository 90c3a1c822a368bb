#pragma once
// One depth plane of a level: it owns its game objects, indexes them by id and by name, defers
// every addition and removal to the start of its next per-frame update, runs the per-object
// passes of the frame in id order and carries the plane's transform as a render node. Each
// layer also owns one layer of the collision engine with its partition grid and its static
// circles and segments, which it can show as display objects for debugging.

#include "Core_Object.h"
#include "Core_String.h"
#include "Engine_TransformationGroup.h"
#include "Math_Color.h"
#include "Math_Point2D.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Brackwell {

class Circle;
class GameObject;
class Line;
class QorPlayer;

class Layer : public Core::Object {
public:
    // What reading a static-collision file did.
    enum StaticCollisionResult {
        StaticCollisionRead = 0,       // every shape of the file was added
        StaticCollisionNoFile = 1,     // the file could not be opened; nothing added
        StaticCollisionMalformed = 2,  // the file breaks the format; nothing added
        StaticCollisionNoEngine = 3,   // no game or collision layer to add to; nothing added
    };

    // A layer at that depth with a new collision layer of the game's collision engine.
    explicit Layer(float zOrder);
    // Depth 0 and no collision layer (creation by name before Load).
    Layer();
    // Ends the layer first (End).
    ~Layer() override;

    static Core::Object* Create();

    // ---- Core::Object ----
    int PushToLua(lua_State* state) override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::Layer"; }
    int GetSize() const override { return static_cast<int>(sizeof(Layer)); }

    // ---- the layer's own slots ----
    // Once per frame after additions and removals; empty.
    virtual void Update(float dt);
    // Once: Remove on every object, the collision layer's static shapes dropped.
    virtual void End();

    // ---- properties ----
    void SetName(const Core::String& name) { name_ = name; }
    const Core::String& GetName() const { return name_; }
    void SetZOrder(float zOrder);
    float GetZOrder() const { return zOrder; }
    void SetScale(float x, float y);
    float GetScaleX() const { return scaleX; }
    float GetScaleY() const { return scaleY; }
    void SetRotation(float degrees);
    float GetRotation() const { return rotation; }
    void SetIndex(std::int32_t index) { this->index = index; }
    std::int32_t GetIndex() const { return index; }
    std::uint8_t GetCollisionId() const { return collisionLayerId; }
    Engine::TransformationGroup* GetNode() const { return node.Get(); }
    // Node matrix = Translation(0, 0, z) x RotationZ(rotation) x Scaling(scale x, scale y, 1).
    void RefreshTransform();

    // ---- objects ----
    // Queues the object for the next FrameUpdate. Ignored for a null object, one that already
    // has a layer and one that was removed; a networked addition the session refuses is dropped.
    void AddGameObject(GameObject* object, bool networked = false, QorPlayer* owner = nullptr);
    // Queues the removal for the next FrameUpdate. Ignored for a null object, one of another
    // layer and one that was removed.
    void RemoveGameObject(GameObject* object);
    // Moves the object to the end of the new name's list.
    void RenameGameObject(GameObject* object, const Core::String& oldName, const Core::String& newName);
    // The queueing steps without the checks.
    void QueueAddition(GameObject* object);
    void QueueRemoval(GameObject* object);
    // The live objects in ascending id.
    void GetGameObjects(std::vector<GameObject*>& out) const;
    // The objects listed under that name, in the order they were added.
    void GetGameObjectsByName(const Core::String& name, std::vector<GameObject*>& out) const;
    // The first object listed under that name, or null.
    GameObject* FindGameObject(const Core::String& name) const;
    std::uint32_t GetGameObjectsCount() const { return static_cast<std::uint32_t>(objectsById.size()); }
    std::uint32_t GetPendingAdditionsCount() const { return static_cast<std::uint32_t>(pendingAdditions.size()); }
    std::uint32_t GetPendingRemovalsCount() const { return static_cast<std::uint32_t>(pendingRemovals.size()); }
    // In a network game on the host: a clone of the named network template added as networked.
    GameObject* AddNetworkGameObject(const Core::String& templateName, QorPlayer* owner);

    // ---- collision ----
    // The partition grid of the layer's collision layer, and the four values kept. False, the
    // layer unchanged, for sizes the collision engine refuses (negative, or a grid of more than
    // Collision2D::MaximumGridCells cells).
    bool SetCollisionProperties(const Math::Point2D& origin, std::int32_t width, std::int32_t height,
                                std::int32_t cellSize);
    const Math::Point2D& GetPartitionOrigin() const { return partitionOrigin; }
    std::int32_t GetPartitionWidth() const { return partitionWidth; }
    std::int32_t GetPartitionHeight() const { return partitionHeight; }
    std::int32_t GetPartitionCellSize() const { return partitionCellSize; }
    // A static segment (circle) on this layer's collision layer; its collision id, 0 when the
    // collision engine refused it.
    std::uint32_t AddStaticLineSegment(const Math::Point2D& a, const Math::Point2D& b, std::uint8_t z,
                                       std::int32_t userId);
    std::uint32_t AddStaticCircle(const Math::Point2D& centre, float radius, std::uint8_t z, std::int32_t userId);
    // Reads a static-collision file (full path) and adds its segments and circles. A malformed
    // file adds nothing; a file that is not read whole writes one line to the load report.
    StaticCollisionResult ReadInformation_StaticCollision(const Core::String& path);
    // The same over the text of such a file.
    StaticCollisionResult ReadStaticCollisionText(const char* text, std::size_t size);

    // Shows the static shapes as Line and Circle objects of this layer (only the shapes without
    // one yet), or destroys every display object.
    void SetVisibleCollisionData(bool visible);
    bool GetVisibleCollisionData() const { return visibleCollisionData; }
    void SetCollisionDataColor(const Math::Color& color);
    const Math::Color& GetCollisionDataColor() const { return collisionDataColor; }
    void SetVisibleLayerPartition(bool visible) { visibleLayerPartition = visible; }
    bool GetVisibleLayerPartition() const { return visibleLayerPartition; }
    void SetLayerPartitionColor(const Math::Color& color);
    const Math::Color& GetLayerPartitionColor() const { return layerPartitionColor; }
    const std::vector<Core::Pointer<Line>>& GetSegmentDisplays() const { return segmentDisplays; }
    const std::vector<Core::Pointer<Circle>>& GetCircleDisplays() const { return circleDisplays; }

    // ---- per frame (through the level) ----
    // Additions with OnStart, removals with OnEnd and Remove, Update, then every object's
    // FrameUpdate in id order.
    void FrameUpdate(float dt);
    // Every object that is not a remote copy, in id order.
    void UpdatePass2(float dt);
    void UpdatePass3(float dt);
    void RefreshTransforms();
    void CallOnEnd();

protected:
    using ObjectList = std::vector<Core::Pointer<GameObject>>;

    Core::Pointer<Engine::TransformationGroup> node;
    ObjectList pendingAdditions;
    ObjectList pendingRemovals;
    std::map<std::int32_t, Core::Pointer<GameObject>> objectsById;
    std::map<Core::String, ObjectList> objectsByName;
    Core::String name_;
    float zOrder = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f; // degrees
    std::int32_t index = 0;
    bool ended = false;
    std::uint8_t collisionLayerId = 0;
    // Counted, so a display object destroyed by other means never leaves a dangling entry.
    std::vector<Core::Pointer<Line>> segmentDisplays;
    std::vector<Core::Pointer<Circle>> circleDisplays;
    std::vector<Core::Pointer<GameObject>> partitionDisplays;
    bool visibleCollisionData = false;
    bool visibleLayerPartition = false;
    Math::Color collisionDataColor = Math::Color(0.0f, 0.0f, 0.0f, 1.0f);
    Math::Color layerPartitionColor = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Math::Point2D partitionOrigin;
    std::int32_t partitionWidth = 1;
    std::int32_t partitionHeight = 1;
    std::int32_t partitionCellSize = 1;

private:
    // Takes the object off its name's list (every occurrence).
    void Unname(GameObject* object);
    // A count and that many object references; false when the stream failed.
    bool ReadList(Core::File* file, ObjectList& out);

};

} // namespace Brackwell
