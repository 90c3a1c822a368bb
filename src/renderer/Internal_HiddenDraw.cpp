#include "Internal_HiddenDraw.h"

#include <algorithm>
#include <cmath>

namespace Renderer {

bool AlphaTestPasses(int function, float alpha, float reference) {
    switch (function) {
    case CompareLess: return alpha < reference;
    case CompareEqual: return alpha == reference;
    case CompareLessOrEqual: return alpha <= reference;
    case CompareGreater: return alpha > reference;
    case CompareGreaterOrEqual: return alpha >= reference;
    case CompareNotEqual: return alpha != reference;
    case CompareAlways: return true;
    default: return false;
    }
}

bool AlphaTestDiscardsEveryFragment(const FragmentAlphaSources& sources) {
    if (!sources.alphaTest || !sources.currentColorKnown || sources.colorArray || sources.lighting ||
        sources.replacingUnit) {
        return false;
    }
    // A NaN alpha or reference says nothing certain about what OpenGL makes of it.
    if (!(sources.currentAlpha <= 0.0f) || std::isnan(sources.alphaReference)) return false;
    // OpenGL clamps the reference as it clamps the colour.
    const float reference = std::clamp(sources.alphaReference, 0.0f, 1.0f);
    return !AlphaTestPasses(sources.alphaFunction, 0.0f, reference);
}

} // namespace Renderer
