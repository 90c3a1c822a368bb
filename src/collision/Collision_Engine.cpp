/*
 * Routes every id-based request of the game to the layer that owns the object. An id is decoded
 * into layer, kind and slot. The layer is found by its index in the list and asked for the object,
 * and the object's own kind is checked before any cast. The engine owns its layers through
 * unique_ptr, so Clear and the destructor destroy them along with everything they hold. Save
 * writes a layer count and then each layer's record. Load reads that count, appends the layers it
 * reads and removes them again if any record fails.
 */
#include "Collision_Engine.h"

#include "Collision_GridLimits.h"
#include "Core_File.h"
#include "Core_ScriptHandles.h"

#include <algorithm>

namespace Collision2D {

namespace {

// A saved engine holds at most this many layers: layer bytes name 256.
constexpr std::int32_t kMaximumLayers = 256;

} // namespace

// The engine is often a member or a local: its script values turn stale here.
CollisionEngine::~CollisionEngine() {
    // Runs before Clear, so it is called while the layers and their objects still exist.
    Core::ForgetScriptHandles(this, sizeof(*this));
    Clear();
}

int CollisionEngine::AddLayer() {
    // The new layer takes its layerId from the layer counter as it is constructed and starts with
    // a default grid. The returned position is the index that GetLayer and the layer byte of ids
    // use.
    layers.push_back(std::unique_ptr<CollisionLayer>(CORE_NEW CollisionLayer));
    return static_cast<int>(layers.size() - 1);
}

CollisionLayer* CollisionEngine::GetLayer(std::uint32_t layer) const {
    // The index is unsigned, so there is no negative case. Any index at or past the end gives
    // null.
    return layer < layers.size() ? layers[layer].get() : nullptr;
}

bool CollisionEngine::IsPartitionValid(int width, int height, int cellSize) {
    if (width < 0 || height < 0) return false;
    // A cell size below 50, including 0 or a negative one, is raised to 50, so the division below
    // never divides by zero.
    const std::int64_t side = std::max(cellSize, MinimumCellSize);
    // The count is worked in 64 bits because int sizes divided by 50 can still overflow an int
    // product. Example: 1000 x 500 with cellSize 20 gives side 50 and (20 + 1) * (10 + 1) = 231
    // cells, which is accepted.
    return (width / side + 1) * (height / side + 1) <= MaximumGridCells;
}

bool CollisionEngine::SetLayerPartition(std::uint32_t layer, const Math::Point2D& origin, int width, int height,
                                        int cellSize) {
    CollisionLayer* const target = GetLayer(layer);
    if (target == nullptr || !IsPartitionValid(width, height, cellSize)) return false;
    // The same raise IsPartitionValid applies, so the grid built here has exactly the cell count
    // that was checked.
    if (cellSize < MinimumCellSize) cellSize = MinimumCellSize;
    // Rows come from the height and columns from the width, and rows are passed first. Example:
    // 640 x 480 with cellSize 100 gives 5 rows and 7 columns.
    return target->SetPartition(origin, width, height, height / cellSize + 1, width / cellSize + 1, cellSize);
}

void CollisionEngine::Update(float dt) {
    // Each layer runs its whole pipeline before the next layer starts, so objects in different
    // layers never meet.
    for (const auto& layer : layers) layer->Update(dt);
}

void CollisionEngine::Clear() {
    layers.clear();
    // The counters are reset only after every layer and object is destroyed, so new layers and
    // statics made after Clear start numbering again.
    CollisionLayer::ResetSerialNumbers();
    StaticCollisionCircle::ResetSerialNumbers();
    StaticCollisionLineSegment::ResetSerialNumbers();
    TileMap::ResetSerialNumbers();
}

CollisionId CollisionEngine::AddCollisionObject(MainCollisionObject* object, std::uint8_t layer,
                                                const Math::Point2D& position) {
    CollisionLayer* const target = GetLayer(layer);
    return target != nullptr ? target->AddCollisionObject(object, position) : 0;
}

CollisionLayer* CollisionEngine::LayerOf(CollisionId id) const { return GetLayer(DecodeCollisionId(id).layer); }

MainCollisionObject* CollisionEngine::ObjectOf(const DecodedCollisionId& decoded) const {
    const CollisionLayer* const layer = GetLayer(decoded.layer);
    // The layer's GetObject gives null for any kind other than its four, so an unknown kind needs
    // no check here.
    return layer != nullptr ? layer->GetObject(decoded.kind, decoded.slot) : nullptr;
}

MainCollisionObject* CollisionEngine::GetCollisionObject(CollisionId id) const { return ObjectOf(DecodeCollisionId(id)); }

// The id is decoded once; an id of another kind is refused before any layer is asked.
template <typename T>
T* CollisionEngine::ObjectOfKind(CollisionId id, int kind) const {
    const DecodedCollisionId decoded = DecodeCollisionId(id);
    if (decoded.kind != kind) return nullptr;
    MainCollisionObject* const object = ObjectOf(decoded);
    // The second check on the object's own GetKind makes sure the static_cast only ever turns an
    // object into its real class.
    return object != nullptr && object->GetKind() == kind ? static_cast<T*>(object) : nullptr;
}

DynamicObject* CollisionEngine::GetDynamicObject(CollisionId id) const {
    return ObjectOfKind<DynamicObject>(id, KindDynamicObject);
}

CollisionId CollisionEngine::CloneCollisionObject(CollisionId id, const Math::Point2D& position, void* owner) {
    CollisionLayer* const layer = LayerOf(id);
    // Only the bits under MaximumIndex are passed on. The layer decodes kind and slot from them
    // and supplies its own layer id and Z for the copy.
    return layer != nullptr ? layer->CloneCollisionObject(id & MaximumIndex, position, owner) : 0;
}

void CollisionEngine::RemoveCollisionObject(CollisionId id) {
    const DecodedCollisionId decoded = DecodeCollisionId(id);
    CollisionLayer* const layer = GetLayer(decoded.layer);
    if (layer == nullptr) return;
    // Removal goes by the kind byte of the id alone, without looking the object up. An unknown
    // kind is ignored.
    switch (decoded.kind) {
    case KindDynamicObject:
        layer->RemoveDynamicObject(decoded.slot);
        break;
    case KindStaticCircle:
        layer->RemoveStaticCircle(decoded.slot);
        break;
    case KindStaticLineSegment:
        layer->RemoveStaticLineSegment(decoded.slot);
        break;
    case KindTileMap:
        layer->RemoveTileMap(decoded.slot);
        break;
    default:
        break;
    }
}

void CollisionEngine::RemoveStaticObjects(std::uint32_t layer) {
    CollisionLayer* const target = GetLayer(layer);
    if (target == nullptr) return;
    // Only statics are removed; dynamic objects and tile maps stay in the layer.
    target->RemoveStaticCircles();
    target->RemoveStaticLineSegments();
}

CollisionResults* CollisionEngine::GetCollisionResults(CollisionId id) const {
    DynamicObject* const object = GetDynamicObject(id);
    // The pointer leads into the dynamic object and stays usable only as long as that object is
    // not removed.
    return object != nullptr ? &object->collisionResults : nullptr;
}

bool CollisionEngine::ObjectInCollision(CollisionId id) const {
    const CollisionResults* const results = GetCollisionResults(id);
    return results != nullptr && results->HasContacts();
}

// ---- per-object settings ----

void CollisionEngine::SetObjectPosition(CollisionId id, const Math::Point2D& position) {
    // A dynamic object is tried first, then a tile map. Ids of other kinds change nothing.
    if (DynamicObject* const object = GetDynamicObject(id)) object->SetPosition(position);
    else if (TileMap* const map = ObjectOfKind<TileMap>(id, KindTileMap)) map->SetPosition(position);
}

void CollisionEngine::SetObjectOldPosition(CollisionId id, const Math::Point2D& position) {
    if (DynamicObject* const object = GetDynamicObject(id)) object->SetOldPosition(position);
}

void CollisionEngine::SetObjectOrientation(CollisionId id, float degrees) {
    if (DynamicObject* const object = GetDynamicObject(id)) object->SetOrientation(degrees);
}

void CollisionEngine::SetObjectOldOrientation(CollisionId id, float degrees) {
    if (DynamicObject* const object = GetDynamicObject(id)) object->SetOldOrientation(degrees);
}

void CollisionEngine::SetObjectCenter(CollisionId id, const Math::Point2D& offset) {
    if (DynamicObject* const object = GetDynamicObject(id)) object->SetCenter(offset);
    else if (TileMap* const map = ObjectOfKind<TileMap>(id, KindTileMap)) map->SetCenter(offset);
}

CollisionId CollisionEngine::SetObjectZCollision(CollisionId id, std::uint8_t z) {
    if (DecodeCollisionId(id).slot == 0) return 0;
    MainCollisionObject* const object = GetCollisionObject(id);
    if (object == nullptr) return id;
    // The dispatch goes by the object's own kind, because each class has its own SetZCollision.
    // The id is not recomposed, so its Z byte keeps the old value.
    switch (object->GetKind()) {
    case KindDynamicObject:
        static_cast<DynamicObject*>(object)->SetZCollision(z);
        break;
    case KindStaticCircle:
        static_cast<StaticCollisionCircle*>(object)->SetZCollision(z);
        break;
    case KindStaticLineSegment:
        static_cast<StaticCollisionLineSegment*>(object)->SetZCollision(z);
        break;
    case KindTileMap:
        static_cast<TileMap*>(object)->SetZCollision(z);
        break;
    default:
        break;
    }
    return id;
}

void CollisionEngine::SetObjectBoundingRectangle(CollisionId id, const QorRect& rect) {
    // A dynamic object's local rectangle is overwritten directly. For a tile map the value goes to
    // its current rectangle through SetCurrentBoundingRectangle.
    if (DynamicObject* const object = GetDynamicObject(id)) object->boundingRectangle = rect;
    else if (TileMap* const map = ObjectOfKind<TileMap>(id, KindTileMap)) map->SetCurrentBoundingRectangle(rect);
}

QorRect CollisionEngine::GetObjectBoundingRectangle(CollisionId id) const {
    if (const DynamicObject* const object = GetDynamicObject(id)) return object->boundingRectangle;
    if (const TileMap* const map = ObjectOfKind<TileMap>(id, KindTileMap)) return map->GetBoundingRectangle();
    return QorRect();
}

QorRect CollisionEngine::GetCurrentObjectBoundingRectangle(CollisionId id) const {
    if (const DynamicObject* const object = GetDynamicObject(id)) return object->GetCurrentBoundingRectangle();
    if (const TileMap* const map = ObjectOfKind<TileMap>(id, KindTileMap)) return map->GetCurrentBoundingRectangle();
    return QorRect();
}

// ---- saved state ----

bool CollisionEngine::Save(Core::File* file) const {
    // The count is written as a 32-bit value, and Load refuses any count above 256.
    file->WriteValue(static_cast<std::int32_t>(layers.size()));
    for (const auto& layer : layers) {
        // Writing stops at the first layer that fails, and false is returned with a partial record
        // left in the file.
        if (!layer->Save(file)) return false;
    }
    // Failed is checked once at the end, which also catches a failed write of the count.
    return !file->Failed();
}

bool CollisionEngine::Load(Core::File* file) {
    std::int32_t count = 0;
    // The count is bounded before any layer is allocated, so a corrupt count cannot make the loop
    // run on.
    if (!file->ReadValue(count) || count < 0 || count > kMaximumLayers) return false;
    const std::size_t before = layers.size();
    for (std::int32_t i = 0; i < count; ++i) {
        // The loading constructor does not advance the layer counter or build a grid; Load fills
        // layerId, the counter and the grid from the record.
        std::unique_ptr<CollisionLayer> layer(CORE_NEW CollisionLayer(CollisionLayer::LoadingTag{}));
        if (!layer->Load(file)) {
            layers.resize(before);
            return false;
        }
        layers.push_back(std::move(layer));
    }
    return true;
}

} // namespace Collision2D
