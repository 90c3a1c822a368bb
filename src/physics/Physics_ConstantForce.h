#pragma once
// A constant force, a constant torque, or a constant force applied at its point.

#include "Physics_Force.h"

namespace Physics2D {

class ConstantForce : public Force {
public:
    enum Mode {
        // The vector as a force through the centre of mass, no torque.
        ModeForce = 0,
        // The vector's x as a torque, no force.
        ModeTorque = 1,
        // The vector as a force at the force's point, with the torque of its arm.
        ModeForceAtPoint = 2,
    };

    // Zero point, vector and time to live. A force at its point: saved games do not keep the
    // mode, so a loaded constant force acts this way.
    ConstantForce();
    ConstantForce(const Math::Point2D& position, const Math::Vector2D& vector, float timeToLive, int mode);

    int GetMode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }

    // Any mode outside the three leaves the evaluated values as they were.
    void Evaluate(float step) override;
    ConstantForce* Clone() override;

    int PushToLua(lua_State* state) override;
    const char* GetClassName() const override { return "Physics2D::ConstantForce"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    static Core::Object* Create();

private:
    ConstantForce(const ConstantForce& other) = default;

    std::int32_t mode_ = ModeForceAtPoint;
};

} // namespace Physics2D
