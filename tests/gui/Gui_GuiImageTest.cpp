/*
 * Tests the nine-slice skin image. SetUp writes a scratch skin file of two frames, and each test
 * builds images from it or from the shipped skins. The tests check part areas and texture
 * coordinates, when render contexts are rebuilt, how broken frame files and foreign paths are
 * refused, the Save and Load round trip, and cloning with another skin. GuiFile produces the frame
 * file layout: a 4-byte count, then eight floats per frame, all in host byte order. Draw calls go
 * into the fixture's queue_, whose screen objects count what was queued.
 */
#include "Core_File.h"
#include "Gui_Graphics.h"
#include "Gui_GuiImage.h"
#include "Gui_ResourcePath.h"
#include "GuiTestSupport.h"

#include "../renderer/RendererTestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using GUI::GuiImage;
using GUI::NRectangle;
using GUI::SkinFrame;

// The count is copied raw and written as given, so it can disagree with the number of frames that
// follow; the broken-file test relies on this. Each frame adds eight floats in the order x, y,
// width, height, innerLeft, innerRight, innerBottom, innerTop, so two frames give 4 + 2 * 32 = 68
// bytes.
std::vector<unsigned char> GuiFile(std::uint32_t count, const std::vector<SkinFrame>& frames) {
    std::vector<unsigned char> out(4);
    std::memcpy(out.data(), &count, 4);
    for (const SkinFrame& f : frames) {
        // Copying each float through a byte array keeps its bits exactly, in host byte order.
        for (const float v : {f.x, f.y, f.width, f.height, f.innerLeft, f.innerRight, f.innerBottom, f.innerTop}) {
            unsigned char bytes[4];
            std::memcpy(bytes, &v, 4);
            out.insert(out.end(), bytes, bytes + 4);
        }
    }
    return out;
}

// Borders of 8 pixels in a 100 x 40 frame at the atlas's origin, and a second frame beside it.
const SkinFrame kFrame0 = {0, 0, 100, 40, 8, 92, 8, 32};
// innerLeft 4 and innerRight 96 of a 100-wide frame give borders of 4 on each side. A 200-wide
// image on this frame has a centre 200 - 4 - 4 = 192 wide.
const SkinFrame kFrame1 = {100, 0, 100, 40, 4, 96, 4, 36};
// The atlas is missing: the texture cache's 256 x 256 stand-in gives the texture size.
constexpr float kAtlas = 256.0f;

class GuiImageTest : public GuiTest::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // The file must exist before any image is built, because the constructor already reads the
        // frames, as GetFrameCount right after construction shows.
        folder_.Write("Skin.gui", GuiFile(2, {kFrame0, kFrame1}));
    }
    // Every image from Make uses the scratch skin and sits at (10, 20), the offset in the expected
    // numbers below.
    Core::Pointer<GuiImage> Make(float width, float height) {
        Core::Pointer<GuiImage> image(new GuiImage(folder_.EnginePath("Skin"), GUI::Size(width, height)));
        image->SetPosition(Math::Point2D(10, 20));
        return image;
    }

    RendererTest::ScratchFolder folder_;
    // The 1000-square clip covers everything these tests draw, so clipping never removes a part
    // unless a test narrows it.
    const NRectangle screen_{0, 0, 1000, 1000};
};

TEST_F(GuiImageTest, NineSlicesStretchTheMiddleAndKeepTheCorners) {
    const Core::Pointer<GuiImage> image = Make(200, 50);
    // left, bottom, width, height of parts 0 to 8 (rows from the top).
    const float expected[9][4] = {
        {10, 62, 8, 8},   {18, 62, 184, 8},   {202, 62, 8, 8},
        {10, 28, 8, 34},  {18, 28, 184, 34},  {202, 28, 8, 34},
        {10, 20, 8, 8},   {18, 20, 184, 8},   {202, 20, 8, 8},
    };
    // With 8-pixel borders and a 200 x 50 image at (10, 20), the middle column is 200 - 16 = 184
    // wide from x 18, and the right column starts at 10 + 200 - 8 = 202. The middle row is 50 - 16
    // = 34 high from y 28, and the top row starts at 20 + 50 - 8 = 62.
    for (int k = 0; k < GuiImage::kPartCount; ++k) {
        EXPECT_TRUE(image->GetPart(k).HasSameArea(NRectangle(expected[k][0], expected[k][1], expected[k][2], expected[k][3])))
            << "part " << k;
    }
    // Every part of the middle column spans the frame's middle column of the atlas.
    for (const int k : {GuiImage::PartTop, GuiImage::PartCentre, GuiImage::PartBottom}) {
        // Texture coordinates are atlas pixels divided by the atlas size; for example, innerLeft 8
        // becomes 8 / 256 = 0.03125.
        EXPECT_FLOAT_EQ(image->GetPart(k).texCoords[0].x, 8 / kAtlas) << k;
        EXPECT_FLOAT_EQ(image->GetPart(k).texCoords[1].x, 92 / kAtlas) << k;
    }
    // The top row's corner 0 lies at innerTop 32 and its corner 2 at the frame's height 40.
    EXPECT_FLOAT_EQ(image->GetPart(GuiImage::PartTop).texCoords[0].y, 32 / kAtlas);
    EXPECT_FLOAT_EQ(image->GetPart(GuiImage::PartTop).texCoords[2].y, 40 / kAtlas);
    // Corner 2 of the bottom-right part reaches the frame's right edge, x + width = 0 + 100.
    EXPECT_FLOAT_EQ(image->GetPart(GuiImage::PartBottomRight).texCoords[2].x, 100 / kAtlas);

    image->Draw(screen_);
    // All nine parts have area here, so each one is queued.
    EXPECT_EQ(queue_->GetScreenObjects().size(), 9u);
}

TEST_F(GuiImageTest, BelowTheBordersTheMiddleVanishesAndTheCornersOverlap) {
    const Core::Pointer<GuiImage> image = Make(10, 10);
    // A 10 x 10 image is smaller than two 8-pixel borders together, and 10 - 16 is negative. The
    // middle column and row are therefore held at 0 width or height.
    EXPECT_EQ(image->GetPart(GuiImage::PartTop).width, 0.0f);
    EXPECT_EQ(image->GetPart(GuiImage::PartLeft).height, 0.0f);
    // The corners keep their full 8 pixels and overlap: the left one spans 10 to 18 and the right
    // one 12 to 20.
    EXPECT_EQ(image->GetPart(GuiImage::PartTopLeft).width, 8.0f);
    EXPECT_EQ(image->GetPart(GuiImage::PartTopRight).left, 12.0f); // 10 + 10 - 8
    // The top-left corner's bottom is 20 + 10 - 8 = 22.
    EXPECT_EQ(image->GetPart(GuiImage::PartTopLeft).bottom, 22.0f);
    image->Draw(screen_);
    // Only the four corners have area, so the five empty parts never reach the queue.
    EXPECT_EQ(queue_->GetScreenObjects().size(), 4u);
}

TEST_F(GuiImageTest, ContextsAreRebuiltOnlyWhenSomethingChanged) {
    const Core::Pointer<GuiImage> image = Make(200, 50);
    image->Draw(screen_);
    // Drawing clears the dirty flag.
    EXPECT_FALSE(image->IsDirty());
    // A mark the rebuild would overwrite.
    image->GetContext(GuiImage::PartCentre)->depth = 99.0f;
    // A second draw with the same clip and no change keeps the marked context.
    image->Draw(screen_);
    EXPECT_EQ(image->GetContext(GuiImage::PartCentre)->depth, 99.0f);

    // None of these marks the image dirty. Frame 0 is already current, frame 2 is past the skin's
    // two frames, the width is already 200, and the colour changes nothing.
    image->SetFrame(0);
    image->SetFrame(2);
    image->SetWidth(200);
    image->SetColor(Math::Color(1, 1, 1, 1));
    EXPECT_FALSE(image->IsDirty());
    image->Draw(screen_);
    EXPECT_EQ(image->GetContext(GuiImage::PartCentre)->depth, 99.0f);

    // A clip that differs by one pixel of width rebuilds the contexts, which resets the centre's
    // depth to 0.
    image->Draw(NRectangle(0, 0, 999, 1000));
    EXPECT_EQ(image->GetContext(GuiImage::PartCentre)->depth, 0.0f);

    // Switching to frame 1 marks the image dirty and applies the new borders at once, before any
    // draw: the left border is 4 and the centre is 200 - 4 - 4 = 192.
    image->SetFrame(1);
    EXPECT_TRUE(image->IsDirty());
    EXPECT_EQ(image->GetLeftBorder(), 4.0f);
    EXPECT_EQ(image->GetPart(GuiImage::PartCentre).width, 192.0f);
}

TEST_F(GuiImageTest, ABrokenFrameFileGivesAnImageThatDrawsNothing) {
    SkinFrame frames[2] = {kFrame0, kFrame1};
    std::vector<unsigned char> truncated = GuiFile(2, {frames[0], frames[1]});
    // Dropping the last byte leaves the first frame whole and the second one byte short.
    truncated.pop_back();
    struct Case {
        const char* what;
        bool write;
        std::vector<unsigned char> bytes;
    };
    // "missing" writes nothing and opens a name that was never written. "huge count" claims
    // 0xFFFFFFFF frames but holds one. "short count" has only 2 of the 4 count bytes.
    const Case cases[] = {
        {"missing", false, {}},
        {"empty", true, {}},
        {"no frames", true, GuiFile(0, {})},
        {"truncated", true, truncated},
        {"huge count", true, GuiFile(0xFFFFFFFFu, {kFrame0})},
        {"short count", true, {1, 0}},
    };
    for (const Case& c : cases) {
        // Each written case overwrites Broken.gui, so each image reads only its own case's bytes.
        if (c.write) folder_.Write("Broken.gui", c.bytes);
        const char* const name = c.write ? "Broken" : "Missing";
        const Core::Pointer<GuiImage> image(new GuiImage(folder_.EnginePath(name), GUI::Size(50, 50)));
        // A count of 0 means the whole file is refused; even the truncated file's complete first
        // frame is not kept.
        EXPECT_EQ(image->GetFrameCount(), 0u) << c.what;
        EXPECT_FALSE(image->IsVisible()) << c.what;
        // Setting a frame, resizing and drawing on a frameless image all queue nothing.
        image->SetFrame(0);
        image->SetWidth(70);
        image->Draw(screen_);
        EXPECT_TRUE(queue_->GetScreenObjects().empty()) << c.what;
    }
    // A skin name that climbs out of the skins folder opens nothing.
    const Core::Pointer<GuiImage> outside(new GuiImage(GUI::GetSkinPath("..\\Fonts"), GUI::Size(50, 50)));
    EXPECT_EQ(outside->GetFrameCount(), 0u);
    // No texture is loaded either.
    EXPECT_FALSE(outside->GetTexture());
}

TEST_F(GuiImageTest, SaveAndLoadKeepEverythingAndRefuseForeignPaths) {
    Core::MemoryFile frames;
    GUI::WriteSkinFrames(frames, {kFrame0, kFrame1});
    // A 4-byte count and two frames of eight 4-byte floats make 4 + 64 = 68 bytes, the same layout
    // GuiFile builds.
    EXPECT_EQ(frames.GetBuffer().GetSize(), 68u);

    const Core::Pointer<GuiImage> image(new GuiImage(GUI::GetSkinPath("DefaultButtonSkin"), GUI::Size(75, 25)));
    ASSERT_EQ(image->GetFrameCount(), 5u);
    image->SetFrame(3);
    image->SetPosition(Math::Point2D(5, 6));
    image->SetColor(Math::Color(0.5f, 0.25f, 1, 1));
    image->SetOpacity(0.75f);
    image->SetDepth(4);
    image->Draw(NRectangle(0, 0, 50, 50));
    Core::MemoryFile file;
    image->Save(&file);

    // Create gives a blank image for Load to fill.
    const Core::Pointer<GuiImage> loaded(static_cast<GuiImage*>(GuiImage::Create()));
    Core::MemoryFile in(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
    loaded->Load(&in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(loaded->GetPath(), image->GetPath());
    EXPECT_EQ(loaded->GetFrameIndex(), 3u);
    EXPECT_EQ(loaded->GetFrameCount(), 5u);
    EXPECT_EQ(loaded->GetColor(), image->GetColor());
    EXPECT_EQ(loaded->GetOpacity(), 0.75f);
    EXPECT_EQ(loaded->GetDepth(), 4.0f);
    EXPECT_EQ(loaded->GetPosition(), Math::Point2D(5, 6));
    EXPECT_EQ(loaded->GetTopBorder(), image->GetTopBorder());
    for (int k = 0; k < GuiImage::kPartCount; ++k) {
        EXPECT_TRUE(loaded->GetPart(k).HasSameArea(image->GetPart(k)));
        EXPECT_EQ(loaded->GetPart(k).texCoords[2], image->GetPart(k).texCoords[2]);
    }
    // The loaded image is dirty, so its next draw rebuilds its contexts.
    EXPECT_TRUE(loaded->IsDirty());
    EXPECT_TRUE(loaded->GetTexture());
    // The right column (x 72 to 80) lies outside the clip: six parts each.
    loaded->Draw(NRectangle(0, 0, 50, 50));
    // Twelve is six parts from the original's draw above plus six from the loaded copy, both in
    // the same queue.
    EXPECT_EQ(queue_->GetScreenObjects().size(), 12u);

    // An image whose path lies outside the executable's folder is not read back.
    const Core::Pointer<GuiImage> foreign = Make(20, 20);
    Core::MemoryFile foreignFile;
    foreign->Save(&foreignFile);
    const Core::Pointer<GuiImage> refused(static_cast<GuiImage*>(GuiImage::Create()));
    Core::MemoryFile foreignIn(foreignFile.GetBuffer().GetData(), static_cast<int>(foreignFile.GetBuffer().GetSize()));
    refused->Load(&foreignIn);
    // Load refuses the foreign path, so the blank image keeps an empty path and no frames.
    EXPECT_TRUE(refused->GetPath().empty());
    EXPECT_EQ(refused->GetFrameCount(), 0u);

    // Cut anywhere, the record leaves the image as it was.
    for (const int size : {10, 100, 500, static_cast<int>(file.GetBuffer().GetSize()) - 1}) {
        const Core::Pointer<GuiImage> kept(static_cast<GuiImage*>(GuiImage::Create()));
        Core::MemoryFile cut(file.GetBuffer().GetData(), size);
        kept->Load(&cut);
        EXPECT_TRUE(kept->GetPath().empty()) << size;
        EXPECT_EQ(kept->GetWidth(), 32.0f) << size;
    }
}

TEST_F(GuiImageTest, ANewSkinKeepsTheLookAndTheFrame) {
    const Core::Pointer<GuiImage> image = Make(120, 30);
    image->SetFrame(1);
    image->SetColor(Math::Color(0.2f, 0.4f, 0.6f, 0.8f));
    image->SetOpacity(0.5f);
    image->SetDepth(3);
    image->SetVisible(false);
    // The clone carries the frame index, size, colour, opacity, depth and visibility over to the
    // new skin, but starts at position (0, 0).
    const Core::Pointer<GuiImage> button = image->CloneWithSkin(GUI::GetSkinPath("DefaultButtonSkin"));
    EXPECT_EQ(button->GetFrameIndex(), 1u);
    EXPECT_EQ(button->GetWidth(), 120.0f);
    EXPECT_EQ(button->GetHeight(), 30.0f);
    EXPECT_EQ(button->GetColor(), image->GetColor());
    EXPECT_EQ(button->GetOpacity(), 0.5f);
    EXPECT_EQ(button->GetDepth(), 3.0f);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_EQ(button->GetPosition(), Math::Point2D(0, 0));
    // The border comes from the button skin's frame 1, not from the scratch skin's 4.
    EXPECT_EQ(button->GetLeftBorder(), 8.0f);

    // The frame is kept when the new skin has it; otherwise the new image shows frame 0.
    const Core::Pointer<GuiImage> single = button->CloneWithSkin(folder_.EnginePath("Skin"));
    // The scratch skin has two frames, so frame 1 carries over.
    EXPECT_EQ(single->GetFrameIndex(), 1u);
    const Core::Pointer<GuiImage> fromRadio(new GuiImage(GUI::GetSkinPath("DefaultRadioButtonSkin"), GUI::Size(13, 13)));
    fromRadio->SetFrame(9);
    // Frame 9 is past the scratch skin's two frames, so the clone shows frame 0.
    EXPECT_EQ(fromRadio->CloneWithSkin(folder_.EnginePath("Skin"))->GetFrameIndex(), 0u);
}

} // namespace
