/*
 * Welds two bodies with three rows: two linear rows tying the centres and one angular row. Prepare
 * records the centre offset in the first body's frame and the relative orientation. BuildRows
 * compares the current offset and angle with these and turns the differences into biases of
 * errorReduction times the inverse step.
 */
#include "Physics_JointFixed.h"

#include "Internal_PhysicsFile.h"
#include "Math_Utilities.h"
#include "Physics_Engine.h"

#include <algorithm>

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::JointFixed", &JointFixed::Create);

JointFixed::JointFixed(float errorReduction)
    : Joint(KindFixed, kRows, std::min(std::max(errorReduction, 0.0f), 1.0f), 0) {}

void JointFixed::Prepare() {
    offset_ = body2_->GetCenterOfMass() - body1_->GetCenterOfMass();
    localOffset_ = body1_->GetInverseMatrix() * offset_;
    referenceAngle_ = GetRelativeOrientation();
}

void JointFixed::BuildRows() {
    // The offset as the first body now carries it; rows 0 and 1 tie the first centre to the
    // point of the second body at -r from its centre.
    const Math::Vector2D r = body1_->GetRotationMatrix() * localOffset_;
    // offsetError_ briefly holds r; it is replaced by the real error below.
    offsetError_ = r;
    SetJacobian(0, Math::Vector2D(1.0f, 0.0f), 0.0f, Math::Vector2D(-1.0f, 0.0f), -r.y);
    SetJacobian(1, Math::Vector2D(0.0f, 1.0f), 0.0f, Math::Vector2D(0.0f, -1.0f), r.x);
    SetAngularJacobian(2);

    offset_ = body2_->GetCenterOfMass() - body1_->GetCenterOfMass();
    // The error is the current offset minus the recorded local offset carried by the first body's
    // pose. If the centres have drifted 0.1 further apart in x, row 0 gets a bias of 0.1 times
    // factor.
    offsetError_ = offset_ - body1_->GetMatrix() * localOffset_;

    const float factor = PhysicsEngine::GetSimulationInverseStep() * errorReduction_;
    SetBias(0, factor * offsetError_.x);
    SetBias(1, factor * offsetError_.y);
    // Orientations are in degrees, so the angular error is converted to radians.
    SetBias(2, (GetRelativeOrientation() - referenceAngle_) * factor * Math::kDegreesToRadians);
    const float infinity = PhysicsEngine::GetPlusInfinity();
    // All three rows are equalities with unbounded multipliers.
    for (int row = 0; row < kRows; ++row) SetBounds(row, -infinity, infinity);
}

int JointFixed::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "JointFixed"); }

template <typename Float, typename Self>
auto JointFixed::Fields(Self& j) -> std::array<Float*, kFieldValues> {
    return {&j.localOffset_.x, &j.localOffset_.y, &j.offset_.x, &j.offset_.y,
            &j.offsetError_.x, &j.offsetError_.y, &j.referenceAngle_};
}

void JointFixed::SaveFields(Core::File* file) const { Internal::WriteFields(file, Fields<const float>(*this)); }

bool JointFixed::LoadFields(Core::File* file) { return Internal::ReadFields(file, Fields<float>(*this)); }

Core::Object* JointFixed::Create() { return CORE_NEW JointFixed(0.7f); }

} // namespace Physics2D
