/*
 * Registers ConstantForce under its class name, with Create as the factory. Evaluate turns the
 * mode into the force and torque reported for each step; the step length is not used.
 */
#include "Physics_ConstantForce.h"

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::ConstantForce", &ConstantForce::Create);

ConstantForce::ConstantForce() : ConstantForce(Math::Point2D(), Math::Vector2D(), 0.0f, ModeForceAtPoint) {}

ConstantForce::ConstantForce(const Math::Point2D& position, const Math::Vector2D& vector, float timeToLive, int mode)
    : Force(position, vector, timeToLive, 0), mode_(mode) {}

void ConstantForce::Evaluate(float) {
    switch (mode_) {
    case ModeForce:
        evaluatedForce_ = vector_;
        evaluatedTorque_ = 0.0f;
        break;
    case ModeTorque:
        evaluatedForce_ = Math::Vector2D();
        evaluatedTorque_ = vector_.x;
        break;
    case ModeForceAtPoint:
        evaluatedForce_ = vector_;
        // This is the 2D cross product of arm and vector: arm (2, 0) with vector (0, 3) gives 2*3
        // - 0*0 = 6.
        evaluatedTorque_ = arm_.x * vector_.y - arm_.y * vector_.x;
        break;
    default:
        break;
    }
}

ConstantForce* ConstantForce::Clone() { return CORE_NEW ConstantForce(*this); }

int ConstantForce::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "ConstantForce"); }

Core::Object* ConstantForce::Create() { return CORE_NEW ConstantForce; }

} // namespace Physics2D
