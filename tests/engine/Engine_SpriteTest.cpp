/*
 * Tests Sprite playback and drawing, and the saving and loading of sprites and their
 * SpriteAnimation clips. MakeClip cuts frames from a 256 x 128 sheet and MakeSprite wraps clips in
 * a Sprite. Each test drives the sprite through Play, Pause, Advance, Update and the selection
 * calls, then checks the frame index, the timer and the end flag. Drawing tests place sprites
 * under groups in a DrawableTest scene and read the items the render queue receives. Stream tests
 * round-trip sprites and clips, patch or cut their bytes, and check that bad data loads into
 * indices that stay within the clips.
 */
#include "DrawableTestSupport.h"
#include "Engine_Sprite.h"
#include "Engine_SpriteAnimation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using EngineTest::NamedTexture;
using Engine::Sprite;
using Engine::SpriteAnimation;
using Engine::SpriteFrame;

using Clips = std::vector<Core::Pointer<SpriteAnimation>>;

// Timer values such as 0.05 are sums of floats, so they are compared within this margin.
constexpr float kTolerance = 0.0005f;

// A clip of 64 x 64 frames on a 256 x 128 sheet, one frame per duration, laid out as the
// framework cuts sheets: frame i at column i mod 4, row i div 4.
Core::Pointer<SpriteAnimation> MakeClip(const std::vector<float>& durations, const char* name = "",
                                        Core::Pointer<Renderer::ITexture> sheet = nullptr) {
    std::vector<SpriteFrame> frames;
    for (std::size_t i = 0; i < durations.size(); ++i) {
        // Frame 6, for example, sits at column 2, row 1.
        frames.push_back(SpriteFrame{static_cast<int>(i % 4), static_cast<int>(i / 4), durations[i]});
    }
    // On the default sheet a 64 x 64 frame spans a quarter of the width and half of the height.
    if (!sheet) sheet = new NamedTexture("sheet", 256, 128);
    const Core::Pointer<SpriteAnimation> clip(new SpriteAnimation(sheet, 64, 64, frames));
    clip->SetName(name);
    return clip;
}

Core::Pointer<Sprite> MakeSprite(const Clips& clips) { return Core::Pointer<Sprite>(new Sprite(clips)); }

const std::vector<float> kThreeFrames = {0.1f, 0.1f, 0.1f};

TEST(Sprite, AdvanceStepsOneFrameAtMostAndLoopsOrStops) {
    // The frame after each update; '*' marks an update that set the end of the animation.
    struct Case {
        const char* what;
        std::vector<float> durations;
        bool loop;
        int loopStart, loopEnd; // -1: the whole clip
        float speed, dt;
        const char* frames;
        bool playingAtEnd;
    };
    const std::vector<float> six(6, 0.1f);
    // Trace of the first case: with 0.1 s frames and 0.06 s updates the timer reads 0.06, then
    // 0.12, which passes the duration and moves to frame 1 with the timer back at 0. Frames 1 and
    // 2 each take two updates the same way. The move from 2 back to 0 is the one update marked
    // with the end flag, and the next update clears it. In the loop-range case frames 0 and 1 play
    // once, then frame 4 returns to 2.
    const Case cases[] = {
        {"moves on once past the duration", kThreeFrames, true, -1, -1, 1.0f, 0.06f, "0 1 1 2 2 0* 0 1", true},
        {"a timer equal to the duration stays", {0.25f, 0.25f}, true, -1, -1, 1.0f, 0.125f, "0 0 1", true},
        {"a long update moves one frame", kThreeFrames, true, -1, -1, 1.0f, 10.0f, "1 2 0* 1", true},
        {"frames before the loop play once", six, true, 2, 4, 1.0f, 0.2f, "1 2 3 4 2* 3 4 2*", true},
        {"without looping it stops on the last frame", kThreeFrames, false, -1, -1, 1.0f, 0.2f, "1 2 2* 2*", false},
        {"speed 2 halves the time on screen", kThreeFrames, true, -1, -1, 2.0f, 0.06f, "1 2 0*", true},
        {"speed 0 freezes while playing", kThreeFrames, true, -1, -1, 0.0f, 1.0f, "0 0 0", true},
    };
    for (const Case& c : cases) {
        const Core::Pointer<SpriteAnimation> clip = MakeClip(c.durations);
        // A clip keeps its own loop range only when the case sets one.
        if (c.loopStart >= 0) {
            clip->SetLoopStartingFrame(c.loopStart);
            clip->SetLoopEndingFrame(c.loopEnd);
        }
        const Core::Pointer<Sprite> sprite = MakeSprite({clip});
        sprite->SetLoop(c.loop);
        sprite->SetAnimationSpeed(c.speed);
        sprite->Play(true);
        std::istringstream expected(c.frames);
        std::string token;
        std::string seen;
        // There is one Advance per expected token, so the string fixes both the number of updates
        // and their results.
        while (expected >> token) {
            sprite->Advance(c.dt);
            // The result is built in the same format as the expected string, so a mismatch shows
            // the whole sequence at once.
            seen += (seen.empty() ? "" : " ") + std::to_string(sprite->GetCurrentFrameIndex()) +
                    (sprite->IsEndOfAnimation() ? "*" : "");
        }
        EXPECT_EQ(seen, c.frames) << c.what;
        EXPECT_EQ(sprite->IsPlaying(), c.playingAtEnd) << c.what;
    }
}

TEST(Sprite, TheTimeBeyondAFrameIsDroppedAndAStoppedSpriteDoesNotMove) {
    const Core::Pointer<Sprite> sprite = MakeSprite({MakeClip(kThreeFrames)});
    // The sprite is not yet playing, so the update neither moves the frame nor adds to the timer.
    sprite->Advance(0.5f);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 0u);
    EXPECT_EQ(sprite->GetTimer(), 0.0f);

    sprite->Play(true);
    // 0.06 + 0.06 = 0.12 passes frame 0's 0.1 s; the move to frame 1 leaves the timer at 0, not at
    // the 0.02 left over.
    sprite->Advance(0.06f);
    sprite->Advance(0.06f);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 1u);
    EXPECT_EQ(sprite->GetTimer(), 0.0f);
    // Update is the callback and the same step.
    int calls = 0;
    // The lambda captures nothing, so it reaches the local counter through this static pointer.
    static int* s_calls = nullptr;
    s_calls = &calls;
    sprite->updateCallback = [](Core::Pointer<Engine::Node>, float) { ++*s_calls; };
    // Two updates of 0.06 s also step frame 1 to frame 2, as Advance would.
    sprite->Update(0.06f);
    sprite->Update(0.06f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 2u);
}

TEST(Sprite, PlayPauseAndStopKeepOrRewindTheFrame) {
    const Core::Pointer<Sprite> sprite = MakeSprite({MakeClip(kThreeFrames)});
    sprite->Play(true);
    // The first 0.2 s moves from frame 0 to 1 with the timer at 0; the next 0.05 s stays on frame
    // 1 and leaves 0.05 on the timer.
    sprite->Advance(0.2f);
    sprite->Advance(0.05f);
    sprite->Pause();
    EXPECT_TRUE(sprite->IsPaused());
    EXPECT_FALSE(sprite->IsPlaying());
    // This update is ignored while paused.
    sprite->Advance(1.0f);
    sprite->Play(true); // resumes on frame 1 with its 0.05 s
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 1u);
    EXPECT_NEAR(sprite->GetTimer(), 0.05f, kTolerance);
    EXPECT_FALSE(sprite->IsPaused());

    sprite->Play(false); // stops and rewinds; the timer stays
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 0u);
    EXPECT_NEAR(sprite->GetTimer(), 0.05f, kTolerance);
    EXPECT_FALSE(sprite->IsPlaying());

    // A finished clip starts again from frame 0.
    sprite->SetLoop(false);
    sprite->Play(true);
    // Without looping, updates of 0.2 s give frames 1, 2, then 2 again with the end flag set.
    for (int i = 0; i < 3; ++i) sprite->Advance(0.2f);
    ASSERT_TRUE(sprite->IsEndOfAnimation());
    ASSERT_EQ(sprite->GetCurrentFrameIndex(), 2u);
    // The sprite is at the end but not paused, so Play starts over.
    sprite->Play(true);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 0u);
    EXPECT_TRUE(sprite->IsPlaying());

    // Paused on its last frame once finished, it resumes there rather than starting over.
    for (int i = 0; i < 3; ++i) sprite->Advance(0.2f);
    ASSERT_TRUE(sprite->IsEndOfAnimation());
    sprite->Pause();
    // Unlike the restart above, a Play after Pause keeps the finished frame.
    sprite->Play(true);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 2u);
    EXPECT_TRUE(sprite->IsPlaying());
}

TEST(Sprite, FrameAndClipSelection) {
    const Core::Pointer<Sprite> sprite =
        MakeSprite({MakeClip(kThreeFrames, "walk"), MakeClip({0.1f, 0.1f}, "jump"), MakeClip({}, "empty")});
    sprite->Play(true);
    // This leaves 0.05 s on frame 0's timer for the checks that follow.
    sprite->Advance(0.05f);
    sprite->SetCurrentFrameIndex(3, true); // outside the frames: ignored
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 0u);
    sprite->SetCurrentFrameIndex(0, false); // already there: the timer stays
    EXPECT_NEAR(sprite->GetTimer(), 0.05f, kTolerance);
    // Reset restarts the timer even when the frame does not change.
    sprite->SetCurrentFrameIndex(0, true);
    EXPECT_EQ(sprite->GetTimer(), 0.0f);
    // The last of walk's three frames is index 2.
    sprite->GoToLastFrame(false);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 2u);
    sprite->GoToFirstFrame(false);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 0u);

    // Selects jump by name, at index 1 of the list.
    sprite->SetCurrentAnimationName("jump", false);
    EXPECT_EQ(sprite->GetCurrentAnimationIndex(), 1u);
    EXPECT_EQ(sprite->GetCurrentAnimationName(), "jump");
    sprite->SetCurrentFrameIndex(1, false);
    // Leaves jump on frame 1 with 0.05 s on the timer.
    sprite->Advance(0.05f);
    sprite->SetCurrentAnimationName("jump", false); // the current clip without restart: nothing
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 1u);
    EXPECT_NEAR(sprite->GetTimer(), 0.05f, kTolerance);
    // Restart rewinds both the frame and the timer of the current clip.
    sprite->SetCurrentAnimationName("jump", true);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 0u);
    EXPECT_EQ(sprite->GetTimer(), 0.0f);

    sprite->SetCurrentAnimationName("Walk", false); // names compare whole and case-sensitive
    EXPECT_EQ(sprite->GetCurrentAnimationIndex(), 0u);
    // The index is the clip's position in the list given to the constructor.
    EXPECT_EQ(sprite->FindAnimation("empty"), 2u);
    sprite->SetCurrentAnimationIndex(3, true); // no such clip
    EXPECT_EQ(sprite->GetCurrentAnimationIndex(), 0u);
    // A clip without frames is selected but leaves the frame index alone; playback and the
    // frame operations then do nothing.
    sprite->SetCurrentFrameIndex(2, false);
    sprite->SetCurrentAnimationIndex(2, false);
    EXPECT_EQ(sprite->GetCurrentAnimationIndex(), 2u);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 2u);
    // Neither call changes the frame while the frameless clip is current.
    sprite->Advance(1.0f);
    sprite->GoToLastFrame(true);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 2u);
    EXPECT_TRUE(sprite->IsPlaying()); // selection leaves the playback state alone
}

TEST(Sprite, TheTextureMatrixSelectsTheFramesCell) {
    // 64 x 64 frames on a 256 x 128 sheet: u steps by 0.25, v by 0.5; row 0 is the bottom.
    struct Case {
        int column, row;
        float u0, v0;
    };
    // In the last case 260 wraps to 4, so u0 is 4 × 0.25 = 1.0, and 257 wraps to 1, so v0 is 0.5.
    // In the third case column 2 and row 1 give 0.5 and 0.5.
    const Case cases[] = {{0, 0, 0.0f, 0.0f}, {3, 0, 0.75f, 0.0f}, {2, 1, 0.5f, 0.5f}, {260, 257, 1.0f, 0.5f}};
    for (const Case& c : cases) {
        const Core::Pointer<SpriteAnimation> clip(
            new SpriteAnimation(new NamedTexture("sheet", 256, 128), 64, 64, {SpriteFrame{c.column, c.row, 1.0f}}));
        const Core::Pointer<Sprite> sprite = MakeSprite({clip});
        Math::Matrix4x4 m;
        // The matrix maps the unit square onto the cell: (0, 0) goes to (u0, v0) and (1, 1) goes
        // to (u0 + 0.25, v0 + 0.5).
        sprite->GetTextureMatrix(m);
        const Math::Vector3D low = m * Math::Vector3D(0.0f, 0.0f, 0.0f);
        const Math::Vector3D high = m * Math::Vector3D(1.0f, 1.0f, 0.0f);
        EXPECT_NEAR(low.x, c.u0, kTolerance) << c.column; // columns and rows count as 8-bit values
        EXPECT_NEAR(low.y, c.v0, kTolerance) << c.row;
        EXPECT_NEAR(high.x, c.u0 + 0.25f, kTolerance) << c.column;
        EXPECT_NEAR(high.y, c.v0 + 0.5f, kTolerance) << c.row;
    }
}

class SpriteDrawTest : public DrawableTest::DrawableScene {
protected:
    // A 64 x 64 sprite on frame 6 (column 2, row 1) below a group at (x, y, 0).
    Core::Pointer<Sprite> AddSprite(float x, float y) {
        const Core::Pointer<Sprite> sprite = MakeSprite({MakeClip(std::vector<float>(8, 0.1f))});
        // Reset starts frame 6 with the timer at 0.
        sprite->SetCurrentFrameIndex(6, true);
        AddHolder(x, y, 0.0f)->AddChild(sprite);
        return sprite;
    }
};

TEST_F(SpriteDrawTest, SubmitsOneQuadPlacedTintedAndMirroredByTheFrame) {
    const Core::Pointer<Sprite> sprite = AddSprite(100.0f, 50.0f);
    sprite->SetColor(Math::Color(0.2f, 0.4f, 0.6f, 0.1f));
    sprite->SetOpacity(0.5f);
    // The flip mirrors the quad through the world matrix, while the texture origin stays at the
    // frame's cell, as the uv check below shows.
    sprite->SetFlipHorizontal(true);
    LookFrom(500.0f);
    sprite->RenderSelf();

    ASSERT_EQ(Queue().GetDepthSortedItems().size(), 1u);
    const Engine::RenderItem& item = Queue().GetDepthSortedItems()[0];
    EXPECT_TRUE(item.useQuad);
    EXPECT_FALSE(item.overlay);
    EXPECT_EQ(item.subset, 0);
    EXPECT_EQ(item.texture, sprite->GetCurrentAnimation()->GetTexture());
    EXPECT_EQ(item.color, Math::Color(0.2f, 0.4f, 0.6f, 0.5f)); // the colour's own alpha stays out
    // The unit quad's right edge lands on the left: mirrored about the parent's vertical axis.
    const Math::Vector3D right = item.worldMatrix * Math::Vector3D(0.5f, 0.5f, 0.0f);
    // The quad is scaled to 64 x 64 about the group at (100, 50): the mirrored x is 100 − 0.5 × 64
    // = 68 and y is 50 + 0.5 × 64 = 82.
    EXPECT_NEAR(right.x, 68.0f, kTolerance);
    EXPECT_NEAR(right.y, 82.0f, kTolerance);
    const Math::Vector3D uv = item.textureMatrix * Math::Vector3D(0.0f, 0.0f, 0.0f);
    // Frame 6 is column 2, row 1, so u is 2 × 0.25 = 0.5 and v is 1 × 0.5 = 0.5.
    EXPECT_NEAR(uv.x, 0.5f, kTolerance);
    EXPECT_NEAR(uv.y, 0.5f, kTolerance);

    // The box used for culling is mirrored with it.
    Math::BoundingBox box;
    sprite->GetWorldBoundingBox(box);
    EXPECT_NEAR(box.corners[0].x, 68.0f, kTolerance);
    sprite->SetFlipHorizontal(false);
    sprite->SetFlipVertical(true);
    sprite->GetWorldBoundingBox(box);
    // With only the vertical flip, corner 0 gets x = 100 + 32 = 132, no longer mirrored, and y =
    // 50 − 32 = 18.
    EXPECT_NEAR(box.corners[0].x, 132.0f, kTolerance);
    EXPECT_NEAR(box.corners[0].y, 18.0f, kTolerance);
}

TEST_F(SpriteDrawTest, OnlyVisibleSpritesInViewOrOnTheHudAreSubmitted) {
    SetPass(0, 1);
    const Core::Pointer<Sprite> inside = AddSprite(0.0f, 0.0f);
    const Core::Pointer<Sprite> outside = AddSprite(2000.0f, 0.0f);
    const Core::Pointer<Sprite> edge = AddSprite(390.0f, 0.0f); // reaches into the view by 10
    const Core::Pointer<Sprite> hud = AddSprite(2000.0f, 0.0f);
    hud->hudObject = true;
    const Core::Pointer<Sprite> hidden = AddSprite(0.0f, 0.0f);
    hidden->SetVisible(false, false);
    // This sprite's only clip has no frames, and it is expected to submit nothing.
    const Core::Pointer<Sprite> empty = MakeSprite({MakeClip({})});
    AddHolder(0.0f, 0.0f, 0.0f)->AddChild(empty);
    LookFrom(500.0f);

    scene_->Draw(&scene_->frustum);
    // Only inside and edge are submitted: outside is culled, and the hidden and frameless sprites
    // submit nothing.
    EXPECT_EQ(Queue().GetDepthSortedItems().size(), 2u);
    // The HUD sprite goes to the overlay list even though it lies as far out as the culled one.
    ASSERT_EQ(Queue().GetOverlayItems().size(), 1u);
    EXPECT_TRUE(Queue().GetOverlayItems()[0].overlay);
}

TEST(SpriteStream, SavesAndLoadsTheClipsSharedAndThePlayback) {
    const Core::Pointer<Renderer::ITexture> sheet = Renderer::LoadTexture(DrawableTest::FrameSheetPath(), true);
    const Core::Pointer<SpriteAnimation> walk = MakeClip({0.1f, 0.2f, 0.3f}, "walk", sheet);
    walk->SetLoopStartingFrame(1);
    walk->SetLoopEndingFrame(2);
    const Core::Pointer<SpriteAnimation> jump = MakeClip({0.5f}, "jump", sheet);
    // walk appears twice in the list, to check that shared clips load back as one object.
    const Core::Pointer<Sprite> sprite = MakeSprite({walk, jump, walk});
    sprite->SetName("hero");
    sprite->SetColor(Math::Color(0.1f, 0.2f, 0.3f, 0.4f));
    sprite->SetOpacity(0.75f);
    sprite->SetAnimationSpeed(1.5f);
    sprite->SetFlipVertical(true);
    sprite->SetLoop(false);
    sprite->Play(true);
    // Reset puts frame 2's timer at 0.
    sprite->SetCurrentFrameIndex(2, true);
    // 0.125 s, even multiplied by the speed of 1.5, stays below frame 2's 0.3 s, so the sprite is
    // saved mid-frame with a non-zero timer.
    sprite->Advance(0.125f);

    const Core::Pointer<Sprite> loaded = DrawableTest::RoundTrip(sprite.Get());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), "hero");
    ASSERT_EQ(loaded->GetAnimationsCount(), 3u);
    EXPECT_EQ(loaded->GetAnimation(0), loaded->GetAnimation(2)); // one clip, as saved
    EXPECT_NE(loaded->GetAnimation(0), loaded->GetAnimation(1));
    const Core::Pointer<SpriteAnimation> clip = loaded->GetAnimation(0);
    EXPECT_EQ(clip->GetName(), "walk");
    ASSERT_EQ(clip->GetFramesCount(), 3u);
    EXPECT_EQ(clip->GetFrame(2)->column, 2);
    EXPECT_EQ(clip->GetFrame(2)->duration, 0.3f);
    EXPECT_EQ(clip->GetLoopStartingFrame(), 1);
    EXPECT_EQ(clip->GetLoopEndingFrame(), 2);
    EXPECT_EQ(clip->GetFrameWidth(), 64);
    ASSERT_TRUE(clip->GetTexture());
    // The clip's texture is loaded again from the saved file name.
    EXPECT_EQ(clip->GetTexture()->GetFileName(), DrawableTest::FrameSheetPath());
    EXPECT_EQ(clip->GetTexture()->GetWidth(), 128);
    EXPECT_EQ(loaded->GetColor(), Math::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(loaded->GetOpacity(), 0.75f);
    EXPECT_EQ(loaded->GetAnimationSpeed(), 1.5f);
    EXPECT_EQ(loaded->GetTimer(), sprite->GetTimer());
    EXPECT_EQ(loaded->GetCurrentFrameIndex(), 2u);
    EXPECT_TRUE(loaded->IsPlaying());
    EXPECT_FALSE(loaded->GetLoop());
    EXPECT_TRUE(loaded->GetFlipVertical());
    EXPECT_FALSE(loaded->GetFlipHorizontal());
}

TEST(SpriteStream, TextureNamesAreSavedToLoadBackAndOnlyResolveBelowTheExecutable) {
    const Core::String exe = DrawableTest::ExecutableDirectory();
    struct Case {
        Core::String textureName;
        Core::String saved;
        Core::String loaded; // empty: the clip loads without texture
    };
    const Case cases[] = {
        // Below the resource root: relative to it.
        {DrawableTest::FrameSheetPath(), "Animations\\test\\Frames4x2.png", DrawableTest::FrameSheetPath()},
        // Elsewhere below the executable: the full name, which loads back as it is.
        {exe + "\\Sheets\\a.png", exe + "\\Sheets\\a.png", exe + "\\Sheets\\a.png"},
        // Outside the executable's directory, or climbing out of the resource root: refused.
        {"\\tmp\\a.png", "\\tmp\\a.png", ""},
        {"..\\..\\a.png", "..\\..\\a.png", ""},
        {exe + "\\Resources\\..\\..\\a.png", exe + "\\Resources\\..\\..\\a.png", ""},
    };
    for (const Case& c : cases) {
        // An 8 x 8 texture that only carries the file name under test.
        const Core::Pointer<SpriteAnimation> clip =
            MakeClip({0.1f}, "clip", new NamedTexture(c.textureName.c_str(), 8, 8));
        Core::MemoryFile file;
        clip->Save(&file);
        Core::MemoryFile read(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
        // The saved clip starts with the frame count, the frames, the name and the texture name;
        // reading that far isolates the saved texture name.
        std::uint32_t count = 0;
        SpriteFrame frame;
        Core::String name;
        Core::String saved;
        read.ReadValue(count);
        read.ReadValue(frame);
        read >> name >> saved;
        EXPECT_EQ(saved, c.saved) << c.textureName;

        const Core::Pointer<SpriteAnimation> loaded(new SpriteAnimation);
        // A second reader over the same bytes is needed, since the first has already been read
        // past the texture name.
        Core::MemoryFile again(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
        // Load gets the whole clip's bytes whether or not the texture name is refused.
        loaded->Load(&again);
        EXPECT_EQ(loaded->GetFramesCount(), 1u) << c.textureName; // the rest of the clip loads
        const Core::Pointer<Renderer::ITexture> texture = loaded->GetTexture();
        EXPECT_EQ(texture ? texture->GetFileName() : Core::String(), c.loaded) << c.textureName;
    }
}

// Bytes of a saved sprite with the 32-bit value at `fromEnd` bytes before the end replaced.
std::vector<char> Patched(std::vector<char> bytes, std::size_t fromEnd, std::int32_t value) {
    // Writes the four bytes of value over the buffer starting at bytes.size() − fromEnd; fromEnd
    // must be at least 4 to stay inside the buffer.
    std::memcpy(&bytes[bytes.size() - fromEnd], &value, sizeof(value));
    return bytes;
}

using SpriteStreamTest = DrawableTest::DrawableScene;

TEST_F(SpriteStreamTest, CorruptStreamsLoadSomethingSafeToPlayAndDraw) {
    const Core::Pointer<Sprite> sprite = MakeSprite({MakeClip(kThreeFrames, "walk")});
    const std::vector<char> bytes = DrawableTest::SaveObject(sprite.Get());
    // A sprite ends with: ... frame index, clip index, six flag bytes.
    for (const std::vector<char>& stream : {Patched(bytes, 10, 7), Patched(bytes, 14, 99)}) {
        const Core::Pointer<Sprite> loaded(dynamic_cast<Sprite*>(DrawableTest::LoadObject(stream).Get()));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetCurrentAnimationIndex(), 0u);
        EXPECT_EQ(loaded->GetCurrentFrameIndex(), 0u);
    }
    // Every truncation: the stream gives nothing, and a sprite whose own record is cut plays and
    // draws without reading past its clips.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        // Tries every length from 0 to one byte short of the full stream.
        const std::vector<char> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(DrawableTest::LoadObject(truncated)) << length;
        const Core::Pointer<Sprite> partial = MakeSprite({MakeClip(kThreeFrames, "walk")});
        // Reading the record into a sprite that already has a clip fails, and whatever it set must
        // still keep playback and drawing within walk's three frames.
        EXPECT_FALSE(DrawableTest::LoadRecordInto(*partial, truncated)) << length;
        partial->Play(true);
        for (int i = 0; i < 4; ++i) partial->Advance(0.2f);
        partial->GoToLastFrame(true);
        partial->RenderSelf();
    }

    // A clip's loop range outside its frames gives the whole clip as loop.
    const std::vector<char> clipBytes = DrawableTest::SaveObject(MakeClip(kThreeFrames).Get());
    // A clip ends with: loop start, loop end, frame width, frame height.
    for (const std::int32_t start : {-1, 3, 1000000}) {
        const Core::Pointer<SpriteAnimation> loaded(
            dynamic_cast<SpriteAnimation*>(DrawableTest::LoadObject(Patched(clipBytes, 16, start)).Get()));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetLoopStartingFrame(), 0) << start;
        EXPECT_EQ(loaded->GetLoopEndingFrame(), 2) << start;
    }
    // A frame count far beyond the data changes nothing.
    Core::MemoryFile file;
    // The frame count is the largest 32-bit value, followed by only one 32-bit value of data.
    file.WriteValue(std::uint32_t{0xFFFFFFFFu});
    file.WriteValue(std::int32_t{1});
    const Core::Pointer<SpriteAnimation> oversized(new SpriteAnimation);
    Core::MemoryFile read(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
    oversized->Load(&read);
    // The reader reports the failure and the clip keeps no frames.
    EXPECT_TRUE(read.Failed());
    EXPECT_EQ(oversized->GetFramesCount(), 0u);
}

TEST(Sprite, CreatedByNameClonedAndSharingClips) {
    // Creating the sprite by its registered class name gives a default sprite, with colour (0, 0,
    // 0, 1) and no clips.
    const Core::Pointer<Core::Object> created(Core::ClassRegistry::Create("Engine::Sprite"));
    Sprite* const byName = dynamic_cast<Sprite*>(created.Get());
    ASSERT_NE(byName, nullptr);
    EXPECT_STREQ(byName->GetClassName(), "Engine::Sprite");
    EXPECT_EQ(byName->GetColor(), Math::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(byName->GetAnimationsCount(), 0u);
    const Core::Pointer<Core::Object> clipByName(Core::ClassRegistry::Create("Engine::SpriteAnimation"));
    EXPECT_STREQ(clipByName->GetClassName(), "Engine::SpriteAnimation");

    const Core::Pointer<Sprite> sprite = MakeSprite({MakeClip(kThreeFrames)});
    sprite->SetFlipHorizontal(true);
    sprite->Play(true);
    // 0.2 s passes two durations of 0.1 s but moves only to frame 1.
    sprite->Advance(0.2f);
    const Core::Pointer<Sprite> copy(sprite->Clone());
    // The clone shares the source's clip object instead of holding a copy.
    EXPECT_EQ(copy->GetAnimation(0), sprite->GetAnimation(0));
    EXPECT_EQ(copy->GetCurrentFrameIndex(), 1u);
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_TRUE(copy->GetFlipHorizontal());
}

} // namespace
