// Circle-against-circle tests between two dynamic objects. A moving circle is swept along its
// centre's path over the sub-step against a circle held still; the contact is where the two
// first touch. Contacts are CIR_C sub-records in both objects, the normal pointing the way the
// recording object is pushed away from the other circle.

#include "Collision_DynamicObject.h"
#include "Internal_ShapeContact.h"
#include "Math_Line2D.h"

#include <cmath>

namespace Collision2D {

namespace {

using Internal::Contact;
using Internal::ContactSide;
using Internal::ShapeKind;
using Internal::SubStep;

constexpr ShapeKind kCircle = ShapeKind::Circle;

// A moving circle of an object: centre `start` at the start of the sweep and `end` at its end,
// radius r, centre `localCentre` in the object's own coordinates and `oldCentre` at its old pose.
// A swept contact measures its penetration at time `penetrationTime` of the frame.
struct MovingCircle {
    Internal::ObjectMotion* motion = nullptr;
    Math::Point2D start;
    Math::Point2D end;
    float r = 0.0f;
    Math::Point2D localCentre;
    Math::Point2D oldCentre;
    float penetrationTime = 0.0f;
    std::uint32_t userId = 0;
};

void SweepCircleAgainstCircle(const MovingCircle& m, const Math::Circle2D& target, std::uint32_t targetUserId,
                              ContactSide& side) {
    const Math::Point2D& centre = target.center;
    const Math::Vector2D toTarget = centre - m.start;
    const float startDistance = toTarget.Length();
    const Math::Vector2D towards = Internal::UnitOfLength(toTarget, startDistance);
    const Math::Vector2D motion = m.end - m.start;
    const float length = motion.Length();
    const Math::Vector2D direction = Internal::UnitOfLength(motion, length);
    if (!(Math::Dot(towards, direction) >= 0.0f)) return;  // moving away (or not a number)
    side.engaged = true;

    // The point of the path nearest to the target's centre. A centre that stands still has no
    // path: its nearest point is where it stands.
    Math::Point2D nearest = m.start;
    const float travelToNearest = m.start.DistanceToLine(Math::Line2D(centre, Internal::Left(direction)), nearest);
    const float miss = (centre - nearest).Length();
    const float reach = target.radius + m.r;
    if (miss > reach) return;
    const float backOff = std::sqrt(reach * reach - miss * miss);
    const float travel = travelToNearest - backOff;  // until the circles touch

    const Math::Point2D touchingCentre = nearest - direction * backOff;
    const Math::Vector2D normal = Internal::Unit(touchingCentre - centre);
    const Math::Point2D point = centre + normal * target.radius;
    Contact contact = Contact::Single(point, normal, 0.0f);
    contact.otherUserId = targetUserId;
    contact.ownUserId = m.userId;
    if (travel < 0.0f) {
        // Already overlapping at the start: only within the thickness budget.
        const float depth = reach - startDistance;
        if (side.budget <= depth) return;
        side.budget = depth;
        contact.penetration = Math::Dot(-normal, (m.oldCentre - normal * m.r) - point);
        side.Admit(kCircle, kCircle, 0.0f, contact);
        return;
    }
    if (length < travel) return;
    // A standing circle that only touches does so from the start.
    const float f = length > 0.0f ? travel / length : 0.0f;
    contact.penetration = Math::Dot(-normal, (m.motion->PoseAt(m.localCentre, m.penetrationTime) - normal * m.r) - point);
    side.Admit(kCircle, kCircle, f, contact);
}

MovingCircle MovingCircleOf(ContactSide& side, std::size_t i, const SubStep& step, float penetrationTime) {
    DynamicObject& object = side.object;
    const Math::Circle2D start = Internal::StartCircle(object, side.motion, i, step);
    return MovingCircle{&side.motion,
                        start.center,
                        Internal::EndCentre(object, side.motion, i, step),
                        start.radius,
                        object.selectedCircles[i]->center,
                        object.oldCircles[i].center,
                        penetrationTime,
                        Internal::CircleUserId(object, i)};
}

} // namespace

void DynamicObject::CheckCirclesBothMoving(DynamicObject& other, std::uint8_t, float dt, float k, float& fraction,
                                           float& otherFraction, bool& hit, bool& otherHit) {
    // The sub-step count only serves times towards the end of the frame, which no circle test uses.
    const SubStep step(dt, k, stepCount);
    ContactSide side(*this, fraction, hit);
    ContactSide otherSide(other, otherFraction, otherHit);

    const std::size_t count = Internal::CircleCount(*this);
    const std::size_t otherCount = Internal::CircleCount(other);
    // Posing has no effect but the other's step circles, which every posing sets alike, so the
    // other's circles are posed once when this object has any.
    Internal::PosedShapes<MovingCircle> posed;
    const bool posedAtOnce = count > 0 && otherCount <= Internal::kPosedAtOnce;
    for (std::size_t j = 0; posedAtOnce && j < otherCount; ++j) posed.Set(j, MovingCircleOf(otherSide, j, step, step.t1));
    for (std::size_t i = 0; i < count; ++i) {
        const MovingCircle circle = MovingCircleOf(side, i, step, step.t0);
        for (std::size_t j = 0; j < otherCount; ++j) {
            const MovingCircle otherCircle = posedAtOnce ? posed[j] : MovingCircleOf(otherSide, j, step, step.t1);
            // This circle against the other's held at t0, then the other's against this one held
            // at t1, unless this object has its contact already.
            SweepCircleAgainstCircle(circle, Math::Circle2D(otherCircle.start, otherCircle.r), otherCircle.userId, side);
            if (hit) continue;
            SweepCircleAgainstCircle(otherCircle, Math::Circle2D(circle.end, circle.r), circle.userId, otherSide);
        }
    }
    side.CompleteBothMoving(otherSide, kCircle, kCircle);
}

bool DynamicObject::CheckCirclesOneMoving(DynamicObject& other, std::uint8_t, float dt, float k, float& fraction) {
    const SubStep step(dt, k, stepCount);
    Internal::OneMovingSides sides(*this, fraction, other);
    const std::size_t count = Internal::CircleCount(*this);
    const std::size_t otherCount = Internal::CircleCount(other);
    for (std::size_t i = 0; i < count; ++i) {
        const MovingCircle circle = MovingCircleOf(sides.mover, i, step, 1.0f);
        for (std::size_t j = 0; j < otherCount; ++j) {
            SweepCircleAgainstCircle(circle, other.oldCircles[j], Internal::CircleUserId(other, j), sides.mover);
        }
    }
    return sides.Complete(kCircle, kCircle);
}

bool DynamicObject::CheckCirclesIdle(DynamicObject& other, std::uint8_t) {
    return Internal::RecordRestingContacts(
        *this, other, kCircle, kCircle, [&](std::size_t i, std::size_t j, Contact& contact) {
            const Math::Circle2D& circle = oldCircles[i];
            const Math::Circle2D& otherCircle = other.oldCircles[j];
            const Math::Vector2D normal = Internal::Unit(circle.center - otherCircle.center);
            Math::Point2D points[2];
            switch (circle.ClassifyToCircle(otherCircle, points)) {
            case Math::Classification::TwoIntersections:
                contact = Contact::Double(points[0], points[1], normal, 0.0f);
                return true;
            case Math::Classification::InternallyTangent:
            case Math::Classification::ExternallyTangent:
                contact = Contact::Single(points[0], normal, 0.0f);
                return true;
            default:
                return false;
            }
        });
}

} // namespace Collision2D
