/*
 * Locks relative rotation and motion across an axis fixed in the first body, using two rows:
 * angular first, then linear along the axis normal. Prepare stores the unit axis, the centre
 * offset in the first body's frame and the reference angle. BuildRows carries them by the first
 * body's current pose and biases each row by its error.
 */
#include "Physics_JointSlider.h"

#include "Internal_PhysicsFile.h"
#include "Math_Utilities.h"
#include "Physics_Engine.h"

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::JointSlider", &JointSlider::Create);

JointSlider::JointSlider() = default;

JointSlider::JointSlider(const Math::Vector2D& axis, float errorReduction)
    : Joint(KindSlider, kRows, errorReduction, 0), axis_(axis) {}

void JointSlider::Prepare() {
    localAxis_ = body1_->GetInverseMatrix() * axis_;
    localAxis_.Normalize();
    offset_ = body2_->GetCenterOfMass() - body1_->GetCenterOfMass();
    localOffset_ = body1_->GetInverseMatrix() * offset_;
    referenceAngle_ = GetRelativeOrientation();
}

void JointSlider::BuildRows() {
    // Both arms reach the midpoint of the centres: +o from the first, -o from the second.
    offset_ = (body2_->GetCenterOfMass() - body1_->GetCenterOfMass()) * 0.5f;
    const Math::Vector2D o = offset_;
    // The slide axis stays the axis: a later Prepare must find the slide axis, not its normal.
    axis_ = body1_->GetRotationMatrix() * localAxis_;
    const Math::Vector2D n(-axis_.y, axis_.x);

    SetAngularJacobian(0);
    // Both angular entries are Cross(o, n): the second arm is -o, and the negated term -Cross(-o,
    // n) equals Cross(o, n).
    SetJacobian(1, n, Cross(o, n), -n, Cross(o, n));

    // Restores the full offset for the error: centres 2 apart give an o of length 1, and offset_
    // is then 2 again.
    offset_ = offset_ * 2.0f;
    const float angle = GetRelativeOrientation() - referenceAngle_;
    offsetError_ = offset_ - body1_->GetMatrix() * localOffset_;

    const float inverseStep = PhysicsEngine::GetSimulationInverseStep();
    // The angle is in degrees, so the bias is converted to radians.
    SetBias(0, angle * inverseStep * errorReduction_ * Math::kDegreesToRadians);
    // Only the part of the offset error along n is corrected; motion along the axis is left free.
    SetBias(1, inverseStep * errorReduction_ * Math::Dot(n, offsetError_));
    const float infinity = PhysicsEngine::GetPlusInfinity();
    SetBounds(0, -infinity, infinity);
    SetBounds(1, -infinity, infinity);
}

int JointSlider::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "JointSlider"); }

template <typename Float, typename Self>
auto JointSlider::Fields(Self& j) -> std::array<Float*, kFieldValues> {
    return {&j.localAxis_.x, &j.localAxis_.y, &j.axis_.x, &j.axis_.y, &j.localOffset_.x, &j.localOffset_.y,
            &j.offset_.x, &j.offset_.y, &j.offsetError_.x, &j.offsetError_.y, &j.referenceAngle_};
}

void JointSlider::SaveFields(Core::File* file) const { Internal::WriteFields(file, Fields<const float>(*this)); }

bool JointSlider::LoadFields(Core::File* file) { return Internal::ReadFields(file, Fields<float>(*this)); }

Core::Object* JointSlider::Create() { return CORE_NEW JointSlider; }

} // namespace Physics2D
