#pragma once
// A force attached to one rigid body, producing a force and a torque every step until its time
// to live runs out. Kinds: constant, gravity and drag.

#include "Core_Object.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <cstdint>

namespace Physics2D {

class RigidBody;

class Force : public Core::Object {
public:
    Force& operator=(const Force&) = delete;

    // Attaches the force to `body` (or detaches it with null) and takes the body-local point of
    // `position`, so that the force's point moves with the body.
    void SetBody(RigidBody* body);
    RigidBody* GetBody() const { return body_; }

    // Ages the force by `step` seconds, follows its point on the body, evaluates it; true while
    // it is alive (it still contributes in the step in which it expires).
    bool Update(float step);
    virtual void Evaluate(float step) = 0;

    // A new force of the same class and settings, unattached, with nothing evaluated yet.
    Force* Clone() override = 0;

    // 0 constant, 1 gravity, 2 drag; nothing in the engine reads it.
    int GetKind() const { return kind_; }
    const Math::Point2D& GetPosition() const { return position_; }
    // Moves the force's world point; its body-local point is left as it is.
    void SetPosition(const Math::Point2D& position) { position_ = position; }
    const Math::Vector2D& GetVector() const { return vector_; }
    const Math::Point2D& GetLocalPoint() const { return localPoint_; }
    const Math::Vector2D& GetArm() const { return arm_; }
    float GetTime() const { return time_; }
    float GetTimeToLive() const { return timeToLive_; }
    void SetTimeToLive(float seconds) { timeToLive_ = seconds; }
    const Math::Vector2D& GetEvaluatedForce() const { return evaluatedForce_; }
    float GetEvaluatedTorque() const { return evaluatedTorque_; }

    // position, vector, local point, arm, time, time to live, evaluated force and torque (13
    // floats), then the kind's own values. Load keeps nothing from a short record.
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;

protected:
    // Unattached; `timeToLive` in seconds, 0 or less for a force that never expires.
    Force(const Math::Point2D& position, const Math::Vector2D& vector, float timeToLive, int kind);
    // Settings copied, unattached, local point, arm and evaluated values zero.
    Force(const Force& other);

    // The kind's own saved values, after the shared record.
    virtual int GetExtraValueCount() const { return 0; }
    virtual void GetExtraValues(float* values) const;
    virtual void SetExtraValues(const float* values);

    Math::Point2D position_;
    Math::Vector2D vector_;
    RigidBody* body_ = nullptr; // not counted: the body owns its forces
    Math::Point2D localPoint_;
    Math::Vector2D arm_;
    float time_ = 0.0f;
    float timeToLive_ = 0.0f;
    Math::Vector2D evaluatedForce_;
    float evaluatedTorque_ = 0.0f;
    std::int32_t kind_ = 0;

private:
    // The container attaches loaded forces and detaches the ones it lets go.
    friend class Forces;
};

} // namespace Physics2D
