#pragma once
// What the tests of a dynamic object against one static segment or circle share: the record
// they fill (the object's current LNS_C or CIR_C), the earliest fraction found so far, the hit
// flag and the thickness budget, and the rules by which contact points enter the record.

#include "Collision_CollisionId.h"
#include "Collision_ContactRecords.h"
#include "Collision_DynamicObject.h"
#include "Internal_ShapeContact.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <cstdint>

namespace Collision2D {
namespace Internal {

class StaticContact {
public:
    // Starts an empty record; the budget is the object's collision thickness (world units).
    StaticContact(ShapeContact& record, float thickness);
    StaticContact(const StaticContact&) = delete;
    StaticContact& operator=(const StaticContact&) = delete;

    // The fraction rule: an earlier contact restarts the record, an equal one is added (the
    // fourth point is overwritten once four are held), a later one is dropped. Sets the hit.
    void Store(float f, const Math::Point2D& point, const Math::Vector2D& normal, float penetration, ShapeKind own,
               std::uint32_t ownUserId);
    // Two points at one fraction, written at the last two indices.
    void StoreTwo(float f, const Math::Point2D& first, const Math::Point2D& second, const Math::Vector2D& normal,
                  float penetration, ShapeKind own, std::uint32_t ownUserId);
    // A sliding contact at the end of the sub-step (fraction 1): it becomes the fraction only
    // while nothing earlier is held, and is appended otherwise, even after an earlier contact.
    void AppendAtEnd(const Math::Point2D& point, const Math::Vector2D& normal, float penetration, ShapeKind own,
                     std::uint32_t ownUserId);
    // A contact of an object at rest: appended with penetration 0.
    void Add(const Math::Point2D& point, const Math::Vector2D& normal, ShapeKind own, std::uint32_t ownUserId);
    // Two such contacts, written at the last two indices.
    void AddTwo(const Math::Point2D& first, const Math::Point2D& second, const Math::Vector2D& normal, ShapeKind own,
                std::uint32_t ownUserId);

    ShapeContact& record;
    float fraction = kNoContactFraction;
    bool hit = false;
    float budget = 0.0f;

private:
    // Raises the count by `points` (at most 4) or, when `restart`, sets it to `points`.
    void Count(int points, bool restart);
    void Write(int index, const Math::Point2D& point, const Math::Vector2D& normal, float penetration, ShapeKind own,
               std::uint32_t ownUserId);
};

// Steps the object's frame motion sub-step by sub-step (k = 1 .. stepCount), storing the
// position at the end of each in stepPosition and running `run`(step, start position, end
// position), until one gives a contact. True then, with the contact's time within the frame
// and the object's position and orientation at that time.
template <typename RunSubStep>
bool SweepSubSteps(DynamicObject& object, ObjectMotion& motion, const StaticContact& contact, RunSubStep run,
                   Math::Point2D& position, float& orientation) {
    const int n = object.stepCount;
    if (n < 1) return false;
    const float dt = 1.0f / static_cast<float>(n);
    for (int k = 1; k <= n; ++k) {
        const SubStep step(dt, static_cast<float>(k), n);
        const Math::Point2D start = motion.PoseAt(Math::Point2D(), step.t0);
        object.stepPosition = motion.PoseAt(Math::Point2D(), step.t1);
        run(step, start, object.stepPosition);
        if (!contact.hit) continue;
        const float t = step.t0 + dt * contact.fraction;
        position = motion.PoseAt(Math::Point2D(), t);
        orientation = object.oldOrientation + object.deltaOrientation * t;
        return true;
    }
    return false;
}

// Names the static shape (by its serial number after `base` in `layer`) in a completed record
// and gives the object's pose at the contact.
template <typename Static>
void NameStaticShape(ShapeContact& record, const Static& shape, std::uint32_t base, std::uint8_t layer,
                     const Math::Point2D& position, float orientation) {
    record.contactPosition = position;
    record.contactOrientation = orientation;
    record.id = static_cast<std::int32_t>(
        ComposeCollisionId(base + static_cast<std::uint32_t>(shape.serialNumber), layer, shape.zCollision));
    record.userId = static_cast<std::uint32_t>(shape.userId);
    record.owner = shape.owner;
}

} // namespace Internal
} // namespace Collision2D
