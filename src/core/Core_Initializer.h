#pragma once
// Core start-up and shutdown: the allocation lock and the clock's time source.

namespace PAL {
class ThreadManager;
}

namespace Core {

// The main function holds one for the program's lifetime. The first one starts Core, the
// last one stops it; nested ones only count.
class Initializer {
public:
    Initializer();
    ~Initializer();
    Initializer(const Initializer&) = delete;
    Initializer& operator=(const Initializer&) = delete;

    static bool IsStarted();
};

namespace Internal {
// Core's own thread manager, which owns the allocation mutex.
PAL::ThreadManager& CoreThreadManager();
// The allocation mutex, or null outside Core's lifetime.
void* AllocationMutex();
} // namespace Internal

} // namespace Core
