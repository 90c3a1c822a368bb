#include "Renderer_AdapterInformation.h"
#include "Renderer_Extensions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Renderer::DisplayMode;
using Renderer::DisplayModes;

TEST(DisplayModes, FindBestModePicksTheNearestListedMode) {
    const DisplayModes modes({{1360, 768, 32, 60}, {1280, 720, 32, 60}, {1280, 768, 32, 60}, {1280, 720, 32, 75},
                              {800, 600, 16, 60}, {1024, 768, 16, 60}, {1280, 720, 32, 60}});
    struct Case {
        DisplayMode request;
        DisplayMode best;
    };
    const Case cases[] = {
        {{1280, 720, 32, 60}, {1280, 720, 32, 60}},   // exact
        {{1280, 700, 32, 60}, {1280, 720, 32, 60}},   // same width, next height
        {{1300, 720, 32, 60}, {1360, 768, 32, 60}},   // next width, whatever its height
        {{1280, 800, 32, 60}, {1360, 768, 32, 60}},   // taller than listed: next width, smaller height
        {{2000, 1000, 32, 60}, {1360, 768, 32, 60}},  // beyond every pair: the largest
        {{640, 480, 32, 60}, {1280, 720, 32, 60}},    // below every pair: the smallest
        {{1280, 720, 24, 60}, {1280, 720, 32, 60}},   // depth: smallest at least the request
        {{1280, 720, 64, 60}, {1280, 720, 32, 60}},   // depth: none large enough, the largest
        {{800, 600, 8, 60}, {800, 600, 16, 60}},
        {{1280, 720, 32, 70}, {1280, 720, 32, 75}},   // rate: smallest at least the request
        {{1280, 720, 32, 85}, {1280, 720, 32, 75}},   // rate: none high enough, the highest
        {{1280, 768, 32, 75}, {1280, 768, 32, 60}},   // only 60 Hz listed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modes.FindBestMode(c.request), c.best)
            << c.request.width << "x" << c.request.height << "x" << c.request.bitsPerPixel << "@"
            << c.request.refreshRate;
    }
}

TEST(DisplayModes, EmptyTableKeepsTheRequest) {
    const DisplayModes modes;
    const DisplayMode request{1280, 720, 32, 60};
    EXPECT_EQ(modes.FindBestMode(request), request);
    EXPECT_TRUE(modes.GetColorDepths().empty());
}

TEST(DisplayModes, TableIsAscendingAndCollapsesDuplicates) {
    const DisplayModes modes({{1280, 720, 32, 75}, {800, 600, 32, 60}, {1280, 720, 32, 60}, {1280, 720, 32, 60},
                              {1280, 600, 32, 60}, {640, 480, 16, 60}});
    EXPECT_EQ(modes.GetColorDepths(), (std::vector<int>{16, 32}));
    EXPECT_EQ(modes.GetResolutions(32),
              (std::vector<DisplayModes::Resolution>{{800, 600}, {1280, 600}, {1280, 720}}));
    EXPECT_EQ(modes.GetRefreshRates(32, 1280, 720), (std::vector<int>{60, 75}));
    EXPECT_TRUE(modes.GetRefreshRates(24, 1280, 720).empty());
    EXPECT_TRUE(modes.GetResolutions(8).empty());
    // The raw list keeps every mode in the driver's order.
    EXPECT_EQ(modes.GetModes().size(), 6u);
    EXPECT_EQ(modes.GetModes()[0], (DisplayMode{1280, 720, 32, 75}));
}

TEST(ExtensionString, SplitsAtEverySpace) {
    struct Case {
        const char* text;
        std::vector<Core::String> names;
    };
    const Case cases[] = {
        {"GL_A  GL_B ", {"GL_A", "", "GL_B"}}, // two spaces give an empty name, a trailing one nothing
        {"GL_A", {"GL_A"}},
        {"", {}},
        {" GL_A", {"", "GL_A"}},
        {"GL_A GL_B GL_C", {"GL_A", "GL_B", "GL_C"}},
    };
    for (const Case& c : cases) {
        std::vector<Core::String> names{"stale"};
        Renderer::SplitExtensionString(c.text, names);
        EXPECT_EQ(names, c.names) << '"' << c.text << '"';
    }
    std::vector<Core::String> names{"stale"};
    Renderer::SplitExtensionString(nullptr, names);
    EXPECT_TRUE(names.empty());
}

TEST(ExtensionString, LookUpIsExactAndCaseSensitive) {
    const std::vector<Core::String> names{"GL_ARB_multitexture", "GL_EXT_bgra"};
    EXPECT_TRUE(Renderer::HasExtensionName(names, "GL_ARB_multitexture"));
    EXPECT_FALSE(Renderer::HasExtensionName(names, "gl_arb_multitexture"));
    EXPECT_FALSE(Renderer::HasExtensionName(names, "GL_ARB_multi"));
}

} // namespace
