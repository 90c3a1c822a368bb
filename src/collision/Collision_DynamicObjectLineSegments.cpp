// Segment-against-segment tests between two dynamic objects.
//
// Segments are one-sided: a segment from A to B faces the side of its left normal. In a moving
// test each end point of a moving segment (the mover's) is swept along its motion over the
// sub-step against the other segment (the target's), and each end point of the target is swept
// along the mover's apparent motion against the mover's start segment; the earliest crossing
// becomes the contact. A sweep only counts when the mover's face leads its motion and the
// target's face looks towards it. End points that already lie behind a face at the start of the
// sub-step, by no more than the collision thickness, give a contact at fraction 0.

#include "Collision_DynamicObject.h"
#include "Internal_ShapeContact.h"
#include "Math_Utilities.h"

#include <algorithm>
#include <cmath>

namespace Collision2D {

namespace {

using Internal::Contact;
using Internal::ContactSide;
using Internal::ShapeKind;
using Internal::SubStep;

// Two sweep distances this close (world units) count as one simultaneous contact.
constexpr float kTieTolerance = 0.0005f;
constexpr ShapeKind kSegment = ShapeKind::LineSegment;

// The axis-aligned box of a segment, to tell cheaply that a point is too far from the segment
// for any contact: every contact of a sweep lies on its target segment within the motion's
// length or within the thickness budget of the swept point.
class SegmentBox {
public:
    SegmentBox() = default;
    explicit SegmentBox(const Math::LineSegment2D& s)
        : left_(std::min(s.pointA.x, s.pointB.x)),
          right_(std::max(s.pointA.x, s.pointB.x)),
          bottom_(std::min(s.pointA.y, s.pointB.y)),
          top_(std::max(s.pointA.y, s.pointB.y)) {}

    // False only when p lies farther than `reach` from the box, with room for rounding (a unit
    // and a ten-thousandth of the coordinates' size). Any NaN answers true.
    bool Near(const Math::Point2D& p, float reach) const {
        const float dx = Gap(p.x, left_, right_);
        const float dy = Gap(p.y, bottom_, top_);
        const float limit = reach + 1.0f + 1e-4f * std::max(std::fabs(p.x), std::fabs(p.y));
        return !(dx * dx + dy * dy > limit * limit);
    }

private:
    static float Gap(float value, float low, float high) {
        return value < low ? low - value : (value > high ? value - high : 0.0f);
    }

    float left_ = 0.0f;
    float right_ = 0.0f;
    float bottom_ = 0.0f;
    float top_ = 0.0f;
};

// The motion of a point over the sub-step: its offset, length and unit direction.
struct PointMotion {
    PointMotion() = default;
    explicit PointMotion(const Math::Vector2D& motion)
        : offset(motion), length(motion.Length()), direction(Internal::UnitOfLength(motion, length)) {}

    Math::Vector2D offset;
    float length = 0.0f;
    Math::Vector2D direction;
};

// One segment of a moving object within one sub-step, with the motions of its end points.
struct SegmentMover {
    SegmentMover() = default;
    SegmentMover(ContactSide& side, std::size_t i, const SubStep& step, const Math::Point2D& startPosition)
        : motion(&side.motion),
          start(Internal::StartLineSegment(side.object, side.motion, i, step)),
          end(Internal::EndLineSegment(side.object, side.motion, i, step)),
          local(*side.object.selectedLineSegments[i]),
          startAlong(Internal::Unit(start.pointB - start.pointA)),
          normal(Internal::Left(startAlong)),
          startBox(start),
          h0(startPosition),
          h1(side.object.stepPosition),
          userId(Internal::LineSegmentUserId(side.object, i)),
          endMotions{PointMotion(end.pointA - start.pointA), PointMotion(end.pointB - start.pointB)} {}

    Internal::ObjectMotion* motion = nullptr;
    Math::LineSegment2D start;  // at t0
    Math::LineSegment2D end;    // at t1
    Math::LineSegment2D local;  // in the object's own coordinates
    Math::Vector2D startAlong;  // unit direction of the start segment
    Math::Vector2D normal;      // its facing normal
    SegmentBox startBox;
    Math::Point2D h0;           // the object's position at t0
    Math::Point2D h1;           // and at t1
    std::uint32_t userId = 0;
    PointMotion endMotions[2];  // of the end points A and B
};

// A target segment as a mover's sweeps see it: its unit direction, and the apparent motions of
// its end points A and B, which the mover's motion undone over the sub-step gives them.
struct SweepTarget {
    SweepTarget() = default;
    SweepTarget(const SegmentMover& mover, const Math::LineSegment2D& target, const Math::Vector2D& targetAlong,
                const SubStep& step)
        : along(targetAlong), apparent{Apparent(mover, target.pointA, step), Apparent(mover, target.pointB, step)} {}

    static PointMotion Apparent(const SegmentMover& mover, const Math::Point2D& g, const SubStep& step) {
        const Math::Vector2D r = g - mover.h1;
        return PointMotion(mover.motion->ApplyReverseMotion(r, step.dt) - r);
    }

    Math::Vector2D along;
    PointMotion apparent[2];
};

// Where a sweep first meets the other segment, and the contact it would give.
struct SweepEvent {
    bool found = false;
    float distance = 0.0f;  // travelled until the crossing
    float length = 0.0f;    // of the whole motion over the sub-step
    Math::Point2D point;
    Math::Vector2D normal;
    Math::Vector2D offset;  // measures the penetration along -normal
};

// One mover segment swept against one target segment; contacts go into the mover's side.
class SegmentSweep {
public:
    // `sweepTarget` describes `target` under this mover's motion.
    SegmentSweep(const SegmentMover& mover, const Math::LineSegment2D& target, const SweepTarget& sweepTarget,
                 std::uint32_t targetUserId, const SubStep& step, ContactSide& side)
        : m_(mover),
          target_(target),
          targetBox_(target),
          sweepTarget_(sweepTarget),
          targetUserId_(targetUserId),
          along_(sweepTarget.along),
          normal_(Internal::Left(along_)),
          step_(step),
          side_(side) {}

    void Run() {
        const Math::Point2D& c = target_.pointA;
        const Math::Point2D& e = target_.pointB;
        SweepEvent endA;
        SweepEvent endB;
        SweepEvent targetB;
        SweepEvent targetA;
        SweepMoverEnd(m_.start.pointA, m_.end.pointA, m_.endMotions[0], m_.local.pointA, c, endA);
        SweepMoverEnd(m_.start.pointB, m_.end.pointB, m_.endMotions[1], m_.local.pointB, e, endB);
        if (!endA.found) SweepTargetEnd(e, sweepTarget_.apparent[1], m_.start.pointB, along_, targetB);
        if (!endB.found) SweepTargetEnd(c, sweepTarget_.apparent[0], m_.start.pointA, -along_, targetA);
        Resolve(endA, endB, targetB, targetA);
    }

private:
    // The contact between this pair's two segments.
    Contact Identify(Contact contact) const {
        contact.otherUserId = targetUserId_;
        contact.ownUserId = m_.userId;
        return contact;
    }
    Contact Make(const Math::Point2D& point, const Math::Vector2D& normal, float penetration) const {
        return Identify(Contact::Single(point, normal, penetration));
    }

    // A point taken on the mover at t0, carried with it to the end of the frame.
    Math::Point2D CarriedToFrameEnd(const Math::Point2D& y) const {
        return m_.h0 + m_.motion->ApplyMotion(y - m_.h0, step_.startToFrameEnd);
    }

    // One end point of the mover, from p0 at t0 to p1 at t1 (`motion` between them, `local` in
    // the object's own coordinates); `targetEnd` is the target end point its sliding contact is
    // measured from.
    void SweepMoverEnd(const Math::Point2D& p0, const Math::Point2D& p1, const PointMotion& motion,
                       const Math::Point2D& local, const Math::Point2D& targetEnd, SweepEvent& event) {
        const float length = motion.length;
        const Math::Vector2D& direction = motion.direction;
        if (!(Math::Dot(normal_, direction) <= 0.0f && Math::Dot(m_.normal, direction) >= 0.0f)) return;
        side_.engaged = true;
        if (!targetBox_.Near(p0, std::max(length, side_.budget))) return;

        // A standing end point has no ray to cast; only the test behind the face applies to it.
        Math::Point2D crossing;
        const Math::Classification code = length > 0.0f ? Internal::CastRay(target_, p0, direction, crossing)
                                                        : Math::Classification::NoIntersection;
        const Math::Point2D atFrameEnd = m_.motion->PoseAt(local, 1.0f);
        if (code == Math::Classification::Intersecting) {
            const float distance = (crossing - p0).Length();
            if (distance <= length) event = {true, distance, length, crossing, normal_, atFrameEnd - crossing};
            return;
        }
        if (code == Math::Classification::Coincident) {
            // Sliding along the target's line, strictly between its end points.
            if (Math::Dot(target_.pointA - p0, target_.pointB - p0) < 0.0f) {
                side_.AppendAtEnd(kSegment, Make(p1, normal_, Math::Dot(-normal_, atFrameEnd - targetEnd)));
            }
            return;
        }
        Math::Point2D behind;
        if (Internal::CastRay(target_, p0, normal_, behind) != Math::Classification::Intersecting) return;
        const float depth = (p0 - behind).Length();
        if (side_.budget >= depth) {
            side_.budget = depth;
            side_.Admit(kSegment, kSegment, 0.0f, Make(behind, normal_, Math::Dot(atFrameEnd - behind, -normal_)));
        }
    }

    // One end point g of the target under the mover's apparent motion, swept against the
    // mover's start segment. The start contact needs Dot(towards, moverEnd - g) < 0.
    void SweepTargetEnd(const Math::Point2D& g, const PointMotion& apparent, const Math::Point2D& moverEnd,
                        const Math::Vector2D& towards, SweepEvent& event) {
        const float length = apparent.length;
        const Math::Vector2D& direction = apparent.direction;
        if (Math::Dot(normal_, direction) < 0.0f) return;
        side_.engaged = true;
        if (!m_.startBox.Near(g, std::max(length, side_.budget))) return;

        if (length > 0.0f && Math::Dot(m_.normal, direction) <= 0.0f) {
            Math::Point2D crossing;
            if (Internal::CastRay(m_.start, g, direction, crossing) == Math::Classification::Intersecting &&
                (crossing - g).Length() <= length) {
                const float cosine = Math::Dot(direction, normal_);
                if (cosine != 1.0f && cosine != -1.0f) {
                    event = {true, (crossing - g).Length(), length, g, -m_.normal, CarriedToFrameEnd(crossing) - g};
                    return;
                }
                // Motion exactly along the target's normal: the end point meets the face at the
                // end of the sub-step.
                side_.AppendAtEnd(kSegment, Make(m_.h0 + m_.motion->ApplyMotion(crossing - m_.h0, step_.dt), -m_.normal,
                                                 Math::Dot(-m_.normal, CarriedToFrameEnd(crossing) - g)));
            }
        }
        if (!(Math::Dot(towards, moverEnd - g) < 0.0f)) return;
        Math::Point2D behind;
        if (Internal::CastRay(m_.start, g, m_.normal, behind) != Math::Classification::Intersecting) return;
        const float depth = (behind - g).Length();
        if (side_.budget >= depth) {
            side_.budget = depth;
            side_.Admit(kSegment, kSegment, 0.0f,
                        Make(g, -m_.normal, Math::Dot(CarriedToFrameEnd(behind) - g, m_.normal)));
        }
    }

    // At most two events survive the stages: the earlier one is the contact, and two within
    // the tie tolerance give one contact with both points on the target's face.
    void Resolve(const SweepEvent& endA, const SweepEvent& endB, const SweepEvent& targetB,
                 const SweepEvent& targetA) {
        const SweepEvent* first = nullptr;
        const SweepEvent* second = nullptr;
        if (endA.found) {
            first = &endA;
            second = endB.found ? &endB : (targetA.found ? &targetA : nullptr);
        } else if (endB.found) {
            first = &endB;
            second = targetB.found ? &targetB : nullptr;
        } else if (targetA.found) {
            first = &targetA;
            second = targetB.found ? &targetB : nullptr;
        } else if (targetB.found) {
            first = &targetB;
        } else {
            return;
        }
        if (second != nullptr && Math::IsWithinTolerance(first->distance, second->distance, kTieTolerance)) {
            side_.Admit(kSegment, kSegment, first->distance / first->length,
                        Identify(Contact::Double(first->point, second->point, normal_,
                                                 Math::Dot(first->offset, -normal_))));
            return;
        }
        const SweepEvent& chosen = (second == nullptr || second->distance > first->distance) ? *first : *second;
        side_.Admit(kSegment, kSegment, chosen.distance / chosen.length,
                    Make(chosen.point, chosen.normal, Math::Dot(chosen.offset, -chosen.normal)));
    }

    const SegmentMover& m_;
    const Math::LineSegment2D& target_;
    const SegmentBox targetBox_;
    const SweepTarget& sweepTarget_;
    const std::uint32_t targetUserId_;
    const Math::Vector2D along_;   // unit direction of the target
    const Math::Vector2D normal_;  // facing normal of the target
    const SubStep& step_;
    ContactSide& side_;
};

} // namespace

void DynamicObject::CheckLineSegmentsBothMoving(DynamicObject& other, std::uint8_t, float dt, float k,
                                                float& fraction, float& otherFraction, int n, bool& hit,
                                                bool& otherHit) {
    const SubStep step(dt, k, n);
    ContactSide side(*this, fraction, hit);
    ContactSide otherSide(other, otherFraction, otherHit);
    const Math::Point2D h0 = side.motion.PoseAt(Math::Point2D(), step.t0);
    const Math::Point2D otherH0 = otherSide.motion.PoseAt(Math::Point2D(), step.t0);
    stepPosition = side.motion.PoseAt(Math::Point2D(), step.t1);
    other.stepPosition = otherSide.motion.PoseAt(Math::Point2D(), step.t1);

    const std::size_t count = Internal::LineSegmentCount(*this);
    const std::size_t otherCount = Internal::LineSegmentCount(other);
    // Posing and measuring motions have no effect but the other's step segments, which every
    // posing of a segment sets alike, so the other's segments are posed, and their start
    // segments measured under this object's motion, once when this object has any segment.
    // This object's segments are posed once anyway. Each as in the loop below: the motion of
    // this object's i-th segment is the same for every j, and the other's j-th for every i.
    Internal::PosedShapes<SegmentMover> posed;
    Internal::PosedShapes<SweepTarget> posedTargets;
    const bool posedAtOnce = count > 0 && otherCount <= Internal::kPosedAtOnce;
    SegmentMover firstMover;
    if (posedAtOnce) firstMover = SegmentMover(side, 0, step, h0);
    for (std::size_t j = 0; posedAtOnce && j < otherCount; ++j) {
        posed.Set(j, SegmentMover(otherSide, j, step, otherH0));
        posedTargets.Set(j, SweepTarget(firstMover, posed[j].start, posed[j].startAlong, step));
    }
    SegmentMover posing;
    SweepTarget posingTarget;
    for (std::size_t i = 0; i < count; ++i) {
        const SegmentMover mover = i == 0 && posedAtOnce ? firstMover : SegmentMover(side, i, step, h0);
        bool endMeasured = false;
        SweepTarget endTarget;
        for (std::size_t j = 0; j < otherCount; ++j) {
            if (!posedAtOnce) {
                posing = SegmentMover(otherSide, j, step, otherH0);
                posingTarget = SweepTarget(mover, posing.start, posing.startAlong, step);
            }
            const SegmentMover& otherMover = posedAtOnce ? posed[j] : posing;
            // First this object against the other held at t0, then the other against this one
            // held at t1, unless this object has its contact already.
            SegmentSweep(mover, otherMover.start, posedAtOnce ? posedTargets[j] : posingTarget, otherMover.userId, step,
                         side)
                .Run();
            if (hit) continue;
            // This segment at t1 under the other's motion is the same for every j.
            if (!endMeasured) {
                endTarget = SweepTarget(otherMover, mover.end, Internal::Unit(mover.end.pointB - mover.end.pointA), step);
                endMeasured = true;
            }
            SegmentSweep(otherMover, mover.end, endTarget, mover.userId, step, otherSide).Run();
        }
    }
    side.CompleteBothMoving(otherSide, kSegment, kSegment);
}

bool DynamicObject::CheckLineSegmentsOneMoving(DynamicObject& other, std::uint8_t, float dt, float k,
                                               float& fraction) {
    const SubStep step(dt, k, stepCount);
    Internal::OneMovingSides sides(*this, fraction, other);
    const Math::Point2D h0 = sides.mover.motion.PoseAt(Math::Point2D(), step.t0);
    stepPosition = sides.mover.motion.PoseAt(Math::Point2D(), step.t1);

    const std::size_t count = Internal::LineSegmentCount(*this);
    const std::size_t otherCount = Internal::LineSegmentCount(other);
    for (std::size_t i = 0; i < count; ++i) {
        const SegmentMover mover(sides.mover, i, step, h0);
        for (std::size_t j = 0; j < otherCount; ++j) {
            const Math::LineSegment2D& target = other.oldLineSegments[j];
            const SweepTarget sweepTarget(mover, target, Internal::Unit(target.pointB - target.pointA), step);
            SegmentSweep(mover, target, sweepTarget, Internal::LineSegmentUserId(other, j), step, sides.mover).Run();
        }
    }
    return sides.Complete(kSegment, kSegment);
}

bool DynamicObject::CheckLineSegmentsIdle(DynamicObject& other, std::uint8_t) {
    return Internal::RecordRestingContacts(
        *this, other, kSegment, kSegment, [&](std::size_t i, std::size_t j, Contact& contact) {
            const Math::LineSegment2D& otherSegment = other.oldLineSegments[j];
            // The contact carries the other segment's facing normal at its old pose.
            const Math::Vector2D normal = Internal::FacingNormal(otherSegment);
            Math::Point2D point;
            Math::LineSegment2D overlap;
            switch (oldLineSegments[i].ClassifyToLineSegment(otherSegment, point, overlap)) {
            case Math::Classification::Intersecting:
                contact = Contact::Single(point, normal, 0.0f);
                return true;
            case Math::Classification::Coincident:
                contact = Contact::Double(overlap.pointA, overlap.pointB, normal, 0.0f);
                return true;
            default:
                return false;
            }
        });
}

} // namespace Collision2D
