/*
 * Runs Heun's step with predictor_ as the only scratch vector, so a step allocates nothing.
 */
#include "Physics_ODESolverHeun.h"

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::ODESolverHeun", &ODESolverHeun::Create);

ODESolverHeun::ODESolverHeun(DerivativeFunction derivative, const Vector& start, RigidBody* body)
    : ODESolver(derivative, start, body), predictor_(start) {}

void ODESolverHeun::Step(float h) {
    derivative_(time_, state_, result_, body_);
    Advance(predictor_, result_, state_, h);
    // The derivative at the predicted state replaces the prediction in place.
    derivative_(time_ + h, predictor_, predictor_, body_);
    const double halfStep = static_cast<double>(h) * 0.5;
    for (std::size_t i = 0; i < result_.size(); ++i) {
        // result_ still holds the start slope and predictor_ the end slope. For example, state 1,
        // slopes 2 and 4, and h 0.5 give 0.25*6 + 1 = 2.5.
        result_[i] = static_cast<float>(halfStep * (static_cast<double>(predictor_[i]) + result_[i]) + state_[i]);
    }
    state_ = result_;
    time_ = time_ + h;
}

Core::Object* ODESolverHeun::Create() { return CORE_NEW ODESolverHeun; }

} // namespace Physics2D
