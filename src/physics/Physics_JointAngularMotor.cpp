/*
 * Defines a one-row angular motor. BuildRows writes an angular Jacobian, uses the target velocity
 * as the row's bias and bounds the multiplier by the maximum torque. The two floats are saved and
 * loaded through one pointer list.
 */
#include "Physics_JointAngularMotor.h"

#include "Internal_PhysicsFile.h"

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::JointAngularMotor", &JointAngularMotor::Create);

JointAngularMotor::JointAngularMotor() = default;

JointAngularMotor::JointAngularMotor(float targetAngularVelocity, float maximumTorque)
    : Joint(KindAngularMotor, kRows, 0.0f, 0), targetAngularVelocity_(targetAngularVelocity),
      maximumTorque_(maximumTorque) {}

void JointAngularMotor::BuildRows() {
    SetAngularJacobian(0);
    // The bias is the target itself, not an error scaled by errorReduction.
    SetBias(0, targetAngularVelocity_);
    SetBounds(0, -maximumTorque_, maximumTorque_);
}

int JointAngularMotor::PushToLua(lua_State* state) {
    return Core::PushObjectToLua(state, this, "JointAngularMotor");
}

template <typename Float, typename Self>
auto JointAngularMotor::Fields(Self& j) -> std::array<Float*, kFieldValues> {
    // This order is the record order for both SaveFields and LoadFields.
    return {&j.targetAngularVelocity_, &j.maximumTorque_};
}

void JointAngularMotor::SaveFields(Core::File* file) const { Internal::WriteFields(file, Fields<const float>(*this)); }

bool JointAngularMotor::LoadFields(Core::File* file) { return Internal::ReadFields(file, Fields<float>(*this)); }

Core::Object* JointAngularMotor::Create() { return CORE_NEW JointAngularMotor; }

} // namespace Physics2D
