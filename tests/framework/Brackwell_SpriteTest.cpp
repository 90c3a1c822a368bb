// Sprites in a running game: playback against the frame step's dt, the playback operations, the
// collision object following the drawn frame, the collision display, saving and loading, and
// network synchronisation.

#include "Brackwell_Circle.h"
#include "Brackwell_Game.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Line.h"
#include "Collision_DynamicObject.h"
#include "Core_File.h"
#include "Engine_RenderingApplication.h"
#include "FrameworkHarness.h"
#include "SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using FrameworkTest::FrameworkHarness;
using FrameworkTest::MakeActor;
using FrameworkTest::MakeClip;
using FrameworkTest::MakeSprite;
using Clips = std::vector<Core::Pointer<Brackwell::SpriteAnimation>>;

// A running game on its first level, its layer at hand.
class SpriteTest : public ::testing::Test {
protected:
    // Two frames pass so the level exists and has stepped before a test adds objects; the ASSERT
    // stops every test when level 0 has no layer 0.
    void SetUp() override {
        harness_.Start(0);
        harness_.RunFrames(2);
        layer_ = harness_.GetLayer(0);
        ASSERT_NE(layer_, nullptr);
    }

    // Every following frame step runs with dt = ms / 1000 seconds. A step runs with the duration
    // measured over the frame before it, so one frame passes here to measure the new one.
    void SetFrameMilliseconds(double ms) {
        // Shifting now by the difference between the new and the old advance makes the clock read
        // as if it had moved by ms on every read; the single frame after it lets the measured step
        // take the new length.
        harness_.clock.now += ms - harness_.clock.advancePerRead;
        harness_.clock.advancePerRead = ms;
        harness_.RunFrames(1);
    }

    // A sprite on the layer, playing; it enters and advances once at the next frame.
    Brackwell::Sprite* AddPlaying(const Clips& clips) {
        Brackwell::Sprite* const sprite = new Brackwell::Sprite(clips);
        // Play is called before the sprite joins the layer, so it is already playing at the frame
        // in which it enters and first advances.
        sprite->Play(true);
        layer_->AddGameObject(sprite);
        return sprite;
    }

    FrameworkHarness harness_;
    // Layer 0 of the running level, set in SetUp.
    Brackwell::Layer* layer_ = nullptr;
};

// Each step adds dt × speed to a timer and moves at most one frame once the timer exceeds the
// current delay, after which the timer starts over. The last case shows that it starts from zero:
// at 0.25 s per step the single 1 s frame wraps at steps 5 and 10, where carrying the 0.25 excess
// would have given step 9. The end flag is set only on the step that wraps or reaches the end, and
// clears on the next step while looping.
TEST_F(SpriteTest, PlaybackFollowsTheFrameStepsDt) {
    struct Case {
        const char* name;
        std::vector<float> delays; // seconds
        bool loop;
        int loopStart;    // -1: the clip's own range
        int loopEnd;
        float speed;
        double frameMs;
        std::vector<int> frames; // after each frame step
        std::string endFlags;    // '1' where the end flag is set after that step
        bool playingAfter;
    };
    const std::vector<float> three = {0.1f, 0.1f, 0.1f};
    const std::vector<float> six = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    // Loop 2 to 3 of six: the sprite runs 0, 1 into the range, then goes 2, 3, 2, 3 and sets the
    // end flag each time it jumps from 3 back to 2. Not looping, it stays on frame 2 with the flag
    // set and stops playing.
    const Case cases[] = {
        // timer 0.04, 0.08, then 0.12 exceeds 0.1: the third update advances.
        {"three-frame loop at dt 0.04", three, true, -1, -1, 1.0f, 40.0, {0, 0, 1, 1, 1, 2, 2, 2, 0, 0},
         "0000000010", true},
        {"a dt of several delays advances one frame", three, true, -1, -1, 1.0f, 1000.0, {1, 2, 0, 1}, "0010", true},
        {"non-looping stops on its last frame", three, false, -1, -1, 1.0f, 200.0, {1, 2, 2, 2}, "0011", false},
        {"loop frames 2 to 3 of six", six, true, 2, 3, 1.0f, 200.0, {1, 2, 3, 2, 3, 2}, "000101", true},
        {"speed -2 stands still", three, true, -1, -1, -2.0f, 200.0, {0, 0, 0}, "000", true},
        {"one frame of 1 s ends once per wrap", {1.0f}, true, -1, -1, 1.0f, 250.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "0000100001", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Core::Pointer<Brackwell::SpriteAnimation> clip = MakeClip(c.delays);
        // A loopStart of -1 keeps the clip's default range over all its frames.
        if (c.loopStart >= 0) {
            ASSERT_TRUE(clip->SetLoopStartingFrame(c.loopStart));
            ASSERT_TRUE(clip->SetLoopEndingFrame(c.loopEnd));
        }
        // dt is set before the sprite exists, so its very first step already runs at frameMs.
        SetFrameMilliseconds(c.frameMs);
        Brackwell::Sprite* const sprite = AddPlaying({clip});
        // Loop and speed are set before any frame runs, since the sprite only advances at the next
        // RunFrames.
        sprite->SetLoop(c.loop);
        sprite->SetAnimationSpeed(c.speed);
        std::vector<int> frames;
        std::string endFlags;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            harness_.RunFrames(1);
            frames.push_back(sprite->GetCurrentFrameIndex());
            // The flag is read after every step, because it holds for a single step while looping.
            endFlags += sprite->IsEndOfAnimation() ? '1' : '0';
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(endFlags, c.endFlags);
        EXPECT_EQ(sprite->IsPlaying(), c.playingAfter);
        // For every case, including the speed of -2, the speed read back is never negative.
        EXPECT_GE(sprite->GetAnimationSpeed(), 0.0f);
    }
}

TEST_F(SpriteTest, AStoppedClipRestartsAndAPausedOneResumes) {
    // With 200 ms steps and 0.1 s delays, each step moves one frame, so three steps reach frame 2
    // and stop there without looping.
    SetFrameMilliseconds(200.0);
    Brackwell::Sprite* const sprite = AddPlaying({MakeClip({0.1f, 0.1f, 0.1f})});
    sprite->SetLoop(false);
    harness_.RunFrames(3);
    ASSERT_FALSE(sprite->IsPlaying());
    ASSERT_EQ(sprite->GetCurrentFrameIndex(), 2);
    // Play on a stopped sprite rewinds to frame 0 at once, before any step runs.
    sprite->Play(true);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 0);
    harness_.RunFrames(1);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 1);
    sprite->Pause();
    // Two steps while paused leave the frame unchanged.
    harness_.RunFrames(2);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 1);
    EXPECT_TRUE(sprite->IsPaused());
    // Play on a paused sprite keeps frame 1 and carries on from there.
    sprite->Play(true);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 1);
    harness_.RunFrames(1);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 2);
    // Stop rewinds to frame 0.
    sprite->Stop();
    EXPECT_FALSE(sprite->IsPlaying());
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 0);
}

// No game runs here, so the engine sprite is driven by hand. Frame 2's delay is 0.3 s, so
// advancing 0.25 s leaves it on frame 2 with a timer of 0.25.
TEST(SpriteOperationsTest, JumpsAndSwitchesIgnoreTheCurrentValueAndIndicesOutside) {
    const Core::Pointer<Brackwell::Sprite> sprite =
        MakeSprite({MakeClip({0.1f, 0.2f, 0.3f, 0.4f}, "Idle"), MakeClip({0.5f, 0.6f}, "Run")});
    sprite->SetCurrentFrameIndex(2, false);
    sprite->GetEngineSprite()->Play(true);
    sprite->GetEngineSprite()->Advance(0.25f); // part of frame 2's delay has passed
    // The current index changes nothing, even with restart.
    sprite->SetCurrentAnimationIndex(0, true);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 2);
    EXPECT_FLOAT_EQ(sprite->GetEngineSprite()->GetTimer(), 0.25f);
    sprite->SetCurrentFrameIndex(2, true);
    EXPECT_FLOAT_EQ(sprite->GetEngineSprite()->GetTimer(), 0.25f);
    // Outside the frames and animations: nothing.
    for (const int frame : {4, 5, -1}) {
        // Idle has frames 0 to 3 only, so 4, 5 and -1 are ignored.
        sprite->SetCurrentFrameIndex(frame, true);
        EXPECT_EQ(sprite->GetCurrentFrameIndex(), 2) << frame;
    }
    for (const int animation : {2, -1}) {
        // There are only animations 0 and 1, so 2 and -1 are ignored.
        sprite->SetCurrentAnimationIndex(animation, true);
        EXPECT_EQ(sprite->GetCurrentAnimationIndex(), 0) << animation;
    }
    // A delay of 0.3 shows that Idle's frame 2 is still current after all the refused calls.
    EXPECT_FLOAT_EQ(sprite->GetCurrentFrameDelay(), 0.3f);
    // By name; an unknown name selects animation 0.
    sprite->SetCurrentAnimationName("Run", false);
    EXPECT_EQ(sprite->GetCurrentAnimationIndex(), 1);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 0);
    EXPECT_EQ(sprite->GetCurrentAnimationName(), "Run");
    sprite->SetCurrentAnimationName("Jump", false);
    EXPECT_EQ(sprite->GetCurrentAnimationIndex(), 0);
    // Back on Idle, which has four frames, the last frame is 3.
    sprite->GoToLastFrame(false);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 3);
    sprite->GoToFirstFrame(false);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 0);
}

TEST(SpriteOperationsTest, IndexedGettersAnswerZeroOrNullOutsideTheLists) {
    const Core::Pointer<Brackwell::Sprite> sprite = MakeSprite({MakeClip({0.1f, 0.2f}, "Idle")});
    EXPECT_EQ(sprite->GetAnimationsCount(), 1);
    // MakeClip's frames are 32 × 32 pixels.
    EXPECT_EQ(sprite->GetFrameWidth(0), 32);
    EXPECT_EQ(sprite->GetFrameHeight(0), 32);
    EXPECT_EQ(sprite->GetFramesCount(0), 2);
    EXPECT_FLOAT_EQ(sprite->GetFrameDelay(0, 1), 0.2f);
    // There is only animation 0, so -1 and 1 lie outside and every query answers null or 0.
    for (const int animation : {-1, 1}) {
        EXPECT_EQ(sprite->GetAnimation(animation), nullptr);
        EXPECT_EQ(sprite->GetFrameWidth(animation), 0);
        EXPECT_EQ(sprite->GetFrameHeight(animation), 0);
        EXPECT_EQ(sprite->GetFramesCount(animation), 0);
        EXPECT_EQ(sprite->GetFrameDelay(animation, 0), 0.0f);
    }
    // The clip has frames 0 and 1 only.
    EXPECT_EQ(sprite->GetFrameDelay(0, 2), 0.0f);
    EXPECT_EQ(sprite->GetFrameDelay(0, -1), 0.0f);
    // No collision display has been turned on, so every display getter answers null.
    EXPECT_EQ(sprite->GetSegmentDisplay(0), nullptr);
    EXPECT_EQ(sprite->GetCircleDisplay(-1), nullptr);
    EXPECT_EQ(sprite->GetBoundingRectangleLine(4), nullptr);

    // A sprite made by name has no engine sprite until Load: every query answers empty.
    const Core::Pointer<Core::Object> made = Core::ClassRegistry::Create("Brackwell::Sprite");
    // The registry builds a sprite without clips; Play and SetCurrentFrameIndex on it change
    // nothing, and every query answers empty.
    Brackwell::Sprite* const empty = dynamic_cast<Brackwell::Sprite*>(made.Get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetEngineSprite(), nullptr);
    empty->Play(true);
    empty->SetCurrentFrameIndex(1, true);
    EXPECT_EQ(empty->GetAnimationsCount(), 0);
    EXPECT_EQ(empty->GetCurrentAnimationName(), "");
    EXPECT_FALSE(empty->IsPlaying());
    EXPECT_STREQ(empty->GetClassName(), "Brackwell::Sprite");
}

TEST_F(SpriteTest, TheCollisionObjectFollowsTheDrawnFrame) {
    harness_.GetGame().AddCollisionAssets(MakeActor(1, 3));
    // From here each step moves exactly one frame.
    SetFrameMilliseconds(200.0); // one frame per step
    Brackwell::Sprite* const sprite = AddPlaying({MakeClip({0.1f, 0.1f, 0.1f})});
    sprite->SetCollisionActorIndex(0);
    Collision2D::DynamicObject* const shape = new Collision2D::DynamicObject;
    shape->AddCollisionData(harness_.GetGame().GetCollisionAssets().front(), 0, 0);
    // A result of 0 from AddCollision fails the test here.
    ASSERT_NE(sprite->AddCollision(shape, layer_->GetCollisionId()), 0);
    // Each step hands over the frame drawn when it began; the sprite advances later in the step.
    for (int step = 0; step < 4; ++step) {
        // The index is read before the step: it is the frame drawn when the step begins, which the
        // collision object must receive even though the sprite advances later in the same step.
        const int drawn = sprite->GetCurrentFrameIndex();
        harness_.RunFrames(1);
        EXPECT_EQ(shape->frameIndex, drawn) << step;
    }
    // Pausing keeps frame 1 in place, so the next step hands over exactly the frame and flip set
    // here.
    sprite->Pause();
    sprite->SetCurrentFrameIndex(1, false);
    sprite->SetFlipHorizontal(true);
    harness_.RunFrames(1);
    EXPECT_EQ(shape->animationIndex, 0);
    EXPECT_EQ(shape->frameIndex, 1);
    EXPECT_EQ(shape->hFlip, 1);
    EXPECT_EQ(shape->vFlip, 0);
    // The collision update of that step picked the mirrored rectangle of frame 1.
    const Collision2D::QorRect rect = shape->GetCurrentBoundingRectangle();
    // These come from MakeActor's frame 1 with only horizontal mirroring, since vFlip is 0.
    EXPECT_FLOAT_EQ(rect.top, 11.0f);
    EXPECT_FLOAT_EQ(rect.left, -4.0f);
    EXPECT_FLOAT_EQ(rect.right, 8.0f);
    EXPECT_FLOAT_EQ(rect.bottom, -11.0f);
}

TEST_F(SpriteTest, TheCollisionDisplayShowsTheCurrentShapesOnTheLayer) {
    Collision2D::CollisionActor* const actor = MakeActor(1, 1);
    Collision2D::CollisionFrame* const frame = actor->GetFrame(0, 0);
    // Frame 0 of the actor gets two crossing segments and one circle, so the display must make two
    // lines and one circle.
    frame->AddLineSegment(Math::Point2D(-5.0f, 0.0f), Math::Point2D(5.0f, 0.0f), 1, true);
    frame->AddLineSegment(Math::Point2D(0.0f, -5.0f), Math::Point2D(0.0f, 5.0f), 2, true);
    frame->AddCircle(Math::Point2D(2.0f, 3.0f), 4.0f, 3, true);
    harness_.GetGame().AddCollisionAssets(actor);
    Brackwell::Sprite* const sprite = AddPlaying({MakeClip({0.1f})});
    sprite->SetZOrder(2.0f);
    sprite->SetPositionXY(100.0f, 50.0f);
    sprite->SetCollisionActorIndex(0);
    Collision2D::DynamicObject* const shape = new Collision2D::DynamicObject;
    shape->AddCollisionData(actor, 0, 0);
    ASSERT_NE(sprite->AddCollision(shape, layer_->GetCollisionId()), 0);
    // One step places the shapes before the display is turned on.
    harness_.RunFrames(1); // the collision update places the shapes
    const Math::Color colour(0.0f, 1.0f, 0.0f, 1.0f);
    sprite->SetCollisionDataColor(colour);
    sprite->SetVisibleCollisionData(true);
    sprite->SetVisibleBoundingRectangle(true);
    harness_.RunFrames(2); // made in the first step, on the layer from the second
    EXPECT_EQ(sprite->GetShownSegmentsCount(), 2);
    EXPECT_EQ(sprite->GetShownCirclesCount(), 1);
    // The sprite, two segment lines, one circle and four bounding-rectangle lines make 8 objects
    // on the layer.
    EXPECT_EQ(layer_->GetGameObjectsCount(), 1u + 2u + 1u + 4u);
    for (int i = 0; i < 2; ++i) {
        const Brackwell::Line* const line = sprite->GetSegmentDisplay(i);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetStart(), shape->GetCurrentLineSegments()[static_cast<std::size_t>(i)].pointA);
        EXPECT_EQ(line->GetEnd(), shape->GetCurrentLineSegments()[static_cast<std::size_t>(i)].pointB);
        // The display lines sit 0.1 in front of the sprite's z of 2.0.
        EXPECT_FLOAT_EQ(line->GetZOrder(), 2.1f);
        EXPECT_EQ(line->GetModulationColor(), colour);
        EXPECT_EQ(line->GetLayer(), layer_);
    }
    const Brackwell::Circle* const circle = sprite->GetCircleDisplay(0);
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->GetRadius(), 4.0f);
    EXPECT_EQ(circle->GetPosition(), shape->GetCurrentCircles()[0].center);
    const Collision2D::QorRect rect = shape->GetCurrentBoundingRectangle();
    EXPECT_EQ(sprite->GetBoundingRectangleLine(0)->GetStart(), Math::Point2D(rect.left, rect.top));
    EXPECT_EQ(sprite->GetBoundingRectangleLine(1)->GetEnd(), Math::Point2D(rect.right, rect.bottom));
    EXPECT_EQ(sprite->GetBoundingRectangleLine(3)->GetEnd(), Math::Point2D(rect.left, rect.top));

    // Off: the display objects are destroyed and leave the layer at its next update.
    sprite->SetVisibleCollisionData(false);
    sprite->SetVisibleBoundingRectangle(false);
    // The shown counts and the getters clear at once, but the objects leave the layer only at its
    // next update, as the check below shows.
    EXPECT_EQ(sprite->GetShownSegmentsCount(), 0);
    EXPECT_EQ(sprite->GetSegmentDisplay(0), nullptr);
    EXPECT_EQ(sprite->GetBoundingRectangleLine(0), nullptr);
    harness_.RunFrames(1);
    // Only the sprite itself is left on the layer.
    EXPECT_EQ(layer_->GetGameObjectsCount(), 1u);
}

TEST_F(SpriteTest, ALoadedSpriteResumesItsStateAndIsBoundToItsActor) {
    Collision2D::CollisionActor* const actor = MakeActor(2, 4);
    // The first actor added takes index 0, so the actor under test is index 1, which the sprite
    // selects below.
    harness_.GetGame().AddCollisionAssets(MakeActor(1, 1));
    harness_.GetGame().AddCollisionAssets(actor);
    const Core::Pointer<Brackwell::Sprite> saved =
        MakeSprite({MakeClip({0.1f, 0.1f}, "Idle"), MakeClip({0.1f, 0.2f, 0.3f}, "Run")});
    saved->SetCurrentAnimationIndex(1, false);
    saved->SetCurrentFrameIndex(2, false);
    saved->SetAnimationSpeed(0.5f);
    saved->SetFlipVertical(true);
    saved->SetLoop(false);
    saved->Play(true);
    // Play and then Pause saves a state that is paused but not playing, checked after loading.
    saved->Pause();
    saved->SetHUDObject(true);
    saved->SetCollisionActorIndex(1);
    saved->SetCollisionDataColor(Math::Color(1.0f, 0.0f, 0.0f, 0.5f));
    // The record names the collision object by id, as the restored collision engine holds it.
    Collision2D::DynamicObject* const shape = new Collision2D::DynamicObject;
    ASSERT_NE(saved->AddCollision(shape, layer_->GetCollisionId()), 0);
    Core::MemoryFile file;
    saved->Save(&file);
    // The sheet is saved by its name inside the animations folder.
    const std::string bytes(file.GetBuffer().bytes.begin(), file.GetBuffer().bytes.end());
    // The record names the sheet relative to the animations folder and never contains the
    // executable directory, so it does not depend on where the program runs.
    EXPECT_NE(bytes.find("test\\Frames4x2.png"), std::string::npos);
    EXPECT_EQ(bytes.find(PAL::GetExecutableDirectory()), std::string::npos);
    const Core::String root = harness_.GetGame().GetResourceRoot();

    const Core::Pointer<Brackwell::Sprite> loaded = new Brackwell::Sprite;
    // Load works on a copy of the saved bytes; no failure and no bytes left over show it read
    // exactly what Save wrote.
    Core::MemoryFile reader(bytes.data(), static_cast<int>(bytes.size()));
    loaded->Load(&reader);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.Remaining(), 0u);
    // Loading does not change the game's resource root.
    EXPECT_EQ(harness_.GetGame().GetResourceRoot(), root);
    ASSERT_NE(loaded->GetEngineSprite(), nullptr);
    // The new engine sprite hangs under the loaded object's own node.
    EXPECT_EQ(loaded->GetEngineSprite()->parent, loaded->GetNode());
    EXPECT_EQ(loaded->GetAnimationsCount(), 2);
    EXPECT_EQ(loaded->GetCurrentAnimationName(), "Run");
    EXPECT_EQ(loaded->GetCurrentFrameIndex(), 2);
    EXPECT_FLOAT_EQ(loaded->GetAnimationSpeed(), 0.5f);
    // Only the vertical flip was set, so the horizontal flip must come back false.
    EXPECT_FALSE(loaded->GetFlipHorizontal());
    EXPECT_TRUE(loaded->GetFlipVertical());
    EXPECT_FALSE(loaded->GetLoop());
    EXPECT_TRUE(loaded->IsPaused());
    EXPECT_FALSE(loaded->IsPlaying());
    EXPECT_TRUE(loaded->IsHUDObject());
    EXPECT_EQ(loaded->GetCollisionActorIndex(), 1);
    EXPECT_EQ(loaded->GetCollisionDataColor(), Math::Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(loaded->GetFrameDelay(1, 2), 0.3f);
    const Core::Pointer<Renderer::ITexture> sheet = loaded->GetAnimation(0)->GetTexture();
    ASSERT_TRUE(sheet);
    // The relative name in the record resolves back to the full sheet path.
    EXPECT_EQ(sheet->GetFileName(), FrameworkTest::FrameSheetPath());
    // The shape was never handed to the loaded sprite; it is found by the id in the record and
    // bound to actor 1 with the loaded sprite as owner.
    EXPECT_EQ(shape->actor, actor);
    EXPECT_EQ(shape->GetOwner(), static_cast<Brackwell::GameObject*>(loaded.Get()));
}

TEST_F(SpriteTest, SheetNamesThatLeaveTheProgramsFolderLoadNoPicture) {
    const Core::String directory(PAL::GetExecutableDirectory());
    struct Case {
        Core::String sheet;
        bool kept;
    };
    // Only the exact path inside the animations folder keeps its picture. A path with a ".." part
    // is refused even when it leads back into the same folder, and so are a rooted path elsewhere
    // and a relative path that climbs upward.
    const Case cases[] = {
        {FrameworkTest::FrameSheetPath(), true},
        {directory + "\\Resources\\Animations\\..\\Animations\\test\\Frames4x2.png", false},
        {"\\tmp\\elsewhere\\sheet.png", false},
        {"..\\..\\sheet.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet.c_str());
        const Core::Pointer<Brackwell::SpriteAnimation> clip =
            new Brackwell::SpriteAnimation(c.sheet, 4, 2, {0.1f, 0.1f});
        Core::MemoryFile writer;
        MakeSprite({clip})->Save(&writer);
        Core::MemoryFile reader(writer.GetBuffer().GetData(), static_cast<int>(writer.GetBuffer().GetSize()));
        const Core::Pointer<Brackwell::Sprite> loaded = new Brackwell::Sprite;
        loaded->Load(&reader);
        // Even without a picture, the animation itself is still loaded.
        ASSERT_EQ(loaded->GetAnimationsCount(), 1);
        EXPECT_EQ(static_cast<bool>(loaded->GetAnimation(0)->GetTexture()), c.kept);
        // Drawn or not, it plays and draws without fault.
        loaded->Play(true);
        layer_->AddGameObject(loaded.Get());
        // One step with the picture-less sprite playing on the layer.
        harness_.RunFrames(1);
    }
}

// A sprite whose shown counts a test sets, to write records whose counts exceed their lists.
class CountedSprite : public Brackwell::Sprite {
public:
    using Brackwell::Sprite::Sprite;
    void SetShownCounts(std::int32_t segments, std::int32_t circles) {
        // The counts are written directly while the display lists stay empty.
        shownSegmentsCount = segments;
        shownCirclesCount = circles;
    }
};

TEST(SpriteStreamTest, TruncatedAndInconsistentRecordsLeaveAUsableSprite) {
    const Core::Pointer<CountedSprite> saved = new CountedSprite(Clips{MakeClip({0.1f, 0.1f})});
    // Shown counts beyond the (empty) display lists: turning the display off must not walk past.
    saved->SetShownCounts(5, 3);
    Core::MemoryFile whole;
    saved->Save(&whole);
    const std::vector<char>& bytes = whole.GetBuffer().bytes;
    // Every prefix of the record is loaded, from 0 bytes up to the whole. The counts of 5 and 3
    // never come back positive, and there is at most the one saved animation.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        Core::MemoryFile file(bytes.data(), static_cast<int>(cut));
        const Core::Pointer<Brackwell::Sprite> loaded = new Brackwell::Sprite;
        loaded->Load(&file);
        EXPECT_LE(loaded->GetShownSegmentsCount(), 0) << cut;
        EXPECT_LE(loaded->GetShownCirclesCount(), 0) << cut;
        loaded->SetVisibleCollisionData(false);
        loaded->Play(true);
        EXPECT_LE(loaded->GetAnimationsCount(), 1) << cut;
        // Advance only when this prefix was long enough to create an engine sprite.
        if (loaded->GetEngineSprite() != nullptr) loaded->GetEngineSprite()->Advance(1.0f);
    }
    // A count of references far beyond the data stops at its end.
    Core::MemoryFile hostile;
    // A leading count of 4294967295 with no data after it; Load stops at the end of the data and
    // leaves no animations.
    hostile.WriteValue(std::uint32_t{0xFFFFFFFFu});
    const Core::Pointer<Brackwell::Sprite> loaded = new Brackwell::Sprite;
    loaded->Load(&hostile);
    EXPECT_EQ(loaded->GetAnimationsCount(), 0);
}

TEST(SpriteNetworkTest, AReceivingCopyTakesTheStateAndNeverAnimatesByItself) {
    // Sender and receiver use the same two clips, so the indices in the message mean the same
    // animations on both ends.
    const Clips clips = {MakeClip({0.1f, 0.1f}, "Idle"), MakeClip({0.1f, 0.1f, 0.1f}, "Run")};
    const Core::Pointer<Brackwell::Sprite> sender = MakeSprite(clips);
    sender->SetCurrentAnimationName("Run", false);
    sender->SetCurrentFrameIndex(2, false);
    sender->SetFlipHorizontal(true);
    sender->SetHUDObject(true);
    Core::MemoryFile file;
    sender->NetworkSyncSend(&file);

    const Core::Pointer<Brackwell::Sprite> receiver = MakeSprite(clips);
    receiver->Play(true);
    receiver->NetworkSyncReceive(&file);
    // The receiver was playing, but receiving stops its playback.
    EXPECT_FALSE(receiver->IsPlaying());
    EXPECT_EQ(receiver->GetCurrentAnimationIndex(), 1);
    EXPECT_EQ(receiver->GetCurrentFrameIndex(), 2);
    EXPECT_TRUE(receiver->GetFlipHorizontal());
    EXPECT_TRUE(receiver->IsHUDObject());
    // A whole second is longer than any delay, yet frame 2 stays because the receiver does not
    // animate by itself.
    receiver->GetEngineSprite()->Advance(1.0f);
    EXPECT_EQ(receiver->GetCurrentFrameIndex(), 2);
}

TEST(SpriteCopyTest, ACopyClonesThePlaybackAndKeepsNoDisplayObjects) {
    const Core::Pointer<Brackwell::Sprite> source = MakeSprite({MakeClip({0.1f, 0.1f, 0.1f})});
    source->SetCurrentFrameIndex(1, false);
    source->Play(true);
    source->SetCollisionActorIndex(3);
    source->SetVisibleCollisionData(true);
    source->SetBoundingRectangleColor(Math::Color(0.0f, 0.0f, 1.0f, 1.0f));
    source->SetOpacity(0.25f);
    // The clone gets its own engine sprite under its own node and a new ID; the playback, actor
    // index, colours and visibility flags are copied.
    const Core::Pointer<Brackwell::Sprite> copy = source->Clone();
    ASSERT_NE(copy->GetEngineSprite(), source->GetEngineSprite());
    EXPECT_EQ(copy->GetEngineSprite()->parent, copy->GetNode());
    EXPECT_EQ(copy->GetCurrentFrameIndex(), 1);
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_EQ(copy->GetCollisionActorIndex(), 3);
    EXPECT_TRUE(copy->GetVisibleCollisionData());
    EXPECT_EQ(copy->GetBoundingRectangleColor(), Math::Color(0.0f, 0.0f, 1.0f, 1.0f));
    // The display flag is copied, but no display objects come with it.
    EXPECT_EQ(copy->GetShownSegmentsCount(), 0);
    EXPECT_NE(copy->GetID(), source->GetID());
    // ApplyColor hands the object's opacity and colour to its engine sprite.
    copy->SetModulationColor(Math::Color(1.0f, 0.5f, 0.0f, 1.0f));
    copy->ApplyColor(0.0f);
    // The opacity of 0.25 set on the source reaches the copy's engine sprite, so opacity is cloned
    // as well.
    EXPECT_FLOAT_EQ(copy->GetEngineSprite()->GetOpacity(), 0.25f);
    EXPECT_EQ(copy->GetEngineSprite()->GetColor(), Math::Color(1.0f, 0.5f, 0.0f, 1.0f));
}

} // namespace
