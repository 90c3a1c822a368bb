/*
 * Works out sub-step timing and object poses for the swept contact tests between dynamic objects,
 * and writes the contacts found into each object's collision results. ObjectMotion places an
 * object's local points along its motion over the frame and remembers recent rotations. The Start
 * and End helpers place a shape at the two ends of a sub-step, and the End ones also store the end
 * pose in the object's step arrays. ContactSide tracks one object's earliest contact fraction and
 * hit flag, which live in the caller's variables. It keeps only contacts at that fraction; a
 * written record stays pending until Commit advances the buffer, and the Complete functions copy a
 * pending contact to the other object with its normals reversed and its ids swapped.
 */
#include "Internal_ShapeContact.h"

#include "Collision_CollisionFrame.h"
#include "Internal_Turn.h"
#include "Math_Ray2D.h"

#include <algorithm>
#include <cstring>

namespace Collision2D {
namespace Internal {

// Times are fractions of the frame and stepIndex counts from 1. For example, stepLength 0.25,
// stepIndex 2 and stepCount 4 give t0 0.25, t1 0.5, startToFrameEnd 0.75 and endToFrameEnd 0.5.
SubStep::SubStep(float stepLength, float stepIndex, int stepCount)
    : dt(stepLength),
      k(stepIndex),
      n(stepCount),
      t0((stepIndex - 1.0f) * stepLength),
      t1(stepIndex * stepLength),
      first(stepIndex == 1.0f),
      startToFrameEnd(stepLength * (static_cast<float>(stepCount) - stepIndex + 1.0f)),
      endToFrameEnd((static_cast<float>(stepCount) - stepIndex) * stepLength) {}

// ---- poses ----

Math::Vector2D ObjectMotion::Turn(const Math::Vector2D& v, float degrees) {
    // Angles are matched by their bit pattern, so an angle repeated across sub-steps reuses its
    // cosine and sine without recomputing them; 0.0 and -0.0 count as different angles.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &degrees, sizeof(bits));
    const Entry* found = nullptr;
    for (std::size_t i = 0; i < used_ && found == nullptr; ++i) {
        if (entries_[i].degreesBits == bits) found = &entries_[i];
    }
    // On a miss the slot at next_ is overwritten, so the ring of kRemembered entries replaces its
    // oldest angle first.
    if (found == nullptr) {
        const Internal::Turn turn(degrees);
        Entry& entry = entries_[next_];
        entry = Entry{bits, turn.cosine, turn.sine};
        next_ = (next_ + 1) % kRemembered;
        if (used_ < kRemembered) ++used_;
        found = &entry;
    }
    // The terms of Matrix3x3 * Vector2D, whose translation part is zero here.
    return Math::Vector2D(found->cosine * v.x + -found->sine * v.y + 0.0f, found->sine * v.x + found->cosine * v.y + 0.0f);
}

// q is a point in the object's own frame. It is rotated by the orientation interpolated at t and
// then moved to the interpolated position, so t 0 gives the pose at the frame start and t 1 the
// pose at the frame end.
Math::Point2D ObjectMotion::PoseAt(const Math::Point2D& q, float t) {
    return (object_.oldPosition + object_.deltaPosition * t) +
           Turn(q, object_.oldOrientation + object_.deltaOrientation * t);
}

// Only the part of the motion made in time t: the translation scaled by t, plus a rotation about
// the origin by the orientation change scaled by t.
Math::Point2D ObjectMotion::ApplyMotion(const Math::Point2D& p, float t) {
    return object_.deltaPosition * t + Turn(p, object_.deltaOrientation * t);
}

// The mirror of ApplyMotion: the same translation and rotation terms, with both negated.
Math::Point2D ObjectMotion::ApplyReverseMotion(const Math::Point2D& p, float t) {
    return (-object_.deltaPosition) * t + Turn(p, -object_.deltaOrientation * t);
}

// Taking the smallest of the four sizes lets callers index all four arrays with any i below the
// count. An object without a current frame gives 0, so its shapes are never touched.
std::size_t LineSegmentCount(const DynamicObject& object) {
    if (object.currentFrame == nullptr) return 0;
    return std::min({object.currentFrame->lineSegments.size(), object.selectedLineSegments.size(),
                     object.oldLineSegments.size(), object.stepLineSegments.size()});
}

std::size_t CircleCount(const DynamicObject& object) {
    if (object.currentFrame == nullptr) return 0;
    return std::min({object.currentFrame->circles.size(), object.selectedCircles.size(), object.oldCircles.size(),
                     object.stepCircles.size()});
}

// Valid only for i below LineSegmentCount, which also guarantees that a current frame exists.
std::uint32_t LineSegmentUserId(const DynamicObject& object, std::size_t i) {
    return static_cast<std::uint32_t>(object.currentFrame->lineSegments[i]->GetUserId());
}

std::uint32_t CircleUserId(const DynamicObject& object, std::size_t i) {
    return static_cast<std::uint32_t>(object.currentFrame->circles[i]->GetUserId());
}

std::size_t ShapeCount(const DynamicObject& object, ShapeKind kind) {
    return kind == ShapeKind::LineSegment ? LineSegmentCount(object) : CircleCount(object);
}

std::uint32_t ShapeUserId(const DynamicObject& object, ShapeKind kind, std::size_t i) {
    return kind == ShapeKind::LineSegment ? LineSegmentUserId(object, i) : CircleUserId(object, i);
}

Math::LineSegment2D StartLineSegment(const DynamicObject& object, ObjectMotion& motion, std::size_t i,
                                     const SubStep& step) {
    // On the first sub-step the start is the pose kept from the frame start. Later sub-steps
    // recompute it at t0 from the local shape.
    if (step.first) return object.oldLineSegments[i];
    const Math::LineSegment2D& local = *object.selectedLineSegments[i];
    return Math::LineSegment2D(motion.PoseAt(local.pointA, step.t0), motion.PoseAt(local.pointB, step.t0));
}

Math::LineSegment2D EndLineSegment(DynamicObject& object, ObjectMotion& motion, std::size_t i, const SubStep& step) {
    const Math::LineSegment2D& local = *object.selectedLineSegments[i];
    const Math::LineSegment2D end(motion.PoseAt(local.pointA, step.t1), motion.PoseAt(local.pointB, step.t1));
    // The end pose is stored for each sub-step, so after the last sub-step the step arrays hold
    // the pose at t1 of that sub-step.
    object.stepLineSegments[i] = end;
    return end;
}

Math::Circle2D StartCircle(const DynamicObject& object, ObjectMotion& motion, std::size_t i, const SubStep& step) {
    if (step.first) return object.oldCircles[i];
    const Math::Circle2D& local = *object.selectedCircles[i];
    return Math::Circle2D(motion.PoseAt(local.center, step.t0), local.radius);
}

Math::Point2D EndCentre(DynamicObject& object, ObjectMotion& motion, std::size_t i, const SubStep& step) {
    const Math::Point2D centre = motion.PoseAt(object.selectedCircles[i]->center, step.t1);
    // Only the centre is stored; the radius in stepCircles is left as it was.
    object.stepCircles[i].center = centre;
    return centre;
}

Math::Classification CastRay(const Math::LineSegment2D& segment, const Math::Point2D& origin,
                             const Math::Vector2D& direction, Math::Point2D& point) {
    // The overlap segment that ClassifyToRay also reports is not passed back to the caller.
    Math::LineSegment2D overlap;
    return segment.ClassifyToRay(Math::Ray2D(origin, direction), point, overlap);
}

Contact Contact::Single(const Math::Point2D& point, const Math::Vector2D& normal, float penetration) {
    Contact contact;
    contact.points[0] = point;
    contact.normals[0] = normal;
    contact.penetration = penetration;
    return contact;
}

// Both points share a single normal. Single fills the first point, so Double only sets the count
// to 2 and fills the second slot.
Contact Contact::Double(const Math::Point2D& first, const Math::Point2D& second, const Math::Vector2D& normal,
                        float penetration) {
    Contact contact = Single(first, normal, penetration);
    contact.count = 2;
    contact.points[1] = second;
    contact.normals[1] = normal;
    return contact;
}

// ---- one object's side ----

ContactSide::ContactSide(DynamicObject& owner, float& fractionOut, bool& hitOut)
    : object(owner),
      motion(owner),
      budget(owner.collisionThickness),
      fraction(fractionOut),
      hit(hitOut),
      record_(owner.collisionResults.CurrentDynamicObject()) {}

ShapeContact& ContactSide::Current(ShapeKind record) {
    if (record == ShapeKind::LineSegment) return record_.CurrentLineSegment();
    return record_.CurrentCircle();
}

void ContactSide::SetPending(ShapeKind record, bool pending) {
    if (record == ShapeKind::LineSegment) pendingLineSegment_ = pending;
    else pendingCircle_ = pending;
}

// Emptying both lists throws away every contact kept for a later fraction. Clearing the pending
// flags lets the next Write reuse the current records.
void ContactSide::Discard() {
    record_.currentLineSegmentsNumber = 0;
    record_.currentCirclesNumber = 0;
    pendingLineSegment_ = false;
    pendingCircle_ = false;
}

bool ContactSide::Admit(ShapeKind record, ShapeKind own, float f, const Contact& contact) {
    hit = true;
    if (fraction < f) return false;
    if (fraction == f) {
        Commit(record);
    } else {
        fraction = f;
        Discard();
    }
    Write(record, own, contact);
    return true;
}

// A contact at the frame end. When no contact has been kept yet (fraction above 1), the fraction
// becomes 1; otherwise the new contact is appended after what was kept.
void ContactSide::AppendAtEnd(ShapeKind own, const Contact& contact) {
    hit = true;
    if (fraction > 1.0f) {
        fraction = 1.0f;
        Discard();
    } else {
        Commit(ShapeKind::LineSegment);
    }
    Write(ShapeKind::LineSegment, own, contact);
}

void ContactSide::Write(ShapeKind record, ShapeKind own, const Contact& contact) {
    ShapeContact& r = Current(record);
    r.numberOfIntersectedPoints = contact.count;
    for (int i = 0; i < contact.count; ++i) {
        r.contactPoint[i] = contact.points[i];
        r.normal[i] = contact.normals[i];
    }
    // A negative penetration is stored as 0.
    r.penetrationDistance = contact.penetration > 0.0f ? contact.penetration : 0.0f;
    r.userId = contact.otherUserId;
    if (own == ShapeKind::LineSegment) r.myLineSegmentUserId[0] = contact.ownUserId;
    else r.myCircleUserId[0] = contact.ownUserId;
    SetPending(record, true);
}

// Nothing happens without a pending record, so the Complete functions may commit the same record
// twice and the buffer advances only once.
void ContactSide::Commit(ShapeKind record) {
    if (!IsPending(record)) return;
    if (record == ShapeKind::LineSegment) record_.AdvanceLineSegments();
    else record_.AdvanceCircles();
    SetPending(record, false);
}

// The record written on this side becomes a record of kind own on the other side, because that
// side's own shape is the one this side hit.
void ContactSide::MirrorInto(ContactSide& to, ShapeKind record, ShapeKind own) {
    if (!IsPending(record)) return;
    const ShapeContact& source = Current(record);
    // The other object's own shape is the one this contact was made with, and the other way round.
    const std::uint32_t sourceOwnId =
        own == ShapeKind::LineSegment ? source.myLineSegmentUserId[0] : source.myCircleUserId[0];
    ShapeContact& target = to.Current(own);
    // Only up to MaximumPoints points are copied into the target's arrays.
    const int count = std::min(source.numberOfIntersectedPoints, static_cast<std::int32_t>(ShapeContact::MaximumPoints));
    target.numberOfIntersectedPoints = source.numberOfIntersectedPoints;
    for (int i = 0; i < count; ++i) {
        target.contactPoint[i] = source.contactPoint[i];
        target.normal[i] = -source.normal[i];
    }
    target.penetrationDistance = source.penetrationDistance;
    target.userId = sourceOwnId;
    if (record == ShapeKind::LineSegment) target.myLineSegmentUserId[0] = source.userId;
    else target.myCircleUserId[0] = source.userId;
    to.SetPending(own, true);
}

// The first two steps give a side that has no contact, and is not engaged, the mirrored contact at
// a fraction of at most 1. The last two steps give whichever side still lacks the contact a
// mirrored copy, then commit both sides.
void ContactSide::CompleteBothMoving(ContactSide& other, ShapeKind record, ShapeKind own) {
    // An object with an earlier contact of this sub-step keeps that time.
    if (hit && !other.engaged && !other.hit) {
        other.fraction = std::min(other.fraction, 1.0f);
        other.hit = true;
        MirrorInto(other, record, own);
    }
    if (other.hit && !engaged && !hit) {
        fraction = std::min(fraction, 1.0f);
        hit = true;
        other.MirrorInto(*this, own, record);
    }
    if (other.hit) {
        if (!hit) {
            other.MirrorInto(*this, own, record);
            Commit(record);
        }
        other.Commit(own);
    }
    if (hit) {
        if (!other.hit) {
            MirrorInto(other, record, own);
            other.Commit(own);
        }
        Commit(record);
    }
}

// Only the moving side's hit matters here; the other side's fraction and hit flag are left
// unchanged.
void ContactSide::CompleteOneMoving(ContactSide& other, ShapeKind record, ShapeKind own) {
    if (!hit) return;
    MirrorInto(other, record, own);
    other.Commit(own);
    Commit(record);
}

// The contact is written directly rather than through Admit, so no fraction is compared. The local
// fraction is used only to build the sides and is dropped afterwards.
void WriteRestingContact(DynamicObject& object, DynamicObject& other, ShapeKind record, ShapeKind own,
                         const Contact& contact) {
    float fraction = kNoContactFraction;
    OneMovingSides sides(object, fraction, other);
    sides.mover.Write(record, own, contact);
    sides.mover.MirrorInto(sides.standing, record, own);
    sides.mover.Commit(record);
    sides.standing.Commit(own);
}

} // namespace Internal
} // namespace Collision2D
