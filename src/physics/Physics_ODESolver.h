#pragma once
// Integrator base: advances a small float state vector over one step from a derivative
// function. A rigid body owns two, one for its velocity and one for its position.

#include "Core_Object.h"

#include <vector>

namespace Physics2D {

class RigidBody;

class ODESolver : public Core::Object {
public:
    using Vector = std::vector<float>;
    // Writes the derivative of `input` at `time` (seconds) into `output`; `output` may be the
    // same vector as `input`.
    using DerivativeFunction = void (*)(float time, const Vector& input, Vector& output, RigidBody* context);

    ODESolver(const ODESolver&) = delete;
    ODESolver& operator=(const ODESolver&) = delete;

    // The current state; the owner reads and writes state values through it.
    Vector& GetState() { return state_; }
    const Vector& GetState() const { return state_; }
    const Vector& GetResult() const { return result_; }
    float GetTime() const { return time_; }

    void SetFunction(DerivativeFunction derivative) { derivative_ = derivative; }
    void SetBody(RigidBody* body) { body_ = body; }

    // Advances the state and the clock by one step of h seconds. Allocates nothing. Must not be
    // called before a function is set.
    virtual void Step(float h) = 0;

    // state, result (each a uint32 count and the floats), time, then the method's own vectors.
    // Load keeps nothing unless every vector arrived with one common length.
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;

protected:
    // An empty integrator: no vectors, function or body (a class registry creation).
    ODESolver() = default;
    ODESolver(DerivativeFunction derivative, const Vector& start, RigidBody* body);

    // The method's own work vectors, in record order.
    virtual int GetWorkVectorCount() const = 0;
    virtual Vector& GetWorkVector(int index) = 0;

    // target[i] = factor * slope[i] + base[i] over the result's length, widened to double before
    // rounding back to float; target may be slope.
    void Advance(Vector& target, const Vector& slope, const Vector& base, double factor) const;

    DerivativeFunction derivative_ = nullptr;
    Vector state_;
    Vector result_;
    float time_ = 0.0f;
    RigidBody* body_ = nullptr; // not counted: the body owns its integrators
};

} // namespace Physics2D
