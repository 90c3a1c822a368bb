/*
 * Routes engine allocations through a process-wide lock, a per-size pool and an optional observer.
 * Base's operator new and the tracked global forms take an AllocationLock, allocate (from the pool
 * for Base, from the nothrow global forms otherwise), raise OutOfMemory on null and report the
 * block to TrackAllocation. The deletes forget script handles first, then free under the lock. The
 * pool keeps one SizeClass per exact request size, grown a chunk at a time by Grow, with free
 * blocks linked through their own first bytes. Callers hold the lock around Allocate and Free,
 * because the pool itself takes none.
 */
#include "Core_Memory.h"

#include "Core_Initializer.h"
#include "Core_ScriptHandles.h"
#include "PAL_ThreadManager.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Sanitizer builds mark free pool blocks unreadable, so touching a released block is reported even
// though its memory stays with the pool.
#define CORE_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define CORE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define CORE_POISON(p, n) ((void)(p), (void)(n))
#define CORE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Core {

namespace {

std::atomic<AllocationObserver> g_observer{nullptr};

} // namespace

void TrackAllocation(void* pointer, int, std::size_t size, const char* file, int line) {
    // Acquire pairs with the release store in SetAllocationObserver, so an observer installed on
    // another thread is seen here.
    const AllocationObserver observer = g_observer.load(std::memory_order_acquire);
    if (observer != nullptr) observer(pointer, size, file, line);
}

void TrackAllocation(void*, int) {}

void SetAllocationObserver(AllocationObserver observer) { g_observer.store(observer, std::memory_order_release); }

AllocationLock::AllocationLock() : handle_(Internal::AllocationMutex()) {
    if (handle_ != nullptr) Internal::CoreThreadManager().LockMutex(static_cast<PAL::Mutex*>(handle_));
}

AllocationLock::~AllocationLock() {
    // Core shutdown destroys the mutex while holding it and clears the handle first.
    if (handle_ != nullptr && Internal::AllocationMutex() == handle_) Internal::CoreThreadManager().UnlockMutex(static_cast<PAL::Mutex*>(handle_));
}

const char* OutOfMemory::what() const noexcept { return "bad allocation"; }

void ThrowOutOfMemory() { throw OutOfMemory(); }

MemoryPool::Table* MemoryPool::Instance() {
    // Never destroyed: blocks released by other statics during exit still have a home.
    static Table* const table = static_cast<Table*>(std::calloc(1, sizeof(Table)));
    return table;
}

namespace {

// Adds one chunk of blocksPerChunk blocks and puts all of them on the free list; when either
// malloc fails it returns false and leaves the class unchanged. It is only called when freeBlocks
// is 0, so overwriting freeList drops nothing. For example, blockSize 8 gives one 2048-byte run in
// which block i holds the address of block i+1 and the last block holds null.
bool Grow(MemoryPool::SizeClass& sc) {
    auto* const chunk = static_cast<MemoryPool::Chunk*>(std::malloc(sizeof(MemoryPool::Chunk)));
    if (chunk == nullptr) return false;
    chunk->blocks = nullptr;
    if (!MemoryPool::kBypass) {
        auto* const blocks = static_cast<unsigned char*>(std::malloc(sc.blockSize * sc.blocksPerChunk));
        if (blocks == nullptr) {
            std::free(chunk);
            return false;
        }
        for (std::size_t i = 0; i < sc.blocksPerChunk; ++i) {
            unsigned char* const block = blocks + i * sc.blockSize;
            void* const next = i + 1 < sc.blocksPerChunk ? block + sc.blockSize : nullptr;
            std::memcpy(block, &next, sizeof(next));
        }
        CORE_POISON(blocks, sc.blockSize * sc.blocksPerChunk);
        chunk->blocks = blocks;
        sc.freeList = blocks;
    }
    chunk->next = sc.chunks;
    sc.chunks = chunk;
    sc.freeBlocks += sc.blocksPerChunk;
    return true;
}

} // namespace

void* MemoryPool::Allocate(Table* table, std::size_t size) {
    // Sizes of 4096 and up, and a missing table, go straight to malloc. A request of 0 asks for 1
    // byte.
    if (size >= kSizeClasses || table == nullptr) return std::malloc(size == 0 ? 1 : size);
    // The class is indexed by the exact requested size, so 24 and 25 bytes use separate classes.
    // The reference lets the lazy creation below store into the table.
    SizeClass*& sc = table->classes[size];
    if (sc == nullptr) {
        sc = static_cast<SizeClass*>(std::calloc(1, sizeof(SizeClass)));
        if (sc == nullptr) return nullptr;
        // Every block must hold a free-list pointer, so smaller requests, 0 included, get
        // kMinimumBlock bytes.
        sc->blockSize = size > kMinimumBlock ? size : kMinimumBlock;
        sc->blocksPerChunk = kBlocksPerChunk;
    }
    // Grows only when every block is handed out; a failed grow returns null for the caller to
    // raise.
    if (sc->freeBlocks == 0 && !Grow(*sc)) return nullptr;
    if (kBypass) {
        void* const block = std::malloc(sc->blockSize);
        if (block != nullptr) --sc->freeBlocks;
        return block;
    }
    void* const block = sc->freeList;
    // The block is unpoisoned before the link stored in its first bytes is read.
    CORE_UNPOISON(block, sc->blockSize);
    void* next = nullptr;
    std::memcpy(&next, block, sizeof(next));
    sc->freeList = next;
    --sc->freeBlocks;
    return block;
}

void MemoryPool::Free(Table* table, void* block, std::size_t size) {
    if (block == nullptr) return;
    if (size >= kSizeClasses || table == nullptr) {
        std::free(block);
        return;
    }
    SizeClass* const sc = table->classes[size];
    if (sc == nullptr) return; // never allocated from this class: not ours to take
    // Size must match the one given to Allocate, or the block joins another class's list.
    ++sc->freeBlocks;
    if (kBypass) {
        std::free(block);
        return;
    }
    // Pushes the block onto the head of the list, storing the old head in its first bytes before
    // it is poisoned.
    std::memcpy(block, &sc->freeList, sizeof(void*));
    CORE_POISON(block, sc->blockSize);
    sc->freeList = block;
}

namespace {

// Looks up a class without creating one: null for sizes the pool does not manage or has never
// served.
const MemoryPool::SizeClass* FindSizeClass(std::size_t size) {
    MemoryPool::Table* const table = MemoryPool::Instance();
    if (size >= MemoryPool::kSizeClasses || table == nullptr) return nullptr;
    return table->classes[size];
}

} // namespace

std::size_t MemoryPool::ChunkCount(std::size_t size) {
    // Locked so the chain is not walked while another thread's Grow links a chunk into it.
    const AllocationLock lock;
    const SizeClass* const sc = FindSizeClass(size);
    std::size_t count = 0;
    for (const Chunk* c = sc != nullptr ? sc->chunks : nullptr; c != nullptr; c = c->next) ++count;
    return count;
}

std::size_t MemoryPool::FreeBlockCount(std::size_t size) {
    const AllocationLock lock;
    const SizeClass* const sc = FindSizeClass(size);
    return sc != nullptr ? sc->freeBlocks : 0;
}

// The untracked form reports the file "unknown" and line -1 to the observer.
void* Base::operator new(std::size_t size) { return operator new(size, "unknown", -1); }

void* Base::operator new(std::size_t size, const char* file, int line) {
    const AllocationLock lock;
    void* const block = MemoryPool::Allocate(MemoryPool::Instance(), size);
    if (block == nullptr) ThrowOutOfMemory();
    // Reported only after success, so the observer never sees a null block.
    TrackAllocation(block, 0, size, file, line);
    return block;
}

void Base::operator delete(void* pointer, std::size_t size) {
    if (pointer == nullptr) return;
    // Script values of the object, or of anything inside it, turn stale before the pool can
    // hand the memory out again.
    ForgetScriptHandles(pointer, size);
    // ForgetScriptHandles uses its own mutex, so it runs before this lock is taken.
    const AllocationLock lock;
    MemoryPool::Free(MemoryPool::Instance(), pointer, size);
    TrackAllocation(pointer, 0);
}

void Base::operator delete(void*, const char*, int) { const AllocationLock lock; }

} // namespace Core

void* operator new(std::size_t size, const char* file, int line) {
    const Core::AllocationLock lock;
    // The nothrow form turns failure into null, so failure raises the engine's OutOfMemory
    // instead.
    void* const block = ::operator new(size, std::nothrow);
    if (block == nullptr) Core::ThrowOutOfMemory();
    Core::TrackAllocation(block, 0, size, file, line);
    return block;
}

void* operator new[](std::size_t size, const char* file, int line) {
    const Core::AllocationLock lock;
    void* const block = ::operator new[](size, std::nothrow);
    if (block == nullptr) Core::ThrowOutOfMemory();
    Core::TrackAllocation(block, 0, size, file, line);
    return block;
}

void operator delete(void* pointer, const char*, int) noexcept {
    if (pointer == nullptr) return;
    const Core::AllocationLock lock;
    // The release is reported while the block is still held, before the system can hand the
    // address out again.
    Core::TrackAllocation(pointer, 0);
    ::operator delete(pointer);
}

void operator delete[](void* pointer, const char*, int) noexcept {
    if (pointer == nullptr) return;
    const Core::AllocationLock lock;
    Core::TrackAllocation(pointer, 0);
    ::operator delete[](pointer);
}
