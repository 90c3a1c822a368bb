/*
 * Computes and saves the part that every force kind shares. SetBody fixes the force's point in the
 * body's own coordinates. Each Update ages the force, maps that point back to world space with the
 * body's matrix, measures the arm from the centre of mass and lets the kind evaluate. Save and
 * Load write the 13 shared floats, then whatever values a kind supplies through its extra-value
 * hooks.
 */
#include "Physics_Force.h"

#include "Internal_PhysicsFile.h"
#include "Physics_RigidBody.h"

namespace Physics2D {

namespace {

constexpr int kSharedValues = 13;
// Gravity and drag add at most three values of their own.
constexpr int kMaximumValues = kSharedValues + 3;

} // namespace

Force::Force(const Math::Point2D& position, const Math::Vector2D& vector, float timeToLive, int kind)
    : position_(position), vector_(vector), timeToLive_(timeToLive), kind_(kind) {}

Force::Force(const Force& other)
    : Core::Object(other), position_(other.position_), vector_(other.vector_), time_(other.time_),
      timeToLive_(other.timeToLive_), kind_(other.kind_) {}

void Force::SetBody(RigidBody* body) {
    body_ = body;
    // Unattached, the local point is the world point itself.
    localPoint_ = body != nullptr ? body->GetInverseMatrix() * position_ : position_;
}

bool Force::Update(float step) {
    time_ += step;
    if (body_ != nullptr) {
        position_ = body_->GetMatrix() * localPoint_;
        arm_ = position_ - body_->GetCenterOfMass();
    }
    Evaluate(step);
    // A time to live of 0 or less never expires. Otherwise the force lives while its age is below
    // it: with 0.5 s in 0.25 s steps, the second step reaches age 0.5 and returns false, but only
    // after that step's evaluation.
    return timeToLive_ <= 0.0f || timeToLive_ > time_;
}

void Force::GetExtraValues(float*) const {}

void Force::SetExtraValues(const float*) {}

void Force::Save(Core::File* file) {
    Core::Object::Save(file);
    float record[kMaximumValues] = {position_.x, position_.y, vector_.x,     vector_.y,      localPoint_.x,
                                    localPoint_.y, arm_.x,   arm_.y,        time_,          timeToLive_,
                                    evaluatedForce_.x, evaluatedForce_.y, evaluatedTorque_};
    // A kind's values start at index 13, and kMaximumValues leaves room for three of them.
    GetExtraValues(record + kSharedValues);
    Internal::WriteFloats(file, record, kSharedValues + GetExtraValueCount());
}

void Force::Load(Core::File* file) {
    Core::Object::Load(file);
    float record[kMaximumValues] = {};
    // A short read returns here, before any member changes.
    if (!Internal::ReadFloats(file, record, kSharedValues + GetExtraValueCount())) return;
    position_ = Math::Point2D(record[0], record[1]);
    vector_ = Math::Vector2D(record[2], record[3]);
    localPoint_ = Math::Point2D(record[4], record[5]);
    arm_ = Math::Vector2D(record[6], record[7]);
    time_ = record[8];
    timeToLive_ = record[9];
    evaluatedForce_ = Math::Vector2D(record[10], record[11]);
    evaluatedTorque_ = record[12];
    SetExtraValues(record + kSharedValues);
}

} // namespace Physics2D
