#pragma once
// A slider: the relative rotation is locked and the second body may move only along an axis
// fixed to the first body.

#include "Physics_Joint.h"

#include <array>

namespace Physics2D {

class JointSlider : public Joint {
public:
    // Zero vectors and values, no rows: a joint to be filled by Load.
    JointSlider();
    // The slide axis in world coordinates, taken at Prepare.
    JointSlider(const Math::Vector2D& axis, float errorReduction);

    void Prepare() override;
    void BuildRows() override;

    // The slide axis in world coordinates as the last Prepare or build left it.
    const Math::Vector2D& GetAxis() const { return axis_; }
    const Math::Vector2D& GetOffsetError() const { return offsetError_; }

    int PushToLua(lua_State* state) override;
    const char* GetClassName() const override { return "Physics2D::JointSlider"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    static Core::Object* Create();

protected:
    std::int32_t GetRowLimit() const override { return kRows; }
    // localAxis, axis, localOffset, offset, offsetError; referenceAngle.
    void SaveFields(Core::File* file) const override;
    bool LoadFields(Core::File* file) override;

private:
    static constexpr std::int32_t kRows = 2;
    static constexpr int kFieldValues = 11;

    // The saved fields in record order.
    template <typename Float, typename Self>
    static auto Fields(Self& joint) -> std::array<Float*, kFieldValues>;

    Math::Vector2D localAxis_;   // unit slide axis in the first body's frame
    Math::Vector2D axis_;        // slide axis in world coordinates
    Math::Vector2D localOffset_; // second centre - first centre in the first body's frame
    Math::Vector2D offset_;      // second centre - first centre
    Math::Vector2D offsetError_; // offset - the offset the first body carries
    float referenceAngle_ = 0.0f; // degrees
};

} // namespace Physics2D
