/*
 * Tests two helpers that decide whether a draw can be skipped because the alpha test rejects all
 * of its fragments. AlphaTestPasses compares an alpha with a reference under a comparison code.
 * AlphaTestDiscardsEveryFragment applies that test to a FragmentAlphaSources, which describes
 * where the fragment alpha can come from.
 */
#include "Internal_HiddenDraw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Renderer;

TEST(HiddenDraw, TheAlphaTestComparesAsOpenGLDoes) {
    struct Case {
        int function;
        float alpha;
        float reference;
        bool passes;
    };
    const Case cases[] = {
        {CompareNever, 0.5f, 0.0f, false},          {CompareLess, 0.0f, 0.5f, true},
        {CompareLess, 0.5f, 0.5f, false},           {CompareEqual, 0.5f, 0.5f, true},
        {CompareLessOrEqual, 0.5f, 0.5f, true},     {CompareGreater, 0.0f, 0.0f, false},
        {CompareGreaterOrEqual, 0.0f, 0.0f, true},  {CompareNotEqual, 0.0f, 0.0f, false},
        {CompareNotEqual, 0.1f, 0.0f, true},        {CompareAlways, 0.0f, 1.0f, true},
        {99, 0.5f, 0.0f, false},                    {-1, 0.5f, 0.0f, false},
    };
    // Codes outside the named comparisons, such as 99 or -1, never pass.
    for (const Case& c : cases) {
        EXPECT_EQ(AlphaTestPasses(c.function, c.alpha, c.reference), c.passes)
            << c.function << " " << c.alpha << " " << c.reference;
    }
}

TEST(HiddenDraw, OnlyAZeroAlphaFromTheCurrentColourThatTheTestDiscardsHidesADraw) {
    // The sprites' own state: alpha test "not equal 0", the current colour's alpha faded out.
    FragmentAlphaSources sprite;
    sprite.alphaTest = true;
    sprite.alphaFunction = CompareNotEqual;
    sprite.alphaReference = 0.0f;
    sprite.currentAlpha = 0.0f;

    struct Case {
        const char* what;
        void (*change)(FragmentAlphaSources&);
        bool hidden;
    };
    const Case cases[] = {
        {"faded out", [](FragmentAlphaSources&) {}, true},
        {"faded below 0 (OpenGL clamps it)", [](FragmentAlphaSources& s) { s.currentAlpha = -0.01f; }, true},
        {"greater than a negative reference (clamped to 0)",
         [](FragmentAlphaSources& s) {
             // The reference -1 is clamped to 0, and 0 > 0 fails, so the draw stays hidden.
             s.alphaFunction = CompareGreater;
             s.alphaReference = -1.0f;
         },
         true},
        {"the least visible alpha", [](FragmentAlphaSources& s) { s.currentAlpha = 1e-7f; }, false},
        {"a NaN alpha", [](FragmentAlphaSources& s) { s.currentAlpha = std::nanf(""); }, false},
        {"a NaN reference", [](FragmentAlphaSources& s) { s.alphaReference = std::nanf(""); }, false},
        {"no alpha test", [](FragmentAlphaSources& s) { s.alphaTest = false; }, false},
        {"a test that keeps alpha 0",
         [](FragmentAlphaSources& s) { s.alphaFunction = CompareGreaterOrEqual; }, false},
        {"less than a reference above 0",
         [](FragmentAlphaSources& s) {
             // 0 < 0.5 passes, so alpha 0 is kept and the draw is visible.
             s.alphaFunction = CompareLess;
             s.alphaReference = 0.5f;
         },
         false},
        {"a colour array", [](FragmentAlphaSources& s) { s.colorArray = true; }, false},
        {"lighting", [](FragmentAlphaSources& s) { s.lighting = true; }, false},
        {"a unit replacing the alpha", [](FragmentAlphaSources& s) { s.replacingUnit = true; }, false},
        {"the current colour unknown", [](FragmentAlphaSources& s) { s.currentColorKnown = false; }, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of the baseline and changes one thing. Any other
        // possible alpha source makes the draw count as visible: a colour array, lighting, a
        // replacing unit or an unknown current colour. A NaN alpha or reference, or a test that
        // accepts 0, does the same.
        FragmentAlphaSources sources = sprite;
        c.change(sources);
        EXPECT_EQ(AlphaTestDiscardsEveryFragment(sources), c.hidden) << c.what;
    }
}

} // namespace
