/*
 * Tests CollisionActors, which builds each collision actor by index from the row tables in
 * CollisionActorRows. BuildAll hands every actor, with ownership, to a sink callback. Build(index)
 * returns one newly built actor, or null outside the table. The tests check the order of delivery,
 * each actor's animation and frame counts against kShapes, that each table row lands on its
 * frame's rectangle, how bounding rectangles mirror under each flip, and that actor 27's outline
 * segments mirror with their frames.
 */
#include "Tambervale_CollisionActors.h"

#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionFrame.h"
#include "Internal_CollisionActorRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Collision2D::CollisionActor;
using Collision2D::CollisionFrame;
using Collision2D::FlipVariant;
using Collision2D::QorRect;
using Math::Point2D;

// Frames per animation of every actor, from the design table ("1+6": two animations).
const char* const kShapes[CollisionActors::kCount] = {
    "1", "1", "2", "1", "1", "1", "1", "1", "1", "1",         // 0-9
    "1", "1+1", "1+1", "1+1", "1+1", "1", "1", "1", "1", "1+6", // 10-19
    "4", "1", "1", "4", "4", "2", "1", "3", "1+1+1", "1",     // 20-29
    "1", "1", "1", "1", "2", "1", "2", "1", "2", "2",         // 30-39
    "2", "1", "1", "1", "1", "1", "1", "1", "1", "2",         // 40-49
    "1", "1", "1", "1", "1", "1",                             // 50-55
};

// Joins the frame count of each animation with "+": animations of 1 and 6 frames give "1+6", and
// an actor with no animations gives "".
std::string ShapeOf(const CollisionActor& actor) {
    std::string shape;
    for (const Collision2D::CollisionAnimation* animation : actor.animations) {
        if (!shape.empty()) shape += "+";
        shape += std::to_string(animation->frames.size());
    }
    return shape;
}

TEST(CollisionActorsTest, BuildAllHandsEveryActorOverInIndexOrder) {
    // The sink does what the level factory and the game do: the factory keeps a non-owning
    // table, the game's list takes ownership.
    std::vector<int> indices;
    // Non-owning pointers by index, filled before the actor moves into assets, so each pointer can
    // be checked against its owner below.
    std::vector<CollisionActor*> table(CollisionActors::kCount, nullptr);
    std::vector<Collision2D::OwnedCollisionActor> assets;
    CollisionActors::BuildAll([&](int index, Collision2D::OwnedCollisionActor actor) {
        indices.push_back(index);
        // The range check turns a bad index into a failed expectation instead of a write outside
        // the table.
        if (index >= 0 && index < CollisionActors::kCount) table[static_cast<std::size_t>(index)] = actor.get();
        assets.push_back(std::move(actor));
    });

    // Stops here if the count is off, before the loop indexes indices and assets by actor number.
    ASSERT_EQ(assets.size(), static_cast<std::size_t>(CollisionActors::kCount));
    std::size_t frames = 0;
    std::size_t segments = 0;
    for (int k = 0; k < CollisionActors::kCount; ++k) {
        const std::size_t slot = static_cast<std::size_t>(k);
        // The sink must be called with 0, 1, 2 and so on, in order.
        EXPECT_EQ(indices[slot], k);
        ASSERT_NE(assets[slot], nullptr) << "actor " << k;
        EXPECT_EQ(table[slot], assets[slot].get()) << "actor " << k;
        EXPECT_EQ(ShapeOf(*assets[slot]), kShapes[k]) << "actor " << k;
        for (const Collision2D::CollisionAnimation* animation : assets[slot]->animations) {
            for (const CollisionFrame* frame : animation->frames) {
                ++frames;
                segments += frame->lineSegments.size();
                EXPECT_TRUE(frame->circles.empty());
                EXPECT_TRUE(frame->hotSpots.empty());
            }
        }
    }
    // The counts in kShapes add up to 87 (11 for actors 0-9, 20, 24, 14, 12 and 6 for the rest).
    EXPECT_EQ(frames, 87u);
    // Actor 27 alone gives 3 frames of 4 segments each, so 12 means no other actor has line
    // segments.
    EXPECT_EQ(segments, 12u);
}

TEST(CollisionActorsTest, IndicesOutsideTheTableBuildNothing) {
    EXPECT_EQ(CollisionActors::Build(-1), nullptr);
    // Both neighbours of the valid range, -1 and kCount, must build nothing.
    EXPECT_EQ(CollisionActors::Build(CollisionActors::kCount), nullptr);
}

// Every row of the table lands at its own animation and frame of its actor.
TEST(CollisionActorsTest, EveryRowLandsAtItsAnimationAndFrame) {
    using namespace CollisionActorRows;
    std::size_t rows = 0;
    for (int p = 0; p < kPartCount; ++p) {
        const Part& part = GetPart(p);
        for (std::size_t i = 0; i < part.frameCount; ++i, ++rows) {
            const FrameRow& row = part.frames[i];
            // Each row builds its own actor, so one row's check never depends on an actor built
            // for another row.
            const Collision2D::OwnedCollisionActor actor = CollisionActors::Build(row.actor);
            ASSERT_NE(actor, nullptr) << "row of actor " << row.actor;
            const CollisionFrame* const frame = actor->GetFrame(row.animation, row.frame);
            ASSERT_NE(frame, nullptr) << "actor " << row.actor << " animation " << row.animation << " frame "
                                      << row.frame;
            EXPECT_EQ(frame->rectangleNoFlip, QorRect(row.rect.top, row.rect.left, row.rect.right, row.rect.bottom));
        }
    }
    // One row for each of the 87 frames counted in BuildAllHandsEveryActorOverInIndexOrder.
    EXPECT_EQ(rows, 87u);
}

TEST(CollisionActorsTest, RectanglesAndTheirMirrors) {
    struct Case {
        int actor;
        int animation;
        int frame;
        QorRect noFlip;
        QorRect hFlip;  // (top, -right, -left, bottom)
        QorRect vFlip;  // (-bottom, left, right, -top)
        QorRect hvFlip; // both
    };
    // Actor 20, frame 2, shows the mirror rules: (10, -10, 11, -11) becomes (10, -11, 10, -11) for
    // HFlip, (11, -10, 11, -10) for VFlip and (11, -11, 10, -10) for both; symmetric rectangles
    // such as actor 37's stay the same.
    const Case cases[] = {
        // The fade overlay: one pixel at the origin.
        {3, 0, 0, {0, 0, 1, -1}, {0, -1, 0, -1}, {1, 0, 1, 0}, {1, -1, 0, 0}},
        {9, 0, 0, {70, -209, 210, -70}, {70, -210, 209, -70}, {70, -209, 210, -70}, {70, -210, 209, -70}},
        {19, 1, 5, {12, -60, 60, -12}, {12, -60, 60, -12}, {12, -60, 60, -12}, {12, -60, 60, -12}},
        {20, 0, 1, {10, -10, 10, -10}, {10, -10, 10, -10}, {10, -10, 10, -10}, {10, -10, 10, -10}},
        {20, 0, 2, {10, -10, 11, -11}, {10, -11, 10, -11}, {11, -10, 11, -10}, {11, -11, 10, -10}},
        {30, 0, 0, {29, -13, 13, -30}, {29, -13, 13, -30}, {30, -13, 13, -29}, {30, -13, 13, -29}},
        {34, 0, 1, {161, -279, 280, -162}, {161, -280, 279, -162}, {162, -279, 280, -161}, {162, -280, 279, -161}},
        {37, 0, 0, {128, -32, 32, -128}, {128, -32, 32, -128}, {128, -32, 32, -128}, {128, -32, 32, -128}},
        {55, 0, 0, {32, -8, 8, -32}, {32, -8, 8, -32}, {32, -8, 8, -32}, {32, -8, 8, -32}},
    };
    for (const Case& c : cases) {
        const Collision2D::OwnedCollisionActor actor = CollisionActors::Build(c.actor);
        ASSERT_NE(actor, nullptr);
        const CollisionFrame* const frame = actor->GetFrame(c.animation, c.frame);
        ASSERT_NE(frame, nullptr) << "actor " << c.actor;
        EXPECT_EQ(frame->GetBoundingRectangle(Collision2D::NoFlip), c.noFlip) << "actor " << c.actor;
        EXPECT_EQ(frame->GetBoundingRectangle(Collision2D::HFlip), c.hFlip) << "actor " << c.actor;
        EXPECT_EQ(frame->GetBoundingRectangle(Collision2D::VFlip), c.vFlip) << "actor " << c.actor;
        EXPECT_EQ(frame->GetBoundingRectangle(Collision2D::HVFlip), c.hvFlip) << "actor " << c.actor;
    }
}

// Endpoint order is not compared, only which two points a segment joins.
bool SameEnds(const Math::LineSegment2D& s, const Point2D& a, const Point2D& b) {
    return (s.pointA == a && s.pointB == b) || (s.pointA == b && s.pointB == a);
}

TEST(CollisionActorsTest, ExplosionFramesCarryItsOutlineMirroredWithThem) {
    // The four expected segments, in the order they are stored in each frame.
    const Point2D outline[4][2] = {
        {{-32, 32}, {31, 32}}, {{-32, -30}, {-32, 32}}, {{31, 32}, {31, -30}}, {{31, -30}, {-32, -30}}};
    const Collision2D::OwnedCollisionActor actor = CollisionActors::Build(27);
    ASSERT_NE(actor, nullptr);
    ASSERT_EQ(ShapeOf(*actor), "3");
    for (int f = 0; f < 3; ++f) {
        const CollisionFrame* const frame = actor->GetFrame(0, f);
        ASSERT_EQ(frame->lineSegments.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const Collision2D::DynamicCollisionLineSegment& segment = *frame->lineSegments[i];
            const Point2D a = outline[i][0];
            const Point2D b = outline[i][1];
            // Every outline segment has user id 0.
            EXPECT_EQ(segment.GetUserId(), 0);
            EXPECT_EQ(segment.lineSegmentNoFlip.pointA, a) << "frame " << f << " segment " << i;
            EXPECT_EQ(segment.lineSegmentNoFlip.pointB, b) << "frame " << f << " segment " << i;
            const FlipVariant variants[] = {Collision2D::HFlip, Collision2D::VFlip, Collision2D::HVFlip};
            for (const FlipVariant variant : variants) {
                // Each flip variant must join the mirrored images of the unflipped ends.
                EXPECT_TRUE(SameEnds(segment.GetVariant(variant), Collision2D::MirrorPoint(a, variant),
                                     Collision2D::MirrorPoint(b, variant)))
                    << "frame " << f << " segment " << i << " variant " << variant;
            }
        }
    }
}

} // namespace
