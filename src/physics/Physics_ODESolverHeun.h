#pragma once
// Heun's predictor-corrector: an Euler prediction, then the mean of the derivatives at the
// start and at the predicted state.

#include "Physics_ODESolver.h"

namespace Physics2D {

class ODESolverHeun : public ODESolver {
public:
    ODESolverHeun() = default;
    ODESolverHeun(DerivativeFunction derivative, const Vector& start, RigidBody* body);

    void Step(float h) override;

    const char* GetClassName() const override { return "Physics2D::ODESolverHeun"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    static Core::Object* Create();

protected:
    int GetWorkVectorCount() const override { return 1; }
    Vector& GetWorkVector(int) override { return predictor_; }

private:
    Vector predictor_;
};

} // namespace Physics2D
