// The catalogue of animation sets, and every animated row against it and against the game's
// collision actors.

#include "LevelRowsTestSupport.h"
#include "Tambervale_CollisionActors.h"

#include "Collision_CollisionAnimation.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace LevelRowsTest;

// Checks that the catalogue is stored in id order and that GetAnimationSet returns the catalogue
// entry itself. It also checks that each set's actor builds with the same number of animations and
// frames.
TEST(AnimationSetsTest, EverySetMatchesItsCollisionActorFrameForFrame) {
    const RowSpan<AnimationSet> sets = GetAnimationSets();
    ASSERT_EQ(static_cast<int>(sets.size), kAnimationSetCount);
    // With equal counts and actor == index, each collision actor has exactly one set.
    ASSERT_EQ(kAnimationSetCount, CollisionActors::kCount);
    std::set<std::string> names;
    for (int index = 0; index < kAnimationSetCount; ++index) {
        const AnimationSet& set = sets[static_cast<std::size_t>(index)];
        EXPECT_EQ(static_cast<int>(set.id), index);
        EXPECT_EQ(GetAnimationSet(set.id), &set);
        // The catalogue lists the sets in the order of their actors.
        EXPECT_EQ(set.actor, index);
        // Build returns an owning pointer. A null pointer stops the test here, because the lines
        // below index into its animations.
        const Collision2D::OwnedCollisionActor actor = CollisionActors::Build(set.actor);
        ASSERT_NE(actor, nullptr) << index;
        ASSERT_EQ(static_cast<int>(actor->animations.size()), set.animationCount) << index;
        for (int a = 0; a < set.animationCount; ++a) {
            const Animation& animation = set.animations[a];
            SCOPED_TRACE(animation.name);
            // The names set spans every set, so animation names must be unique across the whole
            // catalogue, not only within a set.
            EXPECT_TRUE(names.insert(animation.name).second);
            EXPECT_EQ(animation.image, std::string(animation.name) + ".png");
            EXPECT_EQ(static_cast<int>(actor->animations[static_cast<std::size_t>(a)]->frames.size()), animation.frameCount);
            EXPECT_GE(animation.frameCount, 1);
            // frameCount may be less than the sheet's cells. Explosion below is 2 x 2 with 3
            // frames, leaving one cell unused.
            EXPECT_LE(animation.frameCount, animation.columns * animation.rows);
            for (const float delay : animation.Delays()) EXPECT_GT(delay, 0.0f);
        }
    }
    // Both an id below zero and an id equal to the count must give nullptr, not an out-of-range
    // entry.
    EXPECT_EQ(GetAnimationSet(static_cast<AnimationSetId>(-1)), nullptr);
    EXPECT_EQ(GetAnimationSet(static_cast<AnimationSetId>(kAnimationSetCount)), nullptr);
}

TEST(AnimationSetsTest, SheetsWithMoreCellsThanDelaysAndTwoAnimationSets) {
    const Animation& explosion = GetAnimationSet(Set::Explosion)->animations[0];
    EXPECT_EQ(explosion.columns, 2);
    EXPECT_EQ(explosion.rows, 2);
    ASSERT_EQ(explosion.frameCount, 3);
    EXPECT_EQ(explosion.delays[0], 0.2f);
    EXPECT_EQ(explosion.delays[1], 0.3f);
    EXPECT_EQ(explosion.delays[2], 0.4f);

    const AnimationSet& combo = *GetAnimationSet(Set::Combo);
    ASSERT_EQ(combo.animationCount, 2);
    EXPECT_STREQ(combo.animations[0].name, "ComboNone");
    EXPECT_EQ(combo.animations[0].frameCount, 1);
    EXPECT_STREQ(combo.animations[1].name, "ComboActivated");
    EXPECT_EQ(combo.animations[1].columns, 3);
    EXPECT_EQ(combo.animations[1].rows, 2);
    ASSERT_EQ(combo.animations[1].frameCount, 6);
    // ComboActivated uses all 3 x 2 = 6 cells, each with the same delay.
    for (const float delay : combo.animations[1].Delays()) EXPECT_EQ(Bits(delay), 0x3D4CCCCDu);  // 0.05
    // ComboNone's single frame uses that same delay bit for bit.
    EXPECT_EQ(Bits(combo.animations[0].delays[0]), 0x3D4CCCCDu);

    // A menu entry shows its plain picture first, the one ending in "Flash" second.
    for (const AnimationSetId id : {Set::Start, Set::Options, Set::Credits, Set::Quit}) {
        const AnimationSet& entry = *GetAnimationSet(id);
        ASSERT_EQ(entry.animationCount, 2);
        // If the first animation is named N, the second must be named N + "Flash".
        EXPECT_EQ(std::string(entry.animations[1].name), std::string(entry.animations[0].name) + "Flash");
    }
    const int frames[] = {GetAnimationSet(Set::OrbIndicator)->animations[0].frameCount,
                          GetAnimationSet(Set::MenuBtn)->animations[0].frameCount,
                          GetAnimationSet(Set::ResumeBtn)->animations[0].frameCount,
                          GetAnimationSet(Set::LoseScreen)->animations[0].frameCount};
    EXPECT_EQ(frames[0], 4);
    EXPECT_EQ(frames[1], 4);
    EXPECT_EQ(frames[2], 4);
    EXPECT_EQ(frames[3], 2);
}

// The classes whose collision objects are tested by their geometry, also while idle.
bool IsShapeClass(const std::string& className) {
    // The set is built once, on the first call.
    static const std::set<std::string> shape = {"Player", "FastEnemy", "SlowEnemy", "Bomb",     "Explosion",
                                                "Ammo",   "Bullet",    "Goal",      "Treasure", "Grid"};
    return shape.count(className) != 0;
}

// Walks every row with a Sprite in every level. Each row must resolve its set, share that set's
// actor, and use Shape collision exactly for IsShapeClass classes. Its start frame must fall
// within the first animation, and its scale must be positive and uniform.
TEST(AnimationSetsTest, EveryAnimatedRowUsesItsSetsActorAndItsClasssCollision) {
    int rows = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        for (const Found& f : AllObjects(level)) {
            const SpriteRow* row = f.object->Sprite();
            if (row == nullptr) continue;
            ++rows;
            SCOPED_TRACE(std::to_string(level) + " " + row->name);
            const AnimationSet* set = GetAnimationSet(row->animations);
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(row->actor, set->actor);
            // A row that is not in the shape list must not use Shape, and one that is must.
            EXPECT_EQ(row->collision == Shape, IsShapeClass(row->className));
            EXPECT_GE(row->frame, 0);
            // The frame is checked only against the first animation's frameCount.
            EXPECT_LT(row->frame, set->animations[0].frameCount);
            EXPECT_GT(row->scale.x, 0.0f);
            EXPECT_EQ(row->scale.x, row->scale.y);
            // Only the fade overlays and the splash logos start transparent.
            EXPECT_EQ(row->opacity == 0.0f, Is(row->className, "Blank") || level == 2);
        }
    }
    // 24 rows come from levels 0-3 and 457 from levels 4-9. Adding or dropping any sprite row
    // changes this total.
    EXPECT_EQ(rows, 24 + 457);  // the screens, the play levels
}

// Checks only the play levels: their HUD layer 0 for set frames and mirroring, and layer 1 for the
// defaults.
TEST(AnimationSetsTest, StartFramesAndMirroredObjects) {
    // Stopped on frame 1: the six orb indicators and "resumeBtn" of every play level's HUD.
    // Mirrored: player two's panel frame and health bar.
    for (int level = kFirstPlayLevel; level < kLevelCount; ++level) {
        std::string frameOne;
        std::string mirrored;
        for (const PlacedObject& object : Objects(level, 0)) {
            const SpriteRow* row = object.Sprite();
            if (row == nullptr) continue;
            if (row->frame == 1) {
                // Names are joined in build order, so the expected string also fixes their order.
                frameOne += std::string(frameOne.empty() ? "" : " ") + row->name;
                // Rows set to frame 1 must not play, so they stay stopped on that frame.
                EXPECT_FALSE(row->play) << row->name;
            }
            if (row->flipH) mirrored += std::string(mirrored.empty() ? "" : " ") + row->name;
        }
        EXPECT_EQ(frameOne, "indicator01 indicator11 indicator21 indicator02 indicator12 indicator22 resumeBtn");
        EXPECT_EQ(mirrored, "playerTwoHUD healthBar2");
        // Every sprite row in the play layer starts at frame 0 and is not mirrored.
        for (const PlacedObject& object : Objects(level, 1)) {
            if (object.Sprite() != nullptr) {
                EXPECT_EQ(object.Sprite()->frame, 0) << level << " " << object.Name();
                EXPECT_FALSE(object.Sprite()->flipH) << level << " " << object.Name();
            }
        }
    }
}

} // namespace
