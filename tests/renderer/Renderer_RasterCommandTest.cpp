/*
 * Checks the surface drawing the renderer queues as raster commands: how regions are clipped to
 * the viewport and the surface, skipped rows, mirrored flips, draw order, and how the queue is
 * emptied. Each test draws a surface whose pixels encode their own column and row. Flush runs the
 * queue through the fake GL and reads the frame back, so each read pixel shows which surface pixel
 * landed there. Present must put back the depth state, matrix stacks and unpack row length, and
 * must issue nothing when the queue is empty.
 */
#include "RendererTestFiles.h"
#include "RendererTestSupport.h"

#include "Renderer_DepthBufferState.h"
#include "Renderer_Surface.h"

namespace {

using namespace Renderer;
using RendererTest::BackBufferPixel;
using RendererTest::RendererFixture;
using RendererTest::Rgb;

class RasterCommands : public RendererFixture {
protected:
    // Surface pixel (column c, row r) is (c, r + 100, 7, 255).
    static Core::Pointer<Surface> Coded(int width, int height) {
        // The blank surface starts zeroed and is then filled, four bytes per pixel with rows width
        // * 4 apart.
        Core::Pointer<Surface> surface(new Surface(width, height, 0));
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                unsigned char* const p = surface->GetPixels() + (r * width + c) * 4;
                // Column and row are each stored in one byte, so this coding stays unique only up
                // to 256 columns and 156 rows; for example, column 3 of row 2 is (3, 102, 7, 255).
                p[0] = static_cast<unsigned char>(c);
                p[1] = static_cast<unsigned char>(r + 100);
                p[2] = 7;
                p[3] = 255;
            }
        }
        return surface;
    }

    // Clears to black, runs the queued commands and reads the frame back.
    std::vector<unsigned char> Flush() {
        std::vector<unsigned char> frame(IRenderer::GetPixelBufferSize(kWidth, kHeight));
        // Queued commands are only drawn here, so the frame read back shows every DrawSurface
        // issued since the last flush.
        gl_->FlushRasterCommands();
        EXPECT_TRUE(renderer_->ReadPixels(frame));
        return frame;
    }

    void Clear() { renderer_->ClearColorBuffer(Math::Color(0.0f, 0.0f, 0.0f, 1.0f)); }

    // Reads one pixel from a back-buffer frame of the window's width.
    static Rgb At(const std::vector<unsigned char>& frame, int x, int y) {
        return BackBufferPixel(frame, kWidth, x, y);
    }
    static constexpr Rgb kBlack{0, 0, 0};
};

// Every region is drawn at window row 2 from surface row 3 with 5 rows, so window rows 2 to 6 show
// surface rows 3 to 7 (green 103 to 107), and rows 1 and 7 stay black.
TEST_F(RasterCommands, RegionsAreClippedToTheViewportAndTheSurface) {
    struct Case {
        const char* what;
        int x, sourceX, width;
        // Window columns that must show surface columns, and one that must stay black.
        int firstWindow, firstSurface, lastWindow, lastSurface, black;
    };
    // The viewport is 30 pixels wide; the surface 100 x 50.
    const Case cases[] = {
        {"cut at the left", -30, 0, 100, 0, 30, 29, 59, -1},
        {"cut at the right", kWidth - 20, 0, 100, 10, 0, 29, 19, 9},
        {"clamped to the surface", 0, 90, 100, 0, 90, 9, 99, 10},
        {"starting before the surface", 0, -5, 10, 5, 0, 9, 4, 4},
    };
    for (const Case& c : cases) {
        Clear();
        // Arguments run surface, window x and y, source x and y, width, height, then the two flip
        // flags.
        renderer_->DrawSurface(Coded(100, 50), c.x, 2, c.sourceX, 3, c.width, 5, false, false);
        const std::vector<unsigned char> frame = Flush();
        EXPECT_EQ(At(frame, c.firstWindow, 2), (Rgb{c.firstSurface, 103, 7})) << c.what;
        EXPECT_EQ(At(frame, c.lastWindow, 6), (Rgb{c.lastSurface, 107, 7})) << c.what;
        EXPECT_EQ(At(frame, c.lastWindow, 7), kBlack) << c.what; // above the 5 rows
        EXPECT_EQ(At(frame, c.lastWindow, 1), kBlack) << c.what;
        if (c.black >= 0) {
            EXPECT_EQ(At(frame, c.black, 4), kBlack) << c.what;
        }
    }
}

// y = -4 drops the first four surface rows, so window row 0 shows surface row 4 (green 104), row 5
// shows row 9, and row 6 stays black.
TEST_F(RasterCommands, RegionsBelowTheViewportSkipTheirCutRows) {
    Clear();
    renderer_->DrawSurface(Coded(10, 10), 0, -4, 0, 0, 10, 10, false, false);
    const std::vector<unsigned char> frame = Flush();
    EXPECT_EQ(At(frame, 0, 0), (Rgb{0, 104, 7}));
    EXPECT_EQ(At(frame, 9, 5), (Rgb{9, 109, 7}));
    EXPECT_EQ(At(frame, 9, 6), kBlack);
}

// The horizontal flip at x = 5 puts column 9 at window 5 and column 0 at window 14. The vertical
// flip at y = 10 puts surface row 3 at window row 10 and row 0 at row 13.
TEST_F(RasterCommands, FlippedRegionsFillTheSameRectangleMirrored) {
    Clear();
    renderer_->DrawSurface(Coded(10, 4), 5, 0, 0, 0, 10, 4, true, false);
    renderer_->DrawSurface(Coded(10, 4), 5, 10, 0, 0, 10, 4, false, true);
    const std::vector<unsigned char> frame = Flush();
    EXPECT_EQ(At(frame, 5, 0), (Rgb{9, 100, 7}));
    EXPECT_EQ(At(frame, 14, 0), (Rgb{0, 100, 7}));
    EXPECT_EQ(At(frame, 4, 0), kBlack);
    EXPECT_EQ(At(frame, 15, 0), kBlack);
    EXPECT_EQ(At(frame, 5, 10), (Rgb{0, 103, 7}));
    EXPECT_EQ(At(frame, 5, 13), (Rgb{0, 100, 7}));
}

TEST_F(RasterCommands, LaterCommandsDrawOverEarlierOnesAndTheQueueEmpties) {
    Clear();
    Core::Pointer<Surface> first = Coded(10, 10);
    renderer_->DrawSurface(first, 0, 0, 0, 0, 10, 10, false, false);
    // The command keeps its surface: the caller may let go at once.
    first = nullptr;
    // The second region starts at column 5, so from there on it replaces the first: window 5 shows
    // its column 0.
    renderer_->DrawSurface(Coded(10, 10), 5, 0, 0, 0, 10, 10, false, false);
    renderer_->DrawSurface(nullptr, 0, 0, 0, 0, 10, 10, false, false);
    renderer_->DrawSurface(Coded(10, 10), kWidth, 0, 0, 0, 10, 10, false, false);
    // The null-surface command and the one at x = kWidth, wholly outside, are still counted among
    // the four queued.
    EXPECT_EQ(gl_->GetQueuedRasterCommandCount(), 4);
    const std::vector<unsigned char> frame = Flush();
    EXPECT_EQ(gl_->GetQueuedRasterCommandCount(), 0);
    EXPECT_EQ(At(frame, 4, 0), (Rgb{4, 100, 7}));
    EXPECT_EQ(At(frame, 5, 0), (Rgb{0, 100, 7}));
    EXPECT_EQ(At(frame, 14, 0), (Rgb{9, 100, 7}));
}

TEST_F(RasterCommands, PresentRestoresTheDepthStateAndMatricesAndDoesNothingWhenEmpty) {
    // An empty queue issues nothing: the matrix mode the renderer left stays.
    ASSERT_EQ(Integer(GL_MATRIX_MODE), GL_TEXTURE);
    renderer_->Present();
    EXPECT_EQ(Integer(GL_MATRIX_MODE), GL_TEXTURE);

    DepthBufferState depth;
    depth.function = CompareGreater;
    depth.testEnabled = true;
    depth.writeEnabled = true;
    renderer_->SetDepthBufferState(depth);
    // Stack depths are recorded so that every matrix push made while drawing must be matched by a
    // pop.
    const GLint modelViewDepth = Integer(GL_MODELVIEW_STACK_DEPTH);
    const GLint projectionDepth = Integer(GL_PROJECTION_STACK_DEPTH);
    renderer_->DrawSurface(Coded(4, 4), 0, 0, 0, 0, 4, 4, false, false);
    renderer_->Present();

    DepthBufferState after;
    renderer_->GetDepthBufferState(after);
    EXPECT_EQ(after.function, CompareGreater);
    EXPECT_TRUE(after.testEnabled);
    EXPECT_TRUE(after.writeEnabled);
    EXPECT_EQ(Integer(GL_DEPTH_FUNC), GL_GREATER);
    EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), modelViewDepth);
    EXPECT_EQ(Integer(GL_PROJECTION_STACK_DEPTH), projectionDepth);
    // Only a non-empty Present leaves modelview current. Together with the unpack row length of 0,
    // these are the values it resets after drawing.
    EXPECT_EQ(Integer(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(Integer(GL_UNPACK_ROW_LENGTH), 0);
    EXPECT_EQ(gl_->GetQueuedRasterCommandCount(), 0);
}

} // namespace
