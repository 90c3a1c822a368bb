#pragma once
// Counts the global allocations of the test binary (every form of operator new) and the bytes
// they asked for, so that a test can show that a piece of code allocates nothing, or little.

#include <cstddef>

namespace CollisionTest {

// Number of allocations since the program started.
std::size_t AllocationCount();
// Bytes asked for by those allocations (freed ones included).
std::size_t AllocatedBytes();

} // namespace CollisionTest
