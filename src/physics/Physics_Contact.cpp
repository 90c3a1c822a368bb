/*
 * Builds the two solver rows of a contact and measures its penetration after the bodies move. The
 * constructor fixes the world point, the unit normal and the tangent perpendicular to it. Prepare
 * records how far each body has moved since then. BuildRows shifts the point by those moves,
 * writes the normal and friction rows with their bias and bounds, and stores the shifted points in
 * each body's frame. ComputePenetration carries those local points through the bodies' current
 * transforms. SaveFields and LoadFields share one ordered list of pointers to the 41 floats,
 * followed by the flag.
 */
#include "Physics_Contact.h"

#include "Internal_PhysicsFile.h"
#include "Math_Utilities.h"
#include "Physics_Engine.h"

#include <cmath>

namespace Physics2D {

// Ties the name that GetClassName returns to the Create factory below.
CORE_REGISTER_CLASS("Physics2D::Contact", &Contact::Create);

Contact::Contact() = default;

Contact::Contact(const Math::Point2D& point, const Math::Vector2D& normal, const Math::Point2D& firstBodyPosition,
                 const Math::Point2D& secondBodyPosition, float penetration, float restitution, float friction,
                 int flag)
    : Joint(KindContact, kRows, 0.0f, 1), point_(point), normal_(normal), firstBodyPosition_(firstBodyPosition),
      secondBodyPosition_(secondBodyPosition), penetration_(penetration), restitution_(restitution),
      friction_(friction), userFlag_(static_cast<std::uint8_t>(flag & 0xFF)) {
    normal_.Normalize();
    // The tangent is the normal turned a quarter turn counterclockwise: a normal of (1, 0) gives
    // (0, 1), so row 1 acts along the surface.
    tangent_ = Math::Vector2D(-normal_.y, normal_.x);
}

void Contact::Prepare() {
    // Both displacements are pure translations, so a body's rotation since the contact was made is
    // not part of them. BuildRows reads them, so Prepare must run first.
    firstBodyDisplacement_ = body1_->GetPosition() - firstBodyPosition_;
    secondBodyDisplacement_ = body2_->GetPosition() - secondBodyPosition_;
}

void Contact::BuildRows() {
    // Each tracked point is the contact point carried by one body's translation, so the two points
    // part once the bodies move differently.
    firstTrackedPoint_ = point_ + firstBodyDisplacement_;
    secondTrackedPoint_ = point_ + secondBodyDisplacement_;
    firstArm_ = firstTrackedPoint_ - body1_->GetCenterOfMass();
    secondArm_ = secondTrackedPoint_ - body2_->GetCenterOfMass();
    // The tracked points are kept in each body's local frame so that ComputePenetration can carry
    // them through the bodies' later transforms, rotation included.
    firstLocalPoint_ = body1_->GetInverseMatrix() * firstTrackedPoint_;
    secondLocalPoint_ = body2_->GetInverseMatrix() * secondTrackedPoint_;

    const Math::Vector2D& n = normal_;
    const Math::Vector2D& t = tangent_;
    const float normalAngular1 = Cross(firstArm_, n);
    const float normalAngular2 = -Cross(secondArm_, n);
    // Body 1 gets +n with its arm cross product and body 2 the negated values, so the row times
    // the velocities is the relative speed along n. Row 1 does the same along the tangent.
    SetJacobian(0, n, normalAngular1, -n, normalAngular2);
    SetJacobian(1, t, Cross(firstArm_, t), -t, -Cross(secondArm_, t));

    // The approach speed along the normal (negative while the bodies close in).
    const Math::Vector2D& v1 = body1_->GetVelocity();
    const Math::Vector2D& v2 = body2_->GetVelocity();
    // Angular velocities are held in degrees per second, while the angular Jacobian terms need
    // radians: 90 degrees per second enters as about 1.571.
    const float w1 = body1_->GetAngularVelocity() * Math::kDegreesToRadians;
    const float w2 = body2_->GetAngularVelocity() * Math::kDegreesToRadians;
    // The six products are summed in double and rounded to float only once.
    const double sum = static_cast<double>(n.x) * v1.x + static_cast<double>(n.y) * v1.y +
                       static_cast<double>(normalAngular1) * w1 - static_cast<double>(n.x) * v2.x -
                       static_cast<double>(n.y) * v2.y + static_cast<double>(normalAngular2) * w2;
    const float normalVelocity = static_cast<float>(sum);

    // In the position pass the bias asks the row to remove the penetration within one step: 0.01
    // deep at a 0.02 s step gives 0.01 * 50 = 0.5. In the velocity pass it is the bounce target:
    // restitution 0.5 and an approach of -2 give 1.
    const float bias = PhysicsEngine::IsPositionPass() ? PhysicsEngine::GetSimulationInverseStep() * penetration_
                                                       : -restitution_ * normalVelocity;
    SetBias(0, bias);
    // A lower bound of 0 lets the normal row push the bodies apart but never pull them together.
    SetBounds(0, 0.0f, PhysicsEngine::GetPlusInfinity());
    // The solver replaces these with +-|friction| times the normal row's multiplier.
    SetBounds(1, -friction_, friction_);
    // Friction 0.4 with a normal multiplier of 10 limits the friction multiplier to [-4, 4]. The
    // row number is local to this contact, and the engine shifts it into the pass's numbering.
    SetDependentRow(1, 0, std::fabs(friction_));
}

float Contact::ComputePenetration() {
    // The attached points move with each body's full current transform, while the tracked points
    // stay where BuildRows put them. This call therefore reads tracked points from this contact's
    // last BuildRows.
    firstAttachedPoint_ = body1_->GetMatrix() * firstLocalPoint_;
    secondAttachedPoint_ = body2_->GetMatrix() * secondLocalPoint_;
    attachedSeparation_ = secondAttachedPoint_ - firstAttachedPoint_;
    trackedSeparation_ = secondTrackedPoint_ - firstTrackedPoint_;
    // Written so that a NaN gives 0.
    if (!(Math::Dot(trackedSeparation_, attachedSeparation_) > 0.0f)) return 0.0f;
    const float depth = Math::Dot(attachedSeparation_, normal_);
    return depth < 0.0f ? 0.0f : depth;
}

int Contact::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Contact"); }

template <typename Float, typename Self>
auto Contact::Fields(Self& c) -> std::array<Float*, kFieldValues> {
    // Fields is instantiated with const float for saving and with float for loading, so both
    // directions share this one order; changing it changes the record format.
    return {&c.point_.x, &c.point_.y, &c.normal_.x, &c.normal_.y, &c.tangent_.x, &c.tangent_.y,
            &c.firstBodyPosition_.x, &c.firstBodyPosition_.y, &c.secondBodyPosition_.x, &c.secondBodyPosition_.y,
            &c.firstBodyDisplacement_.x, &c.firstBodyDisplacement_.y, &c.secondBodyDisplacement_.x,
            &c.secondBodyDisplacement_.y, &c.trackedSeparation_.x, &c.trackedSeparation_.y,
            &c.attachedSeparation_.x, &c.attachedSeparation_.y, &c.reservedPoint_.x, &c.reservedPoint_.y,
            &c.reserved_[0], &c.reserved_[1],
            &c.firstLocalPoint_.x, &c.firstLocalPoint_.y, &c.secondLocalPoint_.x, &c.secondLocalPoint_.y,
            &c.firstTrackedPoint_.x, &c.firstTrackedPoint_.y, &c.secondTrackedPoint_.x, &c.secondTrackedPoint_.y,
            &c.firstAttachedPoint_.x, &c.firstAttachedPoint_.y, &c.secondAttachedPoint_.x, &c.secondAttachedPoint_.y,
            &c.firstArm_.x, &c.firstArm_.y, &c.secondArm_.x, &c.secondArm_.y,
            &c.penetration_, &c.restitution_, &c.friction_};
}

void Contact::SaveFields(Core::File* file) const {
    Internal::WriteFields(file, Fields<const float>(*this));
    file->WriteValue(userFlag_);
}

bool Contact::LoadFields(Core::File* file) {
    // The flag comes after the floats: with both there, nothing below can fail half way.
    if (file->Remaining() < sizeof(float) * kFieldValues + sizeof(userFlag_)) {
        Internal::FailStream(file);
        return false;
    }
    return Internal::ReadFields(file, Fields<float>(*this)) && file->ReadValue(userFlag_);
}

Core::Object* Contact::Create() { return CORE_NEW Contact; }

} // namespace Physics2D
