#include "Core_Initializer.h"

#include "Core_Clock.h"
#include "Core_Memory.h"
#include "PAL_ThreadManager.h"

#include <atomic>

namespace Core {

namespace {
std::atomic<PAL::Mutex*> g_allocationMutex{nullptr};
int g_useCount = 0;
} // namespace

namespace Internal {

PAL::ThreadManager& CoreThreadManager() {
    static PAL::ThreadManager manager;
    return manager;
}

void* AllocationMutex() { return g_allocationMutex.load(); }

} // namespace Internal

Initializer::Initializer() {
    if (++g_useCount != 1) return;
    g_allocationMutex.store(Internal::CoreThreadManager().CreateMutex(0));
    // The monotonic clock never fails here; the 32-bit millisecond source stays selectable.
    SelectTimeSource(TimeSource::PerformanceCounter);
}

Initializer::~Initializer() {
    if (--g_useCount != 0) return;
    PAL::Mutex* handle = nullptr;
    {
        const AllocationLock lock;
        handle = g_allocationMutex.exchange(nullptr);
        // The guard's release now finds no handle; the destruction below releases the lock.
        Internal::CoreThreadManager().DestroyMutex(handle);
    }
}

bool Initializer::IsStarted() { return g_useCount > 0; }

} // namespace Core
