/*
 * Each function takes one fraction from Core's generator and interpolates a range with it.
 */
#include "Internal_FrameworkRandom.h"

#include "Core_Random.h"

#include <cstdlib>

namespace Brackwell::Internal {

namespace {

// r = 0 gives exactly 0 and r = RandomMax gives exactly 1.
float Fraction() { return static_cast<float>(Core::Rand()) / static_cast<float>(Core::RandomMax); }

} // namespace

float RandomFloat(float min, float max) { return min + Fraction() * (max - min); }

std::int32_t RandomRounded(std::int32_t n) {
    const float x = Fraction() * static_cast<float>(std::abs(n));
    const std::int32_t whole = static_cast<std::int32_t>(x);
    // For n = 10, x = 7.5 stays 7 because the fraction is not above 0.5, and x = 7.6 becomes 8.
    const std::int32_t rounded = x - static_cast<float>(whole) > 0.5f ? whole + 1 : whole;
    return n < 0 ? -rounded : rounded;
}

Math::Point2D RandomPoint(const Math::Point2D& a, const Math::Point2D& b) {
    const float t = Fraction();
    return Math::Point2D(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

Math::Color RandomColor(const Math::Color& from, const Math::Color& to) {
    const float t = Fraction();
    return Math::Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                       from.a + (to.a - from.a) * t);
}

} // namespace Brackwell::Internal
