// Tests between the segments of one dynamic object and the circles of another.
//
// A segment's front is the side of its left normal, and circles collide with the front only: a
// moving segment makes contacts while its front leads, a moving circle meets a segment's face
// while it moves against the front normal. A contact is written twice: as a CIR_C (contact with
// a circle) in the segment's object and as an LNS_C (contact with a segment) in the circle's.
// Every normal points the way the recording object is pushed away from the other shape.

#include "Collision_DynamicObject.h"
#include "Internal_ShapeContact.h"
#include "Math_Line2D.h"
#include "Math_Ray2D.h"

#include <algorithm>

namespace Collision2D {

namespace {

using Internal::Contact;
using Internal::ContactSide;
using Internal::ShapeKind;
using Internal::SubStep;

constexpr ShapeKind kSegment = ShapeKind::LineSegment;
constexpr ShapeKind kCircle = ShapeKind::Circle;
// Entry distance of an end point that enters nothing.
constexpr float kNoEntry = 2000000.0f;

Contact MakeContact(const Math::Point2D& point, const Math::Vector2D& normal, float penetration,
                    std::uint32_t otherUserId, std::uint32_t ownUserId) {
    Contact contact = Contact::Single(point, normal, penetration);
    contact.otherUserId = otherUserId;
    contact.ownUserId = ownUserId;
    return contact;
}

// How one end point enters the other shape during the sub-step.
struct Entry {
    float distance = kNoEntry;  // from the end point's start to where it enters
    float length = 0.0f;        // of its motion over the sub-step
    Math::Vector2D direction;   // of that motion, unit unless very short
    Math::Point2D point;        // where it enters
};

// The end point with the smaller entry distance; on a tie the second.
const Entry& Earlier(const Entry& a, const Entry& b) { return b.distance <= a.distance ? b : a; }

// A segment of the side's object, posed at the end of the sub-step, against a circle held still.
// Contacts go into the object's CIR_C.
void SweepSegmentAgainstCircle(const SubStep& step, const Math::LineSegment2D& segment, const Math::Circle2D& circle,
                               std::uint32_t segmentId, std::uint32_t circleId, ContactSide& side) {
    Internal::ObjectMotion& x = side.motion;
    const Math::Point2D& a1 = segment.pointA;
    const Math::Point2D& b1 = segment.pointB;
    const Math::Point2D& centre = circle.center;
    const Math::Vector2D along = Internal::Unit(b1 - a1);
    const Math::Vector2D front = Internal::Left(along);
    Math::Point2D foot;
    const float distance = centre.ProjectOntoLine(a1, along, foot);
    const float radius = circle.radius;
    const Math::Point2D& p1 = side.object.stepPosition;
    // The displacement of a point of the object at t1 (relative to p1) back to t0, and its place
    // at the end of the frame.
    const auto backwards = [&](const Math::Vector2D& q) { return x.ApplyReverseMotion(q, step.dt) - q; };
    const auto atFrameEnd = [&](const Math::Vector2D& q) { return p1 + x.ApplyMotion(q, step.endToFrameEnd); };
    const auto make = [&](const Math::Point2D& point, const Math::Vector2D& normal, float penetration) {
        return MakeContact(point, normal, penetration, circleId, segmentId);
    };
    const float footSide = Math::Dot(b1 - foot, a1 - foot);

    if (radius > distance && footSide < 0.0f) {
        // The circle's nearest point to the line lies inside the segment: the face meets it.
        const Math::Vector2D q = foot - p1;
        const Math::Vector2D back = backwards(q);
        const float length = back.Length();
        const Math::Vector2D direction = Internal::UnitOfLength(back, length);
        if (Math::Dot(front, direction) > 0.0f) return;
        side.engaged = true;
        Math::Point2D crossings[2];
        if (Math::Ray2D(foot, direction).ClassifyToCircle(circle, crossings) != Math::Classification::OneIntersection) {
            return;
        }
        const Math::Point2D& exit = crossings[0];
        const float inside = (foot - exit).Length();
        const Math::Vector2D normal = Internal::Unit(exit - centre);
        const float penetration = Math::Dot(exit - atFrameEnd(q), normal);
        if (length >= inside) {
            side.Admit(kCircle, kSegment, (length - inside) / length, make(exit, normal, penetration));
            return;
        }
        const float depth = std::max(0.0f, Math::Dot(exit - foot, normal));
        if (side.budget <= depth) return;
        side.budget = depth;
        side.Admit(kCircle, kSegment, 0.0f, make(exit, normal, penetration));
        return;
    }

    if (radius > distance) {
        // The circle meets the line beside the segment: one of its end points enters it.
        Entry entries[2];
        const Math::Point2D ends[2] = {a1, b1};
        for (int i = 0; i < 2; ++i) {
            const Math::Point2D& y = ends[i];
            const Math::Classification where = y.ClassifyToCircle(circle);
            if (where == Math::Classification::Outside) continue;
            Entry& entry = entries[i];
            const Math::Vector2D q = y - p1;
            const Math::Vector2D back = backwards(q);
            entry.length = back.Length();
            entry.direction = Internal::UnitOfLength(back, entry.length);
            if (Math::Dot(front, entry.direction) > 0.0f) continue;
            side.engaged = true;
            if (where == Math::Classification::Intersecting) {
                // On the circle at t1: it enters at the end of its motion.
                entry.distance = entry.length;
                entry.point = y;
                continue;
            }
            Math::Point2D crossings[2];
            if (Math::Ray2D(y, entry.direction).ClassifyToCircle(circle, crossings) ==
                Math::Classification::OneIntersection) {
                entry.point = crossings[0];
                entry.distance = ((p1 + x.ApplyReverseMotion(q, step.dt)) - entry.point).Length();
            }
        }
        const Entry& entry = Earlier(entries[0], entries[1]);
        if (entry.distance == kNoEntry) return;
        const Math::Point2D& y = &entry == &entries[0] ? a1 : b1;
        const Math::Vector2D normal = Internal::Unit(entry.point - centre);
        const float penetration = Math::Dot(entry.point - atFrameEnd(y - p1), normal);
        if (entry.length >= entry.distance) {
            // An end point resting on the circle has no motion to divide by: it touches at t1.
            const float f = entry.distance == entry.length ? 1.0f : entry.distance / entry.length;
            side.Admit(kCircle, kSegment, f, make(entry.point, normal, penetration));
            return;
        }
        const float depth = Math::Dot(entry.point - y, normal);
        if (side.budget <= depth) return;
        side.budget = depth;
        side.Admit(kCircle, kSegment, 0.0f, make(entry.point, normal, penetration));
        return;
    }

    if (radius == distance && footSide <= 0.0f) {
        // The line touches the circle at a point of the segment.
        const Math::Vector2D q = foot - p1;
        if (Math::Dot(front, Internal::Unit(backwards(q))) > 0.0f) return;
        side.engaged = true;
        const Math::Vector2D normal = Internal::Unit(foot - centre);
        side.Admit(kCircle, kSegment, 1.0f, make(foot, normal, Math::Dot(foot - atFrameEnd(q), normal)));
    }
}

// A circle of the side's object (centre start at t0, end at t1, radius r; `localCentre` in the
// object's own coordinates) against a segment held still. Contacts go into the object's LNS_C.
void SweepCircleAgainstSegment(const SubStep& step, const Math::Point2D& start, const Math::Point2D& end, float r,
                               const Math::Point2D& localCentre, const Math::LineSegment2D& segment,
                               std::uint32_t circleId, std::uint32_t segmentId, ContactSide& side) {
    Internal::ObjectMotion& x = side.motion;
    const Math::Point2D& ga = segment.pointA;
    const Math::Point2D& gb = segment.pointB;
    const Math::Vector2D along = Internal::Unit(gb - ga);
    const Math::Vector2D front = Internal::Left(along);
    const Math::Point2D leading = start - front * r;  // the circle's point that faces the front
    const Math::Vector2D motion = end - start;
    const float length = motion.Length();
    const Math::Vector2D direction = Internal::UnitOfLength(motion, length);
    const Math::Point2D endOfFrame = x.PoseAt(localCentre, 1.0f);
    const auto make = [&](const Math::Point2D& point, const Math::Vector2D& normal, float penetration) {
        return MakeContact(point, normal, penetration, segmentId, circleId);
    };

    if (Math::Dot(front, direction) <= 0.0f) {
        side.engaged = true;
        // A centre that stands still casts no ray: it can only be found behind the face already.
        Math::Point2D crossing;
        const Math::Classification code = length > 0.0f ? Internal::CastRay(segment, leading, direction, crossing)
                                                        : Math::Classification::Parallel;
        if (code == Math::Classification::Intersecting) {
            const float travel = (crossing - leading).Length();
            if (length < travel) return;
            side.Admit(kSegment, kCircle, travel / length,
                       make(crossing, front, Math::Dot(endOfFrame - front * r - crossing, -front)));
            return;
        }
        if (code == Math::Classification::Coincident) {
            const float travel = std::min((ga - leading).Length(), (gb - leading).Length());
            if (length < travel) return;
            side.Admit(kSegment, kCircle, travel / length, make(leading, Internal::Unit(start - leading), 0.0f));
            return;
        }
        Math::Point2D behind;
        if (Internal::CastRay(segment, leading, front, behind) == Math::Classification::Intersecting) {
            const float depth = (leading - behind).Length();
            if (side.budget > depth) {
                side.budget = depth;
                Math::Point2D foot;
                const float penetration = (endOfFrame - front * r).ProjectOntoLine(ga, along, foot);
                side.Admit(kSegment, kCircle, 0.0f, make(leading, front, penetration));
            }
        }
        if (code != Math::Classification::NoIntersection) return;
    }

    // The segment's end points under the motion relative to the circle, against the circle at t0.
    const Math::Circle2D startCircle(start, r);
    const Math::Point2D& p1 = side.object.stepPosition;
    Entry entries[2];
    const Math::Point2D ends[2] = {ga, gb};
    for (int i = 0; i < 2; ++i) {
        Entry& entry = entries[i];
        const Math::Vector2D q = ends[i] - p1;
        const Math::Vector2D back = x.ApplyReverseMotion(q, step.dt) - q;
        entry.length = back.Length();
        entry.direction = Internal::UnitOfLength(back, entry.length);
        if (Math::Dot(front, entry.direction) < 0.0f) continue;
        side.engaged = true;
        Math::Point2D crossings[2];
        if (Math::Ray2D(ends[i], entry.direction).ClassifyToCircle(startCircle, crossings) !=
            Math::Classification::NoIntersection) {
            entry.point = crossings[0];
            entry.distance = (entry.point - ends[i]).Length();
        }
    }
    const Entry& entry = Earlier(entries[0], entries[1]);
    // Without an entry nothing is found, not even a start contact: an end point inside the
    // circle always has one.
    if (entry.distance == kNoEntry) return;
    const Math::Point2D& y = &entry == &entries[0] ? ga : gb;
    if (entry.length >= entry.distance) {
        const float f = entry.distance / entry.length;
        const Math::Point2D centreAtContact = start + (end - start) * f;
        const Math::Vector2D normal = Internal::Unit(centreAtContact - y);
        side.Admit(kSegment, kCircle, f, make(y, normal, Math::Dot(y - (endOfFrame - normal * r), normal)));
        return;
    }
    if (Math::Dot(front, -entry.direction) > 0.0f) return;
    Math::Point2D crossings[2];
    if (Math::Ray2D(y, -entry.direction).ClassifyToCircle(startCircle, crossings) !=
        Math::Classification::OneIntersection) {
        return;
    }
    const float depth = (crossings[0] - y).Length();
    if (side.budget <= depth) return;
    side.budget = depth;
    const Math::Vector2D normal = Internal::Unit(start - y);
    side.Admit(kSegment, kCircle, 0.0f, make(y, normal, Math::Dot(y - (endOfFrame - normal * r), normal)));
}

// The contact of a segment crossing or touching a circle at rest (one point for codes 13 and 14,
// two for 15), with normal n at each point. False for any other code.
bool RestingContact(Math::Classification code, const Math::Point2D points[2], const Math::Vector2D& n,
                    Contact& contact) {
    switch (code) {
    case Math::Classification::Tangent:
    case Math::Classification::OneIntersection:
        contact = Contact::Single(points[0], n, 0.0f);
        return true;
    case Math::Classification::TwoIntersections:
        contact = Contact::Double(points[0], points[1], n, 0.0f);
        return true;
    default:
        return false;
    }
}

} // namespace

void DynamicObject::CheckLineSegmentsCirclesBothMoving(DynamicObject& other, std::uint8_t, float dt, float k,
                                                       float& fraction, float& otherFraction, int n, bool& hit,
                                                       bool& otherHit) {
    const SubStep step(dt, k, n);
    ContactSide side(*this, fraction, hit);
    ContactSide otherSide(other, otherFraction, otherHit);
    stepPosition = side.motion.PoseAt(Math::Point2D(), step.t1);
    other.stepPosition = otherSide.motion.PoseAt(Math::Point2D(), step.t1);

    const std::size_t count = Internal::LineSegmentCount(*this);
    const std::size_t otherCount = Internal::CircleCount(other);
    // Posing has no effect but the other's step circles, which every posing sets alike, so the
    // other's circles are posed once when this object has any segment.
    Internal::PosedShapes<Math::Circle2D> starts;
    Internal::PosedShapes<Math::Point2D> ends;
    const bool posedAtOnce = count > 0 && otherCount <= Internal::kPosedAtOnce;
    for (std::size_t j = 0; posedAtOnce && j < otherCount; ++j) {
        starts.Set(j, Internal::StartCircle(other, otherSide.motion, j, step));
        ends.Set(j, Internal::EndCentre(other, otherSide.motion, j, step));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Math::LineSegment2D segment = Internal::EndLineSegment(*this, side.motion, i, step);
        const std::uint32_t segmentId = Internal::LineSegmentUserId(*this, i);
        for (std::size_t j = 0; j < otherCount; ++j) {
            const Math::Circle2D start = posedAtOnce ? starts[j] : Internal::StartCircle(other, otherSide.motion, j, step);
            const Math::Point2D end = posedAtOnce ? ends[j] : Internal::EndCentre(other, otherSide.motion, j, step);
            const std::uint32_t circleId = Internal::CircleUserId(other, j);
            // This segment against the other's circle held at t0, then that circle against this
            // segment held at t1, unless this object has its contact already.
            SweepSegmentAgainstCircle(step, segment, start, segmentId, circleId, side);
            if (hit) continue;
            SweepCircleAgainstSegment(step, start.center, end, start.radius, other.selectedCircles[j]->center, segment,
                                      circleId, segmentId, otherSide);
        }
    }
    side.CompleteBothMoving(otherSide, kCircle, kSegment);
}

bool DynamicObject::CheckLineSegmentsCirclesOneMoving(DynamicObject& other, std::uint8_t, float dt, float k,
                                                      float& fraction) {
    const SubStep step(dt, k, stepCount);
    Internal::OneMovingSides sides(*this, fraction, other);
    stepPosition = sides.mover.motion.PoseAt(Math::Point2D(), step.t1);

    const std::size_t count = Internal::LineSegmentCount(*this);
    const std::size_t otherCount = Internal::CircleCount(other);
    for (std::size_t i = 0; i < count; ++i) {
        const Math::LineSegment2D segment = Internal::EndLineSegment(*this, sides.mover.motion, i, step);
        for (std::size_t j = 0; j < otherCount; ++j) {
            SweepSegmentAgainstCircle(step, segment, other.oldCircles[j], Internal::LineSegmentUserId(*this, i),
                                      Internal::CircleUserId(other, j), sides.mover);
        }
    }
    return sides.Complete(kCircle, kSegment);
}

bool DynamicObject::CheckCirclesLineSegmentsOneMoving(DynamicObject& other, std::uint8_t, float dt, float k,
                                                      float& fraction) {
    const SubStep step(dt, k, stepCount);
    Internal::OneMovingSides sides(*this, fraction, other);
    // The same position the tests before this one in the sub-step stored.
    stepPosition = sides.mover.motion.PoseAt(Math::Point2D(), step.t1);

    const std::size_t count = Internal::CircleCount(*this);
    const std::size_t otherCount = Internal::LineSegmentCount(other);
    for (std::size_t i = 0; i < count; ++i) {
        const Math::Circle2D start = Internal::StartCircle(*this, sides.mover.motion, i, step);
        const Math::Point2D end = Internal::EndCentre(*this, sides.mover.motion, i, step);
        const std::uint32_t circleId = Internal::CircleUserId(*this, i);
        for (std::size_t j = 0; j < otherCount; ++j) {
            SweepCircleAgainstSegment(step, start.center, end, start.radius, selectedCircles[i]->center,
                                      other.oldLineSegments[j], circleId, Internal::LineSegmentUserId(other, j),
                                      sides.mover);
        }
    }
    return sides.Complete(kSegment, kCircle);
}

bool DynamicObject::CheckLineSegmentsCirclesIdle(DynamicObject& other, std::uint8_t) {
    return Internal::RecordRestingContacts(
        *this, other, kCircle, kSegment, [&](std::size_t i, std::size_t j, Contact& contact) {
            const Math::LineSegment2D& segment = oldLineSegments[i];
            // The segment's object is pushed out through the back of its segment.
            const Math::Vector2D along = Internal::Unit(segment.pointB - segment.pointA);
            Math::Point2D points[2];
            return RestingContact(segment.ClassifyToCircle(other.oldCircles[j], points), points,
                                  Math::Vector2D(along.y, -along.x), contact);
        });
}

bool DynamicObject::CheckCirclesLineSegmentsIdle(DynamicObject& other, std::uint8_t) {
    return Internal::RecordRestingContacts(
        *this, other, kSegment, kCircle, [&](std::size_t i, std::size_t j, Contact& contact) {
            const Math::LineSegment2D& segment = other.oldLineSegments[j];
            // The circle's object is pushed out through the segment's front.
            Math::Point2D points[2];
            return RestingContact(oldCircles[i].ClassifyToLineSegment(segment, points), points,
                                  Internal::FacingNormal(segment), contact);
        });
}

} // namespace Collision2D
