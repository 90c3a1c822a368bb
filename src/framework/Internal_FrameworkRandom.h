#pragma once
// Random ranges of the particle systems, their emitters and the jukebox's shuffle. Every draw
// takes one value r of Core's 15-bit generator and uses the fraction t = r / 32767, so a range
// [a, b] gives a + t (b - a), both ends included.

#include "Math_Color.h"
#include "Math_Point2D.h"

#include <cstdint>

namespace Brackwell::Internal {

// min + t (max - min) in single precision; min and max need no order.
float RandomFloat(float min, float max);
// The nearest integer to t |n|, a fraction of exactly one half rounding down, negated for a
// negative n: 0 to |n|, the two ends half as likely as each value between them.
std::int32_t RandomRounded(std::int32_t n);
// a + (b - a) t with one t for both components: a point on the segment from a to b.
Math::Point2D RandomPoint(const Math::Point2D& a, const Math::Point2D& b);
// from + (to - from) t channel by channel, one t for all four.
Math::Color RandomColor(const Math::Color& from, const Math::Color& to);

} // namespace Brackwell::Internal
