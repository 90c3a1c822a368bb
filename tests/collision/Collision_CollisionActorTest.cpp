/*
 * Builds a collision actor of two animations from seeded frames, saves it to bytes and checks
 * three things: loading restores the same animations, frames and shapes; frame lookup stays inside
 * the lists; and every corrupt or truncated stream makes Load fail with no animations kept. The
 * saved bytes serve as the reference, so a loaded actor must save back to them exactly.
 */
#include "Collision_CollisionActor.h"

#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionFrame.h"
#include "CollisionTestBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

using namespace Collision2D;
using CollisionTest::Bytes;
using CollisionTest::ByteWriter;
using Math::Point2D;

using OwnedActor = OwnedCollisionActor;

// The seed sets every shape. There are seed segments with user ids 100 + i, a circle with user id
// 200 + seed only for even seeds, and a hot spot flipped only for seed 1. For seed 3 the rectangle
// is (13, -2, 9, -4) and the last segment ends at y = 3 + 2 = 5.
CollisionFrame* MakeFrame(int seed) {
    CollisionFrame* const frame = CORE_NEW CollisionFrame;
    const float s = static_cast<float>(seed);
    frame->SetBoundingRectangle(QorRect(10 + s, -2, 6 + s, -4), true);
    for (int i = 0; i < seed; ++i) frame->AddLineSegment(Point2D(s, 1), Point2D(5, s + i), 100 + i, true);
    if (seed % 2 == 0) frame->AddCircle(Point2D(s, -s), 1 + s, 200 + seed, true);
    frame->AddHotSpot(Point2D(s, 2), seed == 1);
    return frame;
}

// Two animations of one and three frames, as the game's builders make them.
OwnedActor MakeActor() {
    OwnedActor actor(CORE_NEW CollisionActor);
    const int framesPerAnimation[2] = {1, 3};
    // Seeds carry on across animations, so animation 0 holds seed 0 and animation 1 holds seeds 1,
    // 2 and 3.
    int seed = 0;
    for (const int frames : framesPerAnimation) {
        CollisionAnimation* const animation = CORE_NEW CollisionAnimation;
        for (int f = 0; f < frames; ++f) animation->AddCollisionFrame(MakeFrame(seed++));
        actor->AddCollisionAnimation(animation);
    }
    return actor;
}

TEST(CollisionActor, SaveThenLoadKeepsAnimationsFramesAndShapesInOrder) {
    const OwnedActor actor = MakeActor();
    const Bytes saved = CollisionTest::SavedBytes(*actor);

    Core::MemoryFile in = CollisionTest::StreamOf(saved);
    const OwnedActor loaded(CORE_NEW CollisionActor);
    ASSERT_TRUE(loaded->Load(&in));
    // A remaining count of 0 shows that Load reads exactly the saved record and nothing past it.
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_EQ(loaded->animations.size(), 2u);
    EXPECT_EQ(loaded->animations[0]->frames.size(), 1u);
    EXPECT_EQ(loaded->animations[1]->frames.size(), 3u);
    // Animation 1, frame 2 is seed 3, which is odd and so has no circle; frame 1 is seed 2, whose
    // circle carries 202.
    const CollisionFrame* const last = loaded->GetFrame(1, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->rectangleNoFlip, QorRect(13, -2, 9, -4));
    ASSERT_EQ(last->lineSegments.size(), 3u);
    EXPECT_EQ(last->lineSegments[2]->userId, 102);
    EXPECT_EQ(last->lineSegments[2]->lineSegmentNoFlip.pointB.y, 5.0f);
    EXPECT_TRUE(last->circles.empty());
    EXPECT_EQ(loaded->GetFrame(1, 1)->circles[0]->userId, 202);
    // Everything else, byte for byte.
    EXPECT_EQ(CollisionTest::SavedBytes(*loaded), saved);
}

TEST(CollisionActor, FrameLookupIsBoundedByTheLists) {
    const OwnedActor actor = MakeActor();
    EXPECT_EQ(actor->GetFrame(0, 0), actor->animations[0]->frames[0]);
    EXPECT_EQ(actor->GetFrame(1, 2), actor->animations[1]->frames[2]);
    // Each pair lies just outside one bound: past the single frame of animation 0, past the three
    // of animation 1, past the two animations, or at a negative index.
    for (const auto& outside : {std::pair<int, int>{0, 1}, {1, 3}, {2, 0}, {-1, 0}, {0, -1}}) {
        EXPECT_EQ(actor->GetFrame(outside.first, outside.second), nullptr) << outside.first << "," << outside.second;
    }
}

TEST(CollisionActor, CorruptStreamsFailAndLeaveTheActorEmpty) {
    // A frame made of four zeroed rectangles (64 bytes) followed by zero segment, circle and hot
    // spot counts.
    const Bytes emptyFrame = ByteWriter().Append(Bytes(64, 0)).I(0).I(0).I(0).bytes;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // A stream holds an animation count, then for each animation a frame count and its frames;
    // each case breaks one count or record, e.g. two segments declared but only one 68-byte record
    // present.
    const Case cases[] = {
        {"empty", {}},
        {"negative animation count", ByteWriter().I(-1).bytes},
        {"animation count past the stream", ByteWriter().I(INT_MAX).bytes},
        {"frame count past the stream", ByteWriter().I(1).I(1000).Append(emptyFrame).bytes},
        {"negative frame count", ByteWriter().I(1).I(-5).bytes},
        {"segment count past the stream", ByteWriter().I(1).I(1).Append(Bytes(64, 0)).I(2).Append(Bytes(68, 0)).bytes},
        {"negative circle count", ByteWriter().I(1).I(1).Append(Bytes(64, 0)).I(0).I(-1).bytes},
        {"hot spot cut short", ByteWriter().I(1).I(1).Append(Bytes(64, 0)).I(0).I(0).I(1).Append(Bytes(31, 0)).bytes},
    };
    for (const Case& c : cases) {
        Core::MemoryFile in = CollisionTest::StreamOf(c.bytes);
        const OwnedActor actor(CORE_NEW CollisionActor);
        EXPECT_FALSE(actor->Load(&in)) << c.name;
        EXPECT_TRUE(actor->animations.empty()) << c.name;
    }

    // Every proper prefix of a real record fails the same way.
    const Bytes saved = CollisionTest::SavedBytes(*MakeActor());
    for (std::size_t size = 0; size < saved.size(); ++size) {
        Core::MemoryFile in = CollisionTest::StreamOf(CollisionTest::Truncated(saved, size));
        const OwnedActor actor(CORE_NEW CollisionActor);
        // FAIL stops the test at the first prefix that loads or leaves animations behind, so one
        // bad size is reported instead of hundreds.
        if (actor->Load(&in) || !actor->animations.empty()) FAIL() << "prefix of " << size << " bytes";
    }
}

} // namespace
