#pragma once
// Whether a draw can leave a mark. A draw whose every fragment the alpha test discards writes no
// colour, depth or stencil value, yet a software rasteriser still shades each pixel it covers
// before the test throws it away: a sprite faded out, or a fade overlay waiting at opacity 0
// over the whole screen, costs as much as a visible one. The renderer leaves such draws out.

#include "Renderer_State.h"

namespace Renderer {

// What decides the alpha of a draw's fragments in the fixed-function pipeline.
struct FragmentAlphaSources {
    float currentAlpha = 1.0f;    // the current colour's alpha, before OpenGL clamps it to [0, 1]
    bool currentColorKnown = true; // false when a draw with a colour array may have changed it
    bool colorArray = false;      // per-vertex colours (or a bound vertex buffer) in place of it
    bool lighting = false;        // the material's alpha in place of it
    bool replacingUnit = false;   // a texture unit in replace mode takes the texture's alpha
    bool alphaTest = false;
    int alphaFunction = CompareAlways; // Comparison
    float alphaReference = 0.0f;
};

// The comparison of the alpha test; unknown functions pass nothing, as OpenGL's GL_NEVER.
bool AlphaTestPasses(int function, float alpha, float reference);

// True when every fragment's alpha is 0 and the alpha test discards alpha 0: the current colour
// (alpha at most 0) alone gives the alpha, and modulate, decal and blend keep a 0 alpha at 0.
bool AlphaTestDiscardsEveryFragment(const FragmentAlphaSources& sources);

} // namespace Renderer
