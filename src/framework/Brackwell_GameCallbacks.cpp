// The game's answers to the engines that call back into it: the collision actors it owns for
// the running level, the contact bridge the physics engine calls once per frame to turn the
// collision engine's contacts into physics contacts, and the receiver of network session events.

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_NetMessage.h"
#include "Collision_CollisionActor.h"
#include "Collision_CollisionResults.h"
#include "Internal_FrameworkServices.h"
#include "Physics_Contact.h"
#include "Physics_Engine.h"

#include <algorithm>
#include <cstring>

namespace Brackwell {

namespace {

using Internal::UsedRecords;

// The values every contact starts from; the game's GetContactProperties may change them.
constexpr float kDefaultRestitution = 0.3f;
constexpr float kDefaultFriction = 0.5f;
constexpr int kContactBetweenObjects = 1;
constexpr int kContactWithScenery = 0;

bool s_oneWayCollision = false;

GameObject* OwnerObject(void* owner) { return static_cast<GameObject*>(owner); }

// The intersected points of one shape contact of a's, each a physics contact unless the game
// refuses it. `other` is the other object (null for a static shape); a contact with a static
// shape, or one the game makes one-sided, attaches to the static body.
void AddContacts(Physics2D::PhysicsEngine& engine, Game& game, GameObject& a, GameObject* other, bool scenery,
                 const Collision2D::ShapeContact& contact, const Math::Point2D& ownPosition,
                 const Math::Point2D& otherPosition) {
    const int points = std::clamp(contact.numberOfIntersectedPoints, 0, Collision2D::ShapeContact::MaximumPoints);
    for (int j = 0; j < points; ++j) {
        float restitution = kDefaultRestitution;
        float friction = kDefaultFriction;
        s_oneWayCollision = false;
        if (!game.GetContactProperties(&a, other, restitution, friction)) continue;
        const Core::Pointer<Physics2D::Contact> made(CORE_NEW Physics2D::Contact(
            contact.contactPoint[j], contact.normal[j], ownPosition, otherPosition, contact.penetrationDistance,
            restitution, friction, scenery ? kContactWithScenery : kContactBetweenObjects));
        const bool staticBody = scenery || s_oneWayCollision || other == nullptr;
        engine.AddContact(a.GetPhysicsId(), staticBody ? 0 : other->GetPhysicsId(), made);
    }
}

// Where the other object stood at its contact with a: its own record of that contact when it has
// one, else its position.
Math::Point2D OtherContactPosition(const GameObject& a, const GameObject& other) {
    const Collision2D::CollisionResults* const results = other.GetCollisionResults();
    if (results != nullptr) {
        for (std::size_t i = 0; i < UsedRecords(results->dynamicObjects, results->currentDynamicObjectsNumber); ++i) {
            const Collision2D::DGEO_C& contact = results->dynamicObjects[i];
            if (OwnerObject(contact.owner) == &a) return contact.contactPosition;
        }
    }
    return other.GetPosition();
}

void AddContactsOfObject(Physics2D::PhysicsEngine& engine, Game& game, GameObject& a) {
    const Collision2D::CollisionResults* const results = a.GetCollisionResults();
    if (results == nullptr) return;
    for (std::size_t i = 0; i < UsedRecords(results->dynamicObjects, results->currentDynamicObjectsNumber); ++i) {
        const Collision2D::DGEO_C& contact = results->dynamicObjects[i];
        GameObject* const other = OwnerObject(contact.owner);
        const Math::Point2D otherPosition = other != nullptr ? OtherContactPosition(a, *other) : Math::Point2D();
        for (std::size_t c = 0; c < UsedRecords(contact.circles, contact.currentCirclesNumber); ++c) {
            AddContacts(engine, game, a, other, false, contact.circles[c], contact.contactPosition, otherPosition);
        }
        for (std::size_t s = 0; s < UsedRecords(contact.lineSegments, contact.currentLineSegmentsNumber); ++s) {
            AddContacts(engine, game, a, other, false, contact.lineSegments[s], contact.contactPosition,
                        otherPosition);
        }
    }
    for (std::size_t i = 0; i < UsedRecords(results->staticLineSegments, results->currentStaticLineSegmentsNumber);
         ++i) {
        const Collision2D::LNS_C& contact = results->staticLineSegments[i];
        AddContacts(engine, game, a, nullptr, true, contact, contact.contactPosition, Math::Point2D());
    }
    for (std::size_t i = 0; i < UsedRecords(results->staticCircles, results->currentStaticCirclesNumber); ++i) {
        const Collision2D::CIR_C& contact = results->staticCircles[i];
        AddContacts(engine, game, a, nullptr, true, contact, contact.contactPosition, Math::Point2D());
    }
}

} // namespace

// ---- collision assets ----

void Game::AddCollisionAssets(Collision2D::CollisionActor* actor) {
    if (actor != nullptr) collisionAssets.push_back(actor);
}

void Game::FreeCollisionAssets() {
    // Emptied first, so that nothing can reach an actor while it is being released.
    std::list<Collision2D::CollisionActor*> released;
    released.swap(collisionAssets);
    for (Collision2D::CollisionActor* const actor : released) Collision2D::ReleaseCollisionActor(actor);
}

std::list<Collision2D::CollisionActor*> Game::GetCollisionAssetsList() const { return collisionAssets; }

// ---- the contact bridge ----

void Game::SetOneWayCollision(bool oneWay) { s_oneWayCollision = oneWay; }

bool Game::GetOneWayCollision() { return s_oneWayCollision; }

void Game::PhysicsContactCallback(Physics2D::PhysicsEngine* engine, void* data) {
    Game* const game = static_cast<Game*>(data);
    if (engine == nullptr || game == nullptr) return;
    // By index: the game's hook may change the body list while the bridge runs.
    for (std::size_t i = 0; i < engine->GetRigidBodyList().size(); ++i) {
        const Core::Pointer<Physics2D::RigidBody> body = engine->GetRigidBodyList()[i];
        if (!body) continue;
        GameObject* const a = static_cast<GameObject*>(body->GetCallbackData());
        if (a != nullptr) AddContactsOfObject(*engine, *game, *a);
    }
}

// ---- network events ----

bool Game::OnNetworkEvent(NetMessage* message) {
    Game* const game = GetInstance();
    // Events reach the game only while a session is started (a join's answer and the end of a
    // session come while the session is not, or no longer, a network game): there is no session
    // before the game exists, and a stray event without one is dropped.
    if (game == nullptr || message == nullptr || !game->network) return false;
    if (!game->network->IsStarted() && !game->network->IsNetworkGame()) return false;
    QorNet& network = *game->network;
    switch (message->kind) {
    case NetMessage::KindSessionHosted:
        game->OnSessionHosted();
        return true;
    case NetMessage::KindSessionJoined:
        game->OnSessionJoined();
        return true;
    case NetMessage::KindJoinRequest: {
        const NetPlayerMessage* const request = dynamic_cast<const NetPlayerMessage*>(message);
        return request != nullptr && game->OnPlayerJoinRequest(request->player);
    }
    case NetMessage::KindJoinReply: {
        const NetDataMessage* const reply = dynamic_cast<const NetDataMessage*>(message);
        const std::int32_t codeBytes = static_cast<std::int32_t>(sizeof(std::int32_t));
        if (reply == nullptr || reply->data == nullptr || reply->size < codeBytes) return false;
        std::int32_t code = 0;
        std::memcpy(&code, reply->data, sizeof(code));
        // A positive answer is the player id the host gave: the join was accepted.
        game->OnJoinReply(code > 0 ? 0 : code);
        return true;
    }
    case NetMessage::KindPlayerJoined:
    case NetMessage::KindPlayerLeft: {
        const NetPlayerMessage* const event = dynamic_cast<const NetPlayerMessage*>(message);
        if (event == nullptr) return false;
        if (message->kind == NetMessage::KindPlayerJoined) {
            game->OnPlayerJoined(event->player);
        } else {
            game->OnPlayerLeft(event->player);
        }
        return true;
    }
    case NetMessage::KindText: {
        const NetTextMessage* const text = dynamic_cast<const NetTextMessage*>(message);
        if (text == nullptr) return false;
        game->OnTextMessage(text->player, text->text);
        return true;
    }
    case NetMessage::KindData: {
        const NetDataMessage* const data = dynamic_cast<const NetDataMessage*>(message);
        if (data == nullptr) return false;
        game->OnDataMessage(data->player, data->value, static_cast<std::uint32_t>(std::max(data->size, 0)), data->data);
        return true;
    }
    case NetMessage::KindSessionEnded: {
        const bool client = !network.IsServer();
        if (client) network.RemoveNetworkObjects();
        game->OnSessionEnded();
        if (client) network.OpenDiscoveryPort();
        return true;
    }
    default:
        return true;
    }
}

} // namespace Brackwell
