#include "Physics_ConstraintSolver.h"
#include "Physics_Engine.h"
#include "Physics_GravityForce.h"
#include "Physics_JointNail.h"
#include "Physics_RigidBody.h"

#include <benchmark/benchmark.h>

#if BRK_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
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

// ---- A pendulum chain, side by side with Box2D ----
//
// N links of 1 m and 1 kg hang from a fixed pivot, released horizontally under gravity, and
// fall for 2 seconds of 1/60 s steps. Both engines run the same iteration count, with warm
// starting and sleeping off. Reported: the time of one step and the largest gap between the two
// anchors of any joint, over the run and at its end, in metres.

constexpr float kLinkLength = 1.0f;
constexpr float kLinkMass = 1.0f;
constexpr float kLinkInertia = kLinkMass * kLinkLength * kLinkLength / 12.0f;
constexpr float kChainStep = 1.0f / 60.0f;
constexpr int kChainSteps = 120;

// Link i spans x from i to i + 1 links; joint i sits at its left end.
Math::Point2D LinkCentre(int i) { return Math::Point2D(kLinkLength * (static_cast<float>(i) + 0.5f), 0.0f); }
Math::Point2D JointPoint(int i) { return Math::Point2D(kLinkLength * static_cast<float>(i), 0.0f); }

struct BrackwellChain {
    explicit BrackwellChain(int links, int iterations) {
        engine->SetAccuracy(static_cast<unsigned>(iterations));
        int previous = 0;
        for (int i = 0; i < links; ++i) {
            const Core::Pointer<RigidBody> body = new RigidBody(
                MassProperties(kLinkMass, kLinkInertia, Math::Point2D()), RigidBody::IntegratorEuler, nullptr, nullptr,
                nullptr);
            body->SetPosition(LinkCentre(i));
            body->AddForce(new Physics2D::GravityForce(Math::Vector2D(0.0f, -1.0f), 9.8f));
            const int index = engine->AddRigidBody(body);
            const Math::Point2D pivot = JointPoint(i);
            Physics2D::Joint* const joint = engine->AddJoint(
                previous, index,
                new Physics2D::JointNail(pivot, pivot, Math::Vector2D(1.0f, 0.0f), 0.0f, 0.0f, 400.0f, 0.2f));
            joints.push_back(joint);
            anchors.emplace_back(joint->GetBody1()->GetInverseMatrix() * pivot,
                                 joint->GetBody2()->GetInverseMatrix() * pivot);
            previous = index;
        }
    }
    void Step() {
        engine->Update(kChainStep);
        engine->PostCollisionUpdate(kChainStep);
    }
    float Gap() const {
        float worst = 0.0f;
        for (std::size_t k = 0; k < joints.size(); ++k) {
            const Math::Point2D a = joints[k]->GetBody1()->GetMatrix() * anchors[k].first;
            const Math::Point2D b = joints[k]->GetBody2()->GetMatrix() * anchors[k].second;
            worst = std::max(worst, (b - a).Length());
        }
        return worst;
    }

    std::unique_ptr<PhysicsEngine> engine = std::make_unique<PhysicsEngine>();
    std::vector<Physics2D::Joint*> joints;
    std::vector<std::pair<Math::Point2D, Math::Point2D>> anchors;
};

// Runs the chain to its end in every benchmark iteration, timing the steps alone: the reported
// time is that of one step.
template <typename Chain>
void RunChain(benchmark::State& state) {
    const int links = static_cast<int>(state.range(0));
    const int iterations = static_cast<int>(state.range(1));
    float worstGap = 0.0f;
    float endGap = 0.0f;
    for (auto _ : state) {
        Chain chain(links, iterations);
        double runSeconds = 0.0;
        for (int i = 0; i < kChainSteps; ++i) {
            const auto start = std::chrono::steady_clock::now();
            chain.Step();
            runSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            worstGap = std::max(worstGap, chain.Gap());
        }
        endGap = chain.Gap();
        state.SetIterationTime(runSeconds / kChainSteps);
    }
    state.counters["drift_max_m"] = worstGap;
    state.counters["drift_end_m"] = endGap;
}

void BM_ChainBrackwell(benchmark::State& state) {
    // The engine's own units, and no cap on the whip of the chain's end below the peer's
    // (a quarter turn per step).
    PhysicsEngine::SetScale(1.0f);
    RigidBody::SetMaximumAngularSpeed(0.5f * 3.14159265f / kChainStep);
    RunChain<BrackwellChain>(state);
}
BENCHMARK(BM_ChainBrackwell)->ArgsProduct({{10, 50, 200}, {10, 150}})->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

#if BRK_HAVE_BOX2D
struct Box2DChain {
    explicit Box2DChain(int links, int iterations) : iterations_(iterations) {
        world.SetWarmStarting(false);
        world.SetAllowSleeping(false);
        b2BodyDef groundDef;
        b2Body* previous = world.CreateBody(&groundDef);
        // Bodies without fixtures: no collision, the mass set directly, as in the engine above.
        for (int i = 0; i < links; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(LinkCentre(i).x, LinkCentre(i).y);
            b2Body* const body = world.CreateBody(&def);
            b2MassData mass;
            mass.mass = kLinkMass;
            mass.center.SetZero();
            mass.I = kLinkInertia;
            body->SetMassData(&mass);
            b2RevoluteJointDef joint;
            joint.Initialize(previous, body, b2Vec2(JointPoint(i).x, JointPoint(i).y));
            joints.push_back(world.CreateJoint(&joint));
            previous = body;
        }
    }
    void Step() { world.Step(kChainStep, iterations_, iterations_); }
    float Gap() const {
        float worst = 0.0f;
        for (const b2Joint* const joint : joints) worst = std::max(worst, (joint->GetAnchorB() - joint->GetAnchorA()).Length());
        return worst;
    }

    b2World world{b2Vec2(0.0f, -9.8f)};
    std::vector<b2Joint*> joints;
    int iterations_;
};

// Velocity and position iterations both at the count.
void BM_ChainBox2D(benchmark::State& state) { RunChain<Box2DChain>(state); }
BENCHMARK(BM_ChainBox2D)->ArgsProduct({{10, 50, 200}, {10, 150}})->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
