#pragma once
// An angular motor: drives the first body's angular velocity minus the second's to a target,
// with a bounded multiplier.

#include "Physics_Joint.h"

#include <array>

namespace Physics2D {

class JointAngularMotor : public Joint {
public:
    // No target, no torque and no rows: a motor to be filled by Load.
    JointAngularMotor();
    // Target in radians per second; the row's multiplier stays within +-maximumTorque.
    JointAngularMotor(float targetAngularVelocity, float maximumTorque);

    void BuildRows() override;

    float GetTargetAngularVelocity() const { return targetAngularVelocity_; }
    float GetMaximumTorque() const { return maximumTorque_; }

    int PushToLua(lua_State* state) override;
    const char* GetClassName() const override { return "Physics2D::JointAngularMotor"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    static Core::Object* Create();

protected:
    std::int32_t GetRowLimit() const override { return kRows; }
    // targetAngularVelocity, maximumTorque.
    void SaveFields(Core::File* file) const override;
    bool LoadFields(Core::File* file) override;

private:
    static constexpr std::int32_t kRows = 1;
    static constexpr int kFieldValues = 2;

    // The saved fields in record order.
    template <typename Float, typename Self>
    static auto Fields(Self& joint) -> std::array<Float*, kFieldValues>;

    float targetAngularVelocity_ = 0.0f; // radians per second
    float maximumTorque_ = 0.0f;
};

} // namespace Physics2D
