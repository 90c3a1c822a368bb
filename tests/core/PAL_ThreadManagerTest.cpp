/*
 * Drives the thread manager from real threads: interruptible sleeps, stops, and hand-over of
 * still-running threads to the platform manager when a manager ends. It also checks null-handle
 * failures, and whether mutexes, read-write locks and conditions refuse destruction while held
 * elsewhere. Worker functions reach the test through the Shared block passed as thread data. The
 * test polls those flags because threads end asynchronously.
 */
#include "Core_Clock.h"
#include "PAL_ThreadManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using PAL::Thread;
using PAL::ThreadManager;

// Worker threads write these and the test reads them, hence the atomics. sleepMs is plain because
// it is set before the thread is created.
struct Shared {
    std::atomic<int> result{0};
    std::atomic<bool> started{false};
    std::atomic<bool> exited{false};
    std::atomic<int> state{0};
    std::atomic<bool> release{false};
    unsigned sleepMs = 30;
};

// Polls about 1 ms at a time and gives up after 5000 tries without failing. A timeout shows up in
// the expectations that follow.
void WaitFor(const std::atomic<bool>& flag) {
    for (int i = 0; i < 5000 && !flag.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// result is 1 when the sleep ran its full length and -1 when it returned false. state is read
// after the sleep, so a test can see what a stop left there.
void SleepingRun(Thread* self) {
    auto* shared = static_cast<Shared*>(self->GetData());
    shared->started = true;
    shared->result = ThreadManager::Sleep(shared->sleepMs, self) ? 1 : -1;
    shared->state = self->GetState();
}

void OnExit(Thread* self) { static_cast<Shared*>(self->GetData())->exited = true; }

TEST(ThreadManager, PlainSleepsReturnTrue) {
    // With a null thread, even a zero-millisecond sleep reports success.
    EXPECT_TRUE(ThreadManager::Sleep(0, nullptr));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ThreadManager::Sleep(5, nullptr));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
}

TEST(ThreadManager, SleepRunsToTheEndWithoutAStop) {
    ThreadManager manager;
    Shared shared;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_NE(manager.CreateThread(&SleepingRun, &OnExit, &shared, ThreadManager::PriorityNormal, false), nullptr);
    WaitFor(shared.exited);
    EXPECT_EQ(shared.result, 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    // exited is set inside the exit callback, so the manager may still count the thread for a
    // moment. Poll for up to about a second before checking.
    for (int i = 0; i < 1000 && manager.ThreadCount() > 0; ++i) ThreadManager::Sleep(1, nullptr);
    EXPECT_EQ(manager.ThreadCount(), 0);
}

TEST(ThreadManager, StopInterruptsSleepAndAnEndedRecordIsIgnored) {
    ThreadManager manager;
    Shared shared;
    // A one-minute sleep that only a stop can end inside the two-second bound below.
    shared.sleepMs = 60000;
    Thread* const thread = manager.CreateThread(&SleepingRun, &OnExit, &shared, ThreadManager::PriorityNormal, true);
    ASSERT_NE(thread, nullptr);
    WaitFor(shared.started);
    const auto start = std::chrono::steady_clock::now();
    manager.StopThread(thread, true);
    WaitFor(shared.exited);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Both are -1: the sleep returned false, and the state read afterwards is -1.
    EXPECT_EQ(shared.result, -1);
    EXPECT_EQ(shared.state, -1);
    for (int i = 0; i < 1000 && manager.ThreadCount() > 0; ++i) ThreadManager::Sleep(1, nullptr);
    // The record is gone with its thread; stopping it again must not touch it.
    manager.StopThread(thread, true);
    // A null thread must be ignored as well.
    manager.StopThread(nullptr, true);
}

// Sleeps with std::this_thread rather than ThreadManager::Sleep, so nothing in its loop can
// observe a stop.
void Stubborn(Thread* self) {
    auto* shared = static_cast<Shared*>(self->GetData());
    shared->started = true;
    // Ignores stop requests until the test lets it go, then ends by itself.
    while (!shared->release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    shared->result = 1;
}

TEST(ThreadManager, EndingManagerHandsLateThreadsToThePlatform) {
    Shared shared;
    const int before = ThreadManager::Platform().ThreadCount();
    {
        ThreadManager manager;
        // A small wait limit keeps the manager's destruction below from blocking the test for long
        // on the stubborn thread.
        manager.SetWaitLimit(20);
        ASSERT_NE(manager.CreateThread(&Stubborn, &OnExit, &shared, ThreadManager::PriorityNormal, false), nullptr);
        WaitFor(shared.started);
    }
    // However long the wait took, the thread was still running: the platform holds it now.
    EXPECT_EQ(ThreadManager::Platform().ThreadCount(), before + 1);
    EXPECT_FALSE(shared.exited.load());
    shared.release = true;
    WaitFor(shared.exited);
    // Once released, the thread exits on its own. The platform manager's count should then fall
    // back to its earlier value; poll up to about a second for that.
    for (int i = 0; i < 1000 && ThreadManager::Platform().ThreadCount() > before; ++i) ThreadManager::Sleep(1, nullptr);
    EXPECT_EQ(ThreadManager::Platform().ThreadCount(), before);
    EXPECT_EQ(shared.result, 1);
}

TEST(ThreadManager, NullHandlesFail) {
    ThreadManager manager;
    // Each call given a null handle reports failure instead of acting.
    EXPECT_FALSE(manager.LockMutex(nullptr));
    EXPECT_FALSE(manager.UnlockMutex(nullptr));
    EXPECT_FALSE(manager.ReadLock(nullptr));
    EXPECT_FALSE(manager.TryWriteLock(nullptr));
    EXPECT_FALSE(manager.WaitCondition(nullptr, nullptr));
    EXPECT_FALSE(manager.DestroyMutex(nullptr));
}

TEST(ThreadManager, ReadWriteLock) {
    ThreadManager manager;
    PAL::RWLock* const lock = manager.CreateRWLock();
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(manager.ReadLock(lock));
    std::atomic<bool> tried{false}, took{true};
    // Made on another thread so that the write attempt competes with the main thread's read lock.
    std::thread other([&] {
        took = manager.TryWriteLock(lock);
        tried = true;
    });
    other.join();
    EXPECT_FALSE(took);
    // A reader still holds it: destruction is refused and the lock stays usable.
    std::thread destroyer([&] { EXPECT_FALSE(manager.DestroyRWLock(lock)); });
    destroyer.join();
    EXPECT_TRUE(manager.UnlockRWLock(lock));
    // After the reader's unlock, a write lock succeeds. The same UnlockRWLock releases it.
    EXPECT_TRUE(manager.TryWriteLock(lock));
    EXPECT_TRUE(manager.UnlockRWLock(lock));
    EXPECT_TRUE(manager.DestroyRWLock(lock));
}

TEST(ThreadManager, MutexHeldElsewhereIsNotDestroyed) {
    ThreadManager manager;
    PAL::Mutex* const mutex = manager.CreateMutex(0);
    ASSERT_NE(mutex, nullptr);
    std::atomic<bool> locked{false}, release{false};
    std::thread holder([&] {
        manager.LockMutex(mutex);
        locked = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        manager.UnlockMutex(mutex);
    });
    WaitFor(locked);
    // Another thread holds the mutex, so destruction is refused and the mutex stays usable for the
    // steps below.
    EXPECT_FALSE(manager.DestroyMutex(mutex));
    release = true;
    holder.join();
    // Held by the caller itself: destruction releases it first.
    ASSERT_TRUE(manager.LockMutex(mutex));
    EXPECT_TRUE(manager.DestroyMutex(mutex));
}

TEST(ThreadManager, ConditionWakesAWaiter) {
    ThreadManager manager;
    PAL::Mutex* const mutex = manager.CreateMutex(0);
    PAL::Condition* const condition = manager.CreateCondition();
    bool ready = false;
    bool seen = false;
    std::thread waiter([&] {
        manager.LockMutex(mutex);
        while (!ready) manager.WaitCondition(condition, mutex);
        seen = true;
        manager.UnlockMutex(mutex);
    });
    // Gives the waiter time to block first; the outcome does not depend on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    manager.LockMutex(mutex);
    ready = true;
    EXPECT_TRUE(manager.SignalCondition(condition, false));
    manager.UnlockMutex(mutex);
    waiter.join();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(manager.DestroyCondition(condition));
    EXPECT_TRUE(manager.DestroyMutex(mutex));
}

TEST(ThreadManager, PrioritiesAreOrdered) {
    ThreadManager manager;
    // Only a non-decreasing order is required, so neighbouring levels may be equal.
    EXPECT_LE(ThreadManager::PriorityLowest, ThreadManager::PriorityBelowNormal);
    EXPECT_LE(ThreadManager::PriorityBelowNormal, ThreadManager::PriorityNormal);
    EXPECT_LE(ThreadManager::PriorityNormal, ThreadManager::PriorityAboveNormal);
    EXPECT_LE(ThreadManager::PriorityAboveNormal, ThreadManager::PriorityHighest);
}

} // namespace

namespace {

// Threads of one engine object create and destroy their locks while others do the same.
TEST(ThreadManagerLocks, CreatingAndDestroyingLocksFromSeveralThreadsKeepsTheListsWhole) {
    // Four threads each create and destroy 500 of every kind, 2000 of each in all. Any refused
    // destruction counts as a failure.
    ThreadManager manager;
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&manager, &failures] {
            for (int i = 0; i < 500; ++i) {
                PAL::Mutex* const m = manager.CreateMutex(0);
                PAL::RWLock* const l = manager.CreateRWLock();
                PAL::Condition* const c = manager.CreateCondition();
                if (!manager.DestroyMutex(m) || !manager.DestroyRWLock(l) || !manager.DestroyCondition(c)) ++failures;
            }
        });
    }
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
