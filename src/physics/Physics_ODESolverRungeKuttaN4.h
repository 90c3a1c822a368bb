/*
 * Declares the Runge-Kutta integrator. Its four work vectors, the first slope and three stage
 * vectors, follow the base record in that order.
 */
#pragma once
// The classic fourth-order Runge-Kutta method: four derivative evaluations per step.

#include "Physics_ODESolver.h"

namespace Physics2D {

class ODESolverRungeKuttaN4 : public ODESolver {
public:
    ODESolverRungeKuttaN4() = default;
    ODESolverRungeKuttaN4(DerivativeFunction derivative, const Vector& start, RigidBody* body);

    void Step(float h) override;

    const char* GetClassName() const override { return "Physics2D::ODESolverRungeKuttaN4"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    static Core::Object* Create();

protected:
    // Four, matching the cases of GetWorkVector, so Load reads exactly four vectors after the
    // time.
    int GetWorkVectorCount() const override { return 4; }
    Vector& GetWorkVector(int index) override;

private:
    Vector k1_;
    Vector stage2_;
    Vector stage3_;
    Vector stage4_;
};

} // namespace Physics2D
