// Tests of a dynamic object against one static line segment. Static segments are one-sided:
// only their facing side (left of the direction from the first to the second end point) stops
// an object. The moving test sweeps the object's segments and circles over each sub-step; the
// first sub-step with a contact completes the object's LNS_C. The idle test classifies the
// shapes at the object's pose.

#include "Collision_DynamicObject.h"
#include "Collision_StaticCollisionShape.h"
#include "Internal_ShapeContact.h"
#include "Internal_StaticContact.h"
#include "Math_Ray2D.h"

#include <cmath>

namespace Collision2D {

namespace {

using Internal::ShapeKind;
using Internal::StaticContact;
using Internal::SubStep;
using Math::Point2D;
using Math::Vector2D;

// An Entry that finds no contact keeps this distance, and the nearer of two entries is chosen by
// comparing it.
constexpr float kNoEntry = 2000000.0f;
// Event distances closer than this count as simultaneous (world units).
constexpr float kSameDistance = 0.0005f;

// The static segment: end points, unit direction and facing normal.
struct StaticSide {
    // h is the unit direction from a to b, and normal is its left perpendicular, the side that
    // stops an object. The segment and its end points are stored by value, so a StaticSide
    // outlives nothing it refers to.
    explicit StaticSide(const Math::LineSegment2D& s)
        : segment(s), a(s.pointA), b(s.pointB), h(Internal::Unit(s.pointB - s.pointA)), normal(Internal::Left(h)) {}

    Math::LineSegment2D segment;
    Point2D a;
    Point2D b;
    Vector2D h;
    Vector2D normal;
};

// A ray against a segment; a ray without direction meets nothing.
Math::Classification Cast(const Math::LineSegment2D& segment, const Point2D& origin, const Vector2D& direction,
                          Point2D& point) {
    if (direction.x == 0.0f && direction.y == 0.0f) return Math::Classification::NoIntersection;
    return Internal::CastRay(segment, origin, direction, point);
}

// One swept event of a segment pass: distance travelled to the contact over the motion length.
struct Event {
    // found is set only for a swept contact that lies within the motion, and distance and length
    // are filled at the same time. So Fraction is only ever taken on found events.
    bool found = false;
    float distance = 0.0f;
    float length = 0.0f;
    Point2D point;     // contact point (moving end point events) or crossing on the moving segment
    float penetration = 0.0f;

    float Fraction() const { return distance / length; }
};

// Example: 1.0 and 1.0004 count as the same distance, while 1.0 and 1.001 do not.
bool SameDistance(float d1, float d2) { return std::fabs(d1 - d2) <= kSameDistance; }

// Tests one sub-step of the object's shapes against the static side. CheckStaticLineSegment builds
// an instance per sub-step; contact, motion and step are references, so contacts and a lowered
// budget persist across calls. P0 and P1 are the sub-step's start and end positions. saCrossing_
// is written by StaticEndPoint for end A and read later in the same RunSegment.
class SegmentTest {
public:
    SegmentTest(DynamicObject& object, const StaticSide& s, StaticContact& c, Internal::ObjectMotion& m,
                const SubStep& st, const Point2D& p0, const Point2D& p1)
        : o(object), side(s), contact(c), motion(m), step(st), P0(p0), P1(p1) {}

    // A point taken on the object at t0, carried to the end of the frame.
    Point2D EndOfFrame(const Point2D& x) { return P0 + motion.ApplyMotion(x - P0, step.startToFrameEnd); }

    // Gathers up to four swept events: each moving end point against the static segment (a, b),
    // and each static end point against the moving segment held at its start (sa, sb). sb is
    // tested only when a found nothing, and sa only when b found nothing. Both helpers may also
    // store start overlaps or append contacts directly. The earliest event wins, and events within
    // kSameDistance become one two-point contact with the static normal. Moving end point events
    // use sn; static end point events use -g.
    void RunSegment(std::size_t i) {
        const std::uint32_t userId = Internal::LineSegmentUserId(o, i);
        const Math::LineSegment2D& local = *o.selectedLineSegments[i];
        const Math::LineSegment2D s0 = Internal::StartLineSegment(o, motion, i, step);
        const Math::LineSegment2D s1 = Internal::EndLineSegment(o, motion, i, step);
        // g is the moving segment's facing normal at the start of the sub-step.
        const Vector2D g = Internal::FacingNormal(s0);
        // These are the end points at the end of the frame, used to measure penetration.
        const Point2D aEnd = motion.PoseAt(local.pointA, 1.0f);
        const Point2D bEnd = motion.PoseAt(local.pointB, 1.0f);
        const Vector2D sn = side.normal;

        const Event a = MovingEndPoint(s0.pointA, s1.pointA, aEnd, side.a, g, userId);
        const Event b = MovingEndPoint(s0.pointB, s1.pointB, bEnd, side.b, g, userId);
        Event sa;
        Event sb;
        if (!a.found) sb = StaticEndPoint(side.b, s0, g, false, userId);
        if (!b.found) sa = StaticEndPoint(side.a, s0, g, true, userId);

        const auto single = [&](const Event& e, const Vector2D& normal) {
            contact.Store(e.Fraction(), e.point, normal, e.penetration, ShapeKind::LineSegment, userId);
        };
        const auto pair = [&](const Event& first, const Event& second) {
            contact.StoreTwo(first.Fraction(), first.point, second.point, sn, first.penetration,
                             ShapeKind::LineSegment, userId);
        };
        // Example: distances 0.3 for a and 0.5 for b store a alone. Distances 0.3 and 0.3004 store
        // both as one pair at a's fraction.
        if (a.found && b.found) {
            if (SameDistance(a.distance, b.distance)) pair(a, b);
            else if (b.distance > a.distance) single(a, sn);
            else single(b, sn);
        } else if (a.found) {
            if (!sa.found) single(a, sn);
            else if (SameDistance(a.distance, sa.distance)) pair(a, sa);
            else if (sa.distance > a.distance) single(a, sn);
            else single(sa, -g);
        } else if (b.found) {
            if (!sb.found) single(b, sn);
            else if (SameDistance(b.distance, sb.distance)) pair(b, sb);
            else if (b.distance < sb.distance) single(b, sn);
            else single(sb, -g);
        } else if (sa.found && sb.found) {
            if (SameDistance(sa.distance, sb.distance)) {
                // Both static end points land at once: the penetration is measured along the
                // static normal.
                Event first = sa;
                // saCrossing_ belongs to this call, because sa.found is only set in the branch
                // where StaticEndPoint for end A also writes saCrossing_.
                first.penetration = Math::Dot(EndOfFrame(saCrossing_) - sa.point, -sn);
                pair(first, sb);
            } else if (sb.distance > sa.distance) {
                single(sa, -g);
            } else {
                single(sb, -g);
            }
        } else if (sa.found) {
            single(sa, -g);
        } else if (sb.found) {
            single(sb, -g);
        }
    }

    // Sweeps the circle using its leading point q, the point of c0 pushed against the facing
    // normal. Motion with no positive part along sn is cast first. Only a NoIntersection result,
    // or motion with a positive part along sn, reaches the static end point test.
    void RunCircle(std::size_t i) {
        const std::uint32_t userId = Internal::CircleUserId(o, i);
        const Math::Circle2D c0 = Internal::StartCircle(o, motion, i, step);
        const Point2D c1 = Internal::EndCentre(o, motion, i, step);
        const float r = c0.radius;
        const Vector2D sn = side.normal;
        const Point2D q = c0.center - sn * r;  // the leading point
        const Vector2D m = c1 - c0.center;
        const float length = m.Length();
        const Vector2D u = Internal::UnitOfLength(m, length);
        const Point2D cEnd = motion.PoseAt(o.selectedCircles[i]->center, 1.0f);

        if (Math::Dot(sn, u) <= 0.0f) {
            Point2D x;
            const Math::Classification code = Cast(side.segment, q, u, x);
            // The leading point's path crosses the face within the motion. The fraction is
            // d/length, and the penetration is how far the leading point at the frame end has gone
            // past x against sn.
            if (code == Math::Classification::Intersecting) {
                const float d = (x - q).Length();
                if (length >= d) {
                    contact.Store(d / length, x, sn, Math::Dot((cEnd - sn * r) - x, -sn), ShapeKind::Circle, userId);
                }
                return;
            }
            // The path runs along the static segment. The nearer static end point sets the
            // distance, and the penetration is 0.
            if (code == Math::Classification::Coincident) {
                const float e = std::fmin((side.a - q).Length(), (side.b - q).Length());
                if (e <= length) {
                    contact.Store(e / length, q, Internal::Unit(c0.center - q), 0.0f, ShapeKind::Circle, userId);
                }
                return;
            }
            // Otherwise, a ray from q along sn that meets the segment means q already lies behind
            // the face. Its depth is stored at fraction 0 only if it is below contact.budget, and
            // it then becomes the new budget.
            Point2D behind;
            if (Cast(side.segment, q, sn, behind) == Math::Classification::Intersecting) {
                const float depth = (q - behind).Length();
                if (depth < contact.budget) {
                    contact.budget = depth;
                    Point2D foot;
                    const float penetration = (cEnd - sn * r).ProjectOntoLine(side.a, side.b - side.a, foot);
                    contact.Store(0.0f, q, sn, penetration, ShapeKind::Circle, userId);
                }
            }
            if (code != Math::Classification::NoIntersection) return;
        }

        // The static end points moving against the circle held at its start.
        struct Entry {
            Point2D s;
            Vector2D v;
            float length = 0.0f;
            float distance = kNoEntry;
        };
        const auto entryOf = [&](const Point2D& s) {
            Entry e;
            e.s = s;
            const Vector2D rel = s - P1;
            const Vector2D w = motion.ApplyReverseMotion(rel, step.dt) - rel;
            e.length = w.Length();
            e.v = Internal::UnitOfLength(w, e.length);
            // End points that do not move, or that move against sn, find no entry.
            if (e.length == 0.0f || Math::Dot(sn, e.v) < 0.0f) return e;
            Point2D points[2];
            if (Math::Ray2D(s, e.v).ClassifyToCircle(c0, points) != Math::Classification::NoIntersection) {
                e.distance = (points[0] - s).Length();
            }
            return e;
        };
        const Entry ea = entryOf(side.a);
        const Entry eb = entryOf(side.b);
        // The nearer entry wins; a tie takes eb.
        const Entry& e = ea.distance < eb.distance ? ea : eb;
        // The entry falls inside the sub-step. The normal points from the centre interpolated at f
        // to the end point: f 0.25 places that centre a quarter of the way from c0.center to c1.
        if (e.distance <= e.length) {
            const float f = e.distance / e.length;
            const Vector2D normal = Internal::Unit(c0.center + (c1 - c0.center) * f - e.s);
            contact.Store(f, e.s, normal, Math::Dot(e.s - (cEnd - normal * r), normal), ShapeKind::Circle, userId);
            return;
        }
        // Otherwise, the end point may already lie inside c0. A single rim hit on the reversed ray
        // gives its depth, which passes the budget rule and is stored at fraction 0.
        if (e.length == 0.0f || Math::Dot(sn, -e.v) > 0.0f) return;
        Point2D points[2];
        if (Math::Ray2D(e.s, -e.v).ClassifyToCircle(c0, points) != Math::Classification::OneIntersection) return;
        const float depth = (points[0] - e.s).Length();
        if (depth >= contact.budget) return;
        contact.budget = depth;
        const Vector2D normal = Internal::Unit(c0.center - e.s);
        contact.Store(0.0f, e.s, normal, Math::Dot(e.s - (cEnd - normal * r), normal), ShapeKind::Circle, userId);
    }

private:
    // An end point of the moving segment from p0 to p1 (pEnd at the end of the frame); `near`
    // is the static end point its sliding penetration is measured from.
    Event MovingEndPoint(const Point2D& p0, const Point2D& p1, const Point2D& pEnd, const Point2D& nearEnd,
                         const Vector2D& g, std::uint32_t userId) {
        // A moving end point counts only when its path has no positive part along sn and no
        // negative part along g. The path is cast against the static segment. A crossing within
        // length becomes the event, with the penetration of the frame-end point behind x, measured
        // against sn.
        Event event;
        const Vector2D sn = side.normal;
        const Vector2D m = p1 - p0;
        const float length = m.Length();
        const Vector2D u = Internal::UnitOfLength(m, length);
        if (!(Math::Dot(sn, u) <= 0.0f && Math::Dot(g, u) >= 0.0f)) return event;
        Point2D x;
        const Math::Classification code = Cast(side.segment, p0, u, x);
        if (code == Math::Classification::Intersecting) {
            const float d = (x - p0).Length();
            if (length >= d) {
                event.found = true;
                event.distance = d;
                event.length = length;
                event.point = x;
                event.penetration = Math::Dot(pEnd - x, -sn);
            }
        } else if (code == Math::Classification::Coincident) {
            if (Math::Dot(side.b - p0, side.a - p0) < 0.0f) {
                contact.AppendAtEnd(p1, sn, Math::Dot(pEnd - nearEnd, -sn), ShapeKind::LineSegment, userId);
            }
        } else {
            // With no crossing, a ray from p0 along sn that meets the segment means p0 is already
            // behind the face. A depth at or below contact.budget is stored at fraction 0 and
            // becomes the new budget.
            Point2D behind;
            if (Cast(side.segment, p0, sn, behind) == Math::Classification::Intersecting) {
                const float d = (p0 - behind).Length();
                if (d <= contact.budget) {
                    contact.budget = d;
                    contact.Store(0.0f, behind, sn, Math::Dot(pEnd - behind, -sn), ShapeKind::LineSegment, userId);
                }
            }
        }
        return event;
    }

    // A static end point s against the moving segment held at its start s0. `isA` selects the
    // first end point's rules.
    Event StaticEndPoint(const Point2D& s, const Math::LineSegment2D& s0, const Vector2D& g, bool isA,
                         std::uint32_t userId) {
        // w is the static end point's backward displacement relative to the object, so the moving
        // segment can be held at s0. Only motion with no negative part along sn is considered.
        Event event;
        const Vector2D sn = side.normal;
        const Vector2D rel = s - P1;
        const Vector2D w = motion.ApplyReverseMotion(rel, step.dt) - rel;
        const float length = w.Length();
        const Vector2D u = Internal::UnitOfLength(w, length);
        if (!(Math::Dot(sn, u) >= 0.0f)) return event;
        // If u has no positive part along g, a ray from s along u that meets s0 within length
        // gives the event, with s itself as the contact point. If u is exactly parallel to the
        // static segment, a contact is appended instead, at the crossing carried forward over the
        // sub-step, with normal -g.
        if (Math::Dot(g, u) <= 0.0f) {
            Point2D x;
            if (Cast(s0, s, u, x) == Math::Classification::Intersecting) {
                const float d = (x - s).Length();
                if (length >= d) {
                    const float along = Math::Dot(u, side.h);
                    if (along == 1.0f || along == -1.0f) {
                        contact.AppendAtEnd(P0 + motion.ApplyMotion(x - P0, step.dt), -g,
                                            Math::Dot(-g, EndOfFrame(x) - s), ShapeKind::LineSegment, userId);
                    } else {
                        event.found = true;
                        event.distance = d;
                        event.length = length;
                        event.point = s;
                        event.penetration = Math::Dot(EndOfFrame(x) - s, g);
                        if (isA) saCrossing_ = x;
                    }
                }
            }
        }
        // This is the start overlap test. When the moving segment's matching end lies past s along
        // h (toward b for A, toward a for B) and a ray from s along g meets s0, s is already
        // behind the moving segment. Its distance passes the at-or-below budget rule and is stored
        // at fraction 0.
        const Point2D& movingEnd = isA ? s0.pointA : s0.pointB;
        const float side_ = Math::Dot(side.h, movingEnd - s);
        if (isA ? side_ > 0.0f : side_ < 0.0f) {
            Point2D x;
            if (Cast(s0, s, g, x) == Math::Classification::Intersecting) {
                const float d = (x - s).Length();
                if (d <= contact.budget) {
                    contact.budget = d;
                    contact.Store(0.0f, s, -g, Math::Dot(EndOfFrame(x) - s, g), ShapeKind::LineSegment, userId);
                }
            }
        }
        return event;
    }

    DynamicObject& o;
    const StaticSide& side;
    StaticContact& contact;
    Internal::ObjectMotion& motion;
    const SubStep& step;
    Point2D P0;
    Point2D P1;
    Point2D saCrossing_;  // where the first static end point's ray met the moving segment
};

// The record of a contact with the static segment, completed and taken into use.
void CompleteRecord(DynamicObject& object, StaticCollisionLineSegment& segment, std::uint8_t layer,
                    const Point2D& position, float orientation) {
    // The record is fetched before AdvanceStaticLineSegments is called, so the shape's identity,
    // layer and pose land in the LNS_C slot the contact wrote into.
    LNS_C& record = object.collisionResults.CurrentStaticLineSegment();
    Internal::NameStaticShape(record, segment, StaticLineSegmentBase, layer, position, orientation);
    object.collisionResults.AdvanceStaticLineSegments();
}

} // namespace

// The contact is bound to the current LNS_C slot, and side is built once for the whole sweep.
// SweepSubSteps calls run per sub-step with its start and end positions, and every segment is
// tested before every circle. When SweepSubSteps returns true, the pose it left in position and
// orientation is recorded.
void DynamicObject::CheckStaticLineSegment(StaticCollisionLineSegment& segment, std::uint8_t& layer) {
    StaticContact contact(collisionResults.CurrentStaticLineSegment(), collisionThickness);
    Internal::ObjectMotion motion(*this);
    const StaticSide side(segment.geometry);
    const std::size_t segments = Internal::LineSegmentCount(*this);
    const std::size_t circles = Internal::CircleCount(*this);
    Point2D position;
    float orientation = 0.0f;
    const auto run = [&](const SubStep& step, const Point2D& p0, const Point2D& p1) {
        SegmentTest test(*this, side, contact, motion, step, p0, p1);
        for (std::size_t i = 0; i < segments; ++i) test.RunSegment(i);
        for (std::size_t i = 0; i < circles; ++i) test.RunCircle(i);
    };
    if (Internal::SweepSubSteps(*this, motion, contact, run, position, orientation)) {
        CompleteRecord(*this, segment, layer, position, orientation);
    }
}

// Tests the object at rest at its old pose, without sweeping. All contacts use the static facing
// normal, and the record is completed at oldPosition only when contact reports a hit.
void DynamicObject::CheckStaticLineSegmentIdle(StaticCollisionLineSegment& segment, std::uint8_t& layer) {
    StaticContact contact(collisionResults.CurrentStaticLineSegment(), collisionThickness);
    const StaticSide side(segment.geometry);
    const std::size_t segments = Internal::LineSegmentCount(*this);
    for (std::size_t i = 0; i < segments; ++i) {
        Point2D point;
        Math::LineSegment2D overlap;
        const std::uint32_t userId = Internal::LineSegmentUserId(*this, i);
        // A single crossing adds one point; a collinear overlap adds both end points of the
        // overlap.
        switch (oldLineSegments[i].ClassifyToLineSegment(side.segment, point, overlap)) {
        case Math::Classification::Intersecting:
            contact.Add(point, side.normal, ShapeKind::LineSegment, userId);
            break;
        case Math::Classification::Coincident:
            contact.AddTwo(overlap.pointA, overlap.pointB, side.normal, ShapeKind::LineSegment, userId);
            break;
        default:
            break;
        }
    }
    const std::size_t circles = Internal::CircleCount(*this);
    for (std::size_t i = 0; i < circles; ++i) {
        Point2D points[2];
        const std::uint32_t userId = Internal::CircleUserId(*this, i);
        // A tangent or a single crossing adds one point; two crossings add both.
        switch (oldCircles[i].ClassifyToLineSegment(side.segment, points)) {
        case Math::Classification::Tangent:
        case Math::Classification::OneIntersection:
            contact.Add(points[0], side.normal, ShapeKind::Circle, userId);
            break;
        case Math::Classification::TwoIntersections:
            contact.AddTwo(points[0], points[1], side.normal, ShapeKind::Circle, userId);
            break;
        default:
            break;
        }
    }
    if (contact.hit) CompleteRecord(*this, segment, layer, oldPosition, oldOrientation);
}

} // namespace Collision2D
