// The session's life: start, stop, the local host, and what ties the parts together.

#include "Network_Session.h"

#include "Network_Broadcast.h"

namespace Network {

// The back end is fixed when the session is made, and every socket call of the session and its
// network thread goes through it.
Qor_Session::Qor_Session() : backend_(GetSocketBackend()) {}

Qor_Session::~Qor_Session() {
    // Stop ends the network and broadcast threads first, so nothing else touches the lists while
    // they are emptied here; a session that never ran skips it.
    Stop();
    // Queued sends still own their payload buffers; connect and close requests do not, so those
    // lists are only cleared.
    for (NetworkEvent& request : sendRequests_) request.FreeBuffer();
    sendRequests_.clear();
    connectRequests_.clear();
    closeRequests_.clear();
    // Sockets made by callbacks while Stop delivered its events.
    for (EntryList* list : {&sockets_, &connections_, &retired_}) {
        // Entries that still hold an open handle get it closed before their mutexes go.
        for (SocketEntry& entry : *list) {
            if (entry.handle >= 0) backend_.CloseSocket(entry.handle);
            entry.DestroyMutexes();
        }
        list->clear();
    }
}

bool Qor_Session::ResolveLocalHost() {
    Core::String host;
    if (!backend_.GetHostName(host)) return false;
    std::vector<InterfaceAddress> interfaces;
    if (!backend_.ListInterfaces(interfaces)) return false;
    // The host name may resolve to a loopback alias only; the interfaces tell the address
    // other machines reach this one at.
    const InterfaceAddress* chosen = nullptr;
    // Three passes rank the interfaces: the first that is up, not loopback and can broadcast;
    // failing that, the first up and not loopback; failing that, any that is up.
    for (const InterfaceAddress& i : interfaces) {
        if (i.up && !i.loopback && i.canBroadcast) {
            chosen = &i;
            break;
        }
    }
    for (const InterfaceAddress& i : interfaces) {
        if (chosen == nullptr && i.up && !i.loopback) chosen = &i;
    }
    for (const InterfaceAddress& i : interfaces) {
        if (chosen == nullptr && i.up) chosen = &i;
    }
    // On failure no field is changed, so an earlier result stays.
    if (chosen == nullptr) return false;
    hostName_ = host;
    localAddress_ = SocketAddress();
    localAddress_.SetIPv4(chosen->address);
    localIP_ = FormatIPv4(chosen->address);
    localCanBroadcast_ = chosen->canBroadcast && !chosen->loopback;
    // Without a broadcasting interface the stored broadcast address is 0.
    localBroadcast_ = localCanBroadcast_ ? chosen->broadcast : 0;
    return true;
}

bool Qor_Session::CreateLocks() {
    socketsLock_ = threads_->CreateRWLock();
    exitMutex_ = threads_->CreateMutex(0);
    exitCondition_ = threads_->CreateCondition();
    // All three locks or none: if one creation fails, those already made are destroyed and the
    // pointers reset.
    if (socketsLock_ != nullptr && exitMutex_ != nullptr && exitCondition_ != nullptr) return true;
    DestroyLocks();
    return false;
}

void Qor_Session::DestroyLocks() {
    // Before Start has taken the dispatcher's thread manager there is nothing to destroy.
    if (threads_ == nullptr) return;
    threads_->DestroyRWLock(socketsLock_);
    threads_->DestroyMutex(exitMutex_);
    threads_->DestroyCondition(exitCondition_);
    socketsLock_ = nullptr;
    exitMutex_ = nullptr;
    exitCondition_ = nullptr;
}

bool Qor_Session::Start(const Core::String& name, const Core::String& password, bool passwordProtected,
                        NetworkCallback callback, std::int32_t priority, bool useDispatchThreads,
                        std::int32_t maxDispatchThreads, std::uint32_t dispatchIntervalMs,
                        std::uint32_t selectTimeoutMs) {
    if (startedOnce_) return false;
    // Set before any step that can fail, so a Start that failed cannot be tried again.
    startedOnce_ = true;
    if (!ResolveLocalHost()) return false;
    // Taken before CreateLocks, which makes its locks through this manager.
    threads_ = &dispatcher_.GetThreadManager();
    if (!dispatcher_.Initialize(&DeliverEvent, useDispatchThreads, maxDispatchThreads, priority, dispatchIntervalMs) ||
        !CreateLocks()) {
        threads_ = nullptr;
        return false;
    }
    // Stored before the network thread exists: it reads them.
    callback_ = callback;
    priority_ = priority;
    name_ = name;
    password_ = password;
    selectTimeoutMs_ = selectTimeoutMs;
    passwordProtected_ = passwordProtected;
    networkExited_.store(false);
    // The session travels as the thread's data; NetworkThreadMain casts it back and runs the loop.
    networkThread_ = threads_->CreateThread(&Qor_Session::NetworkThreadMain, nullptr, this, priority, false);
    if (networkThread_ == nullptr) {
        // No thread will signal its exit, so the flag returns to its idle value.
        networkExited_.store(true);
        DestroyLocks();
        threads_ = nullptr;
        return false;
    }
    // Set only once the thread runs; after a failed Start, Stop returns false and does nothing.
    running_ = true;
    DeliverNow(EventSessionStarted, -1);
    return true;
}

void Qor_Session::StopNetworkThread() {
    if (networkThread_ == nullptr) return;
    if (threads_->LockMutex(exitMutex_)) {
        // Held from before the stop request, so the thread's signal cannot be missed.
        threads_->StopThread(networkThread_, false);
        // Waits are repeated until the flag is seen, so an early wake-up cannot end the wait; a
        // failing wait gives up instead.
        while (!networkExited_.load()) {
            if (!threads_->WaitCondition(exitCondition_, exitMutex_)) break;
        }
        threads_->UnlockMutex(exitMutex_);
    }
    networkThread_ = nullptr;
}

bool Qor_Session::Stop() {
    if (!running_) return false;
    // Cleared first, so a second or nested Stop returns false at once.
    running_ = false;
    // Both threads have ended before anything they use goes.
    StopBroadcast();
    StopNetworkThread();
    dispatcher_.Stop();
    // Events the dispatcher still held reach the callback here, on this thread, before any closed
    // event.
    dispatcher_.DeliverRemaining();

    // Closed events are gathered under the lock and delivered after it is released, so a callback
    // may call socket operations without blocking on the lock.
    std::vector<NetworkEvent> closed;
    if (threads_->WriteLock(socketsLock_)) {
        const auto closeAll = [&](EntryList& list, std::int32_t kind) {
            for (SocketEntry& entry : list) {
                if (entry.handle >= 0) backend_.CloseSocket(entry.handle);
                entry.handle = -1;
                entry.type = -1;
                entry.DestroyMutexes();
                closed.push_back(MakeEvent(kind, entry.key, nullptr, entry.peerAddress, nullptr, false));
            }
            list.clear();
        };
        closeAll(sockets_, EventSocketClosed);
        closeAll(connections_, EventConnectionClosed);
        // Every delivery has ended: nothing points at a retired entry any more.
        FreeRetiredEntries(true);
        threads_->UnlockRWLock(socketsLock_);
    }
    for (NetworkEvent& event : closed) DeliverEvent(event);
    // Locks go only after every delivery, since callbacks may still take the sockets lock.
    DestroyLocks();
    listening_ = false;
    DeliverNow(EventSessionStopped, -1);
    return true;
}

NetworkEvent Qor_Session::MakeEvent(std::int32_t kind, std::int32_t key, SocketEntry* socket,
                                    const SocketAddress& address, unsigned char* buffer, bool flag) {
    return NetworkEvent::Make(kind, this, callback_, key, socket, address, buffer, flag);
}

void Qor_Session::DeliverNow(std::int32_t kind, std::int32_t key) {
    // Delivered straight on the calling thread, never queued on the dispatcher.
    NetworkEvent event = MakeEvent(kind, key, nullptr, SocketAddress(), nullptr, false);
    DeliverEvent(event);
}

void Qor_Session::PollEvents(std::uint32_t timeLimitMs, std::uint32_t idleLimitMs, std::int32_t* dispatched,
                             std::int32_t* remaining) {
    dispatcher_.Poll(timeLimitMs, idleLimitMs, dispatched, remaining);
}

} // namespace Network
