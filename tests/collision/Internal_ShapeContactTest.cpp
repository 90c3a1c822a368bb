/*
 * Checks that an ObjectMotion built from a moved PairObject gives the same PoseAt, ApplyMotion and
 * ApplyReverseMotion results as the object itself, for three points at many times, over two
 * passes.
 */
#include "CollisionTestPair.h"
#include "Internal_ShapeContact.h"

#include <gtest/gtest.h>

namespace {

using CollisionTest::OwnedActor;
using CollisionTest::PairObject;
using CollisionTest::ShapeActor;
using Math::Point2D;

TEST(ShapeContactTest, RememberedRotationsPoseExactlyAsTheObjectDoes) {
    const OwnedActor actor = ShapeActor({}, {});
    PairObject object(actor.get(), 1);
    object.Move({1.5f, -2}, {7.25f, 3}, 33.0f, -71.5f);
    Collision2D::Internal::ObjectMotion motion(*object);
    const Point2D points[] = {{0, 0}, {3, -1.5f}, {-0.7f, 12}};
    // Twelve entries with ten distinct times, 0.35 coming back three times, so a time recurs both
    // soon after and long after it was first used.
    const float times[] = {0.0f, 0.35f, 0.7f, 1.0f, 0.35f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.35f};
    // More distinct angles than the helper remembers, and repeats after they were replaced.
    for (int pass = 0; pass < 2; ++pass) {
        for (const float t : times) {
            for (const Point2D& p : points) {
                // EXPECT_EQ needs exact equality, so any rounding difference between a remembered
                // pose and a freshly computed one fails.
                EXPECT_EQ(motion.PoseAt(p, t), object->PoseAt(p, t));
                EXPECT_EQ(motion.ApplyMotion(p, t), object->ApplyMotion(p, t));
                EXPECT_EQ(motion.ApplyReverseMotion(p, t), object->ApplyReverseMotion(p, t));
            }
        }
    }
}

} // namespace
