/*
 * Checks the three integrators, Euler, Heun and Runge-Kutta, against hand-worked results after one
 * step. It also checks that the clock adds up every step size, and that a save and load keeps the
 * whole state. Make builds each kind from a derivative function and a start vector, passing no
 * body. The three sample functions set every output slope to 1, to the input value or to the time.
 * The corrupt-record cases write records by hand with Writer and load them into a live integrator.
 * They expect the stream to fail while the earlier state stays in place and can still step.
 */
#include "Physics_ODESolverEuler.h"
#include "Physics_ODESolverHeun.h"
#include "Physics_ODESolverRungeKuttaN4.h"
#include "Physics_TestSupport.h"

#include <cmath>

namespace {

using Physics2D::ODESolver;
using PhysicsTest::Bytes;
using PhysicsTest::Reader;
using PhysicsTest::Writer;

enum Method { Euler, Heun, RungeKutta };

// Any Method other than Euler or Heun falls to the default branch and gets Runge-Kutta.
Core::Pointer<ODESolver> Make(Method method, ODESolver::DerivativeFunction f, const ODESolver::Vector& start) {
    switch (method) {
    case Euler: return new Physics2D::ODESolverEuler(f, start, nullptr);
    case Heun: return new Physics2D::ODESolverHeun(f, start, nullptr);
    default: return new Physics2D::ODESolverRungeKuttaN4(f, start, nullptr);
    }
}

// Ignores both time and state, so one step of size h adds exactly h times the method's gain to
// every component.
void UnitSlope(float, const ODESolver::Vector&, ODESolver::Vector& out, Physics2D::RigidBody*) {
    for (float& v : out) v = 1.0f;
}
// dy/dt = y
void Growth(float, const ODESolver::Vector& in, ODESolver::Vector& out, Physics2D::RigidBody*) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = in[i];
}
// dy/dt = t
void Clock(float t, const ODESolver::Vector&, ODESolver::Vector& out, Physics2D::RigidBody*) {
    for (float& v : out) v = t;
}

// One sixth as the Runge-Kutta step weighs it: 6 x 0.16666699945926666.
const double kRungeKuttaGain = 6.0 * 0.16666699945926666;

TEST(PhysicsIntegrators, OneStepOfAUnitSlopeAddsTheMethodsGain) {
    struct Case {
        Method method;
        double gain;
    };
    // Euler and Heun add exactly 1 from a constant slope. Runge-Kutta sums its four unit stages
    // with weights 1, 2, 2 and 1 times its stored one-sixth weight, which gives kRungeKuttaGain.
    const Case cases[] = {{Euler, 1.0}, {Heun, 1.0}, {RungeKutta, kRungeKuttaGain}};
    for (const Case& c : cases) {
        const Core::Pointer<ODESolver> solver = Make(c.method, &UnitSlope, {0.0f, 10.0f, -5.0f});
        solver->Step(1.0f);
        EXPECT_EQ(solver->GetState()[0], static_cast<float>(c.gain)) << c.method;
        EXPECT_EQ(solver->GetState()[1], static_cast<float>(10.0 + c.gain)) << c.method;
        EXPECT_EQ(solver->GetState()[2], static_cast<float>(-5.0 + c.gain)) << c.method;
        EXPECT_EQ(solver->GetTime(), 1.0f);
    }
    EXPECT_EQ(static_cast<float>(kRungeKuttaGain), 1.000002f);
}

TEST(PhysicsIntegrators, OneStepMatchesEachMethodsClosedForm) {
    // h = 0.1 from y = 1 at t = 0.
    const double h = 0.1;
    // rk is the step times the stored one-sixth weight, so it stands for h/6 with that weight's
    // rounding.
    const double rk = h * 0.16666699945926666;
    struct Case {
        Method method;
        ODESolver::DerivativeFunction f;
        double expected;
    };
    // Growth stages from y = 1 give k1 = 1, k2 = 1 + 0.05 = 1.05, k3 = 1 + 0.05 * 1.05 = 1.0525
    // and k4 = 1 + 0.1 * 1.0525 = 1.10525. For Heun, the average of the slopes 1 and 1.1 is 1.05,
    // and 0.1 * 1.05 = 0.105, which is h + h^2/2. For Clock, Euler sees slope 0 at t = 0 and
    // leaves y at 1.
    const Case cases[] = {
        {Euler, &Growth, 1.0 + h},
        {Heun, &Growth, 1.0 + h + h * h / 2.0},
        {RungeKutta, &Growth, 1.0 + rk * (1.0 + 2.0 * 1.05 + 2.0 * 1.0525 + 1.10525)},
        // The stages see the clock: t, t + h/2 and t + h.
        {Euler, &Clock, 1.0},
        {Heun, &Clock, 1.0 + h * h / 2.0},
        {RungeKutta, &Clock, 1.0 + rk * (0.0 + 2.0 * 0.05 + 2.0 * 0.05 + 0.1)},
    };
    for (const Case& c : cases) {
        const Core::Pointer<ODESolver> solver = Make(c.method, c.f, {1.0f});
        solver->Step(0.1f);
        EXPECT_NEAR(solver->GetState()[0], c.expected, 1e-6) << c.method;
    }
}

// Compares with a float sum built by the same 1000 additions rather than with 10, because the
// rounding builds up in the same way.
TEST(PhysicsIntegrators, TheClockIsTheFloatSumOfTheSteps) {
    const Core::Pointer<ODESolver> solver = Make(Heun, &UnitSlope, {0.0f});
    float sum = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        solver->Step(0.01f);
        sum += 0.01f;
    }
    EXPECT_EQ(solver->GetTime(), sum);
}

// Two steps of 0.25 and 0.5 put the clock at 0.75 before the save.
TEST(PhysicsIntegrators, SaveAndLoadReproduceEveryVectorAndTheClock) {
    for (const Method method : {Euler, Heun, RungeKutta}) {
        const Core::Pointer<ODESolver> solver = Make(method, &Growth, {1.0f, 2.0f, 3.0f});
        solver->Step(0.25f);
        solver->Step(0.5f);
        const Bytes saved = PhysicsTest::SaveObject(solver.Get());

        Reader in(saved);
        const Core::Pointer<Core::Object> object(in.file.ReadObject());
        ASSERT_FALSE(in.file.Failed());
        auto* const loaded = dynamic_cast<ODESolver*>(object.Get());
        ASSERT_NE(loaded, nullptr);
        EXPECT_STREQ(loaded->GetClassName(), solver->GetClassName());
        EXPECT_EQ(loaded->GetState(), solver->GetState());
        EXPECT_EQ(loaded->GetTime(), 0.75f);
        // The work vectors too: writing the loaded one again gives the same bytes.
        EXPECT_EQ(PhysicsTest::SaveObject(loaded), saved) << method;

        // The function is not in the record; once set again the integrator steps on.
        loaded->SetFunction(&Growth);
        // Both integrators start this step from equal states with the same function, so their
        // results must match exactly.
        loaded->Step(0.1f);
        solver->Step(0.1f);
        EXPECT_EQ(loaded->GetState(), solver->GetState());
    }
}

TEST(PhysicsIntegrators, CorruptRecordsKeepNothing) {
    // Writes a count and then that many floats of 7.0. The cases place these vectors as state,
    // result, time, and then the Heun predictor or the Runge-Kutta stages.
    const auto vector = [](Writer& w, std::uint32_t count) -> Writer& {
        w.U32(count);
        for (std::uint32_t i = 0; i < count; ++i) w.F32(7.0f);
        return w;
    };
    struct Case {
        const char* what;
        Method method;
        Bytes record;
    };
    Writer truncated;
    vector(vector(truncated, 3), 3).U8(0);
    Writer hugeCount;
    // A count of 0x40000000 floats with only one float after it, far more than the stream holds.
    hugeCount.U32(0x40000000u).F32(1.0f);
    Writer shortResult;
    vector(vector(shortResult, 3), 2).F32(0.0f);
    Writer shortPredictor;
    vector(vector(shortPredictor, 3), 3).F32(0.0f);
    vector(shortPredictor, 1);
    Writer missingStage;
    vector(vector(missingStage, 3), 3).F32(0.0f);
    vector(vector(vector(missingStage, 3), 3), 3);
    const Case cases[] = {
        {"truncated time", Euler, truncated.Done()},
        {"count beyond the stream", Euler, hugeCount.Done()},
        {"result shorter than state", Euler, shortResult.Done()},
        {"predictor shorter than state", Heun, shortPredictor.Done()},
        {"fourth stage missing", RungeKutta, missingStage.Done()},
    };
    for (const Case& c : cases) {
        const Core::Pointer<ODESolver> solver = Make(c.method, &UnitSlope, {1.0f, 2.0f, 3.0f});
        Reader in(c.record);
        // Loads the fields straight into an existing integrator, with no object header in front.
        solver->Load(&in.file);
        EXPECT_TRUE(in.file.Failed()) << c.what;
        // A failed load leaves the state vector that was there before.
        EXPECT_EQ(solver->GetState(), (ODESolver::Vector{1.0f, 2.0f, 3.0f})) << c.what;
        // Stepping after the failed load must still work, so the integrator's vectors stay usable
        // together.
        solver->Step(1.0f); // still whole
    }
}

} // namespace
