/*
 * Runs detached pthreads and hands out mutex, read-write lock and condition handles that live in
 * std::list members of a ThreadManager. All of those lists are guarded by one process-wide mutex.
 * CreateThread lists a record and its thread removes and frees it on exit. Stop calls only set a
 * flag, which the thread sees through ShouldContinue or Sleep. A manager that ends waits a bounded
 * time, then moves its surviving threads to the never-destroyed platform manager. Locks that are
 * still held, or conditions that still have waiters, move to immortal graveyard lists instead of
 * being destroyed.
 */
#include "PAL_ThreadManager.h"

#include "Core_Clock.h"
#include "Core_Memory.h"

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <mutex>

namespace PAL {

// These stay 0 until ComputePriorities runs once in the first manager's constructor.
int ThreadManager::PriorityLowest = 0;
int ThreadManager::PriorityBelowNormal = 0;
int ThreadManager::PriorityNormal = 0;
int ThreadManager::PriorityAboveNormal = 0;
int ThreadManager::PriorityHighest = 0;

namespace {

// Immortal: threads may leave their lists while statics are being destroyed.
std::mutex& ThreadListMutex() {
    // Leaked on purpose so that it is never destroyed.
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
}

// Locks still held by another thread when their manager ended. Kept alive rather than freed
// under the holder's feet.
template <typename T>
std::list<T>& Graveyard() {
    // One list per lock type, leaked like the mutex above. Lists are appended to under
    // ThreadListMutex.
    static std::list<T>* const graveyard = new std::list<T>;
    return *graveyard;
}

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The monotonic clock is used, so wall-clock changes do not bend Sleep's elapsed time.
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
}

void SystemSleep(unsigned milliseconds) {
    // A zero sleep only yields the processor.
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // On an interrupt, nanosleep writes the time still left into ts, so the loop resumes with only
    // the remainder.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

template <typename T, typename H>
typename std::list<T>::iterator Find(std::list<T>& list, H* handle) {
    // Handles are matched by address against the list elements, so a foreign or stale pointer is
    // never dereferenced.
    return std::find_if(list.begin(), list.end(), [handle](const T& entry) { return &entry == handle; });
}

struct PlatformExitGuard {
    // Constructed right after the platform manager in Platform(). At exit it stops the platform's
    // threads and waits for them, without destroying the manager.
    ~PlatformExitGuard() {
ThreadManager::Platform().StopAndWait();
    }
};

} // namespace

bool Thread::ShouldContinue() {
    if (!stopRequested_.load() && manager_.load() != nullptr) return true;
    // -1 marks a thread that has seen its stop; GetState reports it.
    state_.store(-1);
    return false;
}

void ThreadManager::ComputePriorities() {
    static std::once_flag once;
    std::call_once(once, [] {
        const int lo = sched_get_priority_min(SCHED_OTHER);
        const int hi = sched_get_priority_max(SCHED_OTHER);
        PriorityLowest = lo;
        // For example, with lo 1 and hi 99: Normal 50, BelowNormal 1 + 49/2 = 25, AboveNormal 50 +
        // 49/2 = 74, Highest 99.
        PriorityNormal = (lo + hi) / 2;
        PriorityBelowNormal = lo + (PriorityNormal - lo) / 2;
        PriorityAboveNormal = PriorityNormal + (hi - PriorityNormal) / 2;
        PriorityHighest = hi;
    });
}

ThreadManager& ThreadManager::Platform() {
    // Heap-allocated and never deleted, so adopted threads can still reach it during static
    // destruction.
    static ThreadManager* const platform = new ThreadManager(nullptr);
    static PlatformExitGuard guard;
    return *platform;
}

ThreadManager::ThreadManager() : ThreadManager(nullptr) {
    // The platform manager must exist before any other so that it is still there when they end.
    Platform();
}

// creator_ records the constructing thread.
ThreadManager::ThreadManager(std::nullptr_t) : creator_(pthread_self()) { ComputePriorities(); }

ThreadManager::~ThreadManager() {
    shuttingDown_ = true;
    // Threads go first: the loop waits up to waitLimit_ polls, and any still listed then pass to
    // the platform manager.
    StopAllThreads(false);
    for (Mutex& m : mutexes_) {
        // Only the destroying thread's own nested holds are released here. Holds of other threads
        // are detected by the trylock below.
        if (m.owned.load() && pthread_equal(m.owner.load(), pthread_self())) {
            m.owned.store(false);
            for (; m.depth > 0; --m.depth) pthread_mutex_unlock(&m.mutex);
        }
    }
    for (auto it = mutexes_.begin(); it != mutexes_.end();) {
        auto next = std::next(it);
        // A successful trylock means no other thread holds the mutex. It is released again right
        // away and then destroyed.
        if (pthread_mutex_trylock(&it->mutex) == 0) {
            pthread_mutex_unlock(&it->mutex);
            pthread_mutex_destroy(&it->mutex);
            // Only the erased element's iterator is invalidated; next was saved first.
            mutexes_.erase(it);
        }
        it = next;
    }
    for (auto it = rwlocks_.begin(); it != rwlocks_.end();) {
        auto next = std::next(it);
        if (pthread_rwlock_trywrlock(&it->lock) == 0) {
            pthread_rwlock_unlock(&it->lock);
            pthread_rwlock_destroy(&it->lock);
            rwlocks_.erase(it);
        }
        it = next;
    }
    for (auto it = conditions_.begin(); it != conditions_.end();) {
        auto next = std::next(it);
        // Waiters are woken first. The condition is destroyed only when none is still inside
        // WaitCondition.
        pthread_cond_broadcast(&it->condition);
        if (it->waiters.load() == 0) {
            pthread_cond_destroy(&it->condition);
            conditions_.erase(it);
        }
        it = next;
    }
    // Whatever is still held by another thread lives on.
    const std::lock_guard<std::mutex> guard(ThreadListMutex());
    Graveyard<Mutex>().splice(Graveyard<Mutex>().end(), mutexes_);
    Graveyard<RWLock>().splice(Graveyard<RWLock>().end(), rwlocks_);
    Graveyard<Condition>().splice(Graveyard<Condition>().end(), conditions_);
}

void ThreadManager::StopAndWait() {
    shuttingDown_ = true;
    StopAllThreads(false);
    // Cleared again so the manager can take new threads afterwards.
    shuttingDown_ = false;
}

bool ThreadManager::Owns(const Thread* thread) const {
    return std::find(threads_.begin(), threads_.end(), thread) != threads_.end();
}

Thread* ThreadManager::CreateThread(Thread::Function run, Thread::Function onExit, void* data, int priority,
                                    bool inheritScheduling) {
    if (run == nullptr) return nullptr;
    Thread* const record = new (__FILE__, __LINE__) Thread;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        delete record;
        return nullptr;
    }
    sched_param param{};
    param.sched_priority = priority;
    // Detached threads are never joined; the thread frees its own record when it ends.
    bool ok = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0;
    if (inheritScheduling) {
        // Inheriting uses the creator's scheduling and ignores priority. Otherwise SCHED_OTHER
        // with the given priority is set explicitly.
        ok = ok && pthread_attr_setinheritsched(&attributes, PTHREAD_INHERIT_SCHED) == 0;
    } else {
        ok = ok && pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED) == 0 &&
             pthread_attr_setschedpolicy(&attributes, SCHED_OTHER) == 0 &&
             pthread_attr_setschedparam(&attributes, &param) == 0;
    }
    if (!ok) {
        pthread_attr_destroy(&attributes);
        delete record;
        return nullptr;
    }
    record->run_ = run;
    record->onExit_ = onExit;
    record->data_ = data;
    // The manager is set before the thread exists, so ShouldContinue is true from the thread's
    // first call.
    record->manager_.store(this);

    // The lock is held across pthread_create. ThreadMain blocks on the same lock until the record
    // is listed and id_ is set, and a failed create can take the record back out unseen.
    const std::lock_guard<std::mutex> guard(ThreadListMutex());
    threads_.push_back(record);
    if (pthread_create(&record->id_, &attributes, &ThreadManager::ThreadMain, record) != 0) {
        threads_.remove(record);
        pthread_attr_destroy(&attributes);
        delete record;
        return nullptr;
    }
    pthread_attr_destroy(&attributes);
    return record;
}

void* ThreadManager::ThreadMain(void* argument) {
    Thread* const record = static_cast<Thread*>(argument);
    {
        // Wait until CreateThread has finished filling in the record.
        const std::lock_guard<std::mutex> guard(ThreadListMutex());
        record->id_ = pthread_self();
    }
    // run_ and onExit_ run without the lock; the data pointer is theirs to use.
    record->run_(record);
    if (record->onExit_ != nullptr) record->onExit_(record);

    const std::lock_guard<std::mutex> guard(ThreadListMutex());
    // manager_ is read under the lock because StopAllThreads may have moved the record to the
    // platform manager meanwhile.
    ThreadManager* const manager = record->manager_.load();
    if (manager != nullptr) manager->threads_.remove(record);
    delete record;
    return nullptr;
}

void ThreadManager::StopThread(Thread* thread, bool lowerPriority) {
    if (thread == nullptr) return;
    const std::lock_guard<std::mutex> guard(ThreadListMutex());
    // A record whose thread has already ended is gone: only listed records are touched.
    if (!Owns(thread)) return;
    thread->stopRequested_.store(true);
    // The lowered priority takes effect only for the running thread's scheduling; the flag still
    // has to be polled.
    if (lowerPriority) pthread_setschedprio(thread->id_, PriorityLowest);
}

void ThreadManager::StopAllThreads(bool lowerPriority) {
    {
        const std::lock_guard<std::mutex> guard(ThreadListMutex());
        for (Thread* t : threads_) {
            t->stopRequested_.store(true);
            if (lowerPriority) pthread_setschedprio(t->id_, PriorityLowest);
        }
    }
    if (shuttingDown_) {
        // Each poll sleeps about 1 ms, so the default limit of 500 waits roughly half a second.
        for (int i = 0; i < waitLimit_ && ThreadCount() > 0; ++i) SystemSleep(1);
    }
    // The platform manager keeps its threads; it has nobody to hand them to.
    if (this == &Platform()) return;
    const std::lock_guard<std::mutex> guard(ThreadListMutex());
    ThreadManager& platform = Platform();
    for (Thread* t : threads_) {
        // Adopted threads keep their stop flag set, so ShouldContinue goes on returning false for
        // them.
        t->manager_.store(&platform);
        platform.threads_.push_back(t);
    }
    threads_.clear();
}

int ThreadManager::ThreadCount() {
    const std::lock_guard<std::mutex> guard(ThreadListMutex());
    return static_cast<int>(threads_.size());
}

bool ThreadManager::Sleep(unsigned milliseconds, Thread* self) {
    if (self == nullptr || milliseconds == 0) {
        SystemSleep(milliseconds);
        return true;
    }
    const double start = NowMs();
    for (;;) {
        // The stop flag is checked before every 1 ms step, so a stop is noticed within about a
        // millisecond, even before the first step.
        if (self->stopRequested_.load() || self->manager_.load() == nullptr) {
            self->state_.store(-1);
            return false;
        }
        SystemSleep(1);
        // The check comes after each step, so the sleep may run up to one step longer than asked.
        if (NowMs() - start >= static_cast<double>(milliseconds)) return true;
    }
}

void ThreadManager::SleepFor(double milliseconds) {
    // The negated test also returns for NaN.
    if (!(milliseconds > 0.0)) return;
    // 2.5 ms becomes 2500000 ns.
    Core::SleepNanoseconds(static_cast<std::uint64_t>(milliseconds * 1.0e6));
}

Mutex* ThreadManager::CreateMutex(int kind) {
    pthread_mutexattr_t attributes;
    if (pthread_mutexattr_init(&attributes) != 0) return nullptr;
    // The lock lists are shared by every thread that creates or destroys a lock of this manager.
    const std::lock_guard<std::mutex> guard(ThreadListMutex());
    // std::list keeps element addresses fixed while others are added or erased, so the returned
    // handle stays valid.
    mutexes_.emplace_back();
    Mutex& m = mutexes_.back();
    // kind goes straight to pthread_mutexattr_settype; a value it refuses fails the creation and
    // drops the list entry.
    const bool ok = pthread_mutexattr_settype(&attributes, kind) == 0 && pthread_mutex_init(&m.mutex, &attributes) == 0;
    pthread_mutexattr_destroy(&attributes);
    if (!ok) {
        mutexes_.pop_back();
        return nullptr;
    }
    return &m;
}

RWLock* ThreadManager::CreateRWLock() {
    const std::lock_guard<std::mutex> guard(ThreadListMutex());
    rwlocks_.emplace_back();
    if (pthread_rwlock_init(&rwlocks_.back().lock, nullptr) != 0) {
        rwlocks_.pop_back();
        return nullptr;
    }
    return &rwlocks_.back();
}

Condition* ThreadManager::CreateCondition() {
    const std::lock_guard<std::mutex> guard(ThreadListMutex());
    conditions_.emplace_back();
    if (pthread_cond_init(&conditions_.back().condition, nullptr) != 0) {
        conditions_.pop_back();
        return nullptr;
    }
    return &conditions_.back();
}

bool ThreadManager::LockMutex(Mutex* m) {
    if (m == nullptr || pthread_mutex_lock(&m->mutex) != 0) return false;
    // The owner bookkeeping is written only after the lock is held, so only the holder writes it.
    m->owner.store(pthread_self());
    m->owned.store(true);
    ++m->depth;
    return true;
}

bool ThreadManager::UnlockMutex(Mutex* m) {
    if (m == nullptr) return false;
    const bool mine = m->owned.load() && pthread_equal(m->owner.load(), pthread_self());
    // A thread that does not hold the mutex leaves the bookkeeping alone and only tries the
    // unlock.
    if (mine && --m->depth == 0) m->owned.store(false);
    if (pthread_mutex_unlock(&m->mutex) == 0) return true;
    // If the unlock fails, depth is put back, and owned as well when the decrement had taken it to
    // 0.
    if (mine && m->depth++ == 0) m->owned.store(true);
    return false;
}

bool ThreadManager::ReadLock(RWLock* l) { return l != nullptr && pthread_rwlock_rdlock(&l->lock) == 0; }
bool ThreadManager::WriteLock(RWLock* l) { return l != nullptr && pthread_rwlock_wrlock(&l->lock) == 0; }
bool ThreadManager::TryWriteLock(RWLock* l) { return l != nullptr && pthread_rwlock_trywrlock(&l->lock) == 0; }
bool ThreadManager::UnlockRWLock(RWLock* l) { return l != nullptr && pthread_rwlock_unlock(&l->lock) == 0; }

bool ThreadManager::SignalCondition(Condition* c, bool broadcast) {
    if (c == nullptr) return false;
    return (broadcast ? pthread_cond_broadcast(&c->condition) : pthread_cond_signal(&c->condition)) == 0;
}

bool ThreadManager::WaitCondition(Condition* c, Mutex* m) {
    if (c == nullptr || m == nullptr) return false;
    ++c->waiters;
    // The wait releases and retakes the mutex: its holder bookkeeping follows.
    const int depth = m->depth;
    m->owned.store(false);
    m->depth = 0;
    const bool ok = pthread_cond_wait(&c->condition, &m->mutex) == 0;
    m->owner.store(pthread_self());
    m->owned.store(true);
    m->depth = depth;
    // The waiter count lets DestroyCondition refuse while anyone is inside this call.
    --c->waiters;
    return ok;
}

bool ThreadManager::DestroyMutex(Mutex* m) {
    if (m == nullptr) return false;
    const std::lock_guard<std::mutex> guard(ThreadListMutex());
    const auto it = Find(mutexes_, m);
    if (it == mutexes_.end()) return false;
    if (m->owned.load() && pthread_equal(m->owner.load(), pthread_self())) {
        m->owned.store(false);
        // With a depth of 2, the caller's hold is unlocked twice before the trylock test.
        for (; m->depth > 0; --m->depth) pthread_mutex_unlock(&m->mutex);
    }
    if (pthread_mutex_trylock(&m->mutex) != 0) return false; // held by another thread
    pthread_mutex_unlock(&m->mutex);
    pthread_mutex_destroy(&m->mutex);
    mutexes_.erase(it);
    return true;
}

bool ThreadManager::DestroyRWLock(RWLock* l) {
    if (l == nullptr) return false;
    const std::lock_guard<std::mutex> guard(ThreadListMutex());
    const auto it = Find(rwlocks_, l);
    if (it == rwlocks_.end()) return false;
    // The write trylock fails while any reader or writer holds the lock.
    if (pthread_rwlock_trywrlock(&l->lock) != 0) return false;
    pthread_rwlock_unlock(&l->lock);
    pthread_rwlock_destroy(&l->lock);
    rwlocks_.erase(it);
    return true;
}

bool ThreadManager::DestroyCondition(Condition* c) {
    if (c == nullptr) return false;
    const std::lock_guard<std::mutex> guard(ThreadListMutex());
    const auto it = Find(conditions_, c);
    if (it == conditions_.end()) return false;
    pthread_cond_broadcast(&c->condition);
    // Woken waiters leave only after retaking their mutex, so this can refuse while they are
    // waking. A later call may then succeed.
    if (c->waiters.load() != 0) return false;
    pthread_cond_destroy(&c->condition);
    conditions_.erase(it);
    return true;
}

} // namespace PAL
