#pragma once
// What the shape tests between two dynamic objects share: the times of one sub-step, the
// shapes of an object at the start and the end of a sub-step, and one object's side of a test
// call, which admits contacts against the object's earliest fraction so far and writes, mirrors
// and commits the sub-records of its current DGEO_C.
//
// Sub-records: the current LNS_C (a contact with one of the other object's segments) or CIR_C
// (with one of its circles) of a DGEO_C is the one at index count; committing it advances the
// count. A side marks a sub-record kind pending once it has written the current one, and only
// a pending sub-record is ever mirrored or committed: a spare record keeps the contents of an
// earlier frame or pair and must never be taken for a contact.

#include "Collision_ContactRecords.h"
#include "Collision_DynamicObject.h"
#include "Math_Circle2D.h"
#include "Math_LineSegment2D.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace Collision2D {
namespace Internal {

// Fraction of a sub-step that means "no contact yet".
constexpr float kNoContactFraction = 2.0f;

// The both-moving tests pose the other object's shapes once per sub-step, instead of once per
// shape of this object, for frames of up to this many shapes of a kind.
constexpr std::size_t kPosedAtOnce = 8;

// Room for kPosedAtOnce posed shapes of one kind, left unwritten until a shape is posed into it
// (a test call poses one or a few, and clearing the whole room would cost more than posing).
template <typename Posed>
class PosedShapes {
public:
    static_assert(std::is_trivially_destructible_v<Posed>, "posed shapes are plain values");

    PosedShapes() {}
    PosedShapes(const PosedShapes&) = delete;
    PosedShapes& operator=(const PosedShapes&) = delete;

    void Set(std::size_t i, const Posed& posed) { new (&storage_[i * sizeof(Posed)]) Posed(posed); }
    // Only entries given by Set may be read.
    const Posed& operator[](std::size_t i) const {
        return *std::launder(reinterpret_cast<const Posed*>(&storage_[i * sizeof(Posed)]));
    }

private:
    alignas(Posed) unsigned char storage_[kPosedAtOnce * sizeof(Posed)];
};

// The kinds of sub-record of a DGEO_C, named by the other object's shape they hold a contact
// with; the same names tell which of an object's own shapes made a contact.
enum class ShapeKind { LineSegment, Circle };

// The times of sub-step k of n within the frame (0 old pose, 1 current pose).
struct SubStep {
    SubStep(float stepLength, float stepIndex, int stepCount);

    float dt = 0.0f;
    float k = 0.0f;
    int n = 0;
    float t0 = 0.0f;  // start: (k - 1) dt
    float t1 = 0.0f;  // end: k dt
    bool first = false;  // k is exactly 1: the start shapes are the old placed ones
    float startToFrameEnd = 0.0f;  // dt (n - k + 1), from t0 to the end of the frame
    float endToFrameEnd = 0.0f;    // (n - k) dt, from t1 to the end of the frame
};

// v divided by its length when that is at least 0.0005, else v unchanged.
inline Math::Vector2D Unit(Math::Vector2D v) {
    v.Normalize();
    return v;
}
// The same for a v whose length (v.Length()) the caller has just measured.
inline Math::Vector2D UnitOfLength(Math::Vector2D v, float length) {
    v.NormalizeByLength(length);
    return v;
}
// v turned by +90 degrees: the facing normal of a segment running along v.
inline Math::Vector2D Left(const Math::Vector2D& v) { return Math::Vector2D(-v.y, v.x); }
// The facing normal of a segment: left of its unit direction.
inline Math::Vector2D FacingNormal(const Math::LineSegment2D& s) { return Left(Unit(s.pointB - s.pointA)); }

// An object's pose operations (DynamicObject::PoseAt, ApplyMotion, ApplyReverseMotion, with the
// same arithmetic), remembering the rotation of each angle they meet: a shape test poses many
// points at the few times of one sub-step.
class ObjectMotion {
public:
    explicit ObjectMotion(const DynamicObject& object) : object_(object) {}
    ObjectMotion(const ObjectMotion&) = delete;
    ObjectMotion& operator=(const ObjectMotion&) = delete;

    Math::Point2D PoseAt(const Math::Point2D& q, float t);
    Math::Point2D ApplyMotion(const Math::Point2D& p, float t);
    Math::Point2D ApplyReverseMotion(const Math::Point2D& p, float t);

private:
    // Enough for the distinct angles of one sub-step (three poses and four motions).
    static constexpr std::size_t kRemembered = 8;
    // The cosine and sine of one angle, as Math::Matrix3x3::Rotation computes them.
    struct Entry {
        std::uint32_t degreesBits = 0;
        float cosine = 1.0f;
        float sine = 0.0f;
    };

    // v turned by `degrees`, with the arithmetic of a rotation matrix times a vector.
    Math::Vector2D Turn(const Math::Vector2D& v, float degrees);

    const DynamicObject& object_;
    std::array<Entry, kRemembered> entries_{};
    std::size_t used_ = 0;
    std::size_t next_ = 0;
};

// Number of an object's segments or circles the tests walk: the current frame's shapes, bound
// by the selection and placed lists (a frame may hold more shapes than the lists were sized
// for when the actor gained shapes after binding). 0 without a current frame.
std::size_t LineSegmentCount(const DynamicObject& object);
std::size_t CircleCount(const DynamicObject& object);
std::uint32_t LineSegmentUserId(const DynamicObject& object, std::size_t i);
std::uint32_t CircleUserId(const DynamicObject& object, std::size_t i);

// Segment i at the start of the sub-step: the old placed segment at k = 1, else posed at t0.
Math::LineSegment2D StartLineSegment(const DynamicObject& object, ObjectMotion& motion, std::size_t i,
                                     const SubStep& step);
// Segment i posed at t1, also stored as the object's step segment i.
Math::LineSegment2D EndLineSegment(DynamicObject& object, ObjectMotion& motion, std::size_t i, const SubStep& step);
// Circle i at the start of the sub-step: the old placed circle at k = 1, else posed at t0.
Math::Circle2D StartCircle(const DynamicObject& object, ObjectMotion& motion, std::size_t i, const SubStep& step);
// Centre of circle i posed at t1, also stored as the centre of the object's step circle i.
Math::Point2D EndCentre(DynamicObject& object, ObjectMotion& motion, std::size_t i, const SubStep& step);

// A segment cast from `origin` along `direction` (code 0 with the crossing point, 19 running
// along the segment; any other code misses).
Math::Classification CastRay(const Math::LineSegment2D& segment, const Math::Point2D& origin,
                             const Math::Vector2D& direction, Math::Point2D& point);

// One contact as a shape test found it, before it is admitted.
struct Contact {
    int count = 1;  // contact points in use, 1 or 2
    Math::Point2D points[2];
    Math::Vector2D normals[2];  // the direction in which the own object is pushed away
    float penetration = 0.0f;   // stored as 0 when negative
    std::uint32_t otherUserId = 0;
    std::uint32_t ownUserId = 0;

    static Contact Single(const Math::Point2D& point, const Math::Vector2D& normal, float penetration);
    // Two points with the same normal.
    static Contact Double(const Math::Point2D& first, const Math::Point2D& second, const Math::Vector2D& normal,
                          float penetration);
};

// One object's part in one shape-test call: its current DGEO_C, the caller's fraction and hit,
// the thickness budget for contacts that start interpenetrated, and the engaged flag (one of
// its sweeps passed its direction check).
class ContactSide {
public:
    // The budget starts at the object's collision thickness.
    ContactSide(DynamicObject& object, float& fraction, bool& hit);
    ContactSide(const ContactSide&) = delete;
    ContactSide& operator=(const ContactSide&) = delete;

    // The fraction rule. Raises the hit; a contact later than the fraction is dropped; an equal
    // one is appended; an earlier one becomes the fraction and discards every sub-record of
    // this DGEO_C gathered so far. `record` is the kind of sub-record written (the other
    // object's shape) and `own` the kind of the own shape. False when dropped.
    bool Admit(ShapeKind record, ShapeKind own, float f, const Contact& contact);
    // Segment contacts at the end of the sub-step: they become the fraction only while nothing
    // is recorded, and are otherwise appended whatever the fraction (never dropped).
    void AppendAtEnd(ShapeKind own, const Contact& contact);
    // Writes without any admission (contacts of objects at rest).
    void Write(ShapeKind record, ShapeKind own, const Contact& contact);
    // Advances past the current sub-record of that kind when it is pending.
    void Commit(ShapeKind record);
    // Copies the pending current sub-record into the other side's current sub-record of the
    // kind of this side's own shape: same points and penetration, normals negated, the two
    // user ids swapped. Nothing without a pending sub-record.
    void MirrorInto(ContactSide& to, ShapeKind record, ShapeKind own);
    bool IsPending(ShapeKind record) const { return record == ShapeKind::LineSegment ? pendingLineSegment_ : pendingCircle_; }

    // Completion of a test in which both objects moved: an object that found nothing of its own
    // and never engaged receives a copy of the other's last contact and is reported hit at the
    // end of the sub-step (unless it holds an earlier contact of this sub-step already); each
    // object without a contact of its own receives a copy; each pending sub-record is committed
    // once. `record` / `own` are this side's kinds; the other side's are the reverse.
    void CompleteBothMoving(ContactSide& other, ShapeKind record, ShapeKind own);
    // Completion of a test in which only this object moved: on a hit its last contact is copied
    // into the other object, then the other's and this one's sub-records are committed.
    void CompleteOneMoving(ContactSide& other, ShapeKind record, ShapeKind own);

    DynamicObject& object;
    ObjectMotion motion;
    float budget = 0.0f;
    bool engaged = false;
    float& fraction;
    bool& hit;

private:
    ShapeContact& Current(ShapeKind record);
    void SetPending(ShapeKind record, bool pending);
    void Discard();

    DGEO_C& record_;
    bool pendingLineSegment_ = false;
    bool pendingCircle_ = false;
};

// The two sides of a test in which only the first object moves: the standing object keeps a
// fraction and hit of its own that nobody reads.
struct OneMovingSides {
    OneMovingSides(DynamicObject& moving, float& fraction, DynamicObject& standingObject)
        : mover(moving, fraction, hit), standing(standingObject, standingFraction, standingHit) {}

    // See ContactSide::CompleteOneMoving; returns the mover's hit.
    bool Complete(ShapeKind record, ShapeKind own) {
        mover.CompleteOneMoving(standing, record, own);
        return hit;
    }

    bool hit = false;
    float standingFraction = kNoContactFraction;
    bool standingHit = false;
    ContactSide mover;
    ContactSide standing;
};

// A contact of two objects at rest: written into the object's current sub-record, copied into
// the other's as MirrorInto does, and committed in both (the object's first).
void WriteRestingContact(DynamicObject& object, DynamicObject& other, ShapeKind record, ShapeKind own,
                         const Contact& contact);

// The shapes of one kind of an object, and the user id of shape i of that kind.
std::size_t ShapeCount(const DynamicObject& object, ShapeKind kind);
std::uint32_t ShapeUserId(const DynamicObject& object, ShapeKind kind, std::size_t i);

// Objects at rest: every shape i of the object (of kind `own`) against every shape j of the
// other (of kind `record`), in frame order. `classify`(i, j, contact) fills the contact's points
// and normals and says whether the two touch; each touching pair is written into both objects.
// True when any pair touched.
template <typename Classify>
bool RecordRestingContacts(DynamicObject& object, DynamicObject& other, ShapeKind record, ShapeKind own,
                           const Classify& classify) {
    bool found = false;
    const std::size_t count = ShapeCount(object, own);
    const std::size_t otherCount = ShapeCount(other, record);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = 0; j < otherCount; ++j) {
            Contact contact;
            if (!classify(i, j, contact)) continue;
            contact.penetration = 0.0f;
            contact.otherUserId = ShapeUserId(other, record, j);
            contact.ownUserId = ShapeUserId(object, own, i);
            WriteRestingContact(object, other, record, own, contact);
            found = true;
        }
    }
    return found;
}

} // namespace Internal
} // namespace Collision2D
