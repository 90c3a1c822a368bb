#pragma once
// Turning world coordinates into cell indices of the partition grid and of the collision tile
// maps. Positions can be anything a caller hands in (far away, infinite, NaN), so the
// conversion to an integer saturates instead of overflowing, and index ranges are cut to the
// grid before they are walked.

#include <cmath>

namespace Collision2D {
namespace Internal {

// Far beyond any grid, and far enough from the int limits that an index plus or minus a few
// cells cannot overflow.
constexpr int kCellIndexLimit = 1 << 30;

// value truncated toward zero, held to +-kCellIndexLimit; NaN gives 0.
inline int TruncateToCellIndex(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(kCellIndexLimit)) return kCellIndexLimit;
    if (value <= -static_cast<double>(kCellIndexLimit)) return -kCellIndexLimit;
    return static_cast<int>(value);
}

// The same for a float, without widening it (the limit is exact in float).
inline int TruncateToCellIndex(float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(kCellIndexLimit)) return kCellIndexLimit;
    if (value <= -static_cast<float>(kCellIndexLimit)) return -kCellIndexLimit;
    return static_cast<int>(value);
}

// The index raised to 0 and lowered to count - 1 (for count >= 1).
inline int ClampToCount(int index, int count) {
    if (index >= count) index = count - 1;
    return index < 0 ? 0 : index;
}

// Cuts the closed range first .. last to the cells 0 .. count - 1; false when nothing is left.
inline bool CutRangeToCount(int& first, int& last, int count) {
    if (first < 0) first = 0;
    if (last > count - 1) last = count - 1;
    return first <= last;
}

} // namespace Internal
} // namespace Collision2D
