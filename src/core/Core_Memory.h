#pragma once
// Engine allocation: the process-wide allocation lock, the small-block pool, the container
// allocator over it, and the tracked allocation forms that record a source file and line.

#include <cstddef>
#include <new>

namespace Core {

// Called after every successful allocation and before every release. It keeps nothing; it is
// the one place a leak tracker would hook in.
void TrackAllocation(void* pointer, int reserved, std::size_t size, const char* file, int line);
void TrackAllocation(void* pointer, int reserved);

// A leak tracker's hook: TrackAllocation hands every allocation to it (the untracked forms with
// the file "unknown" and the line -1). Null, the default, watches nothing. It runs under the
// allocation lock and must not allocate through the engine.
using AllocationObserver = void (*)(void* pointer, std::size_t size, const char* file, int line);
void SetAllocationObserver(AllocationObserver observer);

// Scope guard over the process-wide allocation mutex. Before Core start-up and after Core
// shutdown there is no mutex and the guard does nothing.
class AllocationLock {
public:
    AllocationLock();
    ~AllocationLock();
    AllocationLock(const AllocationLock&) = delete;
    AllocationLock& operator=(const AllocationLock&) = delete;

private:
    void* handle_ = nullptr;
};

// Small-block pool: one size class per requested size below 4096 bytes, each growing by
// chunks of 256 blocks that are never given back. The pool is immortal, so statics that
// release into it during process exit stay safe.
//
// Built with BRK_POOL_BYPASS (the sanitizer builds), every block comes from the system and goes
// back to it, so a leak checker sees each engine object that is never released; the size
// classes and their chunk and free-block counts are kept exactly as the pool would keep them,
// but a chunk then holds no memory and the free list stays empty.
class MemoryPool {
public:
    static constexpr std::size_t kSizeClasses = 4096;
    static constexpr std::size_t kBlocksPerChunk = 256;
    static constexpr std::size_t kMinimumBlock = sizeof(void*) > 4 ? sizeof(void*) : 4;
#if defined(BRK_POOL_BYPASS)
    static constexpr bool kBypass = true;
#else
    static constexpr bool kBypass = false;
#endif

    struct Chunk {
        unsigned char* blocks; // null when the pool is bypassed
        Chunk* next;
    };
    struct SizeClass {
        Chunk* chunks;
        void* freeList;
        std::size_t blockSize;
        std::size_t blocksPerChunk;
        // Blocks the chunks hold that are not handed out.
        std::size_t freeBlocks;
    };
    struct Table {
        SizeClass* classes[kSizeClasses];
    };

    static Table* Instance();
    // Both return null / do nothing only for a failed system allocation; callers raise.
    static void* Allocate(Table* table, std::size_t size);
    static void Free(Table* table, void* block, std::size_t size);

    // Inspection for tests and benchmarks: the number of chunks a size class holds, and how
    // many of their blocks are not handed out.
    static std::size_t ChunkCount(std::size_t size);
    static std::size_t FreeBlockCount(std::size_t size);
};

// The engine's out-of-memory exception: a std::bad_alloc whose text reads "bad allocation".
class OutOfMemory : public std::bad_alloc {
public:
    const char* what() const noexcept override;
};

// Raises the engine's out-of-memory exception.
[[noreturn]] void ThrowOutOfMemory();

// Container allocator over the pool. It takes the allocation lock, because the sound and
// network threads build engine strings too.
template <typename T>
class Allocator {
public:
    using value_type = T;

    Allocator() noexcept = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        const AllocationLock lock;
        void* const block = MemoryPool::Allocate(MemoryPool::Instance(), n * sizeof(T));
        if (block == nullptr) ThrowOutOfMemory();
        return static_cast<T*>(block);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        const AllocationLock lock;
        MemoryPool::Free(MemoryPool::Instance(), p, n * sizeof(T));
    }

    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept { return true; }
    template <typename U>
    bool operator!=(const Allocator<U>&) const noexcept { return false; }
};

// Root of every engine class: routes object allocation through the lock and the pool.
class Base {
public:
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    static void operator delete(void* pointer, std::size_t size);
    // Runs only when a constructor called through the tracked form throws.
    static void operator delete(void* pointer, const char* file, int line);
};

} // namespace Core

// Tracked global allocation for engine objects that do not derive from Core::Base.
void* operator new(std::size_t size, const char* file, int line);
void* operator new[](std::size_t size, const char* file, int line);
void operator delete(void* pointer, const char* file, int line) noexcept;
void operator delete[](void* pointer, const char* file, int line) noexcept;

// Creates an object through the tracked allocation with this source file and line.
#define CORE_NEW new (__FILE__, __LINE__)
