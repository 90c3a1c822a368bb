#include "Physics_DragForce.h"

#include "Physics_RigidBody.h"

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::DragForce", &DragForce::Create);

DragForce::DragForce() : DragForce(0.0f, 0.0f) {}

DragForce::DragForce(float linearCoefficient, float angularCoefficient)
    : Force(Math::Point2D(), Math::Vector2D(), 0.0f, 2), linearCoefficient_(linearCoefficient),
      angularCoefficient_(angularCoefficient) {}

void DragForce::Evaluate(float) {
    if (body_ == nullptr) return;
    evaluatedForce_ = -body_->GetVelocity() * linearCoefficient_;
    // Angular drag works on the turn rate in degrees per second, the unit of every angle the
    // engine hands out: 90 degrees per second with a coefficient of 0.1 gives a torque of -9.
    evaluatedTorque_ = -body_->GetAngularVelocity() * angularCoefficient_;
}

DragForce* DragForce::Clone() { return CORE_NEW DragForce(*this); }

void DragForce::GetExtraValues(float* values) const {
    values[0] = linearCoefficient_;
    values[1] = angularCoefficient_;
}

void DragForce::SetExtraValues(const float* values) {
    linearCoefficient_ = values[0];
    angularCoefficient_ = values[1];
}

int DragForce::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "DragForce"); }

Core::Object* DragForce::Create() { return CORE_NEW DragForce; }

} // namespace Physics2D
