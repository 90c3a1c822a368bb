/*
 * Implements one explicit Euler step and registers the class by name, so a saved record can create
 * it.
 */
#include "Physics_ODESolverEuler.h"

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::ODESolverEuler", &ODESolverEuler::Create);

ODESolverEuler::ODESolverEuler(DerivativeFunction derivative, const Vector& start, RigidBody* body)
    : ODESolver(derivative, start, body) {}

void ODESolverEuler::Step(float h) {
    derivative_(time_, state_, result_, body_);
    // result_ first holds the slope, then is overwritten in place with state + h*slope. For
    // example, state 2, slope 3 and h 0.5 give 3.5.
    Advance(result_, result_, state_, h);
    state_ = result_;
    time_ = time_ + h;
}

Core::Object* ODESolverEuler::Create() { return CORE_NEW ODESolverEuler; }

} // namespace Physics2D
