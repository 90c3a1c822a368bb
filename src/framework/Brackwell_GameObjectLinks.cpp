// The game object's links to the engines: its collision object and the queries over its
// collision results, its rigid body, and its network identity.

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Network.h"
#include "Collision_Engine.h"
#include "Internal_FrameworkServices.h"
#include "Physics_Engine.h"
#include "Physics_MassProperties.h"
#include "Physics_RigidBody.h"

namespace Brackwell {

namespace {

using Internal::Collisions;
using Internal::Network;
using Internal::Physics;
using Internal::UsedRecords;

// Record i of a buffer when 0 <= i < count (and inside the buffer), else null.
template <typename T>
T* RecordAt(std::vector<T>& records, std::int32_t count, std::int32_t index) {
    // Returns null unless the index is under both the engine's count and the vector's size. With
    // count 3 and a buffer of 2 records, index 2 gives null, and so does any negative index.
    if (index < 0 || index >= count || static_cast<std::size_t>(index) >= records.size()) return nullptr;
    return &records[static_cast<std::size_t>(index)];
}

// The framework object owning the collision object an id names; null when there is none.
GameObject* OwnerOf(Collision2D::CollisionId id) {
    // Without a collision engine there is nothing to look up. The owner pointer is cast to
    // GameObject, which holds for collision objects added through AddCollision, since that sets
    // this object as the owner.
    const Collision2D::CollisionEngine* const collisions = Collisions();
    if (collisions == nullptr) return nullptr;
    const Collision2D::MainCollisionObject* const object = collisions->GetCollisionObject(id);
    return object != nullptr ? static_cast<GameObject*>(object->GetOwner()) : nullptr;
}

// Scans every slot of the fixed-size array and returns true at the first equal id.
bool HasUserId(const std::uint32_t (&ids)[Collision2D::ShapeContact::MaximumPoints], std::uint32_t userId) {
    for (const std::uint32_t id : ids) {
        if (id == userId) return true;
    }
    return false;
}

// Whether a shape record names one of the own shapes with myUserId (and, when asked, the touched
// shape has otherUserId).
bool MatchesOwnShape(const Collision2D::ShapeContact& record, bool lineSegments, std::uint32_t myUserId,
                     bool matchOther, std::uint32_t otherUserId) {
    // The touched-shape filter is checked first, so a record for the wrong other shape is rejected
    // before the own-id array is scanned.
    if (matchOther && record.userId != otherUserId) return false;
    // lineSegments chooses which of the record's own-id arrays is searched (segments or circles),
    // not which contact list is walked.
    return HasUserId(lineSegments ? record.myLineSegmentUserId : record.myCircleUserId, myUserId);
}

// Walks static circles, static segments, and the circle and segment records inside each geometric
// dynamic contact. Rectangle and tile-map contacts are not searched. Returns true at the first
// record that matches.
bool IsOwnShapeCollided(const Collision2D::CollisionResults* results, bool lineSegments, std::uint32_t myUserId,
                        bool matchOther, std::uint32_t otherUserId) {
    if (results == nullptr) return false;
    // Each list is bounded by UsedRecords over the buffer and its current count, as in the other
    // loops here.
    for (std::size_t i = 0; i < UsedRecords(results->staticCircles, results->currentStaticCirclesNumber); ++i) {
        if (MatchesOwnShape(results->staticCircles[i], lineSegments, myUserId, matchOther, otherUserId)) return true;
    }
    for (std::size_t i = 0; i < UsedRecords(results->staticLineSegments, results->currentStaticLineSegmentsNumber);
         ++i) {
        if (MatchesOwnShape(results->staticLineSegments[i], lineSegments, myUserId, matchOther, otherUserId)) {
            return true;
        }
    }
    for (std::size_t i = 0; i < UsedRecords(results->dynamicObjects, results->currentDynamicObjectsNumber); ++i) {
        const Collision2D::DGEO_C& contact = results->dynamicObjects[i];
        for (std::size_t c = 0; c < UsedRecords(contact.circles, contact.currentCirclesNumber); ++c) {
            if (MatchesOwnShape(contact.circles[c], lineSegments, myUserId, matchOther, otherUserId)) return true;
        }
        for (std::size_t s = 0; s < UsedRecords(contact.lineSegments, contact.currentLineSegmentsNumber); ++s) {
            if (MatchesOwnShape(contact.lineSegments[s], lineSegments, myUserId, matchOther, otherUserId)) {
                return true;
            }
        }
    }
    return false;
}

// Whether a record in use touches the other party's shape with that user id.
template <typename Record>
bool AnyRecordHasUserId(const std::vector<Record>& records, std::int32_t count, std::uint32_t userId) {
    // Compares the record's userId, which names the other party's shape, not one of this object's
    // own shapes.
    for (std::size_t i = 0; i < UsedRecords(records, count); ++i) {
        if (records[i].userId == userId) return true;
    }
    return false;
}

// The same over the segment (circle) records of every geometric contact.
bool AnyDynamicShapeHasUserId(const Collision2D::CollisionResults* results, bool lineSegments, std::uint32_t userId) {
    // lineSegments picks the segment list or the circle list of every geometric contact. Static
    // shapes are handled by IsCollidedWithLineSegment and IsCollidedWithCircle.
    if (results == nullptr) return false;
    for (std::size_t i = 0; i < UsedRecords(results->dynamicObjects, results->currentDynamicObjectsNumber); ++i) {
        const Collision2D::DGEO_C& contact = results->dynamicObjects[i];
        if (lineSegments ? AnyRecordHasUserId(contact.lineSegments, contact.currentLineSegmentsNumber, userId)
                         : AnyRecordHasUserId(contact.circles, contact.currentCirclesNumber, userId)) {
            return true;
        }
    }
    return false;
}

template <typename Entry>
bool EntryMatches(const Entry& entry, const TileMapEntryFilter& filter) {
    // With the default filter every entry matches. With tileId 7 and cellX 3, an entry of id 7 in
    // column 3 matches whatever its row or side.
    if (filter.tileId != 255 && entry.id != filter.tileId) return false;
    // The hot-spot index is compared only when useHotSpot is set and the index is not negative.
    if (filter.useHotSpot && filter.hotSpotIndex >= 0 && entry.hotSpotIndex != filter.hotSpotIndex) return false;
    if (filter.cellX >= 0 && entry.cellX != filter.cellX) return false;
    if (filter.cellY >= 0 && entry.cellY != filter.cellY) return false;
    if (filter.collisionSide != 0 && entry.collisionSide != filter.collisionSide) return false;
    return true;
}

template <typename Entry>
void CollectEntries(const std::vector<Entry>& entries, std::uint32_t count, std::int32_t firstEntry,
                    const TileMapEntryFilter& filter, std::vector<std::int32_t>& out) {
    // Only the used part of the list is scanned. A count of 10 over a vector of 6 entries scans 6.
    // A negative firstEntry starts at 0, and one at or past the used size adds nothing. Results
    // are appended, so the caller clears the output.
    const std::size_t used = std::min(entries.size(), static_cast<std::size_t>(count));
    for (std::size_t i = firstEntry > 0 ? static_cast<std::size_t>(firstEntry) : 0; i < used; ++i) {
        if (EntryMatches(entries[i], filter)) out.push_back(static_cast<std::int32_t>(i));
    }
}

} // namespace

// ---- collision ----

std::int32_t GameObject::AddCollision(Collision2D::MainCollisionObject* object, std::int32_t layerCollisionId) {
    // A null object returns 0 and leaves any current collision object in place.
    if (object == nullptr) return 0;
    Collision2D::CollisionEngine* const collisions = Collisions();
    // The engine takes the object; when nothing takes it, it would be lost.
    if (collisions == nullptr || layerCollisionId < 0 || layerCollisionId > 255) {
        delete object;
        return 0;
    }
    // A second collision object replaces the first, which would otherwise stay as a collider
    // that nothing owns.
    RemoveCollision();
    object->SetOwner(this);
    const Collision2D::CollisionId added =
        collisions->AddCollisionObject(object, static_cast<std::uint8_t>(layerCollisionId), position);
    // An id of 0 means the engine did not take the object. collisionId then becomes 0, so a later
    // RemoveCollision returns false.
    if (added == 0) delete object;
    collisionId = static_cast<std::int32_t>(added);
    return collisionId;
}

bool GameObject::RemoveCollision() {
    // An id of 0 means no collision object. When the engine is gone, the id is still cleared and
    // true is returned.
    if (collisionId == 0) return false;
    if (Collision2D::CollisionEngine* const collisions = Collisions()) {
        collisions->RemoveCollisionObject(static_cast<Collision2D::CollisionId>(collisionId));
    }
    collisionId = 0;
    return true;
}

Collision2D::CollisionResults* GameObject::GetCollisionResults() const {
    const Collision2D::CollisionEngine* const collisions = Collisions();
    // The engine is asked only for a real id; 0 gives null without a lookup.
    if (collisions == nullptr || collisionId == 0) return nullptr;
    return collisions->GetCollisionResults(static_cast<Collision2D::CollisionId>(collisionId));
}

bool GameObject::ObjectInCollision() const {
    const Collision2D::CollisionResults* const results = GetCollisionResults();
    // Whether any contact is counted is decided by the results' own HasContacts.
    return results != nullptr && results->HasContacts();
}

std::int32_t GameObject::GetNumberOfCollidedSprites(bool geometric) const {
    const Collision2D::CollisionResults* const results = GetCollisionResults();
    if (results == nullptr) return 0;
    // The geometric list holds dynamic-object (DGEO_C) contacts. The other list holds rectangle
    // (BRECT_C) contacts, so the two counts can differ for one frame.
    return geometric ? results->currentDynamicObjectsNumber : results->currentRectanglesNumber;
}

std::int32_t GameObject::GetNumberOfCollidedCircles() const {
    const Collision2D::CollisionResults* const results = GetCollisionResults();
    return results != nullptr ? results->currentStaticCirclesNumber : 0;
}

std::int32_t GameObject::GetNumberOfCollidedLineSegments() const {
    const Collision2D::CollisionResults* const results = GetCollisionResults();
    return results != nullptr ? results->currentStaticLineSegmentsNumber : 0;
}

std::int32_t GameObject::GetNumberOfCollidedTileMaps() const {
    const Collision2D::CollisionResults* const results = GetCollisionResults();
    return results != nullptr ? results->currentTileMapsNumber : 0;
}

Collision2D::DGEO_C* GameObject::GetCollidedSpriteGeometricData(std::int32_t index) const {
    Collision2D::CollisionResults* const results = GetCollisionResults();
    return results != nullptr ? RecordAt(results->dynamicObjects, results->currentDynamicObjectsNumber, index)
                              : nullptr;
}

Collision2D::BRECT_C* GameObject::GetCollidedSpriteRectangleData(std::int32_t index) const {
    Collision2D::CollisionResults* const results = GetCollisionResults();
    return results != nullptr ? RecordAt(results->rectangles, results->currentRectanglesNumber, index) : nullptr;
}

Collision2D::CIR_C* GameObject::GetCollidedCircleData(std::int32_t index) const {
    Collision2D::CollisionResults* const results = GetCollisionResults();
    return results != nullptr ? RecordAt(results->staticCircles, results->currentStaticCirclesNumber, index)
                              : nullptr;
}

Collision2D::LNS_C* GameObject::GetCollidedLineSegmentData(std::int32_t index) const {
    Collision2D::CollisionResults* const results = GetCollisionResults();
    return results != nullptr
               ? RecordAt(results->staticLineSegments, results->currentStaticLineSegmentsNumber, index)
               : nullptr;
}

Collision2D::TMAP_C* GameObject::GetCollidedTileMapData(std::int32_t index) const {
    Collision2D::CollisionResults* const results = GetCollisionResults();
    return results != nullptr ? RecordAt(results->tileMaps, results->currentTileMapsNumber, index) : nullptr;
}

// The record's id names the other party's collision object. It is resolved as a dynamic object and
// its owner is cast back to a framework object.
GameObject* GameObject::GetCollidedSprite(std::int32_t index, bool geometric) const {
    std::int32_t otherId = 0;
    if (geometric) {
        const Collision2D::DGEO_C* const record = GetCollidedSpriteGeometricData(index);
        if (record == nullptr) return nullptr;
        // The record is reached through the indexed getters, so an index out of range returns null
        // before any engine lookup.
        otherId = record->id;
    } else {
        const Collision2D::BRECT_C* const record = GetCollidedSpriteRectangleData(index);
        if (record == nullptr) return nullptr;
        otherId = record->id;
    }
    const Collision2D::CollisionEngine* const collisions = Collisions();
    if (collisions == nullptr) return nullptr;
    const Collision2D::DynamicObject* const other =
        collisions->GetDynamicObject(static_cast<Collision2D::CollisionId>(otherId));
    return other != nullptr ? static_cast<GameObject*>(other->GetOwner()) : nullptr;
}

Collision2D::DynamicObject* GameObject::GetCollisionObject() const {
    const Collision2D::CollisionEngine* const collisions = Collisions();
    if (collisions == nullptr) return nullptr;
    // The id is passed on as is, even 0; the result is whatever the engine's dynamic-object lookup
    // returns for it.
    return collisions->GetDynamicObject(static_cast<Collision2D::CollisionId>(collisionId));
}

Collision2D::TileMap* GameObject::GetTileMapCollisionObject() const {
    const Collision2D::CollisionEngine* const collisions = Collisions();
    if (collisions == nullptr) return nullptr;
    const auto id = static_cast<Collision2D::CollisionId>(collisionId);
    // The kind is read from the id's low 16 bits before the lookup. It is then confirmed on the
    // object itself, so both must say tile map before the downcast.
    if (Collision2D::GetKindOfIndex(id & 0xFFFFu) != Collision2D::KindTileMap) return nullptr;
    Collision2D::MainCollisionObject* const object = collisions->GetCollisionObject(id);
    if (object == nullptr || object->GetKind() != Collision2D::KindTileMap) return nullptr;
    return static_cast<Collision2D::TileMap*>(object);
}

bool GameObject::IsCollidedWithSprite(const Core::String& otherName, bool geometric) const {
    // Each index goes through GetCollidedSprite. Contacts whose other party has no owner are
    // skipped, not counted as a match.
    const std::int32_t count = GetNumberOfCollidedSprites(geometric);
    for (std::int32_t i = 0; i < count; ++i) {
        const GameObject* const other = GetCollidedSprite(i, geometric);
        if (other != nullptr && other->GetName() == otherName) return true;
    }
    return false;
}

bool GameObject::IsCollidedWithSpriteLineSegment(std::uint32_t userId) const {
    return AnyDynamicShapeHasUserId(GetCollisionResults(), true, userId);
}

bool GameObject::IsCollidedWithSpriteCircle(std::uint32_t userId) const {
    return AnyDynamicShapeHasUserId(GetCollisionResults(), false, userId);
}

bool GameObject::IsCollidedWithLineSegment(std::uint32_t userId) const {
    const Collision2D::CollisionResults* const results = GetCollisionResults();
    return results != nullptr &&
           AnyRecordHasUserId(results->staticLineSegments, results->currentStaticLineSegmentsNumber, userId);
}

bool GameObject::IsCollidedWithCircle(std::uint32_t userId) const {
    const Collision2D::CollisionResults* const results = GetCollisionResults();
    return results != nullptr && AnyRecordHasUserId(results->staticCircles, results->currentStaticCirclesNumber, userId);
}

bool GameObject::IsCollidedWithTileMap(const Core::String& tileMapName) const {
    const Collision2D::CollisionResults* const results = GetCollisionResults();
    if (results == nullptr) return false;
    for (std::size_t i = 0; i < UsedRecords(results->tileMaps, results->currentTileMapsNumber); ++i) {
        // Unlike sprite contacts, a tile-map record's id is resolved with the general
        // collision-object lookup in OwnerOf, not the dynamic-object one.
        const GameObject* const owner = OwnerOf(static_cast<Collision2D::CollisionId>(results->tileMaps[i].id));
        if (owner != nullptr && owner->GetName() == tileMapName) return true;
    }
    return false;
}

bool GameObject::IsMyLineSegmentCollided(std::uint32_t myUserId, bool matchOther, std::uint32_t otherUserId) const {
    return IsOwnShapeCollided(GetCollisionResults(), true, myUserId, matchOther, otherUserId);
}

bool GameObject::IsMyCircleCollided(std::uint32_t myUserId, bool matchOther, std::uint32_t otherUserId) const {
    return IsOwnShapeCollided(GetCollisionResults(), false, myUserId, matchOther, otherUserId);
}

void GameObject::FindTileMapEntries(bool newEntries, std::int32_t contactIndex, std::int32_t firstEntry,
                                    const TileMapEntryFilter& filter, std::vector<std::int32_t>& out) const {
    // The output is cleared first, so a contact index with no record leaves it empty.
    out.clear();
    const Collision2D::TMAP_C* const contact = GetCollidedTileMapData(contactIndex);
    if (contact == nullptr) return;
    // Indices stay whole: a list longer than 256 entries is still addressed correctly.
    if (newEntries) {
        // Counts of both lists are unsigned here. CollectEntries caps them at the vector's size.
        CollectEntries(contact->newEntries, contact->currentNewIdsNumber, firstEntry, filter, out);
    } else {
        CollectEntries(contact->staticEntries, contact->currentStaticIdsNumber, firstEntry, filter, out);
    }
}

// ---- physics ----

bool GameObject::AddPhysicalProperties(const Physics2D::MassProperties* massProperties, std::int32_t integrator) {
    Physics2D::PhysicsEngine* const physics = Physics();
    // A nonzero physicsId means a body was already added; without a physics engine nothing is
    // created.
    if (physicsId != 0 || physics == nullptr) return false;
    // A null pointer gives default mass properties.
    const Physics2D::MassProperties properties = massProperties != nullptr ? *massProperties
                                                                           : Physics2D::MassProperties();
    const Core::Pointer<Physics2D::RigidBody> body =
        CORE_NEW Physics2D::RigidBody(properties, integrator, &OnRigidBodyPose, &OnRigidBodyOldPose, this);
    // The body starts at the object's current pose, so its first step does not pull the object
    // elsewhere.
    body->SetPosition(position);
    body->SetOrientation(rotationAngle);
    // An id of 0 from the engine leaves physicsId at 0, so the object counts as having no body.
    physicsId = physics->AddRigidBody(body);
    return physicsId != 0;
}

bool GameObject::RemovePhysicalProperties() {
    if (physicsId == 0) return false;
    // The id is cleared even when the engine is gone, so a later AddPhysicalProperties can run
    // again.
    if (Physics2D::PhysicsEngine* const physics = Physics()) physics->RemoveRigidBody(physicsId);
    physicsId = 0;
    return true;
}

bool GameObject::SetSpeed(float speed) {
    Physics2D::PhysicsEngine* const physics = Physics();
    Math::Vector2D velocity;
    // A body the engine does not know, physicsId 0 included, returns false. A velocity of (3, 4)
    // set to speed 10 becomes (6, 8).
    if (physics == nullptr || !physics->GetRigidBodyVelocity(physicsId, velocity)) return false;
    velocity.Normalize();
    return physics->SetRigidBodyVelocity(physicsId, velocity * speed);
}

bool GameObject::SetVelocityDirection(const Math::Vector2D& direction) {
    Physics2D::PhysicsEngine* const physics = Physics();
    Math::Vector2D velocity;
    if (physics == nullptr || !physics->GetRigidBodyVelocity(physicsId, velocity)) return false;
    // With a velocity of (3, 4) the speed is 5. Direction (0, 2) normalizes to (0, 1), giving (0,
    // 5).
    const float speed = velocity.Length();
    Math::Vector2D unit = direction;
    unit.Normalize();
    return physics->SetRigidBodyVelocity(physicsId, unit * speed);
}

void GameObject::OnRigidBodyPose(Physics2D::RigidBody* body, void* object) {
    if (body == nullptr || object == nullptr) return;
    GameObject* const owner = static_cast<GameObject*>(object);
    // Uses the public setters, so the collision object, node and mounts follow the body as they do
    // for any move.
    owner->SetPosition(body->GetPosition());
    owner->SetRotationAngle(body->GetOrientation());
}

void GameObject::OnRigidBodyOldPose(Physics2D::RigidBody* body, void* object) {
    if (body == nullptr || object == nullptr) return;
    GameObject* const owner = static_cast<GameObject*>(object);
    // The old-pose setters make the collision object take the body's pose as its start-of-step
    // pose.
    owner->SetOldPosition(body->GetPosition());
    owner->SetOldRotationAngle(body->GetOrientation());
}

// Binds both callbacks on each non-null body; the user pointer each body carries is not changed
// here.
void GameObject::InstallPoseCallbacks(const std::vector<Physics2D::RigidBody*>& bodies) {
    for (Physics2D::RigidBody* const body : bodies) {
        if (body == nullptr) continue;
        body->SetPoseCallback(&OnRigidBodyPose);
        body->SetOldPoseCallback(&OnRigidBodyOldPose);
    }
}

// ---- network ----

bool GameObject::ChangeNetworkOwner(QorPlayer* player) {
    // Without an identity there is no object number to keep.
    if (!netObjectId) return false;
    if (player == nullptr) {
        const QorNet* const network = Network();
        player = network != nullptr ? network->GetLocalPlayer() : nullptr;
    }
    // With no player given and no local player, or no network, the owner id becomes 0.
    const std::int32_t ownerId = player != nullptr ? player->GetID() : 0;
    // A new identity replaces the old one; only the object number carries over.
    netObjectId = CORE_NEW NetObjectID(ownerId, netObjectId->number);
    return true;
}

namespace {

// The player owning the object's identity on the server of a running session, or null.
QorPlayer* NetworkOwner(const NetObjectID* identity) {
    const QorNet* const network = Network();
    // Outside the server of a running network game this returns null, so the getters below fall
    // back to the application's devices.
    if (identity == nullptr || network == nullptr || !network->IsNetworkGame() || !network->IsServer()) return nullptr;
    return network->FindPlayer(identity->owner);
}

} // namespace

Input::Keyboard* GameObject::GetNetworkKeyboard() const {
    const QorPlayer* const player = NetworkOwner(netObjectId.Get());
    // Also falls back when the owning player has no keyboard of its own.
    if (player != nullptr && player->GetKeyboard() != nullptr) return player->GetKeyboard();
    const Game* const game = Game::GetInstance();
    return game != nullptr ? game->GetKeyboard() : nullptr;
}

Input::Mouse* GameObject::GetNetworkMouse() const {
    const QorPlayer* const player = NetworkOwner(netObjectId.Get());
    // As for the keyboard: the owner's mouse only when it exists, otherwise the game's.
    if (player != nullptr && player->GetMouse() != nullptr) return player->GetMouse();
    const Game* const game = Game::GetInstance();
    return game != nullptr ? game->GetMouse() : nullptr;
}

} // namespace Brackwell
