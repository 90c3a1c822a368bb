#pragma once
// The framework's random draws, used by the particle emitters, the jukebox and the game's
// spawners. Each draw takes one value r of the engine's 15-bit generator (Core::Rand) and uses the
// fraction t = r / 32767 in [0, 1]; a point or a colour uses one fraction for all its components.
// Nothing here seeds the generator.

#include "Math_Color.h"
#include "Math_Point2D.h"

#include <cstdint>

namespace Brackwell {

// A whole number between 0 and n (both ends included), negated for a negative n: t x |n| rounded
// to the nearest, halves rounded down.
std::int32_t RandomRounded(std::int32_t n);
// min + RandomRounded(max - min): a whole number between the two bounds, both ends included, in
// whichever order they are given.
std::int32_t RandomInt(std::int32_t min, std::int32_t max);
// min + t x (max - min).
float RandomFloat(float min, float max);
// a + (b - a) x t: a point on the segment from a to b.
Math::Point2D RandomPoint(const Math::Point2D& a, const Math::Point2D& b);
// from + (to - from) x t in each of r, g, b and a.
Math::Color RandomColor(const Math::Color& from, const Math::Color& to);

} // namespace Brackwell
