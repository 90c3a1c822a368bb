#include "Physics_ConstantForce.h"
#include "Physics_ConstraintSolver.h"
#include "Physics_TestSupport.h"

#include <cmath>

namespace {

using Math::Point2D;
using Math::Vector2D;
using Physics2D::ConstraintSolver;
using Physics2D::PhysicsEngine;
using Physics2D::RigidBody;
using PhysicsTest::Bytes;
using PhysicsTest::MakeBody;
using PhysicsTest::Reader;
using PhysicsTest::Writer;

struct Row {
    float j[6];
    float bias;
};

// One movable body against an immovable one; every row couples the two.
class ConstraintSolverRows : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsTest::PhysicsFixture::SetUp();
        PhysicsEngine::SetSimulationStep(0.02f); // inverse step 50
    }

    // Prepares a pass of these rows: unbounded, no CFM, no dependent rows.
    void Fill(std::initializer_list<Row> rows) {
        solver.SetSize(static_cast<unsigned>(rows.size()), 2);
        unsigned i = 0;
        for (const Row& row : rows) {
            for (int k = 0; k < 6; ++k) solver.GetJacobianRow(i)[k] = row.j[k];
            solver.GetBias()[i] = row.bias;
            solver.GetLowerBound()[i] = PhysicsEngine::GetMinusInfinity();
            solver.GetUpperBound()[i] = PhysicsEngine::GetPlusInfinity();
            solver.GetBodyPairs()[i].body1 = body;
            solver.GetBodyPairs()[i].body2 = ground;
            ++i;
        }
        body->SetConstraintAccumulator(solver.GetAccumulator(0));
        ground->SetConstraintAccumulator(solver.GetAccumulator(1));
    }
    float Lambda(unsigned row) { return solver.GetMultipliers()[row]; }
    const float* Change() { return solver.GetAccumulator(0); }
    // A stream holding the solver's saved settings.
    static Bytes Settings(std::uint32_t iterations, std::uint8_t warmStart, float relaxation) {
        return Writer().U32(iterations).U8(warmStart).F32(relaxation).Done();
    }
    void LoadSettings(std::uint32_t iterations, std::uint8_t warmStart, float relaxation) {
        Reader in(Settings(iterations, warmStart, relaxation));
        ASSERT_TRUE(solver.Load(&in.file));
    }

    ConstraintSolver solver;
    Core::Pointer<RigidBody> body = MakeBody(2.0f, 4.0f); // inverse mass 0.5, inverse inertia 0.25
    Core::Pointer<RigidBody> ground = MakeBody(0.0f, 0.0f);
};

TEST_F(ConstraintSolverRows, NoRowsLeaveTheAccumulatorsAtZero) {
    Fill({});
    solver.Solve();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Change()[k], 0.0f);
}

TEST_F(ConstraintSolverRows, ASingleRowIsSolvedInTheFirstSweep) {
    // A row that holds the body still along x.
    const Row hold = {{1, 0, 0, 0, 0, 0}, 0.0f};
    for (const int iterations : {1, 75}) {
        solver.SetIterations(iterations);
        body->SetVelocity(Vector2D(2.0f, 1.0f));
        body->RemoveAllForces();
        body->AddForce(new Physics2D::ConstantForce(Point2D(), Vector2D(4.0f, 0.0f), 0.0f, 0));
        body->AccumulateForces(0.02f);
        Fill({hold});
        solver.Solve();
        // eta = -(50 * 2 + 0.5 * 4) = -102, J B = 0.5.
        EXPECT_EQ(Lambda(0), -204.0f) << iterations;
        EXPECT_EQ(Change()[0], -102.0f) << iterations;
        EXPECT_EQ(Change()[1], 0.0f) << iterations;
        // Integrated with the change, the body stops along x and keeps moving along y.
        body->Integrate(0.02f);
        EXPECT_NEAR(body->GetVelocity().x, 0.0f, 1e-6f);
        EXPECT_EQ(body->GetVelocity().y, 1.0f);
        body->SetConstraintAccumulator(nullptr);
    }
}

TEST_F(ConstraintSolverRows, PositionModeSolvesTheBiasesAlone) {
    body->SetVelocity(Vector2D(0.0f, -3.0f));
    solver.SetMode(true);
    EXPECT_TRUE(PhysicsEngine::IsPositionPass());
    // A penetration of 0.1 along +y: bias 0.1 / 0.02 = 5, right-hand side 250.
    Fill({{{0, 1, 0, 0, -1, 0}, 5.0f}});
    solver.Solve();
    EXPECT_EQ(Lambda(0), 500.0f);
    EXPECT_EQ(Change()[1], 250.0f);
    // The engine's correction step^2 x change moves the body out by the penetration.
    EXPECT_FLOAT_EQ(0.02f * 0.02f * Change()[1], 0.1f);
    solver.SetMode(false);
    EXPECT_FALSE(PhysicsEngine::IsPositionPass());
}

TEST_F(ConstraintSolverRows, MixingAndRelaxationScaleTheFirstUpdate) {
    struct Case {
        float cfm;
        float relaxation;
        float lambda;
    };
    // Position mode, right-hand side 250, J B = 0.5; CFM is taken per step (x 50).
    const Case cases[] = {{0.0f, 1.0f, 500.0f}, {0.01f, 1.0f, 250.0f}, {0.0f, 0.5f, 250.0f}};
    for (const Case& c : cases) {
        LoadSettings(1, 0, c.relaxation);
        solver.SetMode(true);
        Fill({{{0, 1, 0, 0, 0, 0}, 5.0f}});
        solver.GetCFM()[0] = c.cfm;
        solver.Solve();
        EXPECT_FLOAT_EQ(Lambda(0), c.lambda) << c.cfm << " " << c.relaxation;
    }
}

TEST_F(ConstraintSolverRows, AFrictionRowIsBoundByItsNormalRowInTheSameSweep) {
    struct Case {
        float tangentBias;
        float coefficient;
        float lambda;
    };
    // The normal row reaches 500 in the first sweep; the tangent row alone would reach +-1000.
    const Case cases[] = {{10.0f, 0.5f, 250.0f}, {-10.0f, 0.5f, -250.0f}, {1.0f, 0.5f, 100.0f}, {10.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        solver.SetIterations(1);
        solver.SetMode(true);
        Fill({{{0, 1, 0, 0, 0, 0}, 5.0f}, {{1, 0, 0, 0, 0, 0}, c.tangentBias}});
        solver.GetBodyPairs()[1].dependentRow = 0;
        solver.GetBodyPairs()[1].coefficient = c.coefficient;
        solver.Solve();
        EXPECT_EQ(Lambda(0), 500.0f);
        EXPECT_EQ(Lambda(1), c.lambda) << c.tangentBias;
        EXPECT_EQ(solver.GetUpperBound()[1], 500.0f * c.coefficient);
        EXPECT_EQ(solver.GetLowerBound()[1], -500.0f * c.coefficient);
        EXPECT_EQ(Change()[0], 0.5f * c.lambda);
    }
}

// Two rows on one unit-mass body whose directions are 0.9 apart: each Gauss-Seidel sweep is
// lambda0 = eta0 - 0.9 lambda1, then lambda1 = eta1 - 0.9 lambda0.
class ConstraintSolverCoupledRows : public ConstraintSolverRows {
protected:
    void SetUp() override {
        ConstraintSolverRows::SetUp();
        body = MakeBody(1.0f, 1.0f);
        solver.SetMode(true);
    }
    void FillCoupled() {
        const float s = std::sqrt(1.0f - 0.81f);
        Fill({{{1, 0, 0, 0, 0, 0}, 0.02f}, {{0.9f, s, 0, 0, 0, 0}, 0.01f}}); // eta 1 and 0.5
    }
    static void Sweeps(int n, double& lambda0, double& lambda1) {
        lambda0 = 0.0;
        lambda1 = 0.0;
        for (int i = 0; i < n; ++i) {
            lambda0 = 1.0 - 0.9 * lambda1;
            lambda1 = 0.5 - 0.9 * lambda0;
        }
    }
};

TEST_F(ConstraintSolverCoupledRows, TheIterationCountIsTheNumberOfSweeps) {
    for (const int n : {1, 2, 9, 10}) {
        solver.SetIterations(n);
        FillCoupled();
        solver.Solve();
        double lambda0 = 0.0;
        double lambda1 = 0.0;
        Sweeps(n, lambda0, lambda1);
        EXPECT_NEAR(Lambda(0), lambda0, 1e-5) << n;
        EXPECT_NEAR(Lambda(1), lambda1, 1e-5) << n;
    }
}

TEST_F(ConstraintSolverCoupledRows, AWarmStartBeginsFromNineTenthsOfTheLastMultipliers) {
    solver.SetIterations(10);
    FillCoupled();
    solver.Solve();
    const float last0 = Lambda(0);
    const float last1 = Lambda(1);

    // Only a loaded setting turns the warm start on; with no sweeps the start values show.
    LoadSettings(0, 1, 1.0f);
    EXPECT_TRUE(solver.IsWarmStart());
    FillCoupled();
    EXPECT_EQ(Lambda(0), last0);
    solver.Solve();
    EXPECT_FLOAT_EQ(Lambda(0), 0.9f * last0);
    EXPECT_FLOAT_EQ(Lambda(1), 0.9f * last1);
    const float s = std::sqrt(1.0f - 0.81f);
    EXPECT_NEAR(Change()[0], 0.9f * last0 + 0.9f * 0.9f * last1, 1e-5f);
    EXPECT_NEAR(Change()[1], 0.9f * s * last1, 1e-5f);

    // More rows than ever before: the arrays are new and the multipliers start from zero.
    Fill({{{1, 0, 0, 0, 0, 0}, 0.02f}, {{1, 0, 0, 0, 0, 0}, 0.02f}, {{0, 1, 0, 0, 0, 0}, 0.02f}});
    solver.Solve();
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(Lambda(i), 0.0f);
}

TEST_F(ConstraintSolverRows, ARowNoBodyCanAnswerNeverChanges) {
    solver.SetMode(true);
    Fill({{{1, 0, 0, -1, 0, 0}, 5.0f}});
    solver.GetBodyPairs()[0].body1 = ground;
    solver.Solve();
    EXPECT_EQ(Lambda(0), 0.0f);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(solver.GetAccumulator(1)[k], 0.0f);
}

TEST_F(ConstraintSolverRows, SettingsAreSavedAsNineBytes) {
    Core::MemoryFile out;
    solver.Save(&out);
    EXPECT_EQ(PhysicsTest::Contents(out), Bytes({0x4B, 0, 0, 0, 0, 0, 0, 0x80, 0x3F}));

    Bytes cut = Settings(20, 1, 0.5f);
    cut.pop_back();
    Reader in(cut);
    EXPECT_FALSE(solver.Load(&in.file));
    EXPECT_EQ(solver.GetIterations(), 75u);
    EXPECT_FALSE(solver.IsWarmStart());
}

} // namespace
