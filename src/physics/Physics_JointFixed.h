#pragma once
// A weld: the relative position and rotation of the two bodies are locked.

#include "Physics_Joint.h"

#include <array>

namespace Physics2D {

class JointFixed : public Joint {
public:
    // errorReduction is clamped to [0, 1].
    explicit JointFixed(float errorReduction);

    void Prepare() override;
    void BuildRows() override;

    const Math::Vector2D& GetOffsetError() const { return offsetError_; }

    int PushToLua(lua_State* state) override;
    const char* GetClassName() const override { return "Physics2D::JointFixed"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    // Error reduction 0.7.
    static Core::Object* Create();

protected:
    std::int32_t GetRowLimit() const override { return kRows; }
    // localOffset, offset, offsetError; referenceAngle.
    void SaveFields(Core::File* file) const override;
    bool LoadFields(Core::File* file) override;

private:
    static constexpr std::int32_t kRows = 3;
    static constexpr int kFieldValues = 7;

    // The saved fields in record order.
    template <typename Float, typename Self>
    static auto Fields(Self& joint) -> std::array<Float*, kFieldValues>;

    Math::Vector2D localOffset_; // second centre - first centre in the first body's frame
    Math::Vector2D offset_;      // second centre - first centre
    Math::Vector2D offsetError_; // offset - the offset the first body carries
    float referenceAngle_ = 0.0f; // degrees
};

} // namespace Physics2D
