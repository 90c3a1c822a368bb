/*
 * Exercises PhysicsEngine through a fixture whose bodies report each position correction into a
 * per-body counter map. Body handles index a table where handle n sits in slot n − 1, and freed
 * handles are handed out again last freed first. Handle 0 stands for the engine-wide static body.
 * The tests cover how removing a body moves its joint ends onto the static body and drops its
 * contacts, how one frame's contacts carry over into the next under caps, and how the frame time
 * sets the step. They also check that a saved engine loads back, and that an unsound record is
 * refused while the target engine keeps what it had.
 */
#include "Physics_ConstantForce.h"
#include "Physics_Engine.h"
#include "Physics_GravityForce.h"
#include "Physics_JointAngularMotor.h"
#include "Physics_JointFixed.h"
#include "Physics_JointNail.h"
#include "Physics_JointSlider.h"
#include "Physics_TestSupport.h"

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using Math::Point2D;
using Math::Vector2D;
using Physics2D::Contact;
using Physics2D::Joint;
using Physics2D::JointFixed;
using Physics2D::JointNail;
using Physics2D::MassProperties;
using Physics2D::PhysicsEngine;
using Physics2D::RigidBody;
using PhysicsTest::Bytes;
using PhysicsTest::MakeBody;
using PhysicsTest::Reader;
using PhysicsTest::Writer;

constexpr float kNoLimit = 400.0f;

class Engine : public PhysicsTest::EngineFixture {
protected:
    // Counts the old-pose callbacks per body: the bodies a position correction moved.
    static void CountCorrection(RigidBody* body, void* data) { ++(*static_cast<std::map<RigidBody*, int>*>(data))[body]; }

    // Adds a body whose two mass arguments are both mass and hooks it to CountCorrection with the
    // fixture's map as data. It returns the engine's handle, so every body made this way is
    // counted whenever a correction moves it.
    int AddBody(const Point2D& position = Point2D(), float mass = 1.0f) {
        const Core::Pointer<RigidBody> body = MakeBody(mass, mass);
        body->SetPosition(position);
        body->SetOldPoseCallback(&Engine::CountCorrection);
        body->SetCallbackData(&corrections);
        return engine->AddRigidBody(body);
    }
    // A contact at the origin along the upward normal (0, 1); only the penetration varies, and a
    // positive one gives the position pass something to push out.
    static Core::Pointer<Contact> MakeContact(float penetration = 0.0f) {
        return new Contact(Point2D(), Vector2D(0.0f, 1.0f), Point2D(), Point2D(), penetration, 0.3f, 0.5f, 1);
    }
    // Both anchors sit at the same point, so the joined bodies start with no error there.
    static Core::Pointer<Joint> MakeNail(const Point2D& anchor = Point2D()) {
        return new JointNail(anchor, anchor, Vector2D(1.0f, 0.0f), 0.0f, 0.0f, kNoLimit, 0.2f);
    }

    // Keyed by body pointer; tests that check which bodies moved clear it first.
    std::map<RigidBody*, int> corrections;
};

// A null body gets handle 0 and real bodies start at 1. After freeing 2 and then 1, the adds give
// 1 (freed last), then 2, then a fresh 4, because the table keeps its three slots.
TEST_F(Engine, HandlesAreReusedLastFreedFirst) {
    EXPECT_EQ(engine->AddRigidBody(nullptr), 0);
    EXPECT_EQ(AddBody(), 1);
    EXPECT_EQ(AddBody(), 2);
    EXPECT_EQ(AddBody(), 3);
    EXPECT_TRUE(engine->RemoveRigidBody(2));
    EXPECT_TRUE(engine->RemoveRigidBody(1));
    // 0 is never a removable body, 1 and 2 are freed, 4 was never issued and -1 is negative; each
    // is refused, and the velocity out-parameter keeps its old value.
    for (const int gone : {0, 1, 2, 4, -1}) {
        EXPECT_FALSE(engine->RemoveRigidBody(gone)) << gone;
        EXPECT_FALSE(engine->GetRigidBody(gone)) << gone;
        Vector2D untouched(7.0f, 7.0f);
        EXPECT_FALSE(engine->GetRigidBodyVelocity(gone, untouched));
        EXPECT_EQ(untouched, Vector2D(7.0f, 7.0f));
    }
    // Removal leaves a null slot rather than shrinking the table; handle 1 lives in slot 0.
    ASSERT_EQ(engine->GetRigidBodyList().size(), 3u);
    EXPECT_FALSE(engine->GetRigidBodyList()[0]);
    EXPECT_EQ(AddBody(), 1);
    EXPECT_EQ(AddBody(), 2);
    EXPECT_EQ(AddBody(), 4);
}

TEST_F(Engine, ReusedHandleIsANewBodyToJointsAndContacts) {
    const int a = AddBody();
    const int b = AddBody(Point2D(1.0f, 0.0f));
    Joint* const nail = engine->AddJoint(a, b, MakeNail());
    ASSERT_TRUE(engine->RemoveRigidBody(b));
    const int reused = AddBody(Point2D(5.0f, 0.0f));
    // The freed handle comes back for the next body, so b and reused are the same number.
    ASSERT_EQ(reused, b);
    // The joint kept the static body in place of the body that went.
    EXPECT_EQ(nail->GetBody2(), PhysicsEngine::GetStaticBody());
    // A contact made with the handle now reaches the new body.
    Contact* const contact = engine->AddContact(a, reused, MakeContact());
    EXPECT_EQ(contact->GetBody2(), engine->GetRigidBody(reused).Get());
}

// A null joint, or a handle that names no body (9), gives null and adds nothing. Handle 0 is
// accepted and stands for the static body.
TEST_F(Engine, AddJointAndAddContactNeedABody) {
    const int a = AddBody();
    EXPECT_EQ(engine->AddJoint(a, a, nullptr), nullptr);
    EXPECT_EQ(engine->AddJoint(0, 9, MakeNail()), nullptr);
    EXPECT_EQ(engine->AddContact(0, 9, MakeContact()), nullptr);
    EXPECT_TRUE(engine->GetJoints().empty());
    EXPECT_TRUE(engine->GetContacts().empty());
    Joint* const joint = engine->AddJoint(0, a, MakeNail());
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetBody1(), PhysicsEngine::GetStaticBody());
    engine->RemoveJoint(joint);
    EXPECT_TRUE(engine->GetJoints().empty());
}

TEST_F(Engine, FrameTimeSetsTheStep) {
    struct Case {
        float dt, step, inverse;
    };
    // A 0.05 frame is capped to the default maximum step of 0.02 (inverse 50), and 0.01 is kept
    // (inverse 100). A 0 frame gives step 0 and inverse 0, not a division by zero.
    const Case cases[] = {{0.05f, 0.02f, 50.0f}, {0.01f, 0.01f, 100.0f}, {0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        // Each case starts again from handle 1 with no velocity left from the case before.
        engine->Reset();
        const int body = AddBody();
        engine->SetRigidBodyVelocity(body, Vector2D(1.0f, 0.0f));
        engine->Update(c.dt);
        EXPECT_FLOAT_EQ(PhysicsEngine::GetSimulationStep(), c.step) << c.dt;
        EXPECT_FLOAT_EQ(PhysicsEngine::GetSimulationInverseStep(), c.inverse) << c.dt;
        // A step of 0 moves nothing; a longer frame moves only by the capped step.
        EXPECT_FLOAT_EQ(engine->GetRigidBody(body)->GetPosition().x, c.step) << c.dt;
    }
}

TEST_F(Engine, ZeroFrameTimeStillSolvesAgainstTheForces) {
    // A body pushed down by a force while resting on a contact: with no time passing, the
    // right-hand side is -J M^-1 F and the contact cancels the force.
    const int body = AddBody(Point2D(0.0f, 1.0f));
    engine->GetRigidBody(body)->AddForce(new Physics2D::ConstantForce(Point2D(), Vector2D(0.0f, -10.0f), 0.0f, 0));
    // Handle 0 is the static body, so this contact holds the body against the world.
    engine->AddContact(body, 0, MakeContact());
    engine->Update(0.0f);
    EXPECT_EQ(engine->GetRigidBody(body)->GetPosition(), Point2D(0.0f, 1.0f));
    EXPECT_EQ(engine->GetRigidBody(body)->GetVelocity(), Vector2D());
}

TEST_F(Engine, RemovingABodyFreesItsJointsEndsAndDropsItsContacts) {
    const int a = AddBody();
    const int b = AddBody(Point2D(2.0f, 0.0f));
    const int c = AddBody(Point2D(4.0f, 0.0f));
    Joint* const first = engine->AddJoint(a, b, MakeNail(Point2D(1.0f, 0.0f)));
    Joint* const second = engine->AddJoint(b, c, MakeNail(Point2D(3.0f, 0.0f)));
    // Only this contact involves b, so it is the one the removal drops; the a-c contact stays.
    engine->AddContact(b, 0, MakeContact());
    engine->AddContact(a, c, MakeContact());
    // Held here so the reference count can be checked once the engine lets go.
    const Core::Pointer<RigidBody> removed = engine->GetRigidBody(b);
    ASSERT_TRUE(engine->RemoveRigidBody(b));

    // Each joint end that was b now points at the static body instead of the removed one.
    EXPECT_EQ(first->GetBody2(), PhysicsEngine::GetStaticBody());
    EXPECT_EQ(second->GetBody1(), PhysicsEngine::GetStaticBody());
    ASSERT_EQ(engine->GetContacts().size(), 1u);
    EXPECT_EQ(engine->GetContacts()[0]->GetBody1(), engine->GetRigidBody(a).Get());
    // Prepared again, the nail now holds c's anchor to the world where it was.
    engine->Update(0.02f);
    EXPECT_NEAR(engine->GetRigidBody(c)->GetPosition().x, 4.0f, 1e-5f);
    // Only the test holds the body now.
    EXPECT_EQ(removed->GetReferenceCount(), 1);
}

// After b is removed, the slider's second end is the static body. The update that follows prepares
// it again, and the axis is expected to stay at the (1, 0) it was built with.
TEST_F(Engine, SliderThatLosesABodyKeepsItsSlideAxis) {
    const int a = AddBody();
    const int b = AddBody(Point2D(1.0f, 0.0f));
    Physics2D::JointSlider* const slider = static_cast<Physics2D::JointSlider*>(
        engine->AddJoint(a, b, new Physics2D::JointSlider(Vector2D(1.0f, 0.0f), 0.2f)));
    engine->Update(0.02f);
    ASSERT_TRUE(engine->RemoveRigidBody(b));
    engine->Update(0.02f);
    EXPECT_NEAR(slider->GetAxis().x, 1.0f, 1e-6f);
    EXPECT_NEAR(slider->GetAxis().y, 0.0f, 1e-6f);
}

TEST_F(Engine, NewContactsCarryOverPreviousOnesOnTheSameBody) {
    const int a = AddBody();
    const int b = AddBody(Point2D(3.0f, 0.0f));
    const int c = AddBody(Point2D(6.0f, 0.0f));
    // Frame 1: a against b, b against the ground, c against the ground.
    contacts = [&](PhysicsEngine& e) {
        e.AddContact(a, b, MakeContact());
        e.AddContact(b, 0, MakeContact());
        e.AddContact(c, 0, MakeContact());
    };
    // The test relies on this call gathering the contacts the callback adds; a copy of them is
    // kept as frame1.
    engine->PostCollisionUpdate(0.02f);
    const std::vector<Core::Pointer<Contact>> frame1 = engine->GetContacts();
    // Frame 2: one new contact whose first body is a, against c. It carries a-b (same first
    // body, other second body); the two ground contacts share only the static body and go.
    contacts = [&](PhysicsEngine& e) { e.AddContact(a, c, MakeContact()); };
    engine->PostCollisionUpdate(0.02f);
    ASSERT_EQ(engine->GetContacts().size(), 2u);
    // The new a-c contact comes first and the carried a-b contact after it.
    EXPECT_EQ(engine->GetContacts()[1], frame1[0]);
    // The two ground contacts are now held only by frame1.
    EXPECT_EQ(frame1[1]->GetReferenceCount(), 1);
    EXPECT_EQ(frame1[2]->GetReferenceCount(), 1);
}

TEST_F(Engine, CarryOverIsCapped) {
    struct Case {
        // Bodies with that many previous contacts each (the first body with its own count), one
        // new contact each, matched in body order.
        int bodies, firstPrevious, previousPerBody;
        size_t kept;
    };
    const Case cases[] = {
        {1, 30, 30, 25},   // at most 25 for one new contact
        {21, 25, 25, 500}, // and no new contact is matched once 500 were carried over
        // 24 + 19 x 25 = 499 is below the cap: the next new contact still carries its 25.
        {22, 24, 25, 524},
    };
    for (const Case& c : cases) {
        engine->Reset();
        std::vector<int> handles;
        for (int i = 0; i < c.bodies; ++i) handles.push_back(AddBody(Point2D(3.0f * static_cast<float>(i), 0.0f)));
        // Frame 1: each body gets its given number of ground contacts, in handle order.
        contacts = [&](PhysicsEngine& e) {
            for (const int handle : handles) {
                const int previous = handle == handles.front() ? c.firstPrevious : c.previousPerBody;
                for (int k = 0; k < previous; ++k) e.AddContact(handle, 0, MakeContact());
            }
        };
        engine->PostCollisionUpdate(0.02f);
        // Frame 2: one new ground contact per body, each matched against that body's old ones.
        contacts = [&](PhysicsEngine& e) {
            for (const int handle : handles) e.AddContact(handle, 0, MakeContact());
        };
        engine->PostCollisionUpdate(0.02f);
        // Second case: twenty bodies carry 25 each to reach 500 and the 21st carries none, so 21 +
        // 500 contacts remain.
        EXPECT_EQ(engine->GetContacts().size(), handles.size() + c.kept) << c.bodies;
    }
}

TEST_F(Engine, PositionPassDrawsInTheJointChainOfATouchedBody) {
    // A - B - C jointed in a row, D jointed to nothing; a contact pushes A out of the ground.
    const int a = AddBody(Point2D(0.0f, 0.0f));
    const int b = AddBody(Point2D(1.0f, 0.0f));
    const int c = AddBody(Point2D(2.0f, 0.0f));
    const int d = AddBody(Point2D(5.0f, 0.0f));
    // Listed so that the scan meets B-C before it knows B.
    engine->AddJoint(b, c, MakeNail(Point2D(1.5f, 0.0f)));
    engine->AddJoint(a, b, MakeNail(Point2D(0.5f, 0.0f)));
    // Cleared after the joints are added, so only this frame's position pass is counted.
    corrections.clear();
    contacts = [&](PhysicsEngine& e) { e.AddContact(a, 0, MakeContact(0.1f)); };
    engine->PostCollisionUpdate(0.02f);

    // Each chain member is corrected exactly once; D, jointed to nothing and touching nothing, is
    // never corrected.
    for (const int moved : {a, b, c}) EXPECT_EQ(corrections[engine->GetRigidBody(moved).Get()], 1) << moved;
    EXPECT_EQ(corrections.count(engine->GetRigidBody(d).Get()), 0u);
    // The chain shares the correction: the whole row rose together.
    for (const int moved : {a, b, c}) EXPECT_GT(engine->GetRigidBody(moved)->GetPosition().y, 0.0f) << moved;
}

TEST_F(Engine, AccessorsConvertVelocityByTheScale) {
    PhysicsEngine::SetScale(15.0f);
    const int body = AddBody();
    // With scale 15 the body stores (2, -1) as (30, -15), and the getter divides it back.
    ASSERT_TRUE(engine->SetRigidBodyVelocity(body, Vector2D(2.0f, -1.0f)));
    EXPECT_EQ(engine->GetRigidBody(body)->GetVelocity(), Vector2D(30.0f, -15.0f));
    Vector2D velocity;
    ASSERT_TRUE(engine->GetRigidBodyVelocity(body, velocity));
    EXPECT_EQ(velocity, Vector2D(2.0f, -1.0f));
    // The angular velocity goes in and comes back out in degrees.
    ASSERT_TRUE(engine->SetRigidBodyAngularVelocity(body, 90.0f));
    float degrees = 0.0f;
    ASSERT_TRUE(engine->GetRigidBodyAngularVelocity(body, degrees));
    EXPECT_NEAR(degrees, 90.0f, 1e-4f);
    // Mass 4 reads back as an inverse mass of 0.25.
    ASSERT_TRUE(engine->SetMassProperties(body, MassProperties(4.0f, 2.0f, Point2D(1.0f, 0.0f))));
    MassProperties mass;
    ASSERT_TRUE(engine->GetMassProperties(body, mass));
    EXPECT_EQ(mass.GetInverseMass(), 0.25f);
    int id = -1;
    // The first force on a body gets id 0; removing it a second time fails.
    ASSERT_TRUE(engine->AddRigidBodyForce(body, new Physics2D::GravityForce(Vector2D(0.0f, -1.0f), 9.8f), id));
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(engine->RemoveRigidBodyForce(body, id));
    EXPECT_FALSE(engine->RemoveRigidBodyForce(body, id));
    EXPECT_TRUE(engine->RemoveAllRigidBodyForces(body));
}

// The source gets handle 1 and the clone 2, with the same position but the callback data passed
// in. Handle 7 names no body, so that clone gives 0.
TEST_F(Engine, CloneAddsACopyWithItsOwnData) {
    int owner = 0;
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
    body->SetPosition(Point2D(3.0f, 4.0f));
    const int source = engine->AddRigidBody(body);
    const int copy = engine->CloneRigidBody(source, &owner);
    ASSERT_EQ(copy, 2);
    EXPECT_EQ(engine->GetRigidBody(copy)->GetPosition(), Point2D(3.0f, 4.0f));
    EXPECT_EQ(engine->GetRigidBody(copy)->GetCallbackData(), &owner);
    EXPECT_EQ(engine->CloneRigidBody(7, &owner), 0);
}

TEST_F(Engine, ResetKeepsTheSettingsAndTheStaticBody) {
    // An accuracy below 10 is raised to 10, and a value above the maximum is cut to
    // kMaximumAccuracy.
    engine->SetAccuracy(5);
    EXPECT_EQ(engine->GetAccuracy(), 10u);
    engine->SetAccuracy(0xFFFFFFFFu);
    EXPECT_EQ(engine->GetAccuracy(), PhysicsEngine::kMaximumAccuracy);
    engine->SetAccuracy(150);
    RigidBody* const fixed = PhysicsEngine::GetStaticBody();
    const int a = AddBody();
    engine->AddJoint(a, 0, MakeNail());
    engine->AddContact(a, 0, MakeContact());
    // Frees handle 2. The add after Reset then gives 1 rather than 2, which shows that the free
    // list was cleared as well.
    engine->RemoveRigidBody(AddBody());
    engine->Reset();
    EXPECT_TRUE(engine->GetRigidBodyList().empty());
    EXPECT_TRUE(engine->GetJoints().empty());
    EXPECT_TRUE(engine->GetContacts().empty());
    EXPECT_EQ(AddBody(), 1);
    EXPECT_EQ(engine->GetAccuracy(), 150u);
    EXPECT_EQ(PhysicsEngine::GetStaticBody(), fixed);
    // The fixture's contact-list update data survives Reset along with the accuracy and the static
    // body.
    EXPECT_EQ(engine->GetContactListUpdateData(), this);
}

// ---- Saved games ----

class EngineSaves : public Engine {
protected:
    // Four bodies, the second and third removed (the third last); a nail between the first and
    // fourth and a weld from the fourth to the world; 150 sweeps; scale 15.
    void Fill() {
        for (int i = 0; i < 4; ++i) AddBody(Point2D(static_cast<float>(i), 0.0f));
        engine->RemoveRigidBody(2);
        // Handle 3 is freed last, so a load that keeps the free order hands out 3 before 2.
        engine->RemoveRigidBody(3);
        engine->AddJoint(1, 4, MakeNail(Point2D(2.0f, 0.0f)));
        engine->AddJoint(4, 0, new JointFixed(0.4f));
        engine->SetAccuracy(150);
        PhysicsEngine::SetScale(15.0f);
        PhysicsEngine::SetMaximumSimulationStep(0.03f);
        // A contact that the load test expects not to come back.
        engine->AddContact(1, 0, MakeContact());
    }
    Bytes Saved() { return PhysicsTest::SaveObject(engine.get()); }
};

TEST_F(EngineSaves, LoadKeepsHandlesFreeOrderJointsAndSettings) {
    Fill();
    const Bytes bytes = Saved();
    // The engine-wide values are changed here, so the load can be seen to restore the saved 15 and
    // 0.03.
    PhysicsEngine::SetScale(1.0f);
    PhysicsEngine::SetMaximumSimulationStep(0.02f);

    Reader in(bytes);
    const Core::Pointer<PhysicsEngine> loaded(dynamic_cast<PhysicsEngine*>(in.file.ReadObject()));
    ASSERT_TRUE(loaded);
    ASSERT_FALSE(in.file.Failed());
    // The load reads the whole record and nothing past it.
    EXPECT_EQ(in.file.Remaining(), 0u);

    const PhysicsEngine::BodyTable& bodies = loaded->GetRigidBodyList();
    ASSERT_EQ(bodies.size(), 4u);
    // Handles 1 and 4 are live and 2 and 3 are freed; slot n − 1 holds handle n.
    EXPECT_TRUE(bodies[0] && !bodies[1] && !bodies[2] && bodies[3]);
    EXPECT_EQ(bodies[3]->GetPosition(), Point2D(3.0f, 0.0f));
    EXPECT_EQ(loaded->GetAccuracy(), 150u);
    EXPECT_EQ(PhysicsEngine::GetScale(), 15.0f);
    EXPECT_EQ(PhysicsEngine::GetMaximumSimulationStep(), 0.03f);
    // Fill's contact is not part of what comes back.
    EXPECT_TRUE(loaded->GetContacts().empty());

    // The joints hold the loaded bodies and the loaded static body, which is the engine-wide one.
    ASSERT_EQ(loaded->GetJoints().size(), 2u);
    const Joint& nail = *loaded->GetJoints()[0];
    const Joint& weld = *loaded->GetJoints()[1];
    EXPECT_STREQ(nail.GetClassName(), "Physics2D::JointNail");
    EXPECT_STREQ(weld.GetClassName(), "Physics2D::JointFixed");
    EXPECT_EQ(nail.GetBody1(), bodies[0].Get());
    EXPECT_EQ(nail.GetBody2(), bodies[3].Get());
    EXPECT_EQ(weld.GetBody2(), PhysicsEngine::GetStaticBody());
    EXPECT_NE(PhysicsEngine::GetStaticBody(), nullptr);
    EXPECT_FLOAT_EQ(weld.GetErrorReduction(), 0.4f);

    // The handle freed last comes first.
    EXPECT_EQ(loaded->AddRigidBody(MakeBody(1.0f, 1.0f)), 3);
    EXPECT_EQ(loaded->AddRigidBody(MakeBody(1.0f, 1.0f)), 2);
    // After 3 and 2 comes 5, one past the four-slot table.
    EXPECT_EQ(loaded->AddRigidBody(MakeBody(1.0f, 1.0f)), 5);
}

TEST_F(EngineSaves, TruncatedRecordsLoadNothing) {
    Fill();
    const Bytes bytes = Saved();
    // Each shorter stream fails, and an engine it is loaded into keeps what it had.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        Reader in(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)));
        Core::Object* const object = in.file.ReadObject();
        // Takes ownership of any partial object, so it is released each round.
        const Core::Pointer<Core::Object> held(object);
        ASSERT_TRUE(in.file.Failed()) << size;
    }
    // Skips the object header written in front of the engine's data: one byte, a four-byte field,
    // the class name and another four-byte field. engine->Load then starts at its own fields, and
    // the last byte is cut off.
    const std::size_t header = 1 + 4 + std::strlen("Physics2D::PhysicsEngine") + 4;
    Reader in(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(header), bytes.end() - 1));
    engine->Load(&in.file);
    EXPECT_TRUE(in.file.Failed());
    // The engine keeps Fill's four table slots and its one contact, so the failed load changed
    // nothing.
    EXPECT_EQ(engine->GetRigidBodyList().size(), 4u);
    EXPECT_EQ(engine->GetContacts().size(), 1u);
}

TEST_F(EngineSaves, UnsoundRecordsAreRefused) {
    // Records written by hand straight into the engine: a static body, then the lists.
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
    const Core::Pointer<Joint> nail = MakeNail();
    nail->SetBody1(body.Get());
    nail->SetBody2(body.Get());
    const Core::Pointer<Joint> loose = MakeNail();
    loose->SetBody1(body.Get());
    const Core::Pointer<Joint> wide = new Physics2D::JointAngularMotor(1.0f, 1.0f);
    wide->SetBody1(body.Get());
    wide->SetBody2(body.Get());
    const Core::Pointer<Physics2D::Force> force = new Physics2D::ConstantForce();
    const Core::Pointer<RigidBody> fixed = MakeBody(0.0f, 0.0f);

    struct Case {
        const char* what;
        std::function<void(Writer&)> lists; // free handles, table, constraint bodies, joints
    };
    // Each case breaks the lists in one way. The values before and after the lists are the same in
    // every case, so the failure comes from the lists alone.
    const Case cases[] = {
        {"free handle 0", [&](Writer& w) { w.U32(1).U32(0).U32(1).U8(0).U32(0).U32(0); }},
        {"free handle past the table", [&](Writer& w) { w.U32(1).U32(2).U32(1).U8(0).U32(0).U32(0); }},
        {"free handle on a body", [&](Writer& w) { w.U32(1).U32(1).U32(1).Object(body.Get()).U32(0).U32(0); }},
        {"free handle twice", [&](Writer& w) { w.U32(2).U32(1).U32(1).U32(1).U8(0).U32(0).U32(0); }},
        {"table larger than the data", [&](Writer& w) { w.U32(0).U32(0xFFFFFFFFu).U8(0); }},
        {"a force in the table",
         [&](Writer& w) { w.U32(0).U32(1).Object(force.Get()).U32(0).U32(0); }},
        {"a null constraint body", [&](Writer& w) { w.U32(0).U32(0).U32(1).U8(0).U32(0); }},
        {"a body among the joints", [&](Writer& w) { w.U32(0).U32(0).U32(0).U32(1).Object(body.Get()); }},
        {"a joint without its second body", [&](Writer& w) { w.U32(0).U32(0).U32(0).U32(1).Object(loose.Get()); }},
        {"a joint of too many rows",
         [&](Writer& w) {
             // Unlike wide in the sound frame, this angular motor is written field by field and
             // must be refused even with both bodies set.
             w.U32(0).U32(0).U32(0).U32(1).ObjectHeader("Physics2D::JointAngularMotor", 90);
             w.U32(6).U32(1000).U32(0).U8(1).F32(0.0f).U8(0).U8(0).Object(body.Get()).Object(body.Get());
             w.F32(1.0f).F32(1.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Writer w;
        w.U32(245).Object(fixed.Get());
        c.lists(w);
        // The U32 150 here is the sweep count, the field the next test varies.
        w.U32(150).U8(0).F32(1.0f).U32(500).U32(25).Floats({3e38f, 0.02f, 50.0f, 0.02f, 1.0f, 1e-10f});
        // A fresh engine with one body; 75 is its accuracy before any load.
        PhysicsEngine target;
        target.AddRigidBody(MakeBody(1.0f, 1.0f));
        Reader in(w.Done());
        target.Load(&in.file);
        EXPECT_TRUE(in.file.Failed());
        // Neither the table nor the accuracy moved, so nothing from the refused record was kept.
        EXPECT_EQ(target.GetRigidBodyList().size(), 1u);
        EXPECT_EQ(target.GetAccuracy(), 75u);
    }
    // The same frame with sound lists loads.
    Writer w;
    w.U32(245).Object(fixed.Get());
    // Sound lists: no free handles, a one-body table, one constraint body, and two joints that
    // hold that body at both ends.
    w.U32(0).U32(1).Object(body.Get()).U32(1).Object(body.Get()).U32(2).Object(nail.Get()).Object(wide.Get());
    w.U32(150).U8(0).F32(1.0f).U32(500).U32(25).Floats({3e38f, 0.02f, 50.0f, 0.02f, 1.0f, 1e-10f});
    Reader in(w.Done());
    engine->Load(&in.file);
    EXPECT_FALSE(in.file.Failed());
    EXPECT_EQ(engine->GetJoints().size(), 2u);
}

// Only 10 through 10000 load. 0, 9, 10001 and the largest value are refused, and the engine keeps
// its one body and accuracy 75.
TEST_F(EngineSaves, SweepCountsOutsideTheSettersRangeAreRefused) {
    const Core::Pointer<RigidBody> fixed = MakeBody(0.0f, 0.0f);
    const auto record = [&](std::uint32_t sweeps) {
        Writer w;
        // An engine record whose four list counts are all zero, so only the sweep count can make
        // it fail.
        w.U32(245).Object(fixed.Get()).U32(0).U32(0).U32(0).U32(0);
        w.U32(sweeps).U8(0).F32(1.0f).U32(500).U32(25).Floats({3e38f, 0.02f, 50.0f, 0.02f, 1.0f, 1e-10f});
        return w.Done();
    };
    for (const std::uint32_t sweeps : {0u, 9u, 10001u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(sweeps);
        PhysicsEngine target;
        target.AddRigidBody(MakeBody(1.0f, 1.0f));
        Reader in(record(sweeps));
        target.Load(&in.file);
        EXPECT_TRUE(in.file.Failed());
        EXPECT_EQ(target.GetAccuracy(), 75u);
        EXPECT_EQ(target.GetRigidBodyList().size(), 1u);
    }
    for (const std::uint32_t sweeps : {10u, 10000u}) {
        PhysicsEngine target;
        Reader in(record(sweeps));
        target.Load(&in.file);
        EXPECT_FALSE(in.file.Failed());
        EXPECT_EQ(target.GetAccuracy(), sweeps);
    }
}

TEST_F(EngineSaves, ReferenceBackToABodyStillLoadingIsRefused) {
    // The static body's record holds, where a force belongs, a nail whose first body is that
    // very static body: the nail must not take hold of a body whose Load is still running.
    Writer w;
    w.U32(245).ObjectHeader("Physics2D::RigidBody", 1);
    w.Floats({0, 0, 0, 0, 0, 0});                     // mass properties
    w.U32(0).U32(1).ObjectHeader("Physics2D::JointNail", 2); // forces: one slot
    w.U32(1).U32(2).U32(0).U8(1).F32(0.2f).U8(0).U8(0);
    w.ObjectHeader("Physics2D::RigidBody", 1).U8(0); // body 1 back-reference, body 2 null
    RigidBody* const fixed = PhysicsEngine::GetStaticBody();
    Reader in(w.Done());
    engine->Load(&in.file);
    EXPECT_TRUE(in.file.Failed());
    // The engine-wide static body is not replaced by the one whose load failed.
    EXPECT_EQ(PhysicsEngine::GetStaticBody(), fixed);
}

} // namespace
