#pragma once
// Shared pieces of the 2D primitive tests: outputs start at a sentinel so that a test can tell
// what an operation wrote.

#include "Math_LineSegment2D.h"
#include "Math_Point2D.h"

#include <gtest/gtest.h>

namespace MathTest {

const Math::Point2D kUnwritten(-999.0f, -999.0f);
const Math::LineSegment2D kUnwrittenSegment(kUnwritten, kUnwritten);

inline void ExpectPoint(const Math::Point2D& actual, const Math::Point2D& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

} // namespace MathTest
