#include "Physics_Contact.h"
#include "Physics_Engine.h"
#include "Physics_TestSupport.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {

using Math::Point2D;
using Math::Vector2D;
using Physics2D::ConstraintSolver;
using Physics2D::Contact;
using Physics2D::PhysicsEngine;
using Physics2D::RigidBody;
using PhysicsTest::MakeBody;

class ContactPasses : public PhysicsTest::EngineFixture {
protected:
    // A body of mass 1 at the position; its handle.
    int AddBody(const Point2D& position) {
        const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
        body->SetPosition(position);
        return engine->AddRigidBody(body);
    }
    // A contact under the body at `handle` against static scenery, normal up, made with the
    // body's current position.
    static Contact* AddGroundContact(PhysicsEngine& engine, int handle, float penetration, float restitution = 0.3f,
                                     float friction = 0.5f) {
        const Point2D position = engine.GetRigidBody(handle)->GetPosition();
        return engine.AddContact(handle, 0,
                                 new Contact(Point2D(position.x, position.y - 1.0f), Vector2D(0.0f, 1.0f), position,
                                             Point2D(), penetration, restitution, friction, 1));
    }
};

TEST_F(ContactPasses, LoneContactMovesItsBodyOutByThePenetration) {
    const int body = AddBody(Point2D(2.0f, 1.0f));
    engine->SetRigidBodyVelocity(body, Vector2D(0.5f, -1.0f));
    Contact* made = nullptr;
    contacts = [&](PhysicsEngine& e) { made = AddGroundContact(e, body, 0.1f); };
    engine->PostCollisionUpdate(0.02f);

    ASSERT_NE(made, nullptr);
    // Attached to the static body, whose side was recorded at the origin.
    EXPECT_EQ(made->GetBody2(), PhysicsEngine::GetStaticBody());
    EXPECT_EQ(made->GetSecondBodyPosition(), Point2D());
    const Core::Pointer<RigidBody> moved = engine->GetRigidBody(body);
    EXPECT_NEAR(moved->GetPosition().x, 2.0f, 1e-6f);
    EXPECT_NEAR(moved->GetPosition().y, 1.1f, 1e-5f);
    // Velocities are the velocity pass's business.
    EXPECT_EQ(moved->GetVelocity(), Vector2D(0.5f, -1.0f));
    // Made at the body's position, the contact re-measures to nothing once corrected.
    EXPECT_EQ(made->GetPenetration(), 0.0f);
    EXPECT_FALSE(PhysicsEngine::IsPositionPass());
}

TEST_F(ContactPasses, CarriedOverContactReMeasuresHowFarTheBodiesApproached) {
    const int body = AddBody(Point2D(0.0f, 1.0f));
    Contact* first = nullptr;
    contacts = [&](PhysicsEngine& e) { first = AddGroundContact(e, body, 0.0f); };
    engine->PostCollisionUpdate(0.02f);
    // The body then sinks 0.05 along the normal (and slides); each frame finds a new contact
    // on it, made where the body now is.
    engine->SetRigidBodyPosition(body, Point2D(0.3f, 0.95f));
    contacts = [&](PhysicsEngine& e) { AddGroundContact(e, body, 0.0f); };
    engine->PostCollisionUpdate(0.02f);
    ASSERT_EQ(engine->GetContacts().size(), 2u);
    EXPECT_EQ(engine->GetContacts()[1].Get(), first);
    EXPECT_NEAR(first->GetPenetration(), 0.05f, 1e-5f);
    EXPECT_EQ(engine->GetContacts()[0]->GetPenetration(), 0.0f);
    // Carried over once more, it pushes the body back up by what it sank.
    engine->PostCollisionUpdate(0.02f);
    EXPECT_NEAR(engine->GetRigidBody(body)->GetPosition().y, 1.0f, 1e-4f);
}

TEST_F(ContactPasses, RestitutionSendsTheBodyBackAlongTheNormal) {
    struct Case {
        float restitution, approach, after;
    };
    const Case cases[] = {{0.5f, -2.0f, 1.0f}, {0.0f, -2.0f, 0.0f}, {0.3f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restitution);
        engine->Reset();
        const int body = AddBody(Point2D(0.0f, 1.0f));
        contacts = [&](PhysicsEngine& e) { AddGroundContact(e, body, 0.0f, c.restitution, 0.0f); };
        engine->PostCollisionUpdate(0.02f);
        engine->SetRigidBodyVelocity(body, Vector2D(0.0f, c.approach));
        engine->Update(0.02f);
        Vector2D velocity;
        ASSERT_TRUE(engine->GetRigidBodyVelocity(body, velocity));
        // A separating body is left alone: the normal row only pushes.
        EXPECT_NEAR(velocity.y, c.after, 1e-4f);
    }
}

// The rows of one contact, built and solved by hand.
class ContactRows : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsTest::PhysicsFixture::SetUp();
        PhysicsEngine::SetSimulationStep(0.02f);
        body->SetPosition(Point2D(0.0f, 1.0f));
    }
    void Build(Contact& contact) {
        contact.SetBody1(body.Get());
        contact.SetBody2(ground.Get());
        contact.Prepare();
        solver.SetSize(2, 2);
        solver.GetBodyPairs()[0].body1 = solver.GetBodyPairs()[1].body1 = body;
        solver.GetBodyPairs()[0].body2 = solver.GetBodyPairs()[1].body2 = ground;
        contact.CountRows();
        contact.BindRows(solver, 0);
        contact.BuildRows();
        contact.UnbindRows();
        body->SetConstraintAccumulator(solver.GetAccumulator(0));
        ground->SetConstraintAccumulator(solver.GetAccumulator(1));
    }

    ConstraintSolver solver;
    Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
    Core::Pointer<RigidBody> ground = MakeBody(0.0f, 0.0f);
};

TEST_F(ContactRows, NormalRowBiasFollowsThePass) {
    body->SetVelocity(Vector2D(0.0f, -2.0f));
    Contact contact(Point2D(0.0f, 0.0f), Vector2D(0.0f, 3.0f), Point2D(0.0f, 1.0f), Point2D(), 0.1f, 0.3f, 0.5f, 0x1FF);
    EXPECT_EQ(contact.GetUserFlag(), 0xFF);
    EXPECT_EQ(contact.GetNormal(), Vector2D(0.0f, 1.0f));
    EXPECT_EQ(contact.GetTangent(), Vector2D(-1.0f, 0.0f));

    Build(contact);
    // Velocity pass: restitution times the approach speed of 2.
    EXPECT_NEAR(solver.GetBias()[0], 0.6f, 1e-6f);
    EXPECT_EQ(solver.GetLowerBound()[0], 0.0f);
    EXPECT_EQ(solver.GetUpperBound()[0], PhysicsEngine::GetPlusInfinity());
    EXPECT_EQ(solver.GetBodyPairs()[1].dependentRow, 0);
    EXPECT_EQ(solver.GetBodyPairs()[1].coefficient, 0.5f);

    // Position pass: the penetration over the step; solved, it moves the body by 0.1.
    PhysicsEngine::SetPositionPass(true);
    Build(contact);
    EXPECT_NEAR(solver.GetBias()[0], 5.0f, 1e-5f);
    solver.SetMode(true);
    solver.Solve();
    EXPECT_NEAR(solver.GetMultipliers()[0], 250.0f, 1e-3f);
    EXPECT_NEAR(solver.GetAccumulator(0)[1] * 0.02f * 0.02f, 0.1f, 1e-6f);
}

TEST_F(ContactRows, RestitutionCountsTheSpinOfBothBodies) {
    // Touching at (1, 0), normal up: the arms are (1, -1) from the body at (0, 1) and (1, 0) from
    // the ground at the origin. A turn of the ground counter-clockwise lifts its side of the
    // contact into the body; a clockwise turn of the body lowers its side onto the ground.
    constexpr float kQuarterTurn = 1.5707964f; // 90 degrees per second in radians
    struct Case {
        float bodySpin, groundSpin; // degrees per second
        float bias;
    };
    const Case cases[] = {
        {0.0f, 90.0f, 0.3f * kQuarterTurn},
        {0.0f, -90.0f, -0.3f * kQuarterTurn},
        {-90.0f, 0.0f, 0.3f * kQuarterTurn},
        {-90.0f, 90.0f, 0.6f * kQuarterTurn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bodySpin << " " << c.groundSpin);
        body->SetVelocity(Vector2D());
        body->SetAngularVelocity(c.bodySpin);
        ground->SetAngularVelocity(c.groundSpin);
        Contact contact(Point2D(1.0f, 0.0f), Vector2D(0.0f, 1.0f), Point2D(0.0f, 1.0f), Point2D(), 0.0f, 0.3f, 0.0f, 1);
        Build(contact);
        EXPECT_NEAR(solver.GetBias()[0], c.bias, 1e-5f);
    }
}

TEST_F(ContactRows, FrictionStaysWithinItsShareOfTheNormalPush) {
    for (const float friction : {0.5f, -0.5f}) {
        SCOPED_TRACE(friction);
        // Sliding sideways fast while pressing into the ground.
        body->SetVelocity(Vector2D(5.0f, -1.0f));
        Contact contact(Point2D(0.0f, 0.0f), Vector2D(0.0f, 1.0f), Point2D(0.0f, 1.0f), Point2D(), 0.0f, 0.0f, friction,
                        1);
        Build(contact);
        // The engine turns the contact's own row number into the solver's.
        solver.Solve();
        const float normal = solver.GetMultipliers()[0];
        const float tangent = solver.GetMultipliers()[1];
        EXPECT_GT(normal, 0.0f);
        EXPECT_LE(std::fabs(tangent), 0.5f * normal * 1.0001f);
        EXPECT_NEAR(std::fabs(tangent), 0.5f * normal, 1e-3f * normal); // it slides: friction saturates
    }
}

TEST_F(ContactRows, ComputePenetrationMeasuresTheApproachAlongTheNormal) {
    struct Case {
        Point2D after; // the body's position after the correction
        float penetration;
    };
    // Made at (0, 1); the first body sank to (0, 0.8) before the pass.
    const Case cases[] = {
        {Point2D(0.0f, 0.9f), 0.1f}, // corrected halfway: 0.1 still in
        {Point2D(0.0f, 0.8f), 0.2f}, // not corrected
        {Point2D(0.0f, 1.1f), 0.0f}, // turned around
        {Point2D(0.4f, 0.8f), 0.2f}, // sideways motion does not count
    };
    for (const Case& c : cases) {
        body->SetPosition(Point2D(0.0f, 0.8f));
        Contact contact(Point2D(0.0f, 0.0f), Vector2D(0.0f, 1.0f), Point2D(0.0f, 1.0f), Point2D(), 0.0f, 0.0f, 0.0f, 1);
        Build(contact);
        body->SetPosition(c.after);
        EXPECT_NEAR(contact.ComputePenetration(), c.penetration, 1e-5f) << c.after.x << "," << c.after.y;
    }
}

} // namespace
