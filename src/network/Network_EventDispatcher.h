#pragma once
// A session's event queue and the ways its events reach the callback: polled by the owner
// (mode 0), delivered by one dispatch thread (mode 1), or each by a thread of its own with at
// most a given number at once (mode 2). The dispatcher's thread manager owns every thread and
// lock of its session.
//
// Events are taken out of the queue before they are delivered, so a callback runs without the
// queue lock and may call every socket operation of the session, a waiting close included.

#include "Core_Clock.h"
#include "Network_NetworkEvent.h"
#include "PAL_ThreadManager.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace Network {

class EventDispatcher {
public:
    using DeliverFunction = void (*)(NetworkEvent& event);
    // How event threads are started (mode 2); tests replace it to make a start fail.
    using ThreadStarter = PAL::Thread* (*)(PAL::ThreadManager& threads, PAL::Thread::Function run,
                                           PAL::Thread::Function onExit, void* data);

    enum Mode : std::int32_t { ModePolled = 0, ModeDispatchThread = 1, ModeThreadPerEvent = 2 };

    EventDispatcher();
    // Stops, waits for every thread it started, then drops what is still queued.
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    bool Initialize(DeliverFunction deliver, bool useThreads, std::int32_t maxThreads, std::int32_t priority,
                    std::uint32_t intervalMs);
    // Appends copies of the events, in order; false (nothing appended) once stopping.
    bool Post(const NetworkEvent& event);
    bool PostAll(const std::vector<NetworkEvent>& events);
    // Mode 0: delivers queued events on the calling thread for up to timeLimitMs, returning
    // early once the queue is empty and idleLimitMs have passed. While the queue is empty the
    // thread sleeps until an event is posted or the limit passes. Nothing in other modes.
    void Poll(std::uint32_t timeLimitMs, std::uint32_t idleLimitMs, std::int32_t* dispatched, std::int32_t* remaining);
    // Accepts no more events, ends the dispatch thread and waits until every event thread has
    // finished its delivery.
    void Stop();
    // After Stop: delivers what is still queued on the calling thread, in order.
    void DeliverRemaining();
    // The queued events that point at this socket forget it (it is being closed).
    void ForgetSocket(SocketEntry* socket);

    PAL::ThreadManager& GetThreadManager() { return threads_; }
    Mode GetMode() const { return mode_; }
    bool IsStopping();
    std::int32_t GetQueuedCount();
    // The memory the queued events hold: their records and their messages.
    std::int64_t GetQueuedBytes();
    std::int32_t GetRunningEventThreads();
    void SetThreadStarter(ThreadStarter starter) { starter_ = starter; }

private:
    struct EventThreadData {
        EventDispatcher* dispatcher;
        NetworkEvent event;
    };

    static void DispatchThreadMain(PAL::Thread* thread);
    static void SpawnThreadMain(PAL::Thread* thread);
    static void EventThreadMain(PAL::Thread* thread);
    static void EventThreadExit(PAL::Thread* thread);
    static PAL::Thread* StartThread(PAL::ThreadManager& threads, PAL::Thread::Function run,
                                    PAL::Thread::Function onExit, void* data);

    // Takes the queue mutex for one turn of a dispatch thread; false (not holding it) once the
    // thread is asked to stop.
    bool BeginTurn(PAL::Thread* thread);
    // Under the queue mutex: the front event, counted as a delivery of its socket.
    NetworkEvent TakeFront();
    void Deliver(NetworkEvent& event);
    void SignalExit();
    void DestroyLocks();
    // Wakes a Poll that waits for events.
    void NotifyPosted();

    // Declared first: it outlives the locks and threads it owns.
    PAL::ThreadManager threads_;
    std::deque<NetworkEvent> queue_;
    Core::Stopwatch pollWatch_;
    // Counts posts; a polling thread with nothing to deliver waits for it to change.
    std::mutex postedMutex_;
    std::condition_variable postedCondition_;
    std::uint64_t postedCount_ = 0;
    bool stopping_ = false;
    PAL::Mutex* queueMutex_ = nullptr;
    PAL::Mutex* exitMutex_ = nullptr;
    PAL::Condition* exitCondition_ = nullptr;
    // Signalled under the queue mutex when the last event thread has ended.
    PAL::Condition* idleCondition_ = nullptr;
    PAL::Thread* dispatchThread_ = nullptr;
    bool dispatchExited_ = false;
    DeliverFunction deliver_ = nullptr;
    Mode mode_ = ModePolled;
    std::int32_t runningThreads_ = 0;
    std::int32_t maxThreads_ = 0;
    std::int32_t priority_ = 0;
    std::uint32_t intervalMs_ = 0;
    ThreadStarter starter_ = &EventDispatcher::StartThread;
};

} // namespace Network
