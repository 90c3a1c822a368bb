#pragma once
// Weak, checked handles for engine objects that scripts hold. A script value of an engine object
// keeps the object's address and the generation the address had when it was pushed; freeing the
// object's memory forgets the address, so a script that keeps the value past the object's end
// finds it stale instead of reaching freed memory. Handles never keep an object alive.
//
// Safe to use from any thread.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Core {

struct ScriptHandle {
    void* address = nullptr;
    std::uint64_t generation = 0;
};

// The generation of a handle that is never found stale: a copy the script owns lives as long as
// the script value.
constexpr std::uint64_t kOwnedScriptHandle = 0;

// A handle to the object at address: its current generation, a new one when the address is not
// registered.
ScriptHandle MakeScriptHandle(void* address);

// True while the handle's address is registered under the handle's generation (always for an
// owned handle's).
bool IsScriptHandleLive(const ScriptHandle& handle);

// Forgets every registered address in [begin, begin + size): handles to objects and members
// inside that memory become stale. Called when memory that may hold pushed objects is freed or
// reused.
void ForgetScriptHandles(const void* begin, std::size_t size);

// The same for the storage of a list whose entries scripts may hold, before the list lets go of
// it (reallocation, replacement, destruction).
template <typename T>
void ForgetScriptHandlesIn(const std::vector<T>& list) {
    ForgetScriptHandles(list.data(), list.capacity() * sizeof(T));
}

// The number of registered addresses, for tests.
std::size_t ScriptHandleCount();

} // namespace Core
