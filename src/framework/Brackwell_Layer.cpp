/*
 * Holds a level layer's game objects and its collision layer. AddGameObject and RemoveGameObject
 * only queue objects and update the by-name index. FrameUpdate then moves queued objects into or
 * out of objectsById and the scene node, calling OnStart or OnEnd, before running Update and each
 * object's FrameUpdate; UpdatePass2 and UpdatePass3 follow for local objects that are not
 * destroyed. Static collision shapes go to the collision layer whose id the z constructor gets
 * from the collision engine, and can be shown as Circle and Line objects added to this layer. Save
 * and Load keep the name index, the live objects and both queues.
 */
#include "Brackwell_Layer.h"

#include "Brackwell_Circle.h"
#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Line.h"
#include "Brackwell_Network.h"
#include "Collision_DynamicObject.h"
#include "Collision_Engine.h"
#include "Collision_StaticCollisionShape.h"
#include "Internal_FrameworkServices.h"

#include <algorithm>

namespace Brackwell {

namespace {

using Internal::Collisions;
using Internal::Network;

// Adds a static shape made by `configure` to the collision layer; its id, 0 when refused.
template <typename Shape, typename Configure>
std::uint32_t AddStaticShape(std::uint8_t collisionLayer, std::uint8_t z, std::int32_t userId, Configure configure) {
    // Without a collision engine no shape is made, and the id is 0.
    Collision2D::CollisionEngine* const collisions = Collisions();
    if (collisions == nullptr) return 0;
    Shape* const shape = CORE_NEW Shape;
    configure(*shape);
    shape->SetZCollision(z);
    shape->SetUserId(userId);
    const Collision2D::CollisionId id = collisions->AddCollisionObject(shape, collisionLayer, Math::Point2D());
    // An id of 0 means the engine refused the shape, so it is deleted here; otherwise the shape is
    // handed to the engine.
    if (id == 0) delete shape;
    return id;
}

// Registered under the same string used for Layer in Lua.
CORE_REGISTER_CLASS("Brackwell::Layer", &Layer::Create);

} // namespace

Layer::Layer(float z) : node(CORE_NEW Engine::TransformationGroup), zOrder(z) {
    if (Collision2D::CollisionEngine* const collisions = Collisions()) {
        // Only this constructor takes a collision layer. A layer from Create gets its
        // collisionLayerId from Load.
        collisionLayerId = static_cast<std::uint8_t>(collisions->AddLayer());
    }
    RefreshTransform();
}

// Used by Create; zOrder, scale and rotation keep their member defaults until Load.
Layer::Layer() : node(CORE_NEW Engine::TransformationGroup) { RefreshTransform(); }

Layer::~Layer() {
    // End returns at once when the layer has already ended.
    Layer::End();
    // A layer read as already ended skipped End: no object that outlives it may still name it.
    const auto forget = [this](const Core::Pointer<GameObject>& object) {
        // Only objects that still name this layer are detached; one moved to another layer keeps
        // it.
        if (object && object->GetLayer() == this) object->SetLayer(nullptr);
    };
    for (const auto& entry : objectsById) forget(entry.second);
    for (const auto& entry : objectsByName) std::for_each(entry.second.begin(), entry.second.end(), forget);
    std::for_each(pendingAdditions.begin(), pendingAdditions.end(), forget);
    std::for_each(pendingRemovals.begin(), pendingRemovals.end(), forget);
}

Core::Object* Layer::Create() { return CORE_NEW Layer; }

int Layer::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Layer"); }

// ---- properties ----

void Layer::RefreshTransform() {
    // Scaling, then rotation about Z, then translation by zOrder, combined in this product order.
    node->SetLocalMatrix(Math::Matrix4x4::Translation(0.0f, 0.0f, zOrder) * Math::Matrix4x4::RotationZ(rotation) *
                         Math::Matrix4x4::Scaling(scaleX, scaleY, 1.0f));
}

void Layer::SetZOrder(float z) {
    zOrder = z;
    RefreshTransform();
}

void Layer::SetScale(float x, float y) {
    scaleX = x;
    scaleY = y;
    RefreshTransform();
}

void Layer::SetRotation(float degrees) {
    rotation = degrees;
    RefreshTransform();
}

// ---- objects ----

void Layer::AddGameObject(GameObject* object, bool networked, QorPlayer* owner) {
    // Refuses null, an object already on any layer (this one included), and a removed object.
    if (object == nullptr || object->GetLayer() != nullptr || object->IsRemoved()) return;
    // The counted reference keeps the object alive through a refused addition.
    const Core::Pointer<GameObject> keep = object;
    if (Collision2D::CollisionEngine* const collisions = Collisions()) {
        const auto cid = static_cast<Collision2D::CollisionId>(object->GetCollisionId());
        if (cid != 0) {
            // The collision pose is synced before the object is queued, so a refused networked
            // addition still leaves the pose moved.
            collisions->SetObjectPosition(cid, object->GetPosition());
            collisions->SetObjectOrientation(cid, object->GetRotationAngle());
            // Its first test must not sweep from an old pose. Only an object of this layer's own
            // collision layer is reset: the same slot of this layer may hold a bystander.
            const Collision2D::DecodedCollisionId decoded = Collision2D::DecodeCollisionId(cid);
            // Slot 0 is never reset, and neither is an object whose id decodes to another
            // collision layer.
            if (decoded.kind == Collision2D::KindDynamicObject && decoded.slot >= 1 &&
                decoded.layer == collisionLayerId) {
                if (Collision2D::CollisionLayer* const collisionLayer = collisions->GetLayer(collisionLayerId)) {
                    if (Collision2D::DynamicObject* const dynamic = collisionLayer->GetDynamicObject(decoded.slot)) {
                        dynamic->ResetMotion();
                    }
                }
            }
        }
    }
    if (networked) {
        QorNet* const network = Network();
        // A networked object that the network refuses is not queued and stays without a layer.
        if (network == nullptr || !network->AddNetworkObject(object, index, owner)) return;
    }
    QueueAddition(object);
}

void Layer::RemoveGameObject(GameObject* object) {
    // Only objects on this layer that are not already removed can be removed.
    if (object == nullptr || object->GetLayer() != this || object->IsRemoved()) return;
    if (object->IsNetworked()) {
        QorNet* const network = Network();
        // A networked object is removed only on the server, and only after the network drops it.
        if (network == nullptr || !network->IsServer()) return;
        if (!network->RemoveNetworkObject(object)) return;
    }
    QueueRemoval(object);
}

void Layer::QueueAddition(GameObject* object) {
    // The layer is set when the object is queued, so a second AddGameObject is refused before
    // FrameUpdate runs.
    object->SetLayer(this);
    pendingAdditions.push_back(object);
    // Indexed by name at once, so FindGameObject finds an object that is still queued.
    objectsByName[object->GetName()].push_back(object);
}

void Layer::QueueRemoval(GameObject* object) {
    pendingRemovals.push_back(object);
    // The name is dropped at once, while the object stays in objectsById until the next
    // FrameUpdate.
    Unname(object);
}

void Layer::Unname(GameObject* object) {
    const auto found = objectsByName.find(object->GetName());
    if (found == objectsByName.end()) return;
    ObjectList& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
    // An empty name list is erased, so each key in objectsByName has at least one object.
    if (list.empty()) objectsByName.erase(found);
}

void Layer::RenameGameObject(GameObject* object, const Core::String& oldName, const Core::String& newName) {
    if (object == nullptr) return;
    const auto found = objectsByName.find(oldName);
    if (found == objectsByName.end()) return;
    ObjectList& list = found->second;
    const auto entry = std::find(list.begin(), list.end(), object);
    if (entry == list.end()) return;
    // Holds a counted reference while the object moves from one name list to the other.
    const Core::Pointer<GameObject> keep = *entry;
    list.erase(entry);
    if (list.empty()) objectsByName.erase(found);
    objectsByName[newName].push_back(keep);
}

void Layer::GetGameObjects(std::vector<GameObject*>& out) const {
    out.clear();
    // objectsById holds only objects that have started; queued additions are not returned.
    out.reserve(objectsById.size());
    for (const auto& entry : objectsById) out.push_back(entry.second.Get());
}

void Layer::GetGameObjectsByName(const Core::String& name, std::vector<GameObject*>& out) const {
    out.clear();
    const auto found = objectsByName.find(name);
    if (found == objectsByName.end()) return;
    for (const Core::Pointer<GameObject>& object : found->second) out.push_back(object.Get());
}

GameObject* Layer::FindGameObject(const Core::String& name) const {
    const auto found = objectsByName.find(name);
    if (found == objectsByName.end() || found->second.empty()) return nullptr;
    // The first object queued under that name.
    return found->second.front().Get();
}

GameObject* Layer::AddNetworkGameObject(const Core::String& templateName, QorPlayer* owner) {
    QorNet* const network = Network();
    // Only the server of a network game makes networked copies.
    if (network == nullptr || !network->IsNetworkGame() || !network->IsServer()) return nullptr;
    GameObject* const source = network->FindTemplate(templateName);
    if (source == nullptr) return nullptr;
    const Core::Pointer<GameObject> copy = source->Clone();
    if (!copy) return nullptr;
    copy->SetNetTemplateName(source->GetNetTemplateName());
    // AddGameObject may refuse the copy; the layer check below tells whether it was taken.
    AddGameObject(copy.Get(), true, owner);
    // Alive only when the layer took it.
    return copy->GetLayer() == this ? copy.Get() : nullptr;
}

// ---- per frame ----

void Layer::FrameUpdate(float dt) {
    // By position, re-reading the size: an object queued by another's OnStart starts in this
    // same step. Each entry is copied first, as the queue may grow while it runs.
    for (std::size_t i = 0; i < pendingAdditions.size(); ++i) {
        const Core::Pointer<GameObject> object = pendingAdditions[i];
        node->AddChild(object->GetNode());
        // Keyed by GetID; an object with an id already present replaces the earlier entry.
        objectsById[object->GetID()] = object;
        object->OnStart();
    }
    pendingAdditions.clear();
    for (std::size_t i = 0; i < pendingRemovals.size(); ++i) {
        const Core::Pointer<GameObject> object = pendingRemovals[i];
        node->RemoveChild(object->GetNode());
        const auto listed = objectsById.find(object->GetID());
        // Erased only when the entry is this very object, so a newer object under the same id
        // stays.
        if (listed != objectsById.end() && listed->second == object) objectsById.erase(listed);
        object->OnEnd();
        // OnEnd runs before Remove, while the object is already out of the node and the id map.
        object->Remove();
    }
    pendingRemovals.clear();
    // The layer's own Update runs after both queues are applied and before the objects update.
    Update(dt);
    for (const auto& entry : objectsById) {
        GameObject* const object = entry.second.Get();
        // A destroyed object only waits for its removal.
        if (!object->IsDestroyed()) object->FrameUpdate(dt);
    }
}

void Layer::UpdatePass2(float dt) {
    for (const auto& entry : objectsById) {
        GameObject* const object = entry.second.Get();
        // Remote copies get FrameUpdate but skip passes 2 and 3.
        if (!object->IsRemoteCopy() && !object->IsDestroyed()) object->UpdatePass2(dt);
    }
}

void Layer::UpdatePass3(float dt) {
    for (const auto& entry : objectsById) {
        GameObject* const object = entry.second.Get();
        if (!object->IsRemoteCopy() && !object->IsDestroyed()) object->UpdatePass3(dt);
    }
}

void Layer::RefreshTransforms() {
    for (const auto& entry : objectsById) entry.second->RefreshTransform();
}

void Layer::CallOnEnd() {
    // OnEnd is called on each live object without removing it.
    for (const auto& entry : objectsById) entry.second->OnEnd();
}

// Does nothing here.
void Layer::Update(float) {}

void Layer::End() {
    // Runs once; the ended flag is saved, so a loaded layer that had ended skips it as well.
    if (ended) return;
    for (const auto& entry : objectsById) entry.second->Remove();
    // Objects still waiting to enter are taken off too: they name this layer, which may go
    // before they do.
    for (const Core::Pointer<GameObject>& object : pendingAdditions) object->Remove();
    if (Collision2D::CollisionEngine* const collisions = Collisions()) {
        // Only static shapes are taken off the collision layer.
        collisions->RemoveStaticObjects(collisionLayerId);
    }
    ended = true;
}

// ---- collision ----

bool Layer::SetCollisionProperties(const Math::Point2D& origin, std::int32_t width, std::int32_t height,
                                   std::int32_t cellSize) {
    // An invalid partition leaves both the engine and the stored values unchanged.
    if (!Collision2D::CollisionEngine::IsPartitionValid(width, height, cellSize)) return false;
    if (Collision2D::CollisionEngine* const collisions = Collisions()) {
        collisions->SetLayerPartition(collisionLayerId, origin, width, height, cellSize);
    }
    // Stored even without a collision engine, so Save still writes them.
    partitionOrigin = origin;
    partitionWidth = width;
    partitionHeight = height;
    partitionCellSize = cellSize;
    return true;
}

std::uint32_t Layer::AddStaticLineSegment(const Math::Point2D& a, const Math::Point2D& b, std::uint8_t z,
                                          std::int32_t userId) {
    // Returns the shape's collision id, or 0 when the engine refuses it.
    return AddStaticShape<Collision2D::StaticCollisionLineSegment>(
        collisionLayerId, z, userId,
        [&](Collision2D::StaticCollisionLineSegment& segment) { segment.SetLineSegment(Math::LineSegment2D(a, b)); });
}

std::uint32_t Layer::AddStaticCircle(const Math::Point2D& centre, float radius, std::uint8_t z, std::int32_t userId) {
    return AddStaticShape<Collision2D::StaticCollisionCircle>(
        collisionLayerId, z, userId,
        [&](Collision2D::StaticCollisionCircle& circle) { circle.SetCircle(Math::Circle2D(centre, radius)); });
}

void Layer::SetVisibleCollisionData(bool visible) {
    visibleCollisionData = visible;
    // Hiding destroys every display and clears both lists, so showing again rebuilds them from
    // slot 1.
    if (!visible) {
        for (const Core::Pointer<Circle>& display : circleDisplays) {
            if (display) display->Destroy();
        }
        for (const Core::Pointer<Line>& display : segmentDisplays) {
            if (display) display->Destroy();
        }
        circleDisplays.clear();
        segmentDisplays.clear();
        return;
    }
    const Collision2D::CollisionEngine* const collisions = Collisions();
    const Collision2D::CollisionLayer* const collisionLayer =
        collisions != nullptr ? collisions->GetLayer(collisionLayerId) : nullptr;
    // Without the collision layer, the flag is set but nothing is shown.
    if (collisionLayer == nullptr) return;
    // One entry per slot from slot 1 on (empty for an empty slot), so a later call shows only
    // the shapes added since.
    for (std::int64_t slot = static_cast<std::int64_t>(circleDisplays.size()) + 1;
         slot < collisionLayer->GetStaticCirclesNumber(); ++slot) {
        // If GetStaticCirclesNumber returns 4 on a first call with empty lists, slots 1 to 3 are
        // handled and circleDisplays ends with 3 entries; a later call starts at slot 4.
        const Collision2D::StaticCollisionCircle* const shape = collisionLayer->GetStaticCircle(slot);
        if (shape == nullptr) {
            // An empty placeholder keeps the list's size in step with the slots.
            circleDisplays.emplace_back();
            continue;
        }
        const Core::Pointer<Circle> display = CORE_NEW Circle(shape->GetCircle().radius);
        display->SetPosition(shape->GetCircle().center);
        display->SetVisible(true);
        display->SetModulationColor(collisionDataColor);
        circleDisplays.push_back(display);
        // Displays are ordinary game objects: they enter at the next FrameUpdate.
        AddGameObject(display.Get());
    }
    for (std::int64_t slot = static_cast<std::int64_t>(segmentDisplays.size()) + 1;
         slot < collisionLayer->GetStaticLineSegmentsNumber(); ++slot) {
        const Collision2D::StaticCollisionLineSegment* const shape = collisionLayer->GetStaticLineSegment(slot);
        if (shape == nullptr) {
            segmentDisplays.emplace_back();
            continue;
        }
        const Math::LineSegment2D& geometry = shape->GetLineSegment();
        const Core::Pointer<Line> display = CORE_NEW Line(geometry.pointA, geometry.pointB);
        display->SetVisible(true);
        display->SetModulationColor(collisionDataColor);
        segmentDisplays.push_back(display);
        AddGameObject(display.Get());
    }
}

// Null placeholders for empty slots are skipped.
void Layer::SetCollisionDataColor(const Math::Color& color) {
    collisionDataColor = color;
    for (const Core::Pointer<Circle>& display : circleDisplays) {
        if (display) display->SetModulationColor(color);
    }
    for (const Core::Pointer<Line>& display : segmentDisplays) {
        if (display) display->SetModulationColor(color);
    }
}

void Layer::SetLayerPartitionColor(const Math::Color& color) {
    layerPartitionColor = color;
    // Recolours only the partition displays that already exist.
    for (const Core::Pointer<GameObject>& display : partitionDisplays) {
        if (display) display->SetModulationColor(color);
    }
}

// ---- saved state ----

namespace {

void WriteList(Core::File* file, const std::vector<Core::Pointer<GameObject>>& objects) {
    // The count is written as int32 first; ReadList reads it back through ReadCount.
    file->WriteValue(static_cast<std::int32_t>(objects.size()));
    for (const Core::Pointer<GameObject>& object : objects) file->WriteObject(object.Get());
}

} // namespace

// Load reads the fields in exactly this order.
void Layer::Save(Core::File* file) {
    *file << name_;
    file->WriteValue(zOrder);
    file->WriteValue(scaleX);
    file->WriteValue(scaleY);
    file->WriteValue(rotation);
    file->WriteValue(index);
    file->WriteValue(static_cast<std::uint8_t>(ended ? 1 : 0));
    file->WriteValue(collisionLayerId);
    // The by-name index is written before the live objects, then both queues follow.
    file->WriteValue(static_cast<std::int32_t>(objectsByName.size()));
    for (const auto& entry : objectsByName) {
        *file << entry.first;
        WriteList(file, entry.second);
    }
    file->WriteValue(static_cast<std::int32_t>(objectsById.size()));
    for (const auto& entry : objectsById) {
        // Each id is written with its object, so Load restores the map keys as they were.
        file->WriteValue(entry.first);
        file->WriteObject(entry.second.Get());
    }
    WriteList(file, pendingAdditions);
    WriteList(file, pendingRemovals);
    file->WriteValue(static_cast<std::uint8_t>(visibleCollisionData ? 1 : 0));
    file->WriteValue(static_cast<std::uint8_t>(visibleLayerPartition ? 1 : 0));
    *file << collisionDataColor;
    *file << layerPartitionColor;
    file->WriteValue(partitionOrigin.x);
    file->WriteValue(partitionOrigin.y);
    file->WriteValue(partitionWidth);
    file->WriteValue(partitionHeight);
    file->WriteValue(partitionCellSize);
}

// False when the count cannot be read or the stream fails; null objects are dropped.
bool Layer::ReadList(Core::File* file, ObjectList& out) {
    std::int32_t count = 0;
    if (!Internal::ReadCount(file, count)) return false;
    // out is cleared only after a valid count is read.
    out.clear();
    for (std::int32_t i = 0; i < count && !file->Failed(); ++i) {
        const Core::Pointer<GameObject> object = Internal::ReadObjectOf<GameObject>(file);
        if (object) out.push_back(object);
    }
    return !file->Failed();
}

void Layer::Load(Core::File* file) {
    std::uint8_t flag = 0;
    *file >> name_;
    file->ReadValue(zOrder);
    file->ReadValue(scaleX);
    file->ReadValue(scaleY);
    file->ReadValue(rotation);
    file->ReadValue(index);
    file->ReadValue(flag);
    ended = flag != 0;
    file->ReadValue(collisionLayerId);
    // A failed header stops the load before any object is read.
    if (file->Failed()) return;
    // The node's matrix is rebuilt from the zOrder, scale and rotation just read.
    RefreshTransform();
    std::int32_t names = 0;
    if (!Internal::ReadCount(file, names)) return;
    objectsByName.clear();
    for (std::int32_t i = 0; i < names; ++i) {
        Core::String objectName;
        *file >> objectName;
        ObjectList list;
        if (!ReadList(file, list)) return;
        // Empty name lists are not restored, keeping every key non-empty.
        if (!list.empty()) objectsByName[objectName] = list;
    }
    std::int32_t live = 0;
    if (!Internal::ReadCount(file, live)) return;
    objectsById.clear();
    for (std::int32_t i = 0; i < live; ++i) {
        std::int32_t id = 0;
        file->ReadValue(id);
        const Core::Pointer<GameObject> object = Internal::ReadObjectOf<GameObject>(file);
        if (file->Failed()) return;
        // An object is on one layer at most: a stream that lists it on two keeps the first.
        if (!object || (object->GetLayer() != nullptr && object->GetLayer() != this)) continue;
        objectsById[id] = object;
        // A live object is attached both to this layer and to the scene node, as FrameUpdate would
        // do.
        object->SetLayer(this);
        node->AddChild(object->GetNode());
    }
    if (!ReadList(file, pendingAdditions) || !ReadList(file, pendingRemovals)) return;
    // Pending additions that already belong to another layer are dropped; the rest are claimed
    // below.
    pendingAdditions.erase(std::remove_if(pendingAdditions.begin(), pendingAdditions.end(),
                                          [this](const Core::Pointer<GameObject>& object) {
                                              return object->GetLayer() != nullptr && object->GetLayer() != this;
                                          }),
                           pendingAdditions.end());
    // Pending removals are not claimed here: they already named this layer when they were queued.
    for (const Core::Pointer<GameObject>& object : pendingAdditions) object->SetLayer(this);
    file->ReadValue(flag);
    visibleCollisionData = flag != 0;
    file->ReadValue(flag);
    visibleLayerPartition = flag != 0;
    *file >> collisionDataColor;
    *file >> layerPartitionColor;
    // The partition is restored only into the fields; SetCollisionProperties is not called.
    file->ReadValue(partitionOrigin.x);
    file->ReadValue(partitionOrigin.y);
    file->ReadValue(partitionWidth);
    file->ReadValue(partitionHeight);
    file->ReadValue(partitionCellSize);
}

} // namespace Brackwell
