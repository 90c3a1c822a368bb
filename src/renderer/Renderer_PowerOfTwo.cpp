/*
 * Bit arithmetic on the unsigned bits of a size, rounding it to powers of two.
 */
#include "Renderer_PowerOfTwo.h"

namespace Renderer {

namespace {

unsigned HighestBit(unsigned a) {
    // Doubles bit while half of a is at least bit, which leaves the highest set bit without
    // overflowing bit. For a = 12, half is 6 and bit goes 1, 2, 4, 8, then stops.
    unsigned bit = 1u;
    while ((a >> 1) >= bit) bit <<= 1;
    return bit;
}

} // namespace

bool IsPowerOfTwo(int a) {
    const unsigned u = static_cast<unsigned>(a);
    return u != 0u && (u & (u - 1u)) == 0u;
}

unsigned NextPowerOfTwo(int a) {
    const unsigned u = static_cast<unsigned>(a);
    if (u == 0u) return 1u;
    const unsigned highest = HighestBit(u);
    // Doubling a top bit would overflow to 0, so an input with the top bit set stays at
    // 0x80000000.
    return highest >= 0x80000000u ? 0x80000000u : highest << 1;
}

unsigned PreviousPowerOfTwo(int a) {
    const unsigned u = static_cast<unsigned>(a);
    if (u <= 1u) return 1u;
    return IsPowerOfTwo(a) ? u >> 1 : HighestBit(u);
}

unsigned NearestPowerOfTwo(int a) {
    if (IsPowerOfTwo(a)) return static_cast<unsigned>(a);
    const unsigned u = static_cast<unsigned>(a);
    const unsigned below = PreviousPowerOfTwo(a);
    const unsigned above = NextPowerOfTwo(a);
    // The strict less-than sends ties to the power above.
    return u - below < above - u ? below : above;
}

} // namespace Renderer
