#pragma once
// Power-of-two sizes for textures, on non-negative sizes in pixels.

namespace Renderer {

// Exactly one bit set (0 is not a power of two).
bool IsPowerOfTwo(int a);
// The power of two above the highest set bit; 1 for 0; at most 0x80000000.
unsigned NextPowerOfTwo(int a);
// The highest set bit when `a` is not a power of two, half of `a` when it is; 1 for 0 and 1.
unsigned PreviousPowerOfTwo(int a);
// `a` when it is a power of two, else the nearer of the previous and the next one (the higher
// on a tie): 3 -> 4, 5 -> 4, 6 -> 8, 720 -> 512, 1280 -> 1024, 0 -> 1.
unsigned NearestPowerOfTwo(int a);

} // namespace Renderer
