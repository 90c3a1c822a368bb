/*
 * Tests a body's force slots and three force types. Force ids come from slots with a
 * last-freed-first free list, which a saved record keeps and a load rebuilds. A corrupt record is
 * refused and the body keeps its former forces. AccumulateForces evaluates each attached force for
 * the step, drops forces whose time to live has run out, and sums the rest into an accumulator
 * read as x, y and torque.
 */
#include "Physics_ConstantForce.h"
#include "Physics_DragForce.h"
#include "Physics_GravityForce.h"
#include "Physics_TestSupport.h"

namespace {

using Math::Point2D;
using Math::Vector2D;
using Physics2D::ConstantForce;
using Physics2D::Force;
using Physics2D::RigidBody;
using PhysicsTest::Bytes;
using PhysicsTest::MakeBody;
using PhysicsTest::Reader;
using PhysicsTest::Writer;
using PhysicsForces = PhysicsTest::PhysicsFixture;

// A constant force at the origin in force mode; a time to live of 0 keeps it until it is removed.
Core::Pointer<Force> Push(float x, float y, float timeToLive = 0.0f) {
    return new ConstantForce(Point2D(), Vector2D(x, y), timeToLive, ConstantForce::ModeForce);
}

TEST_F(PhysicsForces, IdsAreReusedLastFreedFirst) {
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
    EXPECT_EQ(body->AddForce(Push(1, 0)), 0);
    EXPECT_EQ(body->AddForce(Push(1, 0)), 1);
    EXPECT_EQ(body->AddForce(Push(1, 0)), 2);
    EXPECT_TRUE(body->RemoveForce(1));
    EXPECT_TRUE(body->RemoveForce(0));
    // 1 was freed, then 0, so 0 comes back first, then 1, then a fresh 3.
    EXPECT_EQ(body->AddForce(Push(1, 0)), 0);
    EXPECT_EQ(body->AddForce(Push(1, 0)), 1);
    EXPECT_EQ(body->AddForce(Push(1, 0)), 3);

    // Ids that name no force change nothing.
    for (const int id : {4, 99, -1}) EXPECT_FALSE(body->RemoveForce(id)) << id;
    EXPECT_TRUE(body->RemoveForce(3));
    EXPECT_FALSE(body->RemoveForce(3));
    // A null force gets no slot and returns -1.
    EXPECT_EQ(body->AddForce(Core::Pointer<Force>()), -1);
    EXPECT_TRUE(body->RemoveAllForces());
    // With every force gone, the accumulator sums to zero.
    body->AccumulateForces(0.02f);
    EXPECT_EQ(body->GetForceAccumulator()[0], 0.0f);
}

TEST_F(PhysicsForces, AForceContributesUntilItsTimeToLiveRunsOut) {
    struct Case {
        float timeToLive;
        int contributions; // in 100 steps of 0.02 s
    };
    // At 0.02 per step, 0.05 contributes three times and 0.04 twice; 0 and -1 never run out and
    // contribute all 100 times.
    const Case cases[] = {{0.05f, 3}, {0.04f, 2}, {0.0f, 100}, {-1.0f, 100}};
    for (const Case& c : cases) {
        const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
        const Core::Pointer<Force> push = Push(2, 0, c.timeToLive);
        body->AddForce(push);
        // A negative time to live reads back as no less than 0.
        EXPECT_GE(push->GetTimeToLive(), 0.0f);
        int contributions = 0;
        for (int step = 0; step < 100; ++step) {
            body->AccumulateForces(0.02f);
            if (body->GetForceAccumulator()[0] == 2.0f) ++contributions;
        }
        EXPECT_EQ(contributions, c.contributions) << c.timeToLive;
        // An expired force has already left the body, so only the lasting ones can still be
        // removed.
        EXPECT_EQ(body->RemoveForce(0), c.contributions == 100) << c.timeToLive;
    }
}

TEST_F(PhysicsForces, ConstantForceModes) {
    struct Case {
        int mode;
        Vector2D force;
        float torque;
    };
    // Vector (3, 10) acting at (2, 0), one to the right of the centre of mass at (1, 0).
    const Case cases[] = {
        {ConstantForce::ModeForce, {3, 10}, 0},
        {ConstantForce::ModeTorque, {0, 0}, 3},
        {ConstantForce::ModeForceAtPoint, {3, 10}, 10},
        {7, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
        body->SetPosition(Point2D(1.0f, 0.0f));
        body->AddForce(new ConstantForce(Point2D(2.0f, 0.0f), Vector2D(3.0f, 10.0f), 0.0f, c.mode));
        body->AccumulateForces(0.02f);
        EXPECT_EQ(body->GetForceAccumulator()[0], c.force.x) << c.mode;
        EXPECT_EQ(body->GetForceAccumulator()[1], c.force.y) << c.mode;
        EXPECT_EQ(body->GetForceAccumulator()[2], c.torque) << c.mode;
    }
}

TEST_F(PhysicsForces, AForceAtAPointFollowsTheBody) {
    // Vector (0, 10) with an arm of (2, 0): torque 20; the point turns with the body.
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
    const Core::Pointer<Force> push(new ConstantForce(Point2D(2.0f, 0.0f), Vector2D(0.0f, 10.0f), 0.0f, 2));
    body->AddForce(push);
    body->AccumulateForces(0.02f);
    EXPECT_EQ(body->GetForceAccumulator()[2], 20.0f);
    // Turned 90 degrees, the point (2, 0) moves to (0, 2), parallel to the push, so the torque
    // falls to 0.
    body->SetOrientation(90.0f);
    body->AccumulateForces(0.02f);
    EXPECT_NEAR(push->GetPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(push->GetPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(body->GetForceAccumulator()[2], 0.0f, 1e-4f);
}

TEST_F(PhysicsForces, ALoadedConstantForceActsAtItsPoint) {
    const Core::Pointer<Force> saved(new ConstantForce(Point2D(2.0f, 0.0f), Vector2D(0.0f, 10.0f), 0.0f, 0));
    // Saved and read back as a whole object before it is attached.
    Reader in(PhysicsTest::SaveObject(saved.Get()));
    const Core::Pointer<Core::Object> object(in.file.ReadObject());
    ASSERT_FALSE(in.file.Failed());
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
    body->AddForce(Core::Pointer<Force>(dynamic_cast<Force*>(object.Get())));
    body->AccumulateForces(0.02f);
    // With the body at the origin the arm is (2, 0), so the torque is 2 × 10 = 20.
    EXPECT_EQ(body->GetForceAccumulator()[1], 10.0f);
    EXPECT_EQ(body->GetForceAccumulator()[2], 20.0f);
}

TEST_F(PhysicsForces, GravityScalesWithMassAlongTheNormalisedDirection) {
    const Core::Pointer<Force> gravity(new Physics2D::GravityForce(Vector2D(0.0f, -2.0f), 9.8f));
    gravity->Update(0.02f); // unattached: nothing
    EXPECT_EQ(gravity->GetEvaluatedForce(), Vector2D());

    const Core::Pointer<RigidBody> body = MakeBody(3.0f, 1.0f);
    body->AddForce(gravity);
    Physics2D::PhysicsEngine::SetScale(15.0f);
    body->AccumulateForces(0.02f);
    // (0, -2) normalises to (0, -1), and 3 × 9.8 = 29.4 is the evaluated force. The accumulator
    // holds that times the scale of 15.
    EXPECT_FLOAT_EQ(gravity->GetEvaluatedForce().y, -29.4f);
    EXPECT_EQ(gravity->GetEvaluatedForce().x, 0.0f);
    EXPECT_FLOAT_EQ(body->GetForceAccumulator()[1], -29.4f * 15.0f);
}

TEST_F(PhysicsForces, DragOpposesTheMotionWithTheTurnRateInDegrees) {
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
    body->SetVelocity(Vector2D(4.0f, -2.0f));
    body->SetAngularVelocity(90.0f);
    const Core::Pointer<Force> drag(new Physics2D::DragForce(0.5f, 0.1f));
    body->AddForce(drag);
    body->AccumulateForces(0.02f);
    // The velocity (4, -2) times -0.5 gives (-2, 1).
    EXPECT_EQ(drag->GetEvaluatedForce(), Vector2D(-2.0f, 1.0f));
    // The turn rate counts in degrees per second: 90 with 0.1 gives -9 (not -pi / 20).
    EXPECT_NEAR(drag->GetEvaluatedTorque(), -9.0f, 1e-4f);
}

TEST_F(PhysicsForces, ARemovedForceNoLongerPointsAtItsBody) {
    const Core::Pointer<Force> kept(new Physics2D::DragForce(1.0f, 1.0f));
    const Core::Pointer<Force> outlives(new Physics2D::GravityForce(Vector2D(0.0f, -1.0f), 9.8f));
    {
        const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
        body->AddForce(kept);
        body->AddForce(outlives);
        // Removing id 0 detaches kept at once.
        body->RemoveForce(0);
        EXPECT_EQ(kept->GetBody(), nullptr);
        EXPECT_EQ(outlives->GetBody(), body.Get());
    }
    // Destroying the body detaches the forces still on it, and Update then has no body to act on.
    EXPECT_EQ(outlives->GetBody(), nullptr);
    outlives->Update(0.02f);
}

TEST_F(PhysicsForces, FreeIdsAreSavedLastFreedFirstAndReusedInThatOrder) {
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
    for (int i = 0; i < 8; ++i) body->AddForce(Push(1, 0));
    // Frees 3, then 5, then 7.
    for (const int id : {3, 5, 7}) body->RemoveForce(id);
    Core::MemoryFile out;
    body->GetForces().Save(&out);
    const Bytes record = PhysicsTest::Contents(out);
    const Bytes head = {3, 0, 0, 0, 7, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 8, 0, 0, 0};
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 20), head);

    const Core::Pointer<RigidBody> loaded = MakeBody(1.0f, 1.0f);
    Reader in(record);
    ASSERT_TRUE(loaded->GetForces().Load(&in.file));
    // Load points each loaded force at the body that loaded it.
    EXPECT_EQ(loaded->GetForces().GetSlots()[0]->GetBody(), loaded.Get());
    // The free list comes back as 7, 5, 3, and only then does the new id 8 follow.
    for (const int id : {7, 5, 3, 8}) EXPECT_EQ(loaded->AddForce(Push(1, 0)), id);
}

TEST_F(PhysicsForces, CorruptRecordsKeepTheFormerForces) {
    const Core::Pointer<Force> a = Push(1, 0);
    const Core::Pointer<Force> b = Push(0, 1);
    // Free ids, then slots.
    const auto record = [](std::initializer_list<std::uint32_t> ids, std::uint32_t slotCount,
                           std::initializer_list<Force*> slots) {
        Writer w;
        w.U32(static_cast<std::uint32_t>(ids.size()));
        for (const std::uint32_t id : ids) w.U32(id);
        w.U32(slotCount);
        for (Force* slot : slots) w.Object(slot);
        return w.Done();
    };
    // A free count far beyond what the stream holds.
    Writer hugeFree;
    hugeFree.U32(0x20000000u).U32(0);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each case is refused: counts past the data, a free id outside the slots or on a force, a
    // repeated free id, one force in two slots, or a short record.
    const Case cases[] = {
        {"free count beyond the stream", hugeFree.Done()},
        {"slot count beyond the stream", record({}, 1000, {a.Get()})},
        {"free id beyond the slots", record({2}, 2, {a.Get(), nullptr})},
        {"free id naming a force", record({0}, 2, {a.Get(), nullptr})},
        {"free id twice", record({1, 1}, 2, {a.Get(), nullptr})},
        {"one force in two slots", record({}, 2, {a.Get(), a.Get()})},
        {"truncated", record({1}, 3, {a.Get(), nullptr})},
    };
    for (const Case& c : cases) {
        const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
        body->AddForce(b);
        Reader in(c.bytes);
        EXPECT_FALSE(body->GetForces().Load(&in.file)) << c.what;
        EXPECT_TRUE(in.file.Failed()) << c.what;
        // The body still holds only b, and b still points at it.
        ASSERT_EQ(body->GetForces().GetSlots().size(), 1u) << c.what;
        EXPECT_EQ(body->GetForces().GetSlots()[0], b) << c.what;
        EXPECT_EQ(b->GetBody(), body.Get()) << c.what;
    }
    // The sound record with the same pieces loads.
    const Core::Pointer<RigidBody> body = MakeBody(1.0f, 1.0f);
    // Free id 1 is the null slot, so the next add reuses it.
    Reader in(record({1}, 3, {a.Get(), nullptr, b.Get()}));
    EXPECT_TRUE(body->GetForces().Load(&in.file));
    EXPECT_EQ(body->AddForce(Push(1, 1)), 1);
}

} // namespace
