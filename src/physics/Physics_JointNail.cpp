/*
 * Pins an anchor point of each body with two linear rows, along and across an axis, plus an
 * angular limit row while the relative angle is past plus or minus angleLimit. Prepare stores the
 * anchors and axis in body frames and the reference angle. CountRows decides whether the limit row
 * exists, and BuildRows tests the angle the same way, so both must see the same pose. With nonzero
 * stiffness, row 0 becomes a spring-damper through its CFM and bias.
 */
#include "Physics_JointNail.h"

#include "Internal_PhysicsFile.h"
#include "Math_Utilities.h"
#include "Physics_Engine.h"

#include <cmath>

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::JointNail", &JointNail::Create);

namespace {

// An angle this close to the limit (degrees) already counts as reaching it.
constexpr float kLimitSlop = 0.01f;

} // namespace

JointNail::JointNail() = default;

JointNail::JointNail(const Math::Point2D& anchor1, const Math::Point2D& anchor2, const Math::Vector2D& axis,
                     float stiffness, float damping, float angleLimit, float errorReduction)
    : JointNail(KindNail, anchor1, anchor2, axis, stiffness, damping, angleLimit, errorReduction) {}

JointNail::JointNail(std::int32_t kind, const Math::Point2D& anchor1, const Math::Point2D& anchor2,
                     const Math::Vector2D& axis, float stiffness, float damping, float angleLimit, float errorReduction)
    : Joint(kind, kRows, errorReduction, 0), axis_(axis), stiffness_(stiffness), damping_(damping),
      angleLimit_(angleLimit), anchor1_(anchor1), anchor2_(anchor2) {}

void JointNail::Prepare() {
    // With a static body on either side, the axis stays in world coordinates and is stored as
    // given.
    const bool fixedAxis = IsStatic(body1_.Get()) || IsStatic(body2_.Get());
    localAxis_ = fixedAxis ? axis_ : body1_->GetInverseMatrix() * axis_;
    localAxis_.Normalize();
    localAnchor1_ = body1_->GetInverseMatrix() * anchor1_;
    localAnchor2_ = body2_->GetInverseMatrix() * anchor2_;
    referenceAngle_ = GetRelativeOrientation();
}

float JointNail::GetRelativeAngle() const {
    // fmod keeps the sign: 370 becomes 10 and -370 becomes -10.
    return std::fmod(GetRelativeOrientation() - referenceAngle_, 360.0f);
}

std::int32_t JointNail::CountRows() {
    const float angle = GetRelativeAngle();
    // With angleLimit 30, angles below -29.99 or above 29.99 count as limited.
    const bool limited = angle < kLimitSlop - angleLimit_ || angle > angleLimit_ - kLimitSlop;
    // maxRows_ + 1 stays within GetRowLimit (kRows + 1), which is also the most that Load accepts.
    rowCount_ = limited ? maxRows_ + 1 : maxRows_;
    return rowCount_;
}

void JointNail::BuildRows() {
    const bool fixedAxis = IsStatic(body1_.Get()) || IsStatic(body2_.Get());
    axis_ = fixedAxis ? localAxis_ : body1_->GetRotationMatrix() * localAxis_;
    anchor1_ = body1_->GetMatrix() * localAnchor1_;
    anchor2_ = body2_->GetMatrix() * localAnchor2_;
    const Math::Vector2D a = axis_;
    // The normal is the axis turned 90 degrees counterclockwise.
    const Math::Vector2D p(-a.y, a.x);
    rowAxis_ = a;
    rowNormal_ = p;
    arm1_ = anchor1_ - body1_->GetCenterOfMass();
    arm2_ = anchor2_ - body2_->GetCenterOfMass();

    // The limit row pushes from the side the angle has passed; its error is the overshoot.
    const float angle = GetRelativeAngle();
    int limitSide = 0;
    float angleError = 0.0f;
    if (angle < kLimitSlop - angleLimit_) {
        limitSide = -1;
        angleError = angle + angleLimit_;
    } else if (angle > angleLimit_ - kLimitSlop) {
        limitSide = 1;
        angleError = angle - angleLimit_;
    }

    // Each linear entry is the direction, and each angular entry is the cross of that body's arm
    // with the direction; the second body's entries are negated.
    SetJacobian(0, a, Cross(arm1_, a), -a, -Cross(arm2_, a));
    SetJacobian(1, p, Cross(arm1_, p), -p, -Cross(arm2_, p));
    // Row 2 exists only when limited; otherwise rowCount is 2 and HasRow would skip it anyway.
    if (limitSide != 0) SetAngularJacobian(2);

    const float inverseStep = PhysicsEngine::GetSimulationInverseStep();
    float beta = inverseStep * errorReduction_;
    float softness = 0.0f;
    if (stiffness_ != 0.0f) {
        // A spring-damper along the axis: the CFM softens the row, beta sets its rest pull.
        const float hk = PhysicsEngine::GetSimulationStep() * stiffness_;
        // For example, a step of 0.01, stiffness 100 and damping 1 give hk = 1, beta = 100 * 1 / 2
        // = 50 and softness 0.5.
        beta = inverseStep * hk / (hk + damping_);
        softness = 1.0f / (hk + damping_);
    }

    // arm1_ is reused as the anchor separation, which is the value saved after a build.
    arm1_ = anchor2_ - anchor1_;
    SetBias(0, beta * Math::Dot(arm1_, a));
    SetBias(1, inverseStep * errorReduction_ * Math::Dot(arm1_, p));
    // angleError is in degrees and is zero when no limit is reached.
    SetBias(2, inverseStep * errorReduction_ * angleError * Math::kDegreesToRadians);
    SetCFM(0, softness);
    const float infinity = PhysicsEngine::GetPlusInfinity();
    SetBounds(0, -infinity, infinity);
    SetBounds(1, -infinity, infinity);
    // Below the limit the multiplier may only be negative, above it only positive, so the row
    // pushes one way only.
    if (limitSide < 0) SetBounds(2, -infinity, 0.0f);
    if (limitSide > 0) SetBounds(2, 0.0f, infinity);
}

int JointNail::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "JointNail"); }

template <typename Float, typename Self>
auto JointNail::Fields(Self& j) -> std::array<Float*, kFieldValues> {
    return {&j.rowAxis_.x, &j.rowAxis_.y, &j.rowNormal_.x, &j.rowNormal_.y, &j.localAxis_.x, &j.localAxis_.y,
            &j.axis_.x, &j.axis_.y, &j.stiffness_, &j.damping_, &j.angleLimit_,
            &j.localAnchor1_.x, &j.localAnchor1_.y, &j.localAnchor2_.x, &j.localAnchor2_.y,
            &j.anchor1_.x, &j.anchor1_.y, &j.anchor2_.x, &j.anchor2_.y, &j.arm1_.x, &j.arm1_.y,
            &j.arm2_.x, &j.arm2_.y, &j.referenceAngle_};
}

void JointNail::SaveFields(Core::File* file) const { Internal::WriteFields(file, Fields<const float>(*this)); }

bool JointNail::LoadFields(Core::File* file) { return Internal::ReadFields(file, Fields<float>(*this)); }

Core::Object* JointNail::Create() { return CORE_NEW JointNail; }

} // namespace Physics2D
