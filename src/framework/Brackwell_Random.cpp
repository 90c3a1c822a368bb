#include "Brackwell_Random.h"

#include "Core_Random.h"

namespace Brackwell {

namespace {

// One draw of the engine's generator as a fraction in [0, 1].
float DrawFraction() { return static_cast<float>(Core::Rand()) / static_cast<float>(Core::RandomMax); }

// The rounding of RandomRounded over a span that may not fit an int32 (RandomInt of far-apart
// bounds): 0 .. |span|, with the sign of span.
std::int64_t RoundedOffset(std::int64_t span) {
    const std::int64_t magnitude = span < 0 ? -span : span;
    const float x = DrawFraction() * static_cast<float>(magnitude);
    std::int64_t k = static_cast<std::int64_t>(x);
    if (x - static_cast<float>(k) > 0.5f) ++k;
    // Single precision can round t x |span| just past |span| for very large spans.
    if (k > magnitude) k = magnitude;
    return span < 0 ? -k : k;
}

} // namespace

std::int32_t RandomRounded(std::int32_t n) { return static_cast<std::int32_t>(RoundedOffset(n)); }

std::int32_t RandomInt(std::int32_t min, std::int32_t max) {
    const std::int64_t span = static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + RoundedOffset(span));
}

float RandomFloat(float min, float max) { return min + DrawFraction() * (max - min); }

Math::Point2D RandomPoint(const Math::Point2D& a, const Math::Point2D& b) {
    const float t = DrawFraction();
    return Math::Point2D(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

Math::Color RandomColor(const Math::Color& from, const Math::Color& to) {
    const float t = DrawFraction();
    return Math::Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                       from.a + (to.a - from.a) * t);
}

} // namespace Brackwell
