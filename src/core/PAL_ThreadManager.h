#pragma once
// Worker threads with stop requests, and mutexes, read-write locks and conditions whose
// handles a manager keeps, so that whatever is still alive goes with the manager.

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <list>

namespace PAL {

class ThreadManager;

// One started thread. The record belongs to its thread, which frees it when it ends; the
// manager's operations that take a record check that it is still alive before touching it.
class Thread {
public:
    using Function = void (*)(Thread*);

    bool ShouldContinue();
    void* GetData() const { return data_; }
    int GetState() const { return state_.load(); }

private:
    friend class ThreadManager;

    pthread_t id_{};
    Function run_ = nullptr;
    Function onExit_ = nullptr;
    void* data_ = nullptr;
    std::atomic<ThreadManager*> manager_{nullptr};
    std::atomic<bool> stopRequested_{false};
    std::atomic<int> state_{0};
};

// Lock objects; a handle is the address of one inside its manager's list.
struct Mutex {
    pthread_mutex_t mutex;
    // Who holds it and how often, so that its destruction can tell the caller's own hold
    // (released first) from another thread's (destruction refused).
    std::atomic<pthread_t> owner{};
    std::atomic<bool> owned{false};
    int depth = 0;
};
struct RWLock {
    pthread_rwlock_t lock;
};
struct Condition {
    pthread_cond_t condition;
    std::atomic<int> waiters{0};
};

class ThreadManager {
public:
    static int PriorityLowest;
    static int PriorityBelowNormal;
    static int PriorityNormal;
    static int PriorityAboveNormal;
    static int PriorityHighest;

    ThreadManager();
    ~ThreadManager();
    ThreadManager(const ThreadManager&) = delete;
    ThreadManager& operator=(const ThreadManager&) = delete;

    // The process-wide manager that adopts threads outliving their own manager. It is never
    // destroyed (adopted threads may still run at exit); its threads are stopped at exit.
    static ThreadManager& Platform();

    Thread* CreateThread(Thread::Function run, Thread::Function onExit, void* data, int priority,
                         bool inheritScheduling);
    void StopThread(Thread* thread, bool lowerPriority);
    void StopAllThreads(bool lowerPriority);
    // Sleeps; with a thread, polls its stop flag every millisecond and returns false on a stop.
    static bool Sleep(unsigned milliseconds, Thread* self);
    // Sleeps the calling thread for about `milliseconds` (fractions too) through the clock's
    // sleep (Core::SetMonotonicSleep); nothing for zero or less. It may end later than asked.
    static void SleepFor(double milliseconds);
    // Number of threads this manager still lists (running, not yet removed).
    int ThreadCount();

    Mutex* CreateMutex(int kind);
    RWLock* CreateRWLock();
    Condition* CreateCondition();

    bool LockMutex(Mutex* mutex);
    bool UnlockMutex(Mutex* mutex);
    bool ReadLock(RWLock* lock);
    bool WriteLock(RWLock* lock);
    bool TryWriteLock(RWLock* lock);
    bool UnlockRWLock(RWLock* lock);
    bool SignalCondition(Condition* condition, bool broadcast);
    bool WaitCondition(Condition* condition, Mutex* mutex);

    // Destroying a lock that another thread holds (or a handle this manager does not own)
    // is refused: the lock stays alive and usable, and false is returned.
    bool DestroyMutex(Mutex* mutex);
    bool DestroyRWLock(RWLock* lock);
    bool DestroyCondition(Condition* condition);

    void SetWaitLimit(int polls) { waitLimit_ = polls; }
    // Stops every thread and waits for them as a manager's destruction does, keeping the
    // manager itself; the platform manager ends this way at exit.
    void StopAndWait();

private:
    explicit ThreadManager(std::nullptr_t); // the platform manager itself
    static void* ThreadMain(void* record);
    static void ComputePriorities();
    bool Owns(const Thread* thread) const;

    pthread_t creator_{};
    // Guarded by one process-wide mutex shared by all managers, so that a thread ending while
    // its manager hands it to the platform manager always finds a live list to leave.
    std::list<Thread*> threads_;
    std::list<Mutex> mutexes_;
    std::list<RWLock> rwlocks_;
    std::list<Condition> conditions_;
    bool shuttingDown_ = false;
    int waitLimit_ = 500;
};

} // namespace PAL
