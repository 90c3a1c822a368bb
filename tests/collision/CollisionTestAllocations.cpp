// Replaces every form of the global operator new and delete with malloc and free plus a count.
// All forms are replaced together, so that the sanitizer sees matching pairs.

#include "CollisionTestAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic, since any thread may allocate; the counts only grow, as delete lowers neither.
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> bytes{0};

void* Allocate(std::size_t size) {
    ++allocations;
    bytes += size;
    // operator new must return a distinct non-null pointer even for size 0, and malloc(0) may
    // return null, so at least 1 byte is asked for; the count still records the requested 0.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++allocations;
    bytes += size;
    void* block = nullptr;
    // posix_memalign needs a power of two that is a multiple of sizeof(void*), so smaller
    // alignments are raised, e.g. 4 becomes 8 where pointers are 8 bytes.
    const std::size_t align = static_cast<std::size_t>(alignment) < sizeof(void*) ? sizeof(void*)
                                                                                 : static_cast<std::size_t>(alignment);
    // A failed allocation gives nullptr, which the nothrow forms return as it is and the throwing
    // forms turn into std::bad_alloc.
    return posix_memalign(&block, align, size == 0 ? 1 : size) == 0 ? block : nullptr;
}

void* AllocateOrThrow(void* block) {
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

} // namespace

namespace CollisionTest {

std::size_t AllocationCount() { return allocations.load(); }

std::size_t AllocatedBytes() { return bytes.load(); }

} // namespace CollisionTest

void* operator new(std::size_t size) { return AllocateOrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return AllocateOrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(AllocateAligned(size, a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateOrThrow(AllocateAligned(size, a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}

// Blocks from malloc and from posix_memalign are both released by free, so every form ignores its
// size and alignment arguments.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
