/*
 * Keeps a locked map from registered addresses to generations. MakeScriptHandle fills it,
 * IsScriptHandleLive checks it and ForgetScriptHandles erases it by address range. A freed address
 * that is pushed again gets a fresh generation, so older handles to it no longer match.
 */
#include "Core_ScriptHandles.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

namespace Core {

namespace {

struct HandleRegistry {
    std::mutex mutex;
    // Address -> generation; ordered, so a freed block forgets its members too.
    std::map<std::uintptr_t, std::uint64_t> generations;
    // Starts at the owned generation, so registered generations begin at 1 and never equal it.
    std::uint64_t lastGeneration = kOwnedScriptHandle;
    // Read without the lock, so freeing memory costs nothing while no script holds an object.
    std::atomic<std::size_t> count{0};
};

HandleRegistry& Registry() {
    // Never destroyed: objects freed during static destruction still consult it.
    static HandleRegistry* const registry = new HandleRegistry;
    return *registry;
}

} // namespace

ScriptHandle MakeScriptHandle(void* address) {
    HandleRegistry& registry = Registry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    // An address already registered keeps its generation, so pushing the same live object twice
    // gives equal handles.
    const auto inserted = registry.generations.emplace(reinterpret_cast<std::uintptr_t>(address), 0);
    if (inserted.second) {
        inserted.first->second = ++registry.lastGeneration;
        registry.count.store(registry.generations.size(), std::memory_order_relaxed);
    }
    return ScriptHandle{address, inserted.first->second};
}

bool IsScriptHandleLive(const ScriptHandle& handle) {
    if (handle.generation == kOwnedScriptHandle) return true;
    HandleRegistry& registry = Registry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.generations.find(reinterpret_cast<std::uintptr_t>(handle.address));
    return found != registry.generations.end() && found->second == handle.generation;
}

void ForgetScriptHandles(const void* begin, std::size_t size) {
    HandleRegistry& registry = Registry();
    // The lock-free read lets frees skip the mutex while nothing is registered.
    if (begin == nullptr || registry.count.load(std::memory_order_relaxed) == 0) return;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(begin);
    const std::lock_guard<std::mutex> lock(registry.mutex);
    auto& generations = registry.generations;
    // A size of 0 is widened to 1, so a single address is still forgotten. With size 16, every key
    // from begin to begin+15 is erased.
    generations.erase(generations.lower_bound(first), generations.lower_bound(first + (size > 0 ? size : 1)));
    registry.count.store(generations.size(), std::memory_order_relaxed);
}

std::size_t ScriptHandleCount() { return Registry().count.load(std::memory_order_relaxed); }

} // namespace Core
