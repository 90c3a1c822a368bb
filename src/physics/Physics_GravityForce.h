#pragma once
// Gravity: a force proportional to the body's mass along a fixed direction.

#include "Physics_Force.h"

namespace Physics2D {

class GravityForce : public Force {
public:
    // `direction` is normalised (a vector shorter than 0.0005 is kept as it is); the force on a
    // body of mass m is m * direction * magnitude.
    GravityForce(const Math::Vector2D& direction, float magnitude);

    const Math::Vector2D& GetDirection() const { return direction_; }
    float GetMagnitude() const { return magnitude_; }

    // Without a body nothing changes.
    void Evaluate(float step) override;
    GravityForce* Clone() override;

    int PushToLua(lua_State* state) override;
    const char* GetClassName() const override { return "Physics2D::GravityForce"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    // Straight down (0, -1) with magnitude 9.8.
    static Core::Object* Create();

protected:
    int GetExtraValueCount() const override { return 3; }
    void GetExtraValues(float* values) const override;
    void SetExtraValues(const float* values) override;

private:
    GravityForce(const GravityForce& other) = default;

    Math::Vector2D direction_;
    float magnitude_ = 0.0f;
};

} // namespace Physics2D
