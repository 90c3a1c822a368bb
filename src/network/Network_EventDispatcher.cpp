/*
 * Queues a session's events and hands them to the deliver function in one of three modes chosen by
 * Initialize. Post and PostAll append under queueMutex_ and bump postedCount_ so that a sleeping
 * Poll wakes. Every path takes the front event under the queue mutex with TakeFront, releases the
 * mutex, and only then calls Deliver. Mode 1 delivers from one dispatch thread. Mode 2's spawning
 * thread moves each event into an EventThreadData for a new thread, counted in runningThreads_.
 * Stop sets stopping_, waits on exitCondition_ for the dispatch thread and on idleCondition_ for
 * the event threads; DeliverRemaining is meant to follow it.
 */
#include "Network_EventDispatcher.h"

#include "Core_Memory.h"
#include "Network_SocketEntry.h"

#include <algorithm>
#include <chrono>

namespace Network {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    Stop();
    // Events still queued are dropped without reaching the callback; only their buffers are freed.
    for (NetworkEvent& event : queue_) event.FreeBuffer();
    queue_.clear();
    DestroyLocks();
}

void EventDispatcher::DestroyLocks() {
    threads_.DestroyMutex(queueMutex_);
    threads_.DestroyMutex(exitMutex_);
    threads_.DestroyCondition(exitCondition_);
    threads_.DestroyCondition(idleCondition_);
    queueMutex_ = nullptr;
    exitMutex_ = nullptr;
    exitCondition_ = nullptr;
    idleCondition_ = nullptr;
}

bool EventDispatcher::Initialize(DeliverFunction deliver, bool useThreads, std::int32_t maxThreads,
                                 std::int32_t priority, std::uint32_t intervalMs) {
    // A non-null queue mutex means Initialize already ran, so a second call is refused and changes
    // nothing.
    if (deliver == nullptr || queueMutex_ != nullptr) return false;
    queueMutex_ = threads_.CreateMutex(0);
    exitMutex_ = threads_.CreateMutex(0);
    exitCondition_ = threads_.CreateCondition();
    idleCondition_ = threads_.CreateCondition();
    if (queueMutex_ == nullptr || exitMutex_ == nullptr || exitCondition_ == nullptr || idleCondition_ == nullptr) {
        DestroyLocks();
        return false;
    }
    deliver_ = deliver;
    intervalMs_ = intervalMs;
    priority_ = priority;
    if (!useThreads) {
        mode_ = ModePolled;
        return true;
    }
    // maxThreads 4 gives mode 2 with at most four event threads; 0 or -3 gives mode 1.
    mode_ = maxThreads > 0 ? ModeThreadPerEvent : ModeDispatchThread;
    maxThreads_ = std::max(maxThreads, 0);
    dispatchExited_ = false;
    dispatchThread_ = threads_.CreateThread(
        mode_ == ModeDispatchThread ? &EventDispatcher::DispatchThreadMain : &EventDispatcher::SpawnThreadMain,
        nullptr, this, priority, false);
    // On failure the locks are destroyed, so a later Poll sees the null queue mutex and returns at
    // once.
    if (dispatchThread_ == nullptr) {
        DestroyLocks();
        mode_ = ModePolled;
        return false;
    }
    return true;
}

bool EventDispatcher::Post(const NetworkEvent& event) {
    if (!threads_.LockMutex(queueMutex_)) return false;
    // stopping_ is read under the same mutex Stop sets it under, so a post either lands before the
    // stop or is refused whole.
    const bool accepted = !stopping_;
    if (accepted) queue_.push_back(event);
    threads_.UnlockMutex(queueMutex_);
    // The notification is sent after the queue mutex is released, so the two locks are never held
    // together here.
    if (accepted) NotifyPosted();
    return accepted;
}

void EventDispatcher::NotifyPosted() {
    {
        const std::lock_guard<std::mutex> hold(postedMutex_);
        ++postedCount_;
    }
    postedCondition_.notify_all();
}

bool EventDispatcher::PostAll(const std::vector<NetworkEvent>& events) {
    // An empty list succeeds without locking the queue or waking a poller.
    if (events.empty()) return true;
    if (!threads_.LockMutex(queueMutex_)) return false;
    const bool accepted = !stopping_;
    // All the events go in under one lock, so no other post can land between them.
    if (accepted) queue_.insert(queue_.end(), events.begin(), events.end());
    threads_.UnlockMutex(queueMutex_);
    if (accepted) NotifyPosted();
    return accepted;
}

NetworkEvent EventDispatcher::TakeFront() {
    // The caller holds the queue mutex, and the queue is not empty.
    NetworkEvent event = std::move(queue_.front());
    queue_.pop_front();
    if (event.socket != nullptr) {
        // This count is undone in Deliver after the callback, or in SpawnThreadMain when an event
        // thread cannot start.
        event.socket->deliveries.fetch_add(1);
        // Taken out of the queue: the network thread may read more from its socket.
        if (event.kind == EventMessageReceived) event.socket->CountTaken(event.bufferLength);
    }
    return event;
}

void EventDispatcher::Deliver(NetworkEvent& event) {
    // Kept aside: the callback may change the record it is handed.
    SocketEntry* const socket = event.socket;
    deliver_(event);
    // The count stays raised for the whole callback and drops only once the callback has returned.
    if (socket != nullptr) socket->deliveries.fetch_sub(1);
}

void EventDispatcher::Poll(std::uint32_t timeLimitMs, std::uint32_t idleLimitMs, std::int32_t* dispatched,
                           std::int32_t* remaining) {
    // The dispatched count is cleared even when nothing is delivered; remaining is written only
    // after a delivery.
    if (dispatched != nullptr) *dispatched = 0;
    if (mode_ != ModePolled || queueMutex_ == nullptr) return;
    pollWatch_.Reset();
    pollWatch_.Start();
    std::int32_t count = 0;
    do {
        if (threads_.LockMutex(queueMutex_)) {
            if (!queue_.empty()) {
                NetworkEvent event = TakeFront();
                // The count is taken while the mutex is still held, so it matches the queue the
                // event was taken from.
                const std::int32_t left = static_cast<std::int32_t>(queue_.size());
                threads_.UnlockMutex(queueMutex_);
                Deliver(event);
                ++count;
                if (dispatched != nullptr) *dispatched = count;
                if (remaining != nullptr) *remaining = left;
            } else {
                // Read before the queue is let go: a post after that changes it.
                std::unique_lock<std::mutex> wait(postedMutex_);
                const std::uint64_t seen = postedCount_;
                threads_.UnlockMutex(queueMutex_);
                const double elapsed = pollWatch_.GetElapsed();
                // The idle limit counts from the start of this call. With idleLimitMs 50 and
                // timeLimitMs 200, a queue that empties at 30 ms is waited on for at most 20 ms
                // more, and one that empties at 60 ms ends the call at once.
                if (elapsed >= static_cast<double>(idleLimitMs)) return;
                const double left = std::min<double>(idleLimitMs, timeLimitMs) - elapsed;
                // Sleeps rather than spins until an event comes or the limit passes.
                postedCondition_.wait_for(wait, std::chrono::duration<double, std::milli>(std::max(left, 0.0)),
                                          [&] { return postedCount_ != seen; });
            }
        }
    } while (pollWatch_.GetElapsed() < static_cast<double>(timeLimitMs));
}

void EventDispatcher::Stop() {
    // The lock fails on a dispatcher that was never initialized, and Stop then does nothing.
    if (!threads_.LockMutex(queueMutex_)) return;
    const bool already = stopping_;
    stopping_ = true;
    threads_.UnlockMutex(queueMutex_);
    // Only the first call does the waiting; a later call returns even while the first is still
    // waiting.
    if (already) return;
    if (dispatchThread_ != nullptr && threads_.LockMutex(exitMutex_)) {
        // exitMutex_ is held from before the stop request, so the thread's signal cannot be missed.
        threads_.StopThread(dispatchThread_, false);
        // The loop repeats until the flag is set, so a spurious wake-up does not end the wait; a
        // failed wait gives up instead.
        while (!dispatchExited_) {
            if (!threads_.WaitCondition(exitCondition_, exitMutex_)) break;
        }
        threads_.UnlockMutex(exitMutex_);
    }
    dispatchThread_ = nullptr;
    // Event threads use the session: none may outlive this call.
    if (threads_.LockMutex(queueMutex_)) {
        // runningThreads_ is changed only under the queue mutex, which the wait releases and takes
        // back.
        while (runningThreads_ > 0) {
            if (!threads_.WaitCondition(idleCondition_, queueMutex_)) break;
        }
        threads_.UnlockMutex(queueMutex_);
    }
}

// The mutex is released before each delivery, so a callback that touches the queue does not
// deadlock. Stop has set stopping_, so no post can refill the queue and the loop ends once it is
// empty.
void EventDispatcher::DeliverRemaining() {
    for (;;) {
        if (!threads_.LockMutex(queueMutex_)) return;
        if (queue_.empty()) {
            threads_.UnlockMutex(queueMutex_);
            return;
        }
        NetworkEvent event = TakeFront();
        threads_.UnlockMutex(queueMutex_);
        Deliver(event);
    }
}

// Only events still in the queue are cleared; an event already taken for delivery keeps its
// pointer.
void EventDispatcher::ForgetSocket(SocketEntry* socket) {
    if (!threads_.LockMutex(queueMutex_)) return;
    for (NetworkEvent& event : queue_) {
        if (event.socket == socket) event.socket = nullptr;
    }
    threads_.UnlockMutex(queueMutex_);
}

bool EventDispatcher::IsStopping() {
    if (!threads_.LockMutex(queueMutex_)) return true;
    const bool stopping = stopping_;
    threads_.UnlockMutex(queueMutex_);
    return stopping;
}

std::int32_t EventDispatcher::GetQueuedCount() {
    if (!threads_.LockMutex(queueMutex_)) return 0;
    const std::int32_t count = static_cast<std::int32_t>(queue_.size());
    threads_.UnlockMutex(queueMutex_);
    return count;
}

std::int64_t EventDispatcher::GetQueuedBytes() {
    if (!threads_.LockMutex(queueMutex_)) return 0;
    // For example, three queued events with messages of 20, 0 and 100 bytes give 3 ×
    // sizeof(NetworkEvent) + 120.
    std::int64_t bytes = static_cast<std::int64_t>(queue_.size() * sizeof(NetworkEvent));
    for (const NetworkEvent& event : queue_) bytes += event.bufferLength;
    threads_.UnlockMutex(queueMutex_);
    return bytes;
}

std::int32_t EventDispatcher::GetRunningEventThreads() {
    if (!threads_.LockMutex(queueMutex_)) return 0;
    const std::int32_t count = runningThreads_;
    threads_.UnlockMutex(queueMutex_);
    return count;
}

void EventDispatcher::SignalExit() {
    // The dispatcher may be gone as soon as exitMutex_ is released: nothing touches it after.
    PAL::ThreadManager& threads = threads_;
    PAL::Mutex* const exitMutex = exitMutex_;
    if (!threads.LockMutex(exitMutex)) return;
    dispatchExited_ = true;
    threads.SignalCondition(exitCondition_, true);
    threads.UnlockMutex(exitMutex);
}

// When the lock cannot be taken it is retried every millisecond, giving up once the thread is
// asked to stop.
bool EventDispatcher::BeginTurn(PAL::Thread* thread) {
    while (!threads_.LockMutex(queueMutex_)) {
        if (!thread->ShouldContinue()) return false;
        PAL::ThreadManager::Sleep(1, thread);
    }
    // The stop request is checked again after the lock is taken, so a stop that came during the
    // wait still ends the turn.
    if (thread->ShouldContinue()) return true;
    threads_.UnlockMutex(queueMutex_);
    return false;
}

void EventDispatcher::DispatchThreadMain(PAL::Thread* thread) {
    // The thread's data is the dispatcher passed as `this` in Initialize.
    EventDispatcher* const self = static_cast<EventDispatcher*>(thread->GetData());
    while (self->BeginTurn(thread)) {
        if (!self->queue_.empty()) {
            NetworkEvent event = self->TakeFront();
            self->threads_.UnlockMutex(self->queueMutex_);
            self->Deliver(event);
        } else {
            self->threads_.UnlockMutex(self->queueMutex_);
            PAL::ThreadManager::Sleep(self->intervalMs_, thread);
        }
    }
    // Signalled only after the loop has ended, which is what Stop waits for before it goes on.
    self->SignalExit();
}

void EventDispatcher::SpawnThreadMain(PAL::Thread* thread) {
    EventDispatcher* const self = static_cast<EventDispatcher*>(thread->GetData());
    while (self->BeginTurn(thread)) {
        // When the limit is reached or the queue is empty, the thread sleeps and tries again; the
        // event stays queued.
        if (self->runningThreads_ >= self->maxThreads_ || self->queue_.empty()) {
            self->threads_.UnlockMutex(self->queueMutex_);
            PAL::ThreadManager::Sleep(self->intervalMs_, thread);
            continue;
        }
        // The record owns the taken event, and EventThreadExit deletes it.
        EventThreadData* const data = new (__FILE__, __LINE__) EventThreadData{self, self->TakeFront()};
        // The count is raised under the queue mutex before the thread starts, so the thread's exit
        // can never drop it below zero.
        ++self->runningThreads_;
        if (self->starter_(self->threads_, &EventDispatcher::EventThreadMain, &EventDispatcher::EventThreadExit,
                           data) == nullptr) {
            // Undone: the event goes back to the front and waits for the next try.
            --self->runningThreads_;
            if (data->event.socket != nullptr) {
                data->event.socket->deliveries.fetch_sub(1);
                // CountQueued reverses the CountTaken done by TakeFront, so the socket's counts
                // match the event being queued again.
                if (data->event.kind == EventMessageReceived) data->event.socket->CountQueued(data->event.bufferLength);
            }
            // The event goes to the front, so it keeps its place ahead of later events.
            self->queue_.push_front(std::move(data->event));
            delete data;
            self->threads_.UnlockMutex(self->queueMutex_);
            // The pause lasts at least 1 ms even with an interval of 0, so failed starts are not
            // retried without a break.
            PAL::ThreadManager::Sleep(std::max(self->intervalMs_, 1u), thread);
            continue;
        }
        self->threads_.UnlockMutex(self->queueMutex_);
    }
    self->SignalExit();
}

PAL::Thread* EventDispatcher::StartThread(PAL::ThreadManager& threads, PAL::Thread::Function run,
                                          PAL::Thread::Function onExit, void* data) {
    return threads.CreateThread(run, onExit, data, 0, true);
}

void EventDispatcher::EventThreadMain(PAL::Thread* thread) {
    EventThreadData* const data = static_cast<EventThreadData*>(thread->GetData());
    data->dispatcher->Deliver(data->event);
}

void EventDispatcher::EventThreadExit(PAL::Thread* thread) {
    EventThreadData* const data = static_cast<EventThreadData*>(thread->GetData());
    EventDispatcher* const self = data->dispatcher;
    // The copy goes, not its buffer: the delivery freed that or the callback kept it.
    delete data;
    // Stop may return, and the dispatcher go, as soon as the queue mutex is released.
    PAL::ThreadManager& threads = self->threads_;
    PAL::Mutex* const queueMutex = self->queueMutex_;
    if (!threads.LockMutex(queueMutex)) return;
    // Only the last thread to finish signals, and that is the point Stop's wait is for.
    if (--self->runningThreads_ == 0) threads.SignalCondition(self->idleCondition_, true);
    threads.UnlockMutex(queueMutex);
}

} // namespace Network
