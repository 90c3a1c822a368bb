/*
 * Tests RigidBody on its own. The areas are mass inversion, pose matrices, angles given in degrees
 * but stored in radians, the scaled angular-speed clamp, zeroing of tiny velocities, and position
 * corrections. They also cover free fall for each integrator, pose callbacks, bodies without
 * integrators, copies with cloned forces, and save and load, including corrupt records. A body
 * keeps velocity and pose both in its own fields and in two integrators, whose states hold x, y
 * and angle in index order. Several tests check when these two copies agree. Some tests change the
 * engine's shared scale or maximum angular speed before they build bodies.
 */
#include "Physics_ConstantForce.h"
#include "Physics_DragForce.h"
#include "Physics_GravityForce.h"
#include "Physics_ODESolverEuler.h"
#include "Physics_ODESolverRungeKuttaN4.h"
#include "Physics_TestSupport.h"

#include <cmath>

namespace {

using Math::Point2D;
using Math::Vector2D;
using Physics2D::MassProperties;
using Physics2D::PhysicsEngine;
using Physics2D::RigidBody;
using PhysicsTest::Bytes;
using PhysicsTest::MakeBody;
using PhysicsTest::Reader;
using PhysicsTest::Writer;
using PhysicsRigidBodies = PhysicsTest::PhysicsFixture;

// Each quantity is inverted on its own, and zero maps to zero, not infinity. In the third case the
// mass is 0 and so is its inverse, while the inertia 4 still inverts to 0.25.
TEST(PhysicsMassProperties, ZeroMassOrInertiaIsImmovable) {
    struct Case {
        float mass, inertia, inverseMass, inverseInertia;
    };
    const Case cases[] = {{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 0.5f, 0.25f}, {0.0f, 4.0f, 0.0f, 0.25f}};
    for (const Case& c : cases) {
        const MassProperties properties(c.mass, c.inertia, Point2D(3.0f, 1.0f));
        EXPECT_EQ(properties.GetInverseMass(), c.inverseMass);
        EXPECT_EQ(properties.GetInverseInertia(), c.inverseInertia);
    }
}

TEST_F(PhysicsRigidBodies, PoseMapsTheLocalCentreOfMassOntoThePosition) {
    // The local centre of mass (1, 0) maps onto the position (5, 5). After a 90-degree turn, the
    // local point (2, 0), one unit beyond the centre along x, lands at (5, 6).
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f, RigidBody::IntegratorEuler, Point2D(1.0f, 0.0f));
    body->SetPosition(Point2D(5.0f, 5.0f));
    body->SetOrientation(90.0f);

    const Point2D centre = body->GetMatrix() * Point2D(1.0f, 0.0f);
    const Point2D tip = body->GetMatrix() * Point2D(2.0f, 0.0f);
    EXPECT_NEAR(centre.x, 5.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 5.0f, 1e-5f);
    EXPECT_NEAR(tip.x, 5.0f, 1e-5f);
    EXPECT_NEAR(tip.y, 6.0f, 1e-5f);
    EXPECT_NEAR(body->GetCenterOfMass().x, 5.0f, 1e-5f);
    EXPECT_NEAR(body->GetCenterOfMass().y, 5.0f, 1e-5f);
    // The inverse matrix takes the world tip back to its local point (2, 0).
    const Point2D back = body->GetInverseMatrix() * tip;
    EXPECT_NEAR(back.x, 2.0f, 1e-5f);
    EXPECT_NEAR(back.y, 0.0f, 1e-5f);
    // A vector turns with the body but does not move.
    const Vector2D turned = body->GetRotationMatrix() * Vector2D(1.0f, 0.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
}

TEST_F(PhysicsRigidBodies, AnglesCrossTheInterfaceInDegreesAndAreKeptInRadians) {
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
    // 90 degrees is stored as pi/2 rad, and 180 degrees per second as pi rad/s.
    body->SetOrientation(90.0f);
    body->SetAngularVelocity(180.0f);
    EXPECT_NEAR(body->GetOrientation(), 90.0f, 1e-4f);
    EXPECT_NEAR(body->GetOrientationInRadians(), 1.5707964f, 1e-6f);
    EXPECT_NEAR(body->GetAngularVelocityInRadians(), 3.1415927f, 1e-6f);
    EXPECT_NEAR(body->GetAngularVelocity(), 180.0f, 1e-4f);
    // The integrators start from what the setters wrote.
    EXPECT_EQ(body->GetVelocityIntegrator()->GetState()[2], body->GetAngularVelocityInRadians());
    EXPECT_EQ(body->GetPositionIntegrator()->GetState()[2], body->GetOrientationInRadians());
}

// At scale 1 the clamp is 2 pi rad/s (6.2831855), so 10 and -10 clip to plus and minus 2 pi and 6
// passes. At scale 15 the limit is above 10, so 10 passes.
TEST_F(PhysicsRigidBodies, AngularSpeedIsClampedToTheScaledLimit) {
    struct Case {
        float scale;
        float radiansPerSecond;
        float expected;
    };
    const Case cases[] = {
        {1.0f, 10.0f, 6.2831855f},
        {1.0f, -10.0f, -6.2831855f},
        {1.0f, 6.0f, 6.0f},
        {15.0f, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        PhysicsEngine::SetScale(c.scale);
        const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
        // 57.29578 turns radians into the degrees the setter takes.
        body->SetAngularVelocity(c.radiansPerSecond * 57.29578f);
        body->Integrate(0.01f);
        EXPECT_NEAR(body->GetAngularVelocityInRadians(), c.expected, 1e-5f) << c.radiansPerSecond;
        // The clamped speed is written back into the velocity integrator, so both copies agree.
        EXPECT_EQ(body->GetVelocityIntegrator()->GetState()[2], body->GetAngularVelocityInRadians());
        // The position turned by the clamped speed.
        EXPECT_NEAR(body->GetOrientationInRadians(), c.expected * 0.01f, 1e-6f);
    }
}

// The 1e-11 x velocity is zeroed on the body after the step, but the integrator still holds 1e-11.
// The y part moves 3 * 0.5 per step, so two steps reach 3.
TEST_F(PhysicsRigidBodies, TinyVelocitiesAreZeroedAndStayZero) {
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
    body->SetVelocity(Vector2D(1e-11f, 3.0f));
    body->Integrate(0.5f);
    EXPECT_EQ(body->GetVelocity().x, 0.0f);
    EXPECT_EQ(body->GetPosition().x, 0.0f);
    EXPECT_EQ(body->GetVelocityIntegrator()->GetState()[0], 1e-11f);
    // The next step starts from the body's zero, not from what the integrator kept.
    body->Integrate(0.5f);
    EXPECT_EQ(body->GetVelocityIntegrator()->GetState()[0], 0.0f);
    EXPECT_EQ(body->GetVelocity().y, 3.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 3.0f);
}

// MovePose shifts the body by (0.5, 0.25) and turns it by 0.1 rad. The next step starts from the
// moved pose, so velocity 1 over 0.1 s moves x from 0.5 to 0.6.
TEST_F(PhysicsRigidBodies, APositionCorrectionSurvivesTheNextStep) {
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
    body->SetVelocity(Vector2D(1.0f, 0.0f));
    body->MovePose(Vector2D(0.5f, 0.25f), 0.1f);
    body->UpdatePose(true);
    EXPECT_FLOAT_EQ(body->GetCenterOfMass().x, 0.5f);
    body->Integrate(0.1f);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 0.6f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 0.25f);
    EXPECT_FLOAT_EQ(body->GetOrientationInRadians(), 0.1f);
}

// The velocity gains -a h k each step, and the position uses the new velocity. With Euler at scale
// 1, a = 9.8, h = 0.01 and n = 200, so v = -19.6 and y = 100 - 9.8 * 0.0001 * 20100 = 80.302.
TEST_F(PhysicsRigidBodies, FreeFallFollowsTheIntegratorsClosedForm) {
    // v_n = -a h n k and y_n = -a h^2 k^2 n (n + 1) / 2, with the method's gain k per step.
    struct Case {
        int kind;
        float scale;
        double gain;
    };
    const Case cases[] = {
        {RigidBody::IntegratorEuler, 1.0f, 1.0},
        {RigidBody::IntegratorHeun, 1.0f, 1.0},
        {RigidBody::IntegratorRungeKutta, 1.0f, 6.0 * 0.16666699945926666},
        {RigidBody::IntegratorEuler, 15.0f, 1.0},
    };
    const float h = 0.01f;
    const int steps = 200;
    for (const Case& c : cases) {
        PhysicsEngine::SetScale(c.scale);
        const Core::Pointer<RigidBody> body = MakeBody(2.0f, 1.0f, c.kind);
        body->SetPosition(Point2D(3.0f, 100.0f));
        body->AddForce(new Physics2D::GravityForce(Vector2D(0.0f, -1.0f), 9.8f));
        for (int i = 0; i < steps; ++i) {
            body->AccumulateForces(h);
            body->Integrate(h);
        }
        // Gravity grows with the engine scale, and mass 2 cancels out, so at scale 15 the
        // acceleration is 147.
        const double a = 9.8 * c.scale;
        const double v = -a * h * steps * c.gain;
        const double y = 100.0 - a * h * h * c.gain * c.gain * steps * (steps + 1) / 2.0;
        EXPECT_NEAR(body->GetVelocity().y, v, 1e-4 * std::fabs(v)) << c.kind << " " << c.scale;
        EXPECT_NEAR(body->GetPosition().y, y, 1e-4 * std::fabs(y)) << c.kind << " " << c.scale;
        EXPECT_EQ(body->GetPosition().x, 3.0f);
        EXPECT_EQ(body->GetVelocity().x, 0.0f);
    }
}

// Counts how often each pose callback fires, through the data pointer handed to the body.
struct Calls {
    int pose = 0;
    int oldPose = 0;
};
void CountPose(RigidBody*, void* data) { ++static_cast<Calls*>(data)->pose; }
void CountOldPose(RigidBody*, void* data) { ++static_cast<Calls*>(data)->oldPose; }

TEST_F(PhysicsRigidBodies, UpdatePoseTellsTheOwnerThroughTheMatchingCallback) {
    struct Case {
        bool pose, oldPose, old;
        int expectedPose, expectedOldPose;
    };
    // UpdatePose(false) calls only the pose callback and UpdatePose(true) calls only the old-pose
    // callback. When the callback that matches is null, nothing fires and the other is not used in
    // its place.
    const Case cases[] = {
        {true, true, false, 1, 0},
        {true, true, true, 0, 1},
        {false, true, false, 0, 1},
        {true, false, true, 0, 0},
        {false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        Calls calls;
        const Core::Pointer<RigidBody> body(new RigidBody(MassProperties(1.0f, 1.0f, Point2D()), 0,
                                                          c.pose ? &CountPose : nullptr,
                                                          c.oldPose ? &CountOldPose : nullptr, &calls));
        body->UpdatePose(c.old);
        EXPECT_EQ(calls.pose, c.expectedPose);
        EXPECT_EQ(calls.oldPose, c.expectedOldPose);
    }
}

// With IntegratorNone there is no integrator, so Integrate changes neither velocity nor position
// and no pose callback fires, even though a gravity force is present.
TEST_F(PhysicsRigidBodies, ABodyWithoutIntegratorsStaysPut) {
    Calls calls;
    const Core::Pointer<RigidBody> body(
        new RigidBody(MassProperties(1.0f, 1.0f, Point2D()), RigidBody::IntegratorNone, &CountPose, nullptr, &calls));
    EXPECT_EQ(body->GetVelocityIntegrator(), nullptr);
    body->SetVelocity(Vector2D(4.0f, 0.0f));
    body->SetAngularVelocity(90.0f);
    body->SetPosition(Point2D(1.0f, 2.0f));
    body->SetOrientation(45.0f);
    body->AddForce(new Physics2D::GravityForce(Vector2D(0.0f, -1.0f), 9.8f));
    body->AccumulateForces(0.1f);
    body->Integrate(0.1f);
    EXPECT_EQ(body->GetVelocity(), Vector2D(4.0f, 0.0f));
    EXPECT_EQ(body->GetPosition(), Point2D(1.0f, 2.0f));
    EXPECT_EQ(calls.pose, 0);
}

// The source has drag, drag and push. After removing slot 1, the copy holds two slots, drag and
// push, in that order.
TEST_F(PhysicsRigidBodies, ACopyIsIntegratedAndOwnsClonesOfTheForces) {
    const Core::Pointer<RigidBody> source = MakeBody(2.0f, 3.0f, RigidBody::IntegratorNone);
    source->SetPosition(Point2D(10.0f, 0.0f));
    source->SetVelocity(Vector2D(1.0f, 0.0f));
    const Core::Pointer<Physics2D::Force> push(
        new Physics2D::ConstantForce(Point2D(11.0f, 0.0f), Vector2D(0.0f, 4.0f), 0.0f, 2));
    source->AddForce(new Physics2D::DragForce(0.5f, 0.1f));
    source->AddForce(new Physics2D::DragForce(0.5f, 0.1f));
    source->AddForce(push);
    source->RemoveForce(1);

    int data = 0;
    const Core::Pointer<RigidBody> copy(new RigidBody(*source, &data));
    // The copy reports the source's IntegratorNone kind, yet it still gets an Euler velocity
    // integrator.
    EXPECT_EQ(copy->GetIntegratorKind(), RigidBody::IntegratorNone);
    EXPECT_NE(dynamic_cast<Physics2D::ODESolverEuler*>(copy->GetVelocityIntegrator()), nullptr);
    EXPECT_EQ(copy->GetCallbackData(), &data);
    EXPECT_EQ(copy->GetMassProperties().GetInverseInertia(), 1.0f / 3.0f);

    const auto& slots = copy->GetForces().GetSlots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_STREQ(slots[0]->GetClassName(), "Physics2D::DragForce");
    // The push is cloned: the copy's slot holds another object bound to the copy, and the original
    // stays bound to the source.
    EXPECT_NE(slots[1].Get(), push.Get());
    EXPECT_EQ(slots[1]->GetBody(), copy.Get());
    EXPECT_EQ(push->GetBody(), source.Get());

    // The cloned push acts at the same point of the copy: 1 to the right of its centre.
    copy->AccumulateForces(0.1f);
    // The push sits at (11, 0), 1 to the right of the centre at (10, 0), so its torque is 1 * 4 =
    // 4. Drag against velocity 1 gives -0.5 on x.
    EXPECT_FLOAT_EQ(slots[1]->GetPosition().x, 11.0f);
    EXPECT_FLOAT_EQ(copy->GetForceAccumulator()[2], 4.0f);
    EXPECT_FLOAT_EQ(copy->GetForceAccumulator()[0], -0.5f);
    copy->Integrate(0.1f);
    EXPECT_GT(copy->GetPosition().x, 10.0f);
}

TEST_F(PhysicsRigidBodies, SaveAndLoadRestoreTheBodyAndItsForces) {
    PhysicsEngine::SetScale(2.0f);
    const Core::Pointer<RigidBody> body = MakeBody(3.0f, 2.0f, RigidBody::IntegratorRungeKutta, Point2D(0.5f, 0.0f));
    body->SetPosition(Point2D(4.0f, 8.0f));
    body->SetOrientation(30.0f);
    body->SetVelocity(Vector2D(1.0f, 2.0f));
    body->SetAngularVelocity(45.0f);
    body->AddForce(new Physics2D::DragForce(0.5f, 0.2f));
    body->AddForce(new Physics2D::GravityForce(Vector2D(0.0f, -1.0f), 9.8f));
    // Slot 1 still holds gravity after slot 0 is removed, and the loaded body keeps that index.
    body->RemoveForce(0);
    body->AccumulateForces(0.02f);
    body->Integrate(0.02f);
    const Bytes saved = PhysicsTest::SaveObject(body.Get());

    // Set to 1 before the load; the load sets the shared limit back to 6.2831855.
    RigidBody::SetMaximumAngularSpeed(1.0f);
    Reader in(saved);
    const Core::Pointer<Core::Object> object(in.file.ReadObject());
    ASSERT_FALSE(in.file.Failed());
    auto* const loaded = dynamic_cast<RigidBody*>(object.Get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(RigidBody::GetMaximumAngularSpeed(), 6.2831855f);
    EXPECT_EQ(PhysicsTest::SaveObject(loaded), saved);
    EXPECT_EQ(loaded->GetIntegratorKind(), RigidBody::IntegratorRungeKutta);
    EXPECT_NE(dynamic_cast<Physics2D::ODESolverRungeKuttaN4*>(loaded->GetPositionIntegrator()), nullptr);

    // Loaded forces act on the loaded body, and both bodies go on alike.
    EXPECT_EQ(loaded->GetForces().GetSlots()[1]->GetBody(), loaded);
    for (RigidBody* b : {body.Get(), loaded}) {
        b->AccumulateForces(0.02f);
        b->Integrate(0.02f);
    }
    // Mass 3 times 9.8 times scale 2.
    EXPECT_FLOAT_EQ(loaded->GetForceAccumulator()[1], -3.0f * 9.8f * 2.0f);
    EXPECT_EQ(loaded->GetPosition(), body->GetPosition());
    EXPECT_EQ(loaded->GetVelocity(), body->GetVelocity());
    EXPECT_EQ(loaded->GetOrientation(), body->GetOrientation());
}

// A saved body without forces or integrators, and the offset of its integrator references.
Bytes BareBody(std::size_t& integratorsAt) {
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f, RigidBody::IntegratorNone);
    Bytes bytes = PhysicsTest::SaveObject(body.Get());
    // Each null reference takes one byte, so the last two bytes are the position and velocity
    // integrator references.
    integratorsAt = bytes.size() - 2; // two null references
    return bytes;
}

TEST_F(PhysicsRigidBodies, CorruptRecordsFailTheStreamWithoutHarm) {
    std::size_t at = 0;
    // head is the bare body without its integrator references, and each case adds its own
    // references after it.
    const Bytes bare = BareBody(at);
    const Bytes head(bare.begin(), bare.begin() + static_cast<std::ptrdiff_t>(at));
    // A two-value integrator does not match the body's three-value state of x, y and angle, so a
    // record holding one must fail.
    const Core::Pointer<Physics2D::ODESolver> two(new Physics2D::ODESolverEuler(nullptr, {1.0f, 2.0f}, nullptr));
    const Core::Pointer<Physics2D::ODESolver> three(new Physics2D::ODESolverEuler(nullptr, {1.0f, 2.0f, 3.0f}, nullptr));
    const auto integrator = [](Writer& w, Physics2D::ODESolver* solver, std::uint32_t id) -> Writer& {
        w.ObjectHeader(solver->GetClassName(), id);
        solver->Save(&w.file);
        return w;
    };
    const auto body = [&head](const Writer& tail) {
        Bytes bytes = head;
        const Bytes more = tail.Done();
        bytes.insert(bytes.end(), more.begin(), more.end());
        return bytes;
    };

    Writer twoValues;
    integrator(twoValues, two.Get(), 2).U8(0);
    Writer itself; // the velocity integrator names the body being loaded
    itself.ObjectHeader("Physics2D::RigidBody", 1).U8(0);
    Writer shared; // one integrator for both
    // The second header reuses id 2 and so names the same integrator again for the position slot.
    integrator(shared, three.Get(), 2).ObjectHeader("Physics2D::ODESolverEuler", 2);
    Writer broken; // an integrator whose own record is cut short
    // Claims three floats but gives only one.
    broken.ObjectHeader("Physics2D::ODESolverEuler", 2).U32(3).F32(1.0f);
    // The body's first force slot names the body itself, whose Load is still running.
    Writer forceIsTheBody;
    forceIsTheBody.ObjectHeader("Physics2D::RigidBody", 1).Floats({1, 1, 1, 1, 0, 0}).U32(0).U32(1);
    forceIsTheBody.ObjectHeader("Physics2D::RigidBody", 1);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"truncated", Bytes(bare.begin(), bare.end() - 5)},
        {"force slot holding the body", forceIsTheBody.Done()},
        {"integrator of two values", body(twoValues)},
        {"integrator is the body", body(itself)},
        {"integrator shared", body(shared)},
        {"integrator record cut short", body(broken)},
    };
    for (const Case& c : cases) {
        // The stream frees what it made and gives nothing.
        Reader in(c.bytes);
        // ReadObject gives null and marks the stream failed, leaving no partly loaded object.
        EXPECT_EQ(in.file.ReadObject(), nullptr) << c.what;
        EXPECT_TRUE(in.file.Failed()) << c.what;
        // A body whose own Load meets the record keeps what it had.
        Reader record(c.bytes);
        std::uint8_t present = 0;
        Core::String name;
        std::uint32_t id = 0;
        // Reads the presence byte, class name and id by hand, so that Load starts at the body's
        // fields.
        record.file.ReadValue(present);
        record.file >> name;
        record.file.ReadValue(id);
        const Core::Pointer<RigidBody> loaded(new RigidBody);
        loaded->Load(&record.file);
        // After the failed load the body still has no integrator and zero mass, and Integrate must
        // still run.
        EXPECT_EQ(loaded->GetVelocityIntegrator(), nullptr) << c.what;
        EXPECT_EQ(loaded->GetMassProperties().GetMass(), 0.0f) << c.what;
        loaded->Integrate(0.02f);
    }
    // The sound form of the same record loads.
    Writer sound;
    // Two separate three-value integrators with ids 2 and 3: the form the cases above break.
    integrator(integrator(sound, three.Get(), 2), three.Get(), 3);
    Reader in(body(sound));
    const Core::Pointer<Core::Object> object(in.file.ReadObject());
    ASSERT_FALSE(in.file.Failed());
    EXPECT_NE(static_cast<RigidBody*>(object.Get())->GetPositionIntegrator(), nullptr);
}

} // namespace
