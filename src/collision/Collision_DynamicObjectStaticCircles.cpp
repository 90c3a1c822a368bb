// Tests of a dynamic object against one static circle. The moving test sweeps the object's
// segments (only their facing side meets the circle) and circles over each sub-step; the first
// sub-step with a contact completes the object's CIR_C. The idle test classifies the shapes at
// the object's pose.

#include "Collision_DynamicObject.h"
#include "Collision_StaticCollisionShape.h"
#include "Internal_ShapeContact.h"
#include "Internal_StaticContact.h"
#include "Math_Line2D.h"
#include "Math_Ray2D.h"

#include <cmath>

namespace Collision2D {

namespace {

using Internal::ShapeKind;
using Internal::StaticContact;
using Internal::SubStep;
using Math::Point2D;
using Math::Vector2D;

// Distance an EndEntry keeps when its end point yields no entry; EndPointContact gives up on the
// segment when the chosen entry still holds it.
constexpr float kNoEntry = 2000000.0f;

// Runs one sub-step of the object's shapes against the static circle. CheckStaticCircle builds a
// fresh instance per sub-step, but contact, motion and step are held by reference, so stored
// contacts and a lowered contact.budget carry over between RunSegment and RunCircle calls. P1 is
// the object's position at the end of the sub-step and the origin of the relative vectors the
// helpers take.
class CircleTest {
public:
    CircleTest(DynamicObject& object, const Math::Circle2D& c, StaticContact& sc, Internal::ObjectMotion& m,
               const SubStep& st, const Point2D& p1)
        : o(object), circle(c), contact(sc), motion(m), step(st), P1(p1) {}

    // A point of the object at t1 (relative r to P1), carried to the end of the frame.
    Point2D EndOfFrame(const Vector2D& r) { return P1 + motion.ApplyMotion(r, step.endToFrameEnd); }
    // The backward displacement of that point over the sub-step.
    Vector2D Backward(const Vector2D& r) { return motion.ApplyReverseMotion(r, step.dt) - r; }

    // Works on the segment at its end-of-sub-step pose s1. h, from ProjectOntoLine, is compared
    // with the radius as the centre's distance to the line, and foot is the projection. along is
    // negative when foot lies strictly between a1 and b1, zero on an end point and positive
    // outside. Example: a1 (0,0), b1 (4,0), foot (1,0) gives (-1,0)·(3,0) = -3, while foot (5,0)
    // gives (-5,0)·(-1,0) = 5.
    void RunSegment(std::size_t i) {
        const std::uint32_t userId = Internal::LineSegmentUserId(o, i);
        const Math::LineSegment2D s1 = Internal::EndLineSegment(o, motion, i, step);
        const Point2D& a1 = s1.pointA;
        const Point2D& b1 = s1.pointB;
        const Vector2D d = Internal::Unit(b1 - a1);
        const Vector2D c = Internal::Left(d);
        const Point2D& centre = circle.center;
        const float radius = circle.radius;
        Point2D foot;
        const float h = centre.ProjectOntoLine(a1, d, foot);
        const float along = Math::Dot(a1 - foot, b1 - foot);

        // The circle crosses the line at t1. A crossing whose foot is inside the segment is swept
        // back from the foot; otherwise the end points are swept back.
        if (radius > h) {
            if (along < 0.0f) {
                FaceContact(foot, c, userId);
                return;
            }
            EndPointContact(a1, b1, c, userId);
            return;
        }
        // Exact tangency with the foot on the segment or at an end counts as touching at the end
        // of the sub-step (fraction 1). It is skipped when the foot's backward displacement has a
        // positive part along c, the same rejection FaceContact and EntryOf use. The penetration
        // is how far the foot, carried to the end of the frame, has moved toward the centre along
        // the normal.
        if (radius == h && along <= 0.0f) {
            const Vector2D r = foot - P1;
            if (Math::Dot(c, Internal::Unit(Backward(r))) > 0.0f) return;
            const Vector2D normal = Internal::Unit(foot - centre);
            contact.Store(1.0f, foot, normal, Math::Dot(foot - EndOfFrame(r), normal), ShapeKind::LineSegment, userId);
        }
    }

    // Sweeps this circle's centre from c0.center to c1 against the static circle grown by r. It
    // returns at once when the centre moves away from the static centre (towards·a < 0).
    void RunCircle(std::size_t i) {
        const std::uint32_t userId = Internal::CircleUserId(o, i);
        const Math::Circle2D c0 = Internal::StartCircle(o, motion, i, step);
        const Point2D c1 = Internal::EndCentre(o, motion, i, step);
        const float r = c0.radius;
        const Point2D& centre = circle.center;
        const float radius = circle.radius;
        const float startDistance = (centre - c0.center).Length();
        const Vector2D towards = Internal::Unit(centre - c0.center);
        const Vector2D a = Internal::Unit(c1 - c0.center);
        const float length = (c1 - c0.center).Length();
        if (Math::Dot(towards, a) < 0.0f) return;

        // p: where the centre's path passes closest to the static centre, k along the path.
        Point2D p = c0.center;
        const float k = c0.center.DistanceToLine(Math::Line2D(centre, Internal::Left(a)), p);
        const float miss = (centre - p).Length();
        const float reach = radius + r;
        // The path never comes within reach of the static centre, so the circles do not touch in
        // this sub-step.
        if (reach < miss) return;
        // Pythagoras on the closest-approach triangle gives how far before p the centres are
        // exactly reach apart. Example: reach 5 and miss 3 give backOff 4. With k 10, travel is 6,
        // and a path length of 12 then gives fraction 0.5.
        const float backOff = std::sqrt(reach * reach - miss * miss);
        const float travel = k - backOff;
        // touching is the moving centre at contact. The contact point lies on the static rim, on
        // the line of centres.
        const Point2D touching = p - a * backOff;
        const Vector2D normal = Internal::Unit(touching - centre);
        const Point2D point = centre + normal * radius;
        // A non-negative travel means the circles are apart at the start. A travel beyond length
        // puts the touch after this sub-step.
        if (travel >= 0.0f) {
            if (travel > length) return;
            // A centre that does not move touches from the start of the sub-step.
            const float f = length > 0.0f ? travel / length : 0.0f;
            // Penetration is how far the moving circle's nearest point at the end of the frame has
            // gone past the contact point along -normal.
            const Point2D endCentre = motion.PoseAt(o.selectedCircles[i]->center, 1.0f);
            contact.Store(f, point, normal, Math::Dot(-normal, (endCentre - normal * r) - point), ShapeKind::Circle,
                          userId);
            return;
        }
        // A negative travel means startDistance² = k² + miss² < backOff² + miss² = reach², so the
        // circles already overlap. Only a depth below contact.budget is stored, at fraction 0, and
        // it lowers the budget for later shapes. The penetration here is taken from the circle's
        // old pose.
        const float depth = reach - startDistance;
        if (depth >= contact.budget) return;
        contact.budget = depth;
        contact.Store(0.0f, point, normal, Math::Dot(-normal, (o.oldCircles[i].center - normal * r) - point),
                      ShapeKind::Circle, userId);
    }

private:
    // The circle cuts the segment's line with the foot inside the segment.
    void FaceContact(const Point2D& foot, const Vector2D& c, std::uint32_t userId) {
        // r places the foot relative to P1, and w is the foot's backward displacement over the
        // sub-step. A foot that does not move gives no contact, and neither does one whose
        // backward direction has a positive part along c.
        const Vector2D r = foot - P1;
        const Vector2D w = Backward(r);
        const float length = w.Length();
        const Vector2D u = Internal::UnitOfLength(w, length);
        if (length == 0.0f || Math::Dot(c, u) > 0.0f) return;
        Point2D points[2];
        // The backward ray from the foot must meet the rim exactly once. points[0] is where the
        // foot, going back in time, reaches the rim.
        if (Math::Ray2D(foot, u).ClassifyToCircle(circle, points) != Math::Classification::OneIntersection) return;
        const float k = (foot - points[0]).Length();
        // A rim point farther back than the whole displacement lies before this sub-step, so no
        // contact is stored.
        if (length < k) return;
        const Vector2D normal = Internal::Unit(points[0] - circle.center);
        // This is the fraction of the sub-step at which the foot reaches the rim: length 2 and k
        // 0.5 give 0.75.
        contact.Store((length - k) / length, points[0], normal, Math::Dot(points[0] - EndOfFrame(r), normal),
                      ShapeKind::LineSegment, userId);
    }

    // Holds the result of sweeping one end point backward. distance runs from its
    // start-of-sub-step position to the rim entry, or stays kNoEntry. length is the size of the
    // backward displacement, point is the contact point, q1 is the end pose and r is its offset
    // from P1.
    struct EndEntry {
        float distance = kNoEntry;
        float length = 0.0f;
        Point2D point;
        Point2D q1;
        Vector2D r;
    };

    // An end point can enter only if it is Inside or Intersecting at t1, and only if its backward
    // direction has no positive part along c. For Intersecting, distance equals length, so the
    // fraction is 1 and the end point itself is the contact. For Inside, the backward ray finds
    // the rim point, and distance is measured from the end point's start position q0.
    EndEntry EntryOf(const Point2D& q1, const Vector2D& c) {
        EndEntry e;
        e.q1 = q1;
        e.r = q1 - P1;
        const Math::Classification where = q1.ClassifyToCircle(circle);
        if (where != Math::Classification::Inside && where != Math::Classification::Intersecting) return e;
        const Vector2D w = Backward(e.r);
        e.length = w.Length();
        const Vector2D u = Internal::UnitOfLength(w, e.length);
        if (Math::Dot(c, u) > 0.0f) return e;
        if (where == Math::Classification::Intersecting) {
            e.distance = e.length;
            e.point = q1;
            return e;
        }
        if (e.length == 0.0f) return e;
        Point2D points[2];
        if (Math::Ray2D(q1, u).ClassifyToCircle(circle, points) != Math::Classification::OneIntersection) return e;
        const Point2D q0 = P1 + motion.ApplyReverseMotion(e.r, step.dt);
        e.distance = (q0 - points[0]).Length();
        e.point = points[0];
        return e;
    }

    // The line cuts the circle outside the segment's interior: its end points.
    void EndPointContact(const Point2D& a1, const Point2D& b1, const Vector2D& c, std::uint32_t userId) {
        const EndEntry ea = EntryOf(a1, c);
        const EndEntry eb = EntryOf(b1, c);
        // The end point with the smaller distance wins; on a tie eb is taken.
        const EndEntry& e = eb.distance > ea.distance ? ea : eb;
        const Vector2D normal = Internal::Unit(e.point - circle.center);
        const float penetration = Math::Dot(e.point - EndOfFrame(e.r), normal);
        // An entry inside the sub-step gives the fraction distance/length.
        if (e.distance <= e.length) {
            // An end point resting on the circle touches from the start of the sub-step.
            const float f = e.length > 0.0f ? e.distance / e.length : 0.0f;
            contact.Store(f, e.point, normal, penetration, ShapeKind::LineSegment, userId);
            return;
        }
        if (e.distance == kNoEntry) return;
        // Otherwise, if there is an entry, its depth from the end pose along the normal goes
        // through the same budget rule as RunCircle's start overlap and is stored at fraction 0.
        const float depth = Math::Dot(e.point - e.q1, normal);
        if (depth >= contact.budget) return;
        contact.budget = depth;
        contact.Store(0.0f, e.point, normal, penetration, ShapeKind::LineSegment, userId);
    }

    DynamicObject& o;
    const Math::Circle2D& circle;
    StaticContact& contact;
    Internal::ObjectMotion& motion;
    const SubStep& step;
    Point2D P1;
};

// The record is fetched before AdvanceStaticCircles is called, so the shape's identity, layer and
// the given pose land in the CIR_C slot the contact wrote into.
void CompleteRecord(DynamicObject& object, StaticCollisionCircle& circle, std::uint8_t layer,
                    const Point2D& position, float orientation) {
    CIR_C& record = object.collisionResults.CurrentStaticCircle();
    Internal::NameStaticShape(record, circle, StaticCircleBase, layer, position, orientation);
    object.collisionResults.AdvanceStaticCircles();
}

} // namespace

// The contact is bound to the current CIR_C slot. SweepSubSteps calls run per sub-step with that
// sub-step and its start and end positions, and each run tests every segment, then every circle.
// When SweepSubSteps returns true, the pose left in position and orientation is recorded.
void DynamicObject::CheckStaticCircle(StaticCollisionCircle& circle, std::uint8_t& layer) {
    StaticContact contact(collisionResults.CurrentStaticCircle(), collisionThickness);
    Internal::ObjectMotion motion(*this);
    const std::size_t segments = Internal::LineSegmentCount(*this);
    const std::size_t circles = Internal::CircleCount(*this);
    Point2D position;
    float orientation = 0.0f;
    const auto run = [&](const SubStep& step, const Point2D&, const Point2D& p1) {
        CircleTest test(*this, circle.geometry, contact, motion, step, p1);
        for (std::size_t i = 0; i < segments; ++i) test.RunSegment(i);
        for (std::size_t i = 0; i < circles; ++i) test.RunCircle(i);
    };
    if (Internal::SweepSubSteps(*this, motion, contact, run, position, orientation)) {
        CompleteRecord(*this, circle, layer, position, orientation);
    }
}

// Tests the object at rest at its old pose, without sweeping. Every touching shape is added to
// contact, and the record is completed at oldPosition.
void DynamicObject::CheckStaticCircleIdle(StaticCollisionCircle& circle, std::uint8_t& layer) {
    StaticContact contact(collisionResults.CurrentStaticCircle(), collisionThickness);
    const Math::Circle2D& target = circle.geometry;
    const std::size_t segments = Internal::LineSegmentCount(*this);
    for (std::size_t i = 0; i < segments; ++i) {
        const Math::LineSegment2D& s = oldLineSegments[i];
        const Vector2D q = Internal::Unit(s.pointB - s.pointA);
        // This is the right-hand perpendicular of the segment's direction: q (1,0) gives (0,-1).
        const Vector2D normal(q.y, -q.x);
        const std::uint32_t userId = Internal::LineSegmentUserId(*this, i);
        Point2D points[2];
        switch (s.ClassifyToCircle(target, points)) {
        case Math::Classification::Tangent:
        case Math::Classification::OneIntersection:
            contact.Add(points[0], normal, ShapeKind::LineSegment, userId);
            break;
        case Math::Classification::TwoIntersections:
            contact.AddTwo(points[0], points[1], normal, ShapeKind::LineSegment, userId);
            break;
        default:
            break;
        }
    }
    const std::size_t circles = Internal::CircleCount(*this);
    for (std::size_t i = 0; i < circles; ++i) {
        const Math::Circle2D& own = oldCircles[i];
        // Circle contacts use the normal from the static centre toward this circle's centre.
        const Vector2D normal = Internal::Unit(own.center - target.center);
        const std::uint32_t userId = Internal::CircleUserId(*this, i);
        Point2D points[2];
        switch (own.ClassifyToCircle(target, points)) {
        case Math::Classification::TwoIntersections:
            contact.AddTwo(points[0], points[1], normal, ShapeKind::Circle, userId);
            break;
        case Math::Classification::InternallyTangent:
        case Math::Classification::ExternallyTangent:
            contact.Add(points[0], normal, ShapeKind::Circle, userId);
            break;
        default:
            break;
        }
    }
    // The record is completed only when contact reports a hit from some Add or AddTwo.
    if (contact.hit) CompleteRecord(*this, circle, layer, oldPosition, oldOrientation);
}

} // namespace Collision2D
