/*
 * Gravity as a force kind: the direction is normalized once, and each evaluation gives the body's
 * mass times the magnitude along it, with zero torque. The direction and magnitude are its three
 * extra saved values.
 */
#include "Physics_GravityForce.h"

#include "Physics_RigidBody.h"

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::GravityForce", &GravityForce::Create);

GravityForce::GravityForce(const Math::Vector2D& direction, float magnitude)
    : Force(Math::Point2D(), Math::Vector2D(), 0.0f, 1), direction_(direction), magnitude_(magnitude) {
    direction_.Normalize();
}

void GravityForce::Evaluate(float) {
    // With no body, the evaluated force and torque keep their previous values.
    if (body_ == nullptr) return;
    const float mass = body_->GetMassProperties().GetMass();
    evaluatedForce_ = Math::Vector2D(mass * direction_.x * magnitude_, mass * direction_.y * magnitude_);
    evaluatedTorque_ = 0.0f;
}

GravityForce* GravityForce::Clone() { return CORE_NEW GravityForce(*this); }

void GravityForce::GetExtraValues(float* values) const {
    values[0] = direction_.x;
    values[1] = direction_.y;
    values[2] = magnitude_;
}

void GravityForce::SetExtraValues(const float* values) {
    direction_ = Math::Vector2D(values[0], values[1]);
    magnitude_ = values[2];
}

int GravityForce::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "GravityForce"); }

// The registered factory makes a downward direction of magnitude 9.8.
Core::Object* GravityForce::Create() { return CORE_NEW GravityForce(Math::Vector2D(0.0f, -1.0f), 9.8f); }

} // namespace Physics2D
