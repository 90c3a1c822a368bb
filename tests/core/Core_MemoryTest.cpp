#include "Core_Initializer.h"
#include "Core_Memory.h"
#include "Core_String.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer allocator's view of a block.
extern "C" int __sanitizer_get_ownership(const volatile void* pointer);
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
#endif

#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

using Core::MemoryPool;

// Each test uses size classes of its own: the pool is process-wide and only grows.
TEST(MemoryPool, SmallSizesShareTheMinimumBlockButKeepTheirOwnClass) {
    MemoryPool::Table* const table = MemoryPool::Instance();
    void* const zero = MemoryPool::Allocate(table, 0);
    void* const three = MemoryPool::Allocate(table, 3);
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(table->classes[0]->blockSize, MemoryPool::kMinimumBlock);
    EXPECT_EQ(table->classes[3]->blockSize, MemoryPool::kMinimumBlock);
    EXPECT_NE(table->classes[0], table->classes[3]);
    MemoryPool::Free(table, zero, 0);
    MemoryPool::Free(table, three, 3);
}

TEST(MemoryPool, LargestPooledSizeAndSystemSize) {
    MemoryPool::Table* const table = MemoryPool::Instance();
    void* const pooled = MemoryPool::Allocate(table, 4095);
    void* const system = MemoryPool::Allocate(table, 4096);
    EXPECT_EQ(MemoryPool::ChunkCount(4095), 1u);
    EXPECT_EQ(table->classes[4095]->blockSize, 4095u);
    MemoryPool::Free(table, pooled, 4095);
    MemoryPool::Free(table, system, 4096);
}

// The pool hands a released block out again first; bypassed, the block goes back to the system.
// Either way the size class counts it as free again.
TEST(MemoryPool, ReleasedBlockComesBackFirst) {
    MemoryPool::Table* const table = MemoryPool::Instance();
    void* const a = MemoryPool::Allocate(table, 77);
    const std::size_t freeWhileHeld = MemoryPool::FreeBlockCount(77);
    MemoryPool::Free(table, a, 77);
    EXPECT_EQ(MemoryPool::FreeBlockCount(77), freeWhileHeld + 1);
    void* const b = MemoryPool::Allocate(table, 77);
    if (!MemoryPool::kBypass) {
        EXPECT_EQ(a, b);
    }
    EXPECT_EQ(MemoryPool::FreeBlockCount(77), freeWhileHeld);
    MemoryPool::Free(table, b, 77);
}

TEST(MemoryPool, GrowsByChunksOf256Blocks) {
    MemoryPool::Table* const table = MemoryPool::Instance();
    std::vector<void*> blocks;
    for (int i = 0; i < 256; ++i) blocks.push_back(MemoryPool::Allocate(table, 333));
    EXPECT_EQ(MemoryPool::ChunkCount(333), 1u);
    EXPECT_EQ(MemoryPool::FreeBlockCount(333), 0u);
    // Blocks of one chunk come out in ascending address order.
    if (!MemoryPool::kBypass) {
        EXPECT_LT(blocks[0], blocks[1]);
    }
    blocks.push_back(MemoryPool::Allocate(table, 333));
    EXPECT_EQ(MemoryPool::ChunkCount(333), 2u);
    EXPECT_EQ(MemoryPool::FreeBlockCount(333), 255u);
    for (void* b : blocks) MemoryPool::Free(table, b, 333);
    EXPECT_EQ(MemoryPool::FreeBlockCount(333), 512u);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer builds bypass the pool: each block is a system allocation of its own, so the
// leak checker sees an engine object that is never released.
TEST(MemoryPool, SanitizerBuildsAllocateEachBlockFromTheSystem) {
    MemoryPool::Table* const table = MemoryPool::Instance();
    void* const blocks[2] = {MemoryPool::Allocate(table, 3), MemoryPool::Allocate(table, 91)};
    EXPECT_TRUE(__sanitizer_get_ownership(blocks[0]));
    EXPECT_TRUE(__sanitizer_get_ownership(blocks[1]));
    EXPECT_EQ(__sanitizer_get_allocated_size(blocks[0]), MemoryPool::kMinimumBlock);
    EXPECT_EQ(__sanitizer_get_allocated_size(blocks[1]), 91u);
    MemoryPool::Free(table, blocks[0], 3);
    MemoryPool::Free(table, blocks[1], 91);
}
#endif

struct Small : Core::Base {
    int value = 7;
};

TEST(MemoryPool, AllocationWorksBeforeAndDuringCoreLifetimeFromManyThreads) {
    EXPECT_FALSE(Core::Initializer::IsStarted());
    delete new Small; // no lock yet
    const Core::Initializer core;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 2000; ++i) {
                Core::String s("thread string that does not fit the small buffer ");
                s += Core::String::FromInt(i);
                delete new (__FILE__, __LINE__) Small;
            }
        });
    }
    for (auto& t : threads) t.join();
}

TEST(OutOfMemory, IsABadAllocationCaughtAsTheStandardOne) {
    try {
        Core::ThrowOutOfMemory();
        FAIL() << "nothing was raised";
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
    }
}

// What the observer saw, reset by each test that installs it.
std::vector<std::pair<std::string, int>> g_seen;

void Record(void*, std::size_t, const char* file, int line) { g_seen.emplace_back(file, line); }

TEST(AllocationObserver, SeesTrackedAndUntrackedAllocationsUntilRemoved) {
    g_seen.clear();
    Core::SetAllocationObserver(&Record);
    delete new Small;
    delete new ("Label", 12) Small;
    int* const array = new ("Array", 34) int[3];
    Core::SetAllocationObserver(nullptr);
    delete[] array;
    delete new Small;
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0], std::make_pair(std::string("unknown"), -1));
    EXPECT_EQ(g_seen[1], std::make_pair(std::string("Label"), 12));
    EXPECT_EQ(g_seen[2], std::make_pair(std::string("Array"), 34));
}

} // namespace
