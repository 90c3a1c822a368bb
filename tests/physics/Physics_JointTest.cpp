#include "Physics_Contact.h"
#include "Physics_GravityForce.h"
#include "Physics_JointAngularMotor.h"
#include "Physics_JointFixed.h"
#include "Physics_JointHinge.h"
#include "Physics_JointNail.h"
#include "Physics_JointSlider.h"
#include "Physics_TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Math::Point2D;
using Math::Vector2D;
using Physics2D::ConstraintSolver;
using Physics2D::Joint;
using Physics2D::JointAngularMotor;
using Physics2D::JointFixed;
using Physics2D::JointNail;
using Physics2D::JointSlider;
using Physics2D::PhysicsEngine;
using Physics2D::RigidBody;
using PhysicsTest::MakeBody;

// A far angle limit: the relative angle, taken modulo 360 degrees, never reaches it.
constexpr float kNoLimit = 400.0f;
constexpr float kPi = 3.14159265f;

// Builds one joint's rows into a solver by hand, the way the engine's pass does.
class JointRows : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsTest::PhysicsFixture::SetUp();
        PhysicsEngine::SetSimulationStep(0.02f); // inverse step 50
    }
    void TearDown() override {
        PhysicsEngine::SetStaticBody(nullptr);
        PhysicsTest::PhysicsFixture::TearDown();
    }
    // Attaches, prepares and builds; the row count.
    int Build(Joint& joint, RigidBody* body1, RigidBody* body2, bool prepare = true) {
        joint.SetBody1(body1);
        joint.SetBody2(body2);
        if (prepare) joint.Prepare();
        const int rows = joint.CountRows();
        solver.SetSize(static_cast<unsigned>(rows), 2);
        joint.BindRows(solver, 0);
        joint.BuildRows();
        joint.UnbindRows();
        return rows;
    }
    const float* Jacobian(unsigned row) { return solver.GetJacobianRow(row); }

    ConstraintSolver solver;
    Core::Pointer<RigidBody> ground = MakeBody(0.0f, 0.0f);
    Core::Pointer<RigidBody> a = MakeBody(1.0f, 1.0f);
    Core::Pointer<RigidBody> b = MakeBody(1.0f, 1.0f);
};

TEST_F(JointRows, NailAddsTheLimitRowOnTheSideTheAngleHasPassed) {
    struct Case {
        float limit, turn; // degrees: the limit and the second body's turn after Prepare
        int rows;
        float lower, upper, errorDegrees;
    };
    const float inf = PhysicsEngine::GetPlusInfinity();
    const Case cases[] = {
        {30.0f, 45.0f, 3, 0.0f, inf, 15.0f},    // past the upper side
        {30.0f, -45.0f, 3, -inf, 0.0f, -15.0f}, // past the lower side
        {30.0f, 10.0f, 2, 0.0f, 0.0f, 0.0f},    // inside
        {0.0f, 0.0f, 3, -inf, 0.0f, 0.0f},      // a zero limit always acts
        {30.0f, 370.0f, 2, 0.0f, 0.0f, 0.0f},   // a whole turn more is the same angle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        b->SetOrientation(0.0f);
        JointNail nail(Point2D(), Point2D(), Vector2D(1.0f, 0.0f), 0.0f, 0.0f, c.limit, 0.5f);
        nail.SetBody1(a.Get());
        nail.SetBody2(b.Get());
        nail.Prepare();
        b->SetOrientation(c.turn);
        ASSERT_EQ(Build(nail, a.Get(), b.Get(), false), c.rows);
        if (c.rows < 3) continue;
        const float expected[6] = {0, 0, 1, 0, 0, -1};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(Jacobian(2)[k], expected[k]);
        EXPECT_EQ(solver.GetLowerBound()[2], c.lower);
        EXPECT_EQ(solver.GetUpperBound()[2], c.upper);
        EXPECT_NEAR(solver.GetBias()[2], 50.0f * 0.5f * c.errorDegrees * 0.017453292f, 1e-4f);
    }
}

TEST_F(JointRows, NailRowsHoldTheAnchorsAlongAndAcrossTheAxis) {
    // Anchors 0.5 apart along x; a at the origin, b at (2, 0), both anchors near a.
    b->SetPosition(Point2D(2.0f, 0.0f));
    JointNail nail(Point2D(0.5f, 1.0f), Point2D(1.0f, 1.0f), Vector2D(2.0f, 0.0f), 0.0f, 0.0f, kNoLimit, 0.4f);
    ASSERT_EQ(Build(nail, a.Get(), b.Get()), 2);
    // Row 0 along the axis: arm1 = (0.5, 1), arm2 = (-1, 1); arm x axis = -1 and -1.
    const float row0[6] = {1, 0, -1, -1, 0, 1};
    const float row1[6] = {0, 1, 0.5f, 0, -1, 1};
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(Jacobian(0)[k], row0[k]) << k;
        EXPECT_FLOAT_EQ(Jacobian(1)[k], row1[k]) << k;
    }
    // Bias: h^-1 * errorReduction * (anchor2 - anchor1) along each row's direction.
    EXPECT_FLOAT_EQ(solver.GetBias()[0], 50.0f * 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(solver.GetBias()[1], 0.0f);
    EXPECT_EQ(solver.GetLowerBound()[0], PhysicsEngine::GetMinusInfinity());
    EXPECT_EQ(solver.GetUpperBound()[1], PhysicsEngine::GetPlusInfinity());
}

TEST_F(JointRows, NailWithStiffnessIsASpringDamperAlongItsAxis) {
    b->SetPosition(Point2D(1.0f, 0.0f));
    JointNail nail(Point2D(), Point2D(), Vector2D(1.0f, 0.0f), 100.0f, 2.0f, kNoLimit, 0.3f);
    nail.SetBody1(a.Get());
    nail.SetBody2(b.Get());
    nail.Prepare();
    b->SetPosition(Point2D(1.2f, 0.0f)); // the second anchor is now 0.2 along the axis
    Build(nail, a.Get(), b.Get(), false);
    // h k = 2: the bias factor is h^-1 * 2 / (2 + 2), the CFM 1 / (2 + 2).
    EXPECT_FLOAT_EQ(solver.GetBias()[0], 50.0f * 0.5f * 0.2f);
    EXPECT_FLOAT_EQ(solver.GetCFM()[0], 0.25f);
    EXPECT_FLOAT_EQ(solver.GetCFM()[1], 0.0f);
}

TEST_F(JointRows, NailAxisTurnsWithTheFirstBodyUnlessAnEndIsStatic) {
    PhysicsEngine::SetStaticBody(ground.Get());
    struct Case {
        RigidBody* second;
        Vector2D axis; // after the first body turned 90 degrees
    };
    const Case cases[] = {{b.Get(), Vector2D(0.0f, 1.0f)}, {ground.Get(), Vector2D(1.0f, 0.0f)}};
    for (const Case& c : cases) {
        a->SetOrientation(0.0f);
        JointNail nail(Point2D(), Point2D(), Vector2D(1.0f, 0.0f), 0.0f, 0.0f, kNoLimit, 0.2f);
        nail.SetBody1(a.Get());
        nail.SetBody2(c.second);
        nail.Prepare();
        a->SetOrientation(90.0f);
        Build(nail, a.Get(), c.second, false);
        EXPECT_NEAR(nail.GetAxis().x, c.axis.x, 1e-6f);
        EXPECT_NEAR(nail.GetAxis().y, c.axis.y, 1e-6f);
    }
}

TEST_F(JointRows, FixedJointClampsItsErrorReduction) {
    const Core::Pointer<Joint> registered(
        static_cast<Joint*>(Core::ClassRegistry::Create("Physics2D::JointFixed")));
    EXPECT_FLOAT_EQ(registered->GetErrorReduction(), 0.7f);
    EXPECT_FLOAT_EQ(JointFixed(1.5f).GetErrorReduction(), 1.0f);
    EXPECT_FLOAT_EQ(JointFixed(-0.2f).GetErrorReduction(), 0.0f);
    EXPECT_EQ(JointFixed(0.5f).GetMaxRows(), 3);
}

TEST_F(JointRows, FixedJointRowsTieTheCentresAndTheAngle) {
    b->SetPosition(Point2D(0.0f, 2.0f));
    JointFixed weld(0.5f);
    weld.SetBody1(a.Get());
    weld.SetBody2(b.Get());
    weld.Prepare();
    b->SetPosition(Point2D(0.1f, 2.0f));
    b->SetOrientation(10.0f);
    ASSERT_EQ(Build(weld, a.Get(), b.Get(), false), 3);
    // r = (0, 2): the second body's point at -r from its centre sits on the first centre.
    const float rows[3][6] = {{1, 0, 0, -1, 0, -2}, {0, 1, 0, 0, -1, 0}, {0, 0, 1, 0, 0, -1}};
    for (unsigned row = 0; row < 3; ++row) {
        for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(Jacobian(row)[k], rows[row][k]) << row << "," << k;
    }
    EXPECT_FLOAT_EQ(solver.GetBias()[0], 50.0f * 0.5f * 0.1f);
    EXPECT_NEAR(solver.GetBias()[1], 0.0f, 1e-5f);
    EXPECT_NEAR(solver.GetBias()[2], 10.0f * 50.0f * 0.5f * 0.017453292f, 1e-4f);
}

TEST_F(JointRows, SliderLeavesOnlyMotionAlongItsAxis) {
    b->SetPosition(Point2D(2.0f, 0.0f));
    JointSlider slider(Vector2D(1.0f, 0.0f), 0.5f);
    slider.SetBody1(a.Get());
    slider.SetBody2(b.Get());
    slider.Prepare();
    b->SetPosition(Point2D(3.0f, 0.2f)); // 1 along the axis (free), 0.2 across it (an error)
    ASSERT_EQ(Build(slider, a.Get(), b.Get(), false), 2);
    // Row 1 across the axis n = (0, 1); the half offset o = (1.5, 0.1): o x n = 1.5.
    const float row1[6] = {0, 1, 1.5f, 0, -1, 1.5f};
    for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(Jacobian(1)[k], row1[k]) << k;
    EXPECT_FLOAT_EQ(solver.GetBias()[1], 50.0f * 0.5f * 0.2f);
    EXPECT_NEAR(slider.GetOffsetError().x, 1.0f, 1e-6f);
    // The build keeps the slide axis itself.
    EXPECT_FLOAT_EQ(slider.GetAxis().x, 1.0f);
    EXPECT_FLOAT_EQ(slider.GetAxis().y, 0.0f);
}

TEST_F(JointRows, MotorRowIsBoundedByItsTorque) {
    JointAngularMotor motor(2.0f, 5.0f);
    ASSERT_EQ(Build(motor, a.Get(), b.Get()), 1);
    const float row[6] = {0, 0, 1, 0, 0, -1};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Jacobian(0)[k], row[k]);
    EXPECT_EQ(solver.GetBias()[0], 2.0f);
    EXPECT_EQ(solver.GetLowerBound()[0], -5.0f);
    EXPECT_EQ(solver.GetUpperBound()[0], 5.0f);
}

TEST_F(JointRows, ABuildWritesNoRowBeyondItsCount) {
    // A nail filled by nothing has no rows; with its zero limit it still counts the limit row,
    // and its build must stay within that one row.
    JointNail empty;
    solver.SetSize(2, 2);
    for (unsigned row = 0; row < 2; ++row) solver.GetBias()[row] = 7.0f;
    empty.SetBody1(a.Get());
    empty.SetBody2(b.Get());
    ASSERT_EQ(empty.CountRows(), 1);
    empty.BindRows(solver, 0);
    empty.BuildRows();
    empty.UnbindRows();
    EXPECT_EQ(solver.GetBias()[1], 7.0f);
}

TEST_F(JointRows, EveryKindWritesAndReadsItsRecord) {
    b->SetPosition(Point2D(1.0f, 2.0f));
    struct Case {
        Core::Pointer<Joint> joint;
        std::size_t fieldBytes; // after the base record and the two bodies
    };
    const Case cases[] = {
        {new JointNail(Point2D(), Point2D(1.0f, 0.0f), Vector2D(0.0f, 1.0f), 3.0f, 1.0f, 20.0f, 0.5f), 96},
        {new Physics2D::JointHinge(Point2D(), Point2D(), Vector2D(1.0f, 0.0f), 0.0f, 0.0f, 10.0f, 0.2f), 96},
        {new JointSlider(Vector2D(1.0f, 1.0f), 0.3f), 44},
        {new JointFixed(0.4f), 28},
        {new JointAngularMotor(2.0f, 5.0f), 8},
        {new Physics2D::Contact(Point2D(1.0f, 1.0f), Vector2D(0.0f, 1.0f), Point2D(), Point2D(1.0f, 2.0f), 0.1f, 0.3f,
                                0.5f, 9),
         165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joint->GetClassName());
        Build(*c.joint, a.Get(), b.Get());
        const PhysicsTest::Bytes bytes = PhysicsTest::SaveObject(c.joint.Get());
        const std::size_t header = 1 + 4 + std::strlen(c.joint->GetClassName()) + 4;
        const std::size_t base = 4 + 4 + 4 + 1 + 4 + 1 + 1;
        const std::size_t bodies = PhysicsTest::SaveObject(a.Get()).size() + PhysicsTest::SaveObject(b.Get()).size();
        EXPECT_EQ(bytes.size(), header + base + bodies + c.fieldBytes);

        PhysicsTest::Reader in(bytes);
        const Core::Pointer<Core::Object> loaded(in.file.ReadObject());
        ASSERT_TRUE(loaded);
        ASSERT_FALSE(in.file.Failed());
        EXPECT_EQ(PhysicsTest::SaveObject(loaded.Get()), bytes);
    }
}

TEST_F(JointRows, BaseRecordIsReadInItsOrder) {
    PhysicsTest::Writer w;
    w.ObjectHeader("Physics2D::JointAngularMotor", 100);
    // kind, maxRows, rowCount, active, error reduction, position pass, flag byte, two bodies
    w.U32(6).U32(1).U32(1).U8(0).F32(0.25f).U8(1).U8(3).U8(0).Object(a.Get());
    w.F32(2.0f).F32(5.0f);
    PhysicsTest::Reader in(w.Done());
    const Core::Pointer<JointAngularMotor> motor(dynamic_cast<JointAngularMotor*>(in.file.ReadObject()));
    ASSERT_TRUE(motor);
    ASSERT_FALSE(in.file.Failed());
    EXPECT_EQ(motor->GetKind(), 6);
    EXPECT_EQ(motor->GetMaxRows(), 1);
    EXPECT_FALSE(motor->IsActive());
    EXPECT_EQ(motor->GetErrorReduction(), 0.25f);
    EXPECT_TRUE(PhysicsEngine::IsPositionPass());
    EXPECT_EQ(motor->GetBody1(), nullptr);
    EXPECT_EQ(motor->GetBody2()->GetReferenceCount(), 2); // the motor's and the open stream's
    EXPECT_EQ(motor->GetTargetAngularVelocity(), 2.0f);
    EXPECT_EQ(motor->GetMaximumTorque(), 5.0f);
}

// ---- Whole passes: the joints hold physical bodies together. ----

class JointMotion : public PhysicsTest::PhysicsFixture {
protected:
    void TearDown() override {
        engine.reset();
        PhysicsTest::PhysicsFixture::TearDown();
    }
    // A body of mass 1 and the given inertia at the position and orientation, with gravity.
    int AddBody(const Point2D& position, float degrees, float inertia, bool gravity = true) {
        const Core::Pointer<RigidBody> body = MakeBody(1.0f, inertia);
        body->SetPosition(position);
        body->SetOrientation(degrees);
        if (gravity) body->AddForce(new Physics2D::GravityForce(Vector2D(0.0f, -1.0f), 9.8f));
        return engine->AddRigidBody(body);
    }
    void Step(float dt) {
        engine->Update(dt);
        engine->PostCollisionUpdate(dt);
    }
    // The world distance between a nail's two anchors as the bodies now carry them.
    static float AnchorGap(const JointNail& nail, const Point2D& local1, const Point2D& local2) {
        const Point2D p1 = nail.GetBody1()->GetMatrix() * local1;
        const Point2D p2 = nail.GetBody2()->GetMatrix() * local2;
        return (p2 - p1).Length();
    }

    std::unique_ptr<PhysicsEngine> engine = std::make_unique<PhysicsEngine>();
};

TEST_F(JointMotion, NailPendulumKeepsItsAnchorAndSwingsWithThePendulumPeriod) {
    // A bob of inertia I about its centre, hanging L below a fixed pivot, released at 10 degrees.
    const float length = 1.0f;
    const float inertia = 0.01f;
    const float start = 10.0f * kPi / 180.0f;
    const int bob = AddBody(Point2D(length * std::sin(start), -length * std::cos(start)), 10.0f, inertia);
    JointNail* const nail = static_cast<JointNail*>(engine->AddJoint(
        0, bob, new JointNail(Point2D(), Point2D(), Vector2D(1.0f, 0.0f), 0.0f, 0.0f, kNoLimit, 0.2f)));
    ASSERT_NE(nail, nullptr);
    const Point2D localPivot = nail->GetBody2()->GetInverseMatrix() * Point2D();

    const float dt = 1.0f / 60.0f;
    std::vector<float> crossings; // times the bob passes below the pivot moving right
    float previousX = engine->GetRigidBody(bob)->GetPosition().x;
    float worstGap = 0.0f;
    for (int i = 1; i <= 60 * 7; ++i) {
        Step(dt);
        const float x = engine->GetRigidBody(bob)->GetPosition().x;
        if (previousX < 0.0f && x >= 0.0f) crossings.push_back(dt * (i - 1 + previousX / (previousX - x)));
        previousX = x;
        worstGap = std::max(worstGap, AnchorGap(*nail, Point2D(), localPivot));
    }
    EXPECT_LT(worstGap, 0.01f * length);

    // The physical pendulum's small-angle period, with the first amplitude correction.
    const double period = 2.0 * 3.14159265358979 * std::sqrt((inertia + length * length) / (9.8 * length)) *
                          (1.0 + start * start / 16.0);
    ASSERT_GE(crossings.size(), 3u);
    const double measured = (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
    EXPECT_NEAR(measured, period, 0.01 * period);
}

TEST_F(JointMotion, ChainOfNailsHangsTogether) {
    // Ten links of 0.5 hanging in a straight line from a fixed pivot at the origin, released at
    // 30 degrees from the vertical.
    const int links = 10;
    const Vector2D down(0.5f, -0.8660254f);
    std::vector<JointNail*> nails;
    std::vector<std::pair<Point2D, Point2D>> locals;
    int previous = 0;
    for (int i = 0; i < links; ++i) {
        const int body = AddBody(Point2D() + down * (0.5f * static_cast<float>(i) + 0.25f), 30.0f, 0.02f);
        const Point2D pivot = Point2D() + down * (0.5f * static_cast<float>(i));
        JointNail* const nail = static_cast<JointNail*>(engine->AddJoint(
            previous, body, new JointNail(pivot, pivot, Vector2D(1.0f, 0.0f), 0.0f, 0.0f, kNoLimit, 0.2f)));
        nails.push_back(nail);
        locals.emplace_back(nail->GetBody1()->GetInverseMatrix() * pivot, nail->GetBody2()->GetInverseMatrix() * pivot);
        previous = body;
    }
    engine->SetAccuracy(150);
    const float length = 0.5f * static_cast<float>(links - 1) + 0.25f; // pivot to the last centre
    float worstGap = 0.0f;
    float leftmost = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Step(1.0f / 60.0f);
        for (int k = 0; k < links; ++k) {
            worstGap = std::max(worstGap, AnchorGap(*nails[k], locals[k].first, locals[k].second));
        }
        const Point2D end = engine->GetRigidBody(previous)->GetPosition();
        ASSERT_LT((end - Point2D()).Length(), length * 1.01f) << i;
        leftmost = std::min(leftmost, end.x);
    }
    EXPECT_LT(worstGap, 0.01f);
    // It swung through, past the vertical.
    EXPECT_LT(leftmost, -0.5f);
}

TEST_F(JointMotion, FixedJointKeepsTheRelativePose) {
    // Two bodies welded apart at 30 degrees to each other; the first spins, both fall.
    const int first = AddBody(Point2D(0.0f, 0.0f), 0.0f, 0.5f);
    const int second = AddBody(Point2D(1.0f, 0.5f), 30.0f, 0.5f);
    ASSERT_NE(engine->AddJoint(first, second, new JointFixed(0.3f)), nullptr);
    engine->SetRigidBodyAngularVelocity(first, 180.0f);
    const Core::Pointer<RigidBody> a = engine->GetRigidBody(first);
    const Core::Pointer<RigidBody> b = engine->GetRigidBody(second);
    const Point2D localOffset = a->GetInverseMatrix() * b->GetPosition();
    for (int i = 0; i < 120; ++i) {
        Step(1.0f / 60.0f);
        const Point2D offset = a->GetInverseMatrix() * b->GetPosition();
        ASSERT_NEAR(offset.x, localOffset.x, 0.01f) << i;
        ASSERT_NEAR(offset.y, localOffset.y, 0.01f) << i;
        ASSERT_NEAR(b->GetOrientation() - a->GetOrientation(), 30.0f, 0.5f) << i;
    }
    // The pair turned as one.
    EXPECT_GT(a->GetOrientation(), 45.0f);
}

TEST_F(JointMotion, MotorReachesItsTargetNoFasterThanItsTorqueAllows) {
    // Inertia 10 and torque 5: at most 0.5 rad/s gained per second of steps.
    const int body = AddBody(Point2D(), 0.0f, 10.0f, false);
    ASSERT_NE(engine->AddJoint(body, 0, new JointAngularMotor(2.0f, 5.0f)), nullptr);
    const float dt = 0.02f;
    float previous = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Step(dt);
        float degrees = 0.0f;
        ASSERT_TRUE(engine->GetRigidBodyAngularVelocity(body, degrees));
        const float radians = degrees * 0.017453292f;
        ASSERT_LE(radians - previous, dt * 5.0f / 10.0f + 1e-5f) << i;
        ASSERT_LE(radians, 2.0f + 1e-4f);
        previous = radians;
    }
    EXPECT_NEAR(previous, 2.0f, 1e-3f);
}

} // namespace
