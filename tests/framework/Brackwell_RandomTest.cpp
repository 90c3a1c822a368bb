// The framework's random draws against the engine's 15-bit generator: the formulas, the ranges
// and the rounding.

#include "Brackwell_Random.h"
#include "Core_Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

constexpr std::uint32_t kSeed = 20240607u;

// The fraction of the next value of a generator that runs in step with the engine's.
float Fraction(Core::Random& mirror) { return static_cast<float>(mirror.Next()) / 32767.0f; }

TEST(RandomTest, EveryDrawIsAFormulaOfOneValueOfTheEnginesGenerator) {
    Core::SeedRandom(kSeed);
    Core::Random mirror(kSeed);
    for (int i = 0; i < 200; ++i) {
        float t = Fraction(mirror);
        EXPECT_EQ(Brackwell::RandomFloat(-2.0f, 6.0f), -2.0f + t * 8.0f);
        t = Fraction(mirror);
        const Math::Point2D p = Brackwell::RandomPoint(Math::Point2D(1.0f, 10.0f), Math::Point2D(3.0f, 6.0f));
        EXPECT_EQ(p, Math::Point2D(1.0f + 2.0f * t, 10.0f - 4.0f * t));
        t = Fraction(mirror);
        const Math::Color c = Brackwell::RandomColor(Math::Color(0.0f, 1.0f, 0.5f, 1.0f), Math::Color(1.0f, 0.0f, 0.5f, 0.0f));
        EXPECT_EQ(c, Math::Color(t, 1.0f - t, 0.5f, 1.0f - t));
        // Rounded: t x |n|, rounded to the nearest with halves down, signed like n.
        t = Fraction(mirror);
        const float x = t * 7.0f;
        const int k = static_cast<int>(x);
        EXPECT_EQ(Brackwell::RandomRounded(-7), -(x - static_cast<float>(k) > 0.5f ? k + 1 : k));
    }
}

TEST(RandomTest, RandomRoundedOfOneIsOneOnlyAboveAHalf) {
    Core::SeedRandom(kSeed);
    Core::Random mirror(kSeed);
    for (int i = 0; i < 500; ++i) {
        const int r = mirror.Next();
        EXPECT_EQ(Brackwell::RandomRounded(1), static_cast<float>(r) / 32767.0f > 0.5f ? 1 : 0) << r;
    }
    EXPECT_EQ(Brackwell::RandomRounded(0), 0);
}

TEST(RandomTest, RandomIntCoversBothEndsInEitherOrder) {
    Core::SeedRandom(kSeed);
    struct Case {
        int min;
        int max;
        std::set<int> values;
    };
    const Case cases[] = {{3, 5, {3, 4, 5}}, {5, 3, {3, 4, 5}}, {-1, 1, {-1, 0, 1}}, {4, 4, {4}}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(Brackwell::RandomInt(c.min, c.max));
        EXPECT_EQ(seen, c.values) << c.min << ".." << c.max;
    }
    // The widest span stays inside its bounds (and, under the sanitizer, computes without overflow).
    for (int i = 0; i < 200; ++i) {
        const int value = Brackwell::RandomInt(INT_MIN, INT_MAX);
        const int reversed = Brackwell::RandomInt(INT_MAX, INT_MIN);
        EXPECT_TRUE(value >= INT_MIN && value <= INT_MAX);
        EXPECT_TRUE(reversed >= INT_MIN && reversed <= INT_MAX);
    }
    EXPECT_GE(Brackwell::RandomRounded(INT_MIN), INT_MIN);
}

} // namespace
