#pragma once
// Drag: a force and a torque against the body's motion, proportional to its velocity.

#include "Physics_Force.h"

namespace Physics2D {

class DragForce : public Force {
public:
    // No drag until coefficients are given or loaded.
    DragForce();
    // Force = -velocity * linear; torque = -(angular velocity in degrees per second) * angular.
    DragForce(float linearCoefficient, float angularCoefficient);

    float GetLinearCoefficient() const { return linearCoefficient_; }
    float GetAngularCoefficient() const { return angularCoefficient_; }

    // Without a body nothing changes.
    void Evaluate(float step) override;
    DragForce* Clone() override;

    int PushToLua(lua_State* state) override;
    const char* GetClassName() const override { return "Physics2D::DragForce"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    static Core::Object* Create();

protected:
    int GetExtraValueCount() const override { return 2; }
    void GetExtraValues(float* values) const override;
    void SetExtraValues(const float* values) override;

private:
    DragForce(const DragForce& other) = default;

    float linearCoefficient_ = 0.0f;
    float angularCoefficient_ = 0.0f;
};

} // namespace Physics2D
