// Clips cut from animation sheets: the frame size and order, the loop range shared with every
// sprite that plays the clip, and the indexed getters.

#include "SpriteTestSupport.h"

#include "../renderer/RendererTestFiles.h"

#include <gtest/gtest.h>

namespace {

using FrameworkTest::MakeClip;
using FrameworkTest::MakeSprite;

// A raw image file of that size (the texture loader reads the size from its header).
Core::String WriteSheet(RendererTest::ScratchFolder& folder, const char* name, int width, int height) {
    // The sheet holds width × height × 4 bytes, all 255, so every pixel is opaque white; both
    // sizes are widened to size_t before multiplying, e.g. 256 × 128 gives 131072 bytes.
    const std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u,
                                            255);
    // A row pitch of width × 4 means four bytes per pixel with no padding at row ends.
    return folder.Write(name, RendererTest::RawImage(0, width, height, width * 4, pixels));
}

// Frame size is the sheet size divided by the column and row counts, cut down to whole pixels, so
// 100 / 3 gives 33. The number of frames follows the delay list and not columns × rows: the first
// case has 8 cells but 6 delays. Frames fill row 0 from left to right before row 1.
TEST(SpriteAnimationTest, TheSheetIsCutIntoEqualFramesReadRowByRow) {
    struct Case {
        int width;
        int height;
        int columns;
        int rows;
        int delays;
        int frameWidth;
        int frameHeight;
        std::vector<std::pair<int, int>> cells; // column, row of each frame
    };
    // In the last case 0 columns and -2 rows both become 1, so the whole 64 × 64 sheet is a single
    // frame.
    const Case cases[] = {
        {256, 128, 4, 2, 6, 64, 64, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}}},
        {100, 30, 3, 1, 2, 33, 30, {{0, 0}, {1, 0}}},
        {64, 64, 0, -2, 1, 64, 64, {{0, 0}}}, // counts below 1 are taken as 1
    };
    RendererTest::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.columns << "x" << c.rows);
        // Each case writes a file named after its width; the widths 256, 100 and 64 differ, so no
        // case overwrites another's sheet.
        const Core::String sheet = WriteSheet(folder, (std::to_string(c.width) + ".raw").c_str(), c.width, c.height);
        std::vector<float> delays;
        // Delays of 0.05, 0.10, 0.15 and so on are all different, so each GetFrameDelay check also
        // tells the frames apart.
        for (int i = 0; i < c.delays; ++i) delays.push_back(0.05f * static_cast<float>(i + 1));
        const Core::Pointer<Brackwell::SpriteAnimation> clip =
            new Brackwell::SpriteAnimation(sheet, c.columns, c.rows, delays);
        EXPECT_EQ(clip->GetFrameWidth(), c.frameWidth);
        EXPECT_EQ(clip->GetFrameHeight(), c.frameHeight);
        EXPECT_EQ(clip->GetImagePath(), sheet);
        // ASSERT ends the case here, so the loop below never reads cells or frames past the count
        // that exists.
        ASSERT_EQ(clip->GetFramesCount(), c.delays);
        const Engine::SpriteAnimation* const engineClip = clip->GetEngineAnimation();
        for (int i = 0; i < c.delays; ++i) {
            const Engine::SpriteFrame* const frame = engineClip->GetFrame(static_cast<std::uint32_t>(i));
            EXPECT_EQ(std::make_pair(frame->column, frame->row), c.cells[static_cast<std::size_t>(i)]) << i;
            EXPECT_FLOAT_EQ(clip->GetFrameDelay(i), delays[static_cast<std::size_t>(i)]);
        }
        // A new clip loops over all of its frames, from 0 to count - 1, e.g. 0 to 5 for six
        // delays.
        EXPECT_EQ(clip->GetLoopStartingFrame(), 0);
        EXPECT_EQ(clip->GetLoopEndingFrame(), c.delays - 1);
        EXPECT_EQ(engineClip->GetFrameWidth(), c.frameWidth);
    }
}

TEST(SpriteAnimationTest, TheNameAndLoopRangeLiveInTheSharedEngineClip) {
    const Core::Pointer<Brackwell::SpriteAnimation> clip = MakeClip({0.1f, 0.1f, 0.1f, 0.1f}, "Gear");
    EXPECT_EQ(clip->GetName(), "Gear");
    EXPECT_EQ(clip->GetEngineAnimation()->GetName(), "Gear");
    const Core::Pointer<Brackwell::Sprite> a = MakeSprite({clip});
    const Core::Pointer<Brackwell::Sprite> b = MakeSprite({clip});
    // Both sprites hold the same clip, so the loop range set on it below shows through sprite b as
    // well.
    EXPECT_EQ(a->GetAnimation(0), b->GetAnimation(0));
    ASSERT_TRUE(clip->SetLoopStartingFrame(1));
    ASSERT_TRUE(clip->SetLoopEndingFrame(2));
    EXPECT_EQ(b->GetAnimation(0)->GetLoopStartingFrame(), 1);
    EXPECT_EQ(b->GetAnimation(0)->GetLoopEndingFrame(), 2);
    // Frames outside the clip are refused: playback would jump to them unchecked.
    for (const int frame : {-1, 4, 100}) {
        // -1 lies below the frames and 4 equals the count of four; every refused call leaves the
        // range at 1 to 2.
        EXPECT_FALSE(clip->SetLoopStartingFrame(frame)) << frame;
        EXPECT_FALSE(clip->SetLoopEndingFrame(frame)) << frame;
    }
    EXPECT_EQ(clip->GetLoopStartingFrame(), 1);
    EXPECT_EQ(clip->GetLoopEndingFrame(), 2);
    // Delays outside frames 0 to 3 answer 0 rather than failing.
    EXPECT_EQ(clip->GetFrameDelay(-1), 0.0f);
    EXPECT_EQ(clip->GetFrameDelay(4), 0.0f);
}

// With no delays the count is 0 and the loop end is 0, not -1; even frame 0 is refused as loop
// start. Advancing a whole second leaves the sprite on frame 0 with a delay of 0.
TEST(SpriteAnimationTest, AClipWithoutDelaysHasNoFramesAndNeverPlays) {
    const Core::Pointer<Brackwell::SpriteAnimation> clip = MakeClip({});
    EXPECT_EQ(clip->GetFramesCount(), 0);
    EXPECT_EQ(clip->GetLoopEndingFrame(), 0);
    EXPECT_FALSE(clip->SetLoopStartingFrame(0));
    const Core::Pointer<Brackwell::Sprite> sprite = MakeSprite({clip});
    sprite->Play(true);
    sprite->GetEngineSprite()->Advance(1.0f);
    EXPECT_EQ(sprite->GetCurrentFrameIndex(), 0);
    EXPECT_EQ(sprite->GetCurrentFrameDelay(), 0.0f);
}

} // namespace
