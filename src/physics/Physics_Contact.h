#pragma once
// The constraint that keeps two touching bodies from sinking into each other: a normal row that
// can only push, with a restitution target in the velocity pass and a penetration target in the
// position pass, and a friction row bounded by the friction coefficient times the normal row's
// multiplier. The contact follows where its point has gone on each body, so that the engine can
// measure the penetration again after moving the bodies and carry the contact into later frames.

#include "Math_Point2D.h"
#include "Physics_Joint.h"

#include <array>

namespace Physics2D {

class Contact : public Joint {
public:
    // Zero points and vectors: a contact to be filled by Load.
    Contact();
    // The point and the normal (pointing from the second body towards the first; normalized,
    // a vector shorter than 0.0005 is kept as it is) of a shape contact, both bodies' positions
    // when it was found, its depth along the normal, restitution and friction. The flag's low
    // byte is kept and saved; nothing reads it. The engine's AddContact attaches the bodies.
    Contact(const Math::Point2D& point, const Math::Vector2D& normal, const Math::Point2D& firstBodyPosition,
            const Math::Point2D& secondBodyPosition, float penetration, float restitution, float friction, int flag);

    // How far each body has moved since the contact was made.
    void Prepare() override;
    void BuildRows() override;
    // How far the bodies have approached each other along the normal since the contact was made,
    // as the last position pass left them; 0 when they have not, or when the correction turned
    // their relative displacement around.
    float ComputePenetration();

    const Math::Point2D& GetPoint() const { return point_; }
    const Math::Vector2D& GetNormal() const { return normal_; }
    const Math::Vector2D& GetTangent() const { return tangent_; }
    const Math::Point2D& GetFirstBodyPosition() const { return firstBodyPosition_; }
    const Math::Point2D& GetSecondBodyPosition() const { return secondBodyPosition_; }
    // The engine sets a missing side's position to (0, 0) when it attaches the static body.
    void SetFirstBodyPosition(const Math::Point2D& position) { firstBodyPosition_ = position; }
    void SetSecondBodyPosition(const Math::Point2D& position) { secondBodyPosition_ = position; }
    const Math::Vector2D& GetFirstBodyDisplacement() const { return firstBodyDisplacement_; }
    const Math::Vector2D& GetSecondBodyDisplacement() const { return secondBodyDisplacement_; }
    float GetPenetration() const { return penetration_; }
    void SetPenetration(float penetration) { penetration_ = penetration; }
    float GetRestitution() const { return restitution_; }
    float GetFriction() const { return friction_; }
    std::uint8_t GetUserFlag() const { return userFlag_; }

    int PushToLua(lua_State* state) override;
    const char* GetClassName() const override { return "Physics2D::Contact"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    static Core::Object* Create();

protected:
    std::int32_t GetRowLimit() const override { return kRows; }
    // point, normal, tangent, both body positions, both displacements, both separations, a
    // reserved point; two reserved words; both local, tracked and attached points and both
    // arms; penetration, restitution, friction (float32 each); the flag (uint8).
    void SaveFields(Core::File* file) const override;
    bool LoadFields(Core::File* file) override;

private:
    static constexpr std::int32_t kRows = 2;
    // The saved floats: 18 points and vectors with the two reserved words after the tenth, then
    // penetration, restitution and friction.
    static constexpr int kFieldValues = 41;

    // The saved floats in record order; the flag follows them.
    template <typename Float, typename Self>
    static auto Fields(Self& contact) -> std::array<Float*, kFieldValues>;

    Math::Point2D point_;                  // world point when the contact was made
    Math::Vector2D normal_;                // unit, from the second body towards the first
    Math::Vector2D tangent_;               // (-normal.y, normal.x)
    Math::Point2D firstBodyPosition_;      // when the contact was made
    Math::Point2D secondBodyPosition_;
    Math::Vector2D firstBodyDisplacement_; // position now - position then (Prepare)
    Math::Vector2D secondBodyDisplacement_;
    Math::Vector2D trackedSeparation_;     // second tracked point - first (penetration measure)
    Math::Vector2D attachedSeparation_;    // second attached point - first (penetration measure)
    Math::Point2D reservedPoint_;          // saved and loaded only
    float reserved_[2] = {0.0f, 0.0f};     // saved and loaded only
    Math::Point2D firstLocalPoint_;        // first tracked point in the first body's frame
    Math::Point2D secondLocalPoint_;
    Math::Point2D firstTrackedPoint_;      // point + first displacement (BuildRows)
    Math::Point2D secondTrackedPoint_;
    Math::Point2D firstAttachedPoint_;     // first local point carried by the first body now
    Math::Point2D secondAttachedPoint_;
    Math::Vector2D firstArm_;              // first tracked point - first centre of mass
    Math::Vector2D secondArm_;
    float penetration_ = 0.0f;
    float restitution_ = 0.0f;
    float friction_ = 0.0f;
    std::uint8_t userFlag_ = 0;
};

} // namespace Physics2D
