/*
 * Times the core library's pool allocator against malloc over 1024 blocks of 16, 64 and 512 bytes,
 * and times n objects written to a memory file and read back. Item is registered under the same
 * name its GetClassName returns, with its factory.
 */
#include "Core_File.h"
#include "Core_Memory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

void BM_PoolAllocate(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    Core::MemoryPool::Table* const table = Core::MemoryPool::Instance();
    std::vector<void*> blocks(1024);
    for (auto _ : state) {
        // All 1024 blocks are allocated before any is freed, so each pass holds 1024 live blocks
        // at its peak; Free gets the same size that Allocate got.
        for (void*& b : blocks) b = Core::MemoryPool::Allocate(table, size);
        for (void* b : blocks) Core::MemoryPool::Free(table, b, size);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(blocks.size()));
}
BENCHMARK(BM_PoolAllocate)->Arg(16)->Arg(64)->Arg(512);

void BM_MallocAllocate(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    std::vector<void*> blocks(1024);
    for (auto _ : state) {
        for (void*& b : blocks) {
            b = std::malloc(size);
            // Keeps the compiler from dropping the malloc and free pair as unused.
            benchmark::DoNotOptimize(b);
        }
        for (void* b : blocks) std::free(b);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(blocks.size()));
}
BENCHMARK(BM_MallocAllocate)->Arg(16)->Arg(64)->Arg(512);

class Item : public Core::Object {
public:
    int value = 3;
    const char* GetClassName() const override { return "Bench::Item"; }
    void Save(Core::File* f) override { f->WriteValue(value); }
    void Load(Core::File* f) override { f->ReadValue(value); }
    static Core::Object* Create() { return new Item; }
};
CORE_REGISTER_CLASS("Bench::Item", &Item::Create);

// Writing and reading n distinct objects must grow linearly with n.
void BM_ObjectStreamRoundTrip(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Core::Pointer<Item>> items;
    for (int i = 0; i < n; ++i) items.emplace_back(new Item);
    for (auto _ : state) {
        Core::MemoryFile out;
        for (auto& item : items) out.WriteObject(item.Get());
        // The reader works on the writer's buffer, and ReadObject runs n times, once per object
        // written.
        Core::MemoryFile in(out.GetBuffer().GetData(), static_cast<int>(out.GetBuffer().GetSize()));
        for (int i = 0; i < n; ++i) {
            Core::Pointer<Core::Object> read(in.ReadObject());
            benchmark::DoNotOptimize(read.Get());
        }
    }
    // With oN, the library fits the times against n (1000 and 10000).
    state.SetComplexityN(n);
}
BENCHMARK(BM_ObjectStreamRoundTrip)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
