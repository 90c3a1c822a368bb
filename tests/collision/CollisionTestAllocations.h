#pragma once
// Counts the global allocations of the test binary (every form of operator new), so that a
// test can show that a piece of code allocates nothing.

#include <cstddef>

namespace CollisionTest {

// Number of allocations since the program started.
std::size_t AllocationCount();

} // namespace CollisionTest
