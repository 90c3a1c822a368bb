/*
 * Runs the four-stage step. Each stage vector first holds an intermediate state and then,
 * evaluated in place, that state's slope. k1_ receives the first slope directly.
 */
#include "Physics_ODESolverRungeKuttaN4.h"

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::ODESolverRungeKuttaN4", &ODESolverRungeKuttaN4::Create);

namespace {

// The integrator's weight of one sixth is the float 0.166667 (0.16666699945926666, not exactly
// 1/6): a step adds about 1.000002 times the averaged slope.
constexpr float kOneSixth = 0.166667f;

} // namespace

ODESolverRungeKuttaN4::ODESolverRungeKuttaN4(DerivativeFunction derivative, const Vector& start, RigidBody* body)
    : ODESolver(derivative, start, body), k1_(start), stage2_(start), stage3_(start), stage4_(start) {}

void ODESolverRungeKuttaN4::Step(float h) {
    const float half = h * 0.5f;
    derivative_(time_, state_, k1_, body_);
    Advance(stage2_, k1_, state_, half);
    // Input and output are the same vector, which the derivative function's contract allows.
    derivative_(time_ + half, stage2_, stage2_, body_);
    Advance(stage3_, stage2_, state_, half);
    derivative_(time_ + half, stage3_, stage3_, body_);
    Advance(stage4_, stage3_, state_, h);
    derivative_(time_ + h, stage4_, stage4_, body_);
    // The weight is h times the float one-sixth widened to double. With h 0.6 it is about
    // 0.1000002, so a slope sum of 6 adds about 0.6000012.
    const double weight = static_cast<double>(h) * kOneSixth;
    for (std::size_t i = 0; i < result_.size(); ++i) {
        // The middle slopes count double: k1 + 2 k2 + 2 k3 + k4.
        const double sum = 2.0 * stage2_[i] + k1_[i] + 2.0 * stage3_[i] + stage4_[i];
        result_[i] = static_cast<float>(weight * sum + state_[i]);
    }
    state_ = result_;
    time_ = time_ + h;
}

// Index order is record order. Any index past 2 returns stage4_.
ODESolver::Vector& ODESolverRungeKuttaN4::GetWorkVector(int index) {
    switch (index) {
    case 0: return k1_;
    case 1: return stage2_;
    case 2: return stage3_;
    default: return stage4_;
    }
}

Core::Object* ODESolverRungeKuttaN4::Create() { return CORE_NEW ODESolverRungeKuttaN4; }

} // namespace Physics2D
