// The game's answers to engines that call back: the contact bridge from collision contacts to
// physics contacts, and the receiver of network session events.

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Layer.h"
#include "Brackwell_NetMessage.h"
#include "Collision_CollisionActor.h"
#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionFrame.h"
#include "Collision_CollisionResults.h"
#include "Collision_DynamicObject.h"
#include "FrameworkHarness.h"
#include "Physics_Contact.h"
#include "Physics_Engine.h"
#include "Physics_MassProperties.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Brackwell::GameObject;
using FrameworkTest::FrameworkHarness;

// A game whose contact decisions the test makes, and which writes its network hooks into a log.
class CallbackGame : public Brackwell::Game {
public:
    using Decide = std::function<bool(GameObject* a, GameObject* b, float& restitution, float& friction)>;

    CallbackGame(Brackwell::LevelFactory* factory, const Settings& settings, std::uint32_t start,
                 const Engine::ApplicationDevices& devices)
        : Brackwell::Game(factory, settings, start, devices) {}

    // Records each pair it is asked about, in call order, before deciding, so a refused contact
    // still counts in asked. With no decide set, it accepts and leaves restitution and friction as
    // the bridge passed them in, which the tests see as 0.3 and 0.5.
    bool GetContactProperties(GameObject* a, GameObject* b, float& restitution, float& friction) override {
        asked.emplace_back(a, b);
        return decide ? decide(a, b, restitution, friction) : true;
    }

    // Logs the request before answering, so a refused join still leaves its line. The answer is
    // acceptPlayers, which the last network case turns off.
    bool OnPlayerJoinRequest(Brackwell::QorPlayer* player) override {
        Write("request", player);
        return acceptPlayers;
    }
    // Logs the code exactly as the game receives it, so the cases can show what each stored reply
    // code turns into.
    void OnJoinReply(std::int32_t code) override { log.push_back("reply " + std::to_string(code)); }
    void OnSessionJoined() override { log.push_back("joined"); }
    void OnSessionHosted() override { log.push_back("hosted"); }
    void OnSessionEnded() override { log.push_back("ended"); }
    void OnPlayerJoined(Brackwell::QorPlayer* player) override { Write("player joined", player); }
    void OnPlayerLeft(Brackwell::QorPlayer* player) override { Write("player left", player); }
    void OnTextMessage(Brackwell::QorPlayer* player, const Core::String& text) override {
        Write(("text " + text).c_str(), player);
    }
    // Logs the value, the size and only the first byte. For example, value 5, size 2 and bytes
    // {42, 0} give "data 5 2 42 from 7". It reads bytes[0] whatever the size, so it expects at
    // least one byte.
    void OnDataMessage(Brackwell::QorPlayer* player, std::int32_t value, std::uint32_t size,
                       const unsigned char* bytes) override {
        Write(("data " + std::to_string(value) + " " + std::to_string(size) + " " + std::to_string(bytes[0])).c_str(),
              player);
    }

    // Left empty, every contact is accepted with its values untouched. A test sets it to refuse
    // contacts, change their values or flag a one-way collision.
    Decide decide;
    bool acceptPlayers = true;
    // One entry per call of GetContactProperties. It is never cleared by the fixture, so counts
    // grow across bridge runs within one test.
    std::vector<std::pair<GameObject*, GameObject*>> asked;
    // One line per network hook, as Write formats it; the event loop clears it before each case.
    std::vector<std::string> log;

private:
    // Formats "<what> from <id>", with -1 as the id when the event carries no player; player 7
    // gives "request from 7".
    void Write(const char* what, const Brackwell::QorPlayer* player) {
        log.push_back(std::string(what) + " from " + std::to_string(player != nullptr ? player->GetID() : -1));
    }
};

// ---- the contact bridge ----

// An actor of one frame: a square of half size 8.
Collision2D::CollisionActor* MakeSquareActor() {
    // The frame joins the animation and the animation joins the actor, so the actor ends with one
    // animation holding one frame. The fixture registers this actor with the game before any
    // object uses it.
    Collision2D::CollisionActor* const actor = new Collision2D::CollisionActor;
    Collision2D::CollisionAnimation* const animation = new Collision2D::CollisionAnimation;
    Collision2D::CollisionFrame* const frame = new Collision2D::CollisionFrame;
    frame->SetBoundingRectangle(Collision2D::QorRect(8.0f, -8.0f, 8.0f, -8.0f), true);
    animation->AddCollisionFrame(frame);
    actor->AddCollisionAnimation(animation);
    return actor;
}

// Compares each coordinate with float tolerance, so each failing axis is reported on its own.
void ExpectPoint(const Math::Point2D& p, float x, float y) {
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}

// Two objects far apart on the first level, each with a collision object and, when asked, a rigid
// body. The test writes their collision results as the collision engine would have.
class ContactBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One frame runs first so that the level and its layer exist before the fixture asks for
        // the layer.
        game_ = &harness_.Start<CallbackGame>(0);
        harness_.RunFrames(1);
        Brackwell::Layer* const layer = harness_.GetLayer();
        // Collision properties go onto the layer before any object is added, since Place hands
        // each object the layer's collision id.
        layer->SetCollisionProperties(Math::Point2D(-512.0f, -384.0f), 1024, 768, 100);
        Collision2D::CollisionActor* const actor = MakeSquareActor();
        game_->AddCollisionAssets(actor);
        // The two objects sit 600 apart, far beyond the square's half size of 8. The real
        // collision pass therefore finds nothing, and the only contacts are the ones a test writes
        // by hand.
        a_ = Place(layer, actor, -300.0f, true);
        other_ = Place(layer, actor, 300.0f, true);
        // Two frames give each object its collision results. The asserts below check that the
        // results exist and that a_ touched nothing.
        harness_.RunFrames(2);
        physics_ = game_->GetPhysicsEngine();
        ASSERT_NE(a_->GetCollisionResults(), nullptr);
        ASSERT_NE(other_->GetCollisionResults(), nullptr);
        ASSERT_EQ(a_->GetNumberOfCollidedSprites(true), 0);
    }

    // Builds an object at (x, 0) whose collision shape uses the shared actor. With body set, it
    // also gets a rigid body of mass 1; the bridge makes no contacts for an object without one.
    GameObject* Place(Brackwell::Layer* layer, Collision2D::CollisionActor* actor, float x, bool body) {
        GameObject* const object = new GameObject;
        object->SetPositionXY(x, 0.0f);
        Collision2D::DynamicObject* const shape = new Collision2D::DynamicObject;
        shape->AddCollisionData(actor, 0, 0);
        object->AddCollision(shape, layer->GetCollisionId());
        if (body) {
            const Physics2D::MassProperties mass(1.0f, 1.0f, Math::Point2D());
            object->AddPhysicalProperties(&mass, 0);
        }
        layer->AddGameObject(object);
        return object;
    }

    // A contact of `of` with `with`'s circle: two intersected points, at the given position.
    static Collision2D::DGEO_C& AddCircleContact(GameObject* of, GameObject* with, float x, float y) {
        Collision2D::CollisionResults& results = *of->GetCollisionResults();
        // The slot's index is kept because the advance below may move the records. The return
        // reads the slot again by this index instead of through `contact`.
        const std::size_t index = static_cast<std::size_t>(results.currentDynamicObjectsNumber);
        Collision2D::DGEO_C& contact = results.CurrentDynamicObject();
        contact.owner = with;
        contact.contactPosition = Math::Point2D(x, y);
        Collision2D::CIR_C& circle = contact.CurrentCircle();
        // Two distinct points and normals, so each resulting physics contact can be told apart by
        // its point.
        circle.numberOfIntersectedPoints = 2;
        circle.contactPoint[0] = Math::Point2D(1.0f, 2.0f);
        circle.contactPoint[1] = Math::Point2D(3.0f, 4.0f);
        circle.normal[0] = Math::Vector2D(1.0f, 0.0f);
        circle.normal[1] = Math::Vector2D(0.0f, 1.0f);
        circle.penetrationDistance = 0.5f;
        contact.currentCirclesNumber = 1;
        // Taken into use as the collision engine does; the advance may grow the buffer.
        results.AdvanceDynamicObjects();
        return results.dynamicObjects[index];
    }

    // Counts only the contacts this call adds, by size difference, because the engine's list also
    // holds contacts from earlier calls. The static callback is given the game directly.
    std::size_t RunBridge() {
        const std::size_t before = physics_->GetContacts().size();
        Brackwell::Game::PhysicsContactCallback(physics_, game_);
        return physics_->GetContacts().size() - before;
    }

    FrameworkHarness harness_;
    CallbackGame* game_ = nullptr;
    Physics2D::PhysicsEngine* physics_ = nullptr;
    GameObject* a_ = nullptr;
    GameObject* other_ = nullptr;
};

TEST_F(ContactBridgeTest, TwoIntersectionPointsWithAnotherObjectMakeTwoPhysicsContacts) {
    // a_'s record has two points, so the bridge makes two contacts, one per point in point order,
    // and asks the game once per point. The position (-290, 1) becomes the first body position.
    AddCircleContact(a_, other_, -290.0f, 1.0f);
    // The other object's own record of the contact gives its position at the contact.
    AddCircleContact(other_, a_, 280.0f, -1.0f).circles[0].numberOfIntersectedPoints = 0;
    ASSERT_EQ(RunBridge(), 2u);
    const std::vector<Core::Pointer<Physics2D::Contact>>& contacts = physics_->GetContacts();
    // RunBridge saw two new contacts, so they are the last two in the list.
    const Physics2D::Contact& first = *contacts[contacts.size() - 2];
    const Physics2D::Contact& second = *contacts.back();
    ExpectPoint(first.GetPoint(), 1.0f, 2.0f);
    ExpectPoint(second.GetPoint(), 3.0f, 4.0f);
    EXPECT_FLOAT_EQ(second.GetNormal().y, 1.0f);
    ExpectPoint(first.GetFirstBodyPosition(), -290.0f, 1.0f);
    ExpectPoint(first.GetSecondBodyPosition(), 280.0f, -1.0f);
    EXPECT_FLOAT_EQ(first.GetPenetration(), 0.5f);
    // 0.3 and 0.5 are the values the bridge hands the game, kept when the game leaves them alone.
    // User flag 1 marks a contact between two objects; the static test sees 0.
    EXPECT_FLOAT_EQ(first.GetRestitution(), 0.3f);
    EXPECT_FLOAT_EQ(first.GetFriction(), 0.5f);
    EXPECT_EQ(first.GetUserFlag(), 1);
    EXPECT_EQ(first.GetBody1(), physics_->GetRigidBody(a_->GetPhysicsId()).Get());
    EXPECT_EQ(first.GetBody2(), physics_->GetRigidBody(other_->GetPhysicsId()).Get());
    ASSERT_EQ(game_->asked.size(), 2u);
    EXPECT_EQ(game_->asked[0], std::make_pair(a_, other_));
}

TEST_F(ContactBridgeTest, TheGameRefusesSetsValuesOrMakesAContactOneSided) {
    // No frame runs between the bridge calls here, so the second RunBridge reads this same record
    // again.
    AddCircleContact(a_, other_, 0.0f, 0.0f);
    game_->decide = [](GameObject*, GameObject*, float&, float&) { return false; };
    // Both points are refused, yet the game was asked about each, so no contact is made and asked
    // has two entries.
    EXPECT_EQ(RunBridge(), 0u);
    EXPECT_EQ(game_->asked.size(), 2u);

    int calls = 0;
    game_->decide = [&calls](GameObject*, GameObject*, float& restitution, float& friction) {
        EXPECT_FLOAT_EQ(restitution, 0.3f);
        EXPECT_FLOAT_EQ(friction, 0.5f);
        EXPECT_FALSE(Brackwell::Game::GetOneWayCollision());
        restitution = 0.9f;
        friction = 0.1f;
        // Only the first point is made one-sided: the flag starts clear for every point.
        Brackwell::Game::SetOneWayCollision(calls++ == 0);
        return true;
    };
    // The same two points again: the first is made one-sided and gets a second body other than
    // other_'s, while the second stays between a_ and other_.
    ASSERT_EQ(RunBridge(), 2u);
    const std::vector<Core::Pointer<Physics2D::Contact>>& contacts = physics_->GetContacts();
    const Physics2D::Contact& oneSided = *contacts[contacts.size() - 2];
    const Physics2D::Contact& twoSided = *contacts.back();
    EXPECT_FLOAT_EQ(oneSided.GetRestitution(), 0.9f);
    EXPECT_FLOAT_EQ(oneSided.GetFriction(), 0.1f);
    EXPECT_NE(oneSided.GetBody2(), physics_->GetRigidBody(other_->GetPhysicsId()).Get());
    EXPECT_EQ(twoSided.GetBody2(), physics_->GetRigidBody(other_->GetPhysicsId()).Get());
}

TEST_F(ContactBridgeTest, StaticShapesMeetTheStaticBodyAndObjectsWithoutBodiesGiveNothing) {
    Collision2D::CollisionResults& results = *a_->GetCollisionResults();
    Collision2D::LNS_C& segment = results.CurrentStaticLineSegment();
    // One static segment point plus a static circle whose count is cut to four give 1 + 4 = 5
    // contacts, the segment's first.
    segment.numberOfIntersectedPoints = 1;
    segment.contactPoint[0] = Math::Point2D(5.0f, 6.0f);
    segment.contactPosition = Math::Point2D(-295.0f, 0.0f);
    results.AdvanceStaticLineSegments();
    Collision2D::CIR_C& circle = results.CurrentStaticCircle();
    // More points than a record holds are read as the four it has.
    circle.numberOfIntersectedPoints = 9;
    results.AdvanceStaticCircles();
    ASSERT_EQ(RunBridge(), 5u);
    const Physics2D::Contact& first = *physics_->GetContacts()[physics_->GetContacts().size() - 5];
    ExpectPoint(first.GetPoint(), 5.0f, 6.0f);
    ExpectPoint(first.GetFirstBodyPosition(), -295.0f, 0.0f);
    // A static shape has no owner object, so the flag is 0 and the game is asked with a null
    // second object.
    EXPECT_EQ(first.GetUserFlag(), 0);
    EXPECT_EQ(game_->asked[0], std::make_pair(a_, static_cast<GameObject*>(nullptr)));

    // An object without a body has no contacts of its own made.
    GameObject* const bodiless = Place(harness_.GetLayer(), game_->GetCollisionAssets().front(), 0.0f, false);
    harness_.RunFrames(1);
    // a_'s static records are cleared after the frame so that the bodiless object's own contact is
    // the only one left, making the expected count exactly 0.
    results.currentStaticLineSegmentsNumber = 0;
    results.currentStaticCirclesNumber = 0;
    AddCircleContact(bodiless, a_, 0.0f, 0.0f);
    EXPECT_EQ(RunBridge(), 0u);
}

// ---- network events ----

class NetworkEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = &harness_.Start<CallbackGame>(0);
        // Player id 7 is what each logged line ends in.
        player_.SetID(7);
    }

    bool Send(Brackwell::NetMessage* message) {
        // The held pointer owns the message for the call, so each case's message is released
        // whatever the answer. OnNetworkEvent is static and gets no game; it reaches the running
        // game itself, as the last test shows by shutting that game down.
        const Core::Pointer<Brackwell::NetMessage> held(message);
        return Brackwell::Game::OnNetworkEvent(message);
    }

    FrameworkHarness harness_;
    CallbackGame* game_ = nullptr;
    Brackwell::QorPlayer player_;
};

TEST_F(NetworkEventTest, EachEventReachesItsHookWhileASessionRuns) {
    using Brackwell::NetMessage;
    // A refusal code of -1 reaches the hook as -1, while the accepted code 12 reaches it as 0, as
    // the cases below expect.
    const std::int32_t refused = -1;
    const std::int32_t accepted = 12;
    const unsigned char bytes[2] = {42, 0};
    // A session has to be running for events to reach the hooks; the next test shows that without
    // one every event is dropped.
    game_->GetNetworkEngine()->SetSessionRole(true, true);
    struct Case {
        Brackwell::NetMessage* message;
        bool answer;
        const char* logged;
    };
    // Every well-formed event, including the unknown kind 99, is answered true. Only a record of
    // the wrong type for its kind and a join reply of 2 bytes instead of 4 are answered false.
    // None of these three logs anything.
    const Case cases[] = {
        {new Brackwell::NetSessionMessage(NetMessage::KindSessionHosted), true, "hosted"},
        {new Brackwell::NetSessionMessage(NetMessage::KindSessionJoined), true, "joined"},
        {new Brackwell::NetPlayerMessage(NetMessage::KindJoinRequest, &player_), true, "request from 7"},
        {new Brackwell::NetDataMessage(NetMessage::KindJoinReply, nullptr, 0, 4,
                                       reinterpret_cast<const unsigned char*>(&refused)),
         true, "reply -1"},
        {new Brackwell::NetDataMessage(NetMessage::KindJoinReply, nullptr, 0, 4,
                                       reinterpret_cast<const unsigned char*>(&accepted)),
         true, "reply 0"},
        {new Brackwell::NetPlayerMessage(NetMessage::KindPlayerJoined, &player_), true, "player joined from 7"},
        {new Brackwell::NetPlayerMessage(NetMessage::KindPlayerLeft, &player_), true, "player left from 7"},
        {new Brackwell::NetTextMessage(&player_, "hello"), true, "text hello from 7"},
        {new Brackwell::NetDataMessage(NetMessage::KindData, &player_, 5, 2, bytes), true, "data 5 2 42 from 7"},
        {new Brackwell::NetSessionMessage(NetMessage::KindSessionEnded), true, "ended"},
        {new Brackwell::NetSessionMessage(99), true, nullptr},
        // A record of the wrong type for its kind, and a join reply without its code.
        {new Brackwell::NetSessionMessage(NetMessage::KindText), false, nullptr},
        {new Brackwell::NetDataMessage(NetMessage::KindJoinReply, nullptr, 0, 2, bytes), false, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so each case expects only its own hook's line.
        game_->log.clear();
        // The kind is read before Send, because Send releases the message.
        const std::int32_t kind = c.message->kind;
        EXPECT_EQ(Send(c.message), c.answer) << "kind " << kind;
        EXPECT_EQ(game_->log, c.logged != nullptr ? std::vector<std::string>{c.logged} : std::vector<std::string>())
            << "kind " << kind;
    }

    // Refusing players turns the join request's answer to false.
    game_->acceptPlayers = false;
    EXPECT_FALSE(Send(new Brackwell::NetPlayerMessage(NetMessage::KindJoinRequest, &player_)));
}

TEST_F(NetworkEventTest, WithoutASessionOrAGameEveryEventIsDropped) {
    using Brackwell::NetMessage;
    // Kinds 0 to 8 with a player attached are all refused while no session runs, and none reaches
    // a hook.
    for (std::int32_t kind = 0; kind <= 8; ++kind) {
        EXPECT_FALSE(Send(new Brackwell::NetPlayerMessage(kind, &player_))) << kind;
    }
    EXPECT_TRUE(game_->log.empty());
    // A null message is refused too.
    EXPECT_FALSE(Brackwell::Game::OnNetworkEvent(nullptr));
    // With the game shut down and the harness holding none, even a hosted event is dropped.
    harness_.game->Shutdown();
    harness_.game = nullptr;
    EXPECT_FALSE(Send(new Brackwell::NetSessionMessage(NetMessage::KindSessionHosted)));
}

} // namespace
