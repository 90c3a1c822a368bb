/*
 * Declares the Euler integrator. It needs no work vectors, so its record holds only the base
 * state, result and time.
 */
#pragma once
// Explicit Euler: one derivative evaluation per step.

#include "Physics_ODESolver.h"

namespace Physics2D {

class ODESolverEuler : public ODESolver {
public:
    ODESolverEuler() = default;
    ODESolverEuler(DerivativeFunction derivative, const Vector& start, RigidBody* body);

    void Step(float h) override;

    const char* GetClassName() const override { return "Physics2D::ODESolverEuler"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    static Core::Object* Create();

protected:
    int GetWorkVectorCount() const override { return 0; }
    // Never called while the count is 0; it returns state_ only to have a reference to give.
    Vector& GetWorkVector(int) override { return state_; }
};

} // namespace Physics2D
