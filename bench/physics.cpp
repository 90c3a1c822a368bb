#include "Physics_ConstraintSolver.h"
#include "Physics_Engine.h"
#include "Physics_GravityForce.h"
#include "Physics_RigidBody.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Physics2D::ConstraintSolver;
using Physics2D::MassProperties;
using Physics2D::PhysicsEngine;
using Physics2D::RigidBody;

Core::Pointer<RigidBody> MakeBody(float mass, int kind) {
    return new RigidBody(MassProperties(mass, mass, Math::Point2D()), kind, nullptr, nullptr, nullptr);
}

// One velocity pass of N resting contacts against the ground (a normal row and its friction row
// each) at the game's 150 sweeps.
void BM_SolverContacts(benchmark::State& state) {
    const unsigned contacts = static_cast<unsigned>(state.range(0));
    PhysicsEngine::SetSimulationStep(1.0f / 60.0f);
    const Core::Pointer<RigidBody> ground = MakeBody(0.0f, 0);
    std::vector<Core::Pointer<RigidBody>> bodies;
    for (unsigned i = 0; i < contacts; ++i) {
        bodies.push_back(MakeBody(1.0f + static_cast<float>(i % 7), 0));
        bodies.back()->SetVelocity(Math::Vector2D(0.5f, -2.0f));
    }
    ConstraintSolver solver;
    solver.SetIterations(150);
    for (auto _ : state) {
        solver.SetSize(contacts * 2, contacts + 1);
        ground->SetConstraintAccumulator(solver.GetAccumulator(contacts));
        for (unsigned i = 0; i < contacts; ++i) {
            const unsigned normal = 2 * i;
            const float rows[2][6] = {{0, 1, 0.3f, 0, -1, 0}, {1, 0, -0.2f, -1, 0, 0}};
            for (unsigned r = 0; r < 2; ++r) {
                for (int k = 0; k < 6; ++k) solver.GetJacobianRow(normal + r)[k] = rows[r][k];
                ConstraintSolver::BodyPair& pair = solver.GetBodyPairs()[normal + r];
                pair.body1 = bodies[i];
                pair.body2 = ground;
            }
            solver.GetUpperBound()[normal] = PhysicsEngine::GetPlusInfinity();
            solver.GetBodyPairs()[normal + 1].dependentRow = static_cast<int>(normal);
            solver.GetBodyPairs()[normal + 1].coefficient = 0.5f;
            bodies[i]->SetConstraintAccumulator(solver.GetAccumulator(i));
        }
        solver.Solve();
        benchmark::DoNotOptimize(solver.GetMultipliers()[0]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(contacts) * 2 * 150);
}
BENCHMARK(BM_SolverContacts)->Arg(50)->Arg(500);

// Summing the forces and integrating 1,000 falling bodies for one step.
void BM_BodyStep(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    std::vector<Core::Pointer<RigidBody>> bodies;
    for (int i = 0; i < 1000; ++i) {
        bodies.push_back(MakeBody(2.0f, kind));
        bodies.back()->AddForce(new Physics2D::GravityForce(Math::Vector2D(0.0f, -1.0f), 9.8f));
    }
    for (auto _ : state) {
        for (const Core::Pointer<RigidBody>& body : bodies) {
            body->AccumulateForces(1.0f / 60.0f);
            body->Integrate(1.0f / 60.0f);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bodies.size()));
}
BENCHMARK(BM_BodyStep)->Arg(RigidBody::IntegratorEuler)->Arg(RigidBody::IntegratorHeun)->Arg(RigidBody::IntegratorRungeKutta);

} // namespace

BENCHMARK_MAIN();
