#pragma once
// A pin: an anchor point of each body held together. Row 0 holds the anchors together along an
// axis and can be a spring-damper; row 1 holds them across it; a third row, present only while
// the relative angle is beyond a symmetric limit, pushes the angle back inside.
//
// The axis turns with the first body, or stays fixed in the world when either body is the
// static body.

#include "Math_Point2D.h"
#include "Physics_Joint.h"

#include <array>

namespace Physics2D {

class JointNail : public Joint {
public:
    // Zero points and values, no rows: a joint to be filled by Load.
    JointNail();
    // Anchors and axis in world coordinates, taken at Prepare. Stiffness 0 makes row 0 rigid;
    // otherwise stiffness and damping make it a spring-damper. The relative angle is kept
    // within +-angleLimit degrees of its value at Prepare; a limit above 360 never acts, one
    // below 0.01 always does.
    JointNail(const Math::Point2D& anchor1, const Math::Point2D& anchor2, const Math::Vector2D& axis, float stiffness,
              float damping, float angleLimit, float errorReduction);

    void Prepare() override;
    std::int32_t CountRows() override;
    void BuildRows() override;

    const Math::Point2D& GetAnchor1() const { return anchor1_; }
    const Math::Point2D& GetAnchor2() const { return anchor2_; }
    const Math::Vector2D& GetAxis() const { return axis_; }
    float GetReferenceAngle() const { return referenceAngle_; }

    int PushToLua(lua_State* state) override;
    const char* GetClassName() const override { return "Physics2D::JointNail"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    static Core::Object* Create();

protected:
    JointNail(std::int32_t kind, const Math::Point2D& anchor1, const Math::Point2D& anchor2, const Math::Vector2D& axis,
              float stiffness, float damping, float angleLimit, float errorReduction);

    std::int32_t GetRowLimit() const override { return kRows + 1; }
    // rowAxis, rowNormal, localAxis, axis; stiffness, damping, angleLimit; localAnchor1,
    // localAnchor2, anchor1, anchor2, arm1, arm2; referenceAngle.
    void SaveFields(Core::File* file) const override;
    bool LoadFields(Core::File* file) override;

private:
    static constexpr std::int32_t kRows = 2;
    static constexpr int kFieldValues = 24;

    // The saved fields in record order.
    template <typename Float, typename Self>
    static auto Fields(Self& joint) -> std::array<Float*, kFieldValues>;

    // fmod((second - first orientation) - referenceAngle, 360), degrees.
    float GetRelativeAngle() const;

    Math::Vector2D rowAxis_;
    Math::Vector2D rowNormal_;
    Math::Vector2D localAxis_;
    Math::Vector2D axis_;
    float stiffness_ = 0.0f;
    float damping_ = 0.0f;
    float angleLimit_ = 0.0f; // degrees
    Math::Point2D localAnchor1_;
    Math::Point2D localAnchor2_;
    Math::Point2D anchor1_;
    Math::Point2D anchor2_;
    // anchor1 - first centre of mass while the rows are built; afterwards anchor2 - anchor1.
    Math::Vector2D arm1_;
    Math::Vector2D arm2_;
    float referenceAngle_ = 0.0f; // degrees
};

} // namespace Physics2D
