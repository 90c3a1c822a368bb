#include "Internal_AncillaryClears.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Renderer::AncillaryClears;

TEST(AncillaryClears, AClearIsNeededUntilAWholeClearAndAgainAfterAWritingDraw) {
    AncillaryClears clears;
    EXPECT_TRUE(clears.DepthClearNeeded(1.0f));
    EXPECT_TRUE(clears.StencilClearNeeded(0));

    clears.NoteDepthClear(1.0f, true);
    clears.NoteStencilClear(0, true);
    EXPECT_FALSE(clears.DepthClearNeeded(1.0f));
    EXPECT_FALSE(clears.StencilClearNeeded(0));
    // Another value still changes the buffer.
    EXPECT_TRUE(clears.DepthClearNeeded(0.5f));
    EXPECT_TRUE(clears.StencilClearNeeded(1));
    EXPECT_TRUE(clears.DepthClearNeeded(std::nanf("")));

    // A draw that writes neither keeps both known; each buffer is forgotten by its own writes.
    clears.NoteDraw(false, false);
    EXPECT_FALSE(clears.DepthClearNeeded(1.0f));
    clears.NoteDraw(true, false);
    EXPECT_TRUE(clears.DepthClearNeeded(1.0f));
    EXPECT_FALSE(clears.StencilClearNeeded(0));
    clears.NoteDraw(false, true);
    EXPECT_TRUE(clears.StencilClearNeeded(0));
}

TEST(AncillaryClears, APartClearOrANewBufferLeavesNothingKnown) {
    AncillaryClears clears;
    clears.NoteDepthClear(1.0f, true);
    clears.NoteStencilClear(0, true);
    // A scissored or masked clear to another value leaves two values in the buffer.
    clears.NoteDepthClear(0.5f, false);
    clears.NoteStencilClear(2, false);
    EXPECT_TRUE(clears.DepthClearNeeded(1.0f));
    EXPECT_TRUE(clears.DepthClearNeeded(0.5f));
    EXPECT_TRUE(clears.StencilClearNeeded(0));
    EXPECT_TRUE(clears.StencilClearNeeded(2));

    clears.NoteDepthClear(1.0f, true);
    clears.NoteStencilClear(0, true);
    clears.Forget();
    EXPECT_TRUE(clears.DepthClearNeeded(1.0f));
    EXPECT_TRUE(clears.StencilClearNeeded(0));
}

} // namespace
