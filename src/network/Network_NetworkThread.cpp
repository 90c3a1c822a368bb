// The network thread: in every pass it carries out the queued closes, connects and sends,
// waits in poll() on the sockets that need watching, accepts connections, reads streams and
// datagrams, and posts what happened to the dispatcher.
//
// It changes the socket and request lists only under the sockets lock, makes its socket calls
// without it (the entries it uses stay alive: only this thread removes entries), and posts its
// events after releasing the lock, so a callback may call any socket operation meanwhile.

#include "Core_Clock.h"
#include "Internal_Pacer.h"
#include "Network_Session.h"

#include <algorithm>
#include <unordered_map>

namespace Network {

namespace {

constexpr std::uint32_t kReadChunk = 65536;
// Datagrams read from one socket in one pass at most, so that one busy port cannot hold the
// thread.
constexpr int kDatagramsPerPass = 32;
// Connections a non-blocking listener accepts in one pass at most.
constexpr int kAcceptsPerPass = 32;

std::uint32_t ReadSize(int available) {
    return static_cast<std::uint32_t>(std::clamp(available, 1, static_cast<int>(kReadChunk)));
}

constexpr short kReadable = POLLIN | POLLHUP | POLLERR;
constexpr short kWritable = POLLOUT | POLLHUP | POLLERR;

} // namespace

struct Qor_Session::ReadJob {
    enum Kind { AcceptConnection, ReadTcpStream, ReadUdpDatagram };
    Kind kind;
    SocketEntry* entry;
    int handle;
    std::int32_t key;
    std::size_t slot;
};

struct Qor_Session::WriteJob {
    SocketEntry* entry;
    RequestList::iterator request;
    int handle;
    bool udp;
    std::size_t slot;
};

struct Qor_Session::PassState {
    explicit PassState(PAL::Thread* self) : thread(self) {}

    void Clear() {
        fds.clear();
        slotOf.clear();
        reads.clear();
        writes.clear();
        drains.clear();
        connects.clear();
        blocked.clear();
    }

    // The poll slot of a handle, asking for these events too.
    std::size_t Watch(int handle, short events) {
        const auto found = slotOf.find(handle);
        if (found != slotOf.end()) {
            fds[found->second].events = static_cast<short>(fds[found->second].events | events);
            return found->second;
        }
        fds.push_back({handle, events, 0});
        slotOf.emplace(handle, fds.size() - 1);
        return fds.size() - 1;
    }

    bool IsBlocked(const SocketEntry* entry) const {
        return std::find(blocked.begin(), blocked.end(), entry) != blocked.end();
    }

    PAL::Thread* thread;
    std::vector<pollfd> fds;
    std::unordered_map<int, std::size_t> slotOf;
    std::vector<ReadJob> reads;
    std::vector<WriteJob> writes;
    // Sockets whose outgoing queue waits for room.
    std::vector<WriteJob> drains;
    std::vector<WriteJob> connects;
    // Sockets whose queued sends wait for the next pass (the first one went out only in part).
    std::vector<const SocketEntry*> blocked;
    // Posted, and then the waiting closes released, after the lock is given back.
    std::vector<NetworkEvent> events;
    std::vector<std::atomic<bool>*> completions;
    std::vector<unsigned char*> messages;
};

void Qor_Session::NetworkThreadMain(PAL::Thread* thread) {
    static_cast<Qor_Session*>(thread->GetData())->RunNetworkThread(thread);
}

void Qor_Session::RunNetworkThread(PAL::Thread* thread) {
    PassState pass(thread);
    Pacer pacer;
    for (;;) {
        if (!threads_->WriteLock(socketsLock_)) {
            if (!thread->ShouldContinue()) break;
            PAL::ThreadManager::Sleep(1, thread);
            continue;
        }
        if (!thread->ShouldContinue()) {
            threads_->UnlockRWLock(socketsLock_);
            break;
        }
        pass.Clear();
        CarryOutCloses(pass);
        FreeRetiredEntries(false);
        CloseOverdueConnections();
        PlanConnects(pass);
        PlanSends(pass);
        PlanDrains(pass);
        PlanReads(pass);
        threads_->UnlockRWLock(socketsLock_);
        PostPending(pass);

        if (pass.fds.empty()) {
            // Nothing to watch: the thread idles for the select time-out.
            pacer.Idle(selectTimeoutMs_, thread);
            continue;
        }
        if (backend_.Poll(pass.fds.data(), pass.fds.size(), static_cast<int>(selectTimeoutMs_)) <= 0) continue;
        HandleReads(pass);
        HandleConnects(pass);
        HandleWrites(pass);
        HandleDrains(pass);
        PostPending(pass);
    }
    // The session may free everything as soon as exitMutex_ is released.
    PAL::ThreadManager& threads = *threads_;
    PAL::Mutex* const exitMutex = exitMutex_;
    if (!threads.LockMutex(exitMutex)) return;
    networkExited_.store(true);
    threads.SignalCondition(exitCondition_, true);
    threads.UnlockMutex(exitMutex);
}

void Qor_Session::PostPending(PassState& pass) {
    if (!pass.events.empty() && !dispatcher_.PostAll(pass.events)) {
        for (NetworkEvent& event : pass.events) event.FreeBuffer();
    }
    pass.events.clear();
    // A waiting close returns only once its closed event is queued.
    for (std::atomic<bool>* completion : pass.completions) completion->store(true);
    pass.completions.clear();
}

void Qor_Session::CarryOutCloses(PassState& pass) {
    for (auto request = closeRequests_.begin(); request != closeRequests_.end();) {
        SocketEntry* const entry = request->socket;
        // An operation still works on the socket outside the lock: its handle stays for now.
        if (entry->GetUseCount() > 0) {
            ++request;
            continue;
        }
        if (entry->handle >= 0) backend_.CloseSocket(entry->handle);
        entry->handle = -1;
        entry->type = -1;
        entry->DestroyMutexes();
        dispatcher_.ForgetSocket(entry);
        EntryList& list = entry->accepted ? connections_ : sockets_;
        const auto position = std::find_if(list.begin(), list.end(), [entry](const SocketEntry& e) { return &e == entry; });
        if (position != list.end()) retired_.splice(retired_.end(), list, position);
        pass.events.push_back(MakeEvent(entry->accepted ? EventConnectionClosed : EventSocketClosed, entry->key,
                                        nullptr, entry->peerAddress, nullptr, false));
        if (request->completion != nullptr) pass.completions.push_back(request->completion);
        request = closeRequests_.erase(request);
    }
}

void Qor_Session::FreeRetiredEntries(bool all) {
    for (auto entry = retired_.begin(); entry != retired_.end();) {
        if (all || entry->deliveries.load() == 0) {
            entry = retired_.erase(entry);
        } else {
            ++entry;
        }
    }
}

void Qor_Session::PlanConnects(PassState& pass) {
    for (auto request = connectRequests_.begin(); request != connectRequests_.end();) {
        SocketEntry* const entry = FindSocket(request->key);
        bool failed = entry == nullptr;
        if (!failed && !entry->connectPending) {
            bool started = false;
            if (entry->handle >= 0) {
                const bool immediate = backend_.Connect(entry->handle, request->address.address) == 0;
                const SocketError error = immediate ? SocketError::None : backend_.LastError();
                started = immediate || error == SocketError::InProgress || error == SocketError::WouldBlock;
            }
            entry->connectPending = started;
            failed = !started;
        }
        if (failed) {
            pass.events.push_back(MakeEvent(EventConnectFinished, request->key, nullptr, request->address, nullptr, true));
            request = connectRequests_.erase(request);
            continue;
        }
        // The request stays queued until the connect completes.
        pass.connects.push_back({entry, connectRequests_.end(), entry->handle, false, pass.Watch(entry->handle, POLLOUT)});
        ++request;
    }
}

void Qor_Session::PlanSends(PassState& pass) {
    for (auto request = sendRequests_.begin(); request != sendRequests_.end();) {
        SocketEntry* const entry = FindSocket(request->key);
        SocketEntry* target = nullptr;
        if (entry != nullptr && entry->IsTcp() && !entry->connected && entry->connectPending) {
            ++request; // sent once the connect completes
            continue;
        }
        if (entry == nullptr) {
            target = nullptr;
        } else if (entry->IsUdp()) {
            target = entry;
        } else if (entry->IsTcp() && entry->connected) {
            target = entry->peerAddress.Equals(request->address) ? entry : nullptr;
        } else if (entry->IsTcp()) {
            target = FindConnection(request->key, request->address); // a listener's connection
        }
        if (target == nullptr || target->handle < 0 || request->buffer == nullptr || request->bufferLength <= 0) {
            request->FreeBuffer();
            pass.events.push_back(MakeEvent(EventSendFinished, request->key, nullptr, request->address, nullptr, true));
            request = sendRequests_.erase(request);
            continue;
        }
        // Each queued send is offered on its own, so one pass can carry out several.
        pass.writes.push_back({target, request, target->handle, target->IsUdp(), pass.Watch(target->handle, POLLOUT)});
        ++request;
    }
}

void Qor_Session::CloseOverdueConnections() {
    const double now = Core::GetTime();
    for (SocketEntry& entry : connections_) {
        if (!entry.closing && !entry.confirmed && entry.confirmDeadlineMs > 0.0 && now >= entry.confirmDeadlineMs) {
            QueueClose(&entry, nullptr);
        }
    }
}

void Qor_Session::PlanDrains(PassState& pass) {
    for (EntryList* list : {&sockets_, &connections_}) {
        for (SocketEntry& entry : *list) {
            if (entry.closing || entry.handle < 0 || entry.outgoingBytes.load() == 0) continue;
            pass.drains.push_back({&entry, sendRequests_.end(), entry.handle, false, pass.Watch(entry.handle, POLLOUT)});
        }
    }
}

void Qor_Session::HandleDrains(PassState& pass) {
    for (const WriteJob& job : pass.drains) {
        if ((pass.fds[job.slot].revents & kWritable) == 0) continue;
        SocketEntry* const entry = job.entry;
        if (!threads_->LockMutex(entry->sendMutex)) continue;
        const bool ok = DrainOutgoing(entry, job.handle);
        threads_->UnlockMutex(entry->sendMutex);
        // The stream may hold part of a frame: the connection cannot be used any more.
        if (!ok) RequestClose(entry);
    }
}

void Qor_Session::PlanReads(PassState& pass) {
    for (EntryList* list : {&sockets_, &connections_}) {
        for (SocketEntry& entry : *list) {
            if (entry.closing || entry.handle < 0 || (entry.mode.load() & ModeAsyncReceive) == 0) continue;
            ReadJob::Kind kind = ReadJob::ReadUdpDatagram;
            if (entry.IsTcp()) {
                // A TCP socket that neither listens nor is connected has nothing to read yet.
                if (!entry.listening && !entry.connected) continue;
                kind = entry.listening ? ReadJob::AcceptConnection : ReadJob::ReadTcpStream;
                // The owner has not taken what came before: the stream waits in the socket, and
                // TCP holds the sender back.
                if (kind == ReadJob::ReadTcpStream && entry.IsReceiveQueueFull()) continue;
            } else if (!entry.IsUdp()) {
                continue;
            }
            pass.reads.push_back({kind, &entry, entry.handle, entry.key, pass.Watch(entry.handle, POLLIN)});
        }
    }
}

void Qor_Session::HandleReads(PassState& pass) {
    for (const ReadJob& job : pass.reads) {
        if ((pass.fds[job.slot].revents & kReadable) == 0) continue;
        switch (job.kind) {
        case ReadJob::AcceptConnection: {
            // Only a non-blocking listener can be asked again without waiting.
            const int count = (job.entry->options & OptionNonBlocking) != 0 ? kAcceptsPerPass : 1;
            for (int i = 0; i < count && Accept(pass, job); ++i) {
            }
            break;
        }
        case ReadJob::ReadTcpStream: ReadStream(pass, job); break;
        case ReadJob::ReadUdpDatagram: ReadDatagram(pass, job); break;
        }
    }
}

bool Qor_Session::Accept(PassState& pass, const ReadJob& job) {
    SocketAddress peer;
    const int handle = backend_.Accept(job.handle, peer.address);
    if (handle < 0) {
        // Nothing waiting after all (the client gave up before it was accepted) is no failure.
        if (backend_.LastError() != SocketError::WouldBlock) {
            pass.events.push_back(MakeEvent(EventConnectionAccepted, job.key, nullptr, SocketAddress(), nullptr, true));
        }
        return false;
    }
    peer.UpdateText();
    if (!threads_->WriteLock(socketsLock_)) {
        backend_.CloseSocket(handle);
        pass.events.push_back(MakeEvent(EventConnectionAccepted, job.key, nullptr, peer, nullptr, true));
        return true;
    }
    const SocketEntry& listener = *job.entry;
    if (listener.maxUnconfirmed > 0) {
        const auto unconfirmed = std::count_if(connections_.begin(), connections_.end(), [&](const SocketEntry& e) {
            return e.key == listener.key && !e.closing && !e.confirmed;
        });
        if (unconfirmed >= listener.maxUnconfirmed) {
            // One connection too many waiting to be confirmed: it goes before it costs anything.
            threads_->UnlockRWLock(socketsLock_);
            backend_.CloseSocket(handle);
            return true;
        }
    }
    connections_.emplace_back(*threads_);
    SocketEntry& connection = connections_.back();
    connection.type = SocketTypeTcp;
    connection.mode.store(listener.mode.load());
    connection.key = listener.key;
    connection.options = listener.options;
    connection.localAddress = listener.localAddress;
    connection.accepted = true;
    connection.connected = true;
    connection.peerAddress = peer;
    connection.confirmed = listener.maxUnconfirmed == 0 && listener.confirmTimeOutMs == 0 &&
                           listener.unconfirmedFrameLimit == kMaxMessageSize;
    if (!connection.confirmed) {
        connection.frameLimit.store(listener.unconfirmedFrameLimit);
        if (listener.confirmTimeOutMs > 0) {
            connection.confirmDeadlineMs = Core::GetTime() + static_cast<double>(listener.confirmTimeOutMs);
        }
    }
    // Accepted sockets do not inherit the listener's non-blocking mode here.
    bool ok = (listener.options & OptionNonBlocking) == 0 || backend_.SetNonBlocking(handle) == 0;
    ok = ok && connection.CreateMutexes();
    if (ok) {
        connection.handle = handle;
        pass.events.push_back(MakeEvent(EventConnectionAccepted, job.key, &connection, peer, nullptr, false));
    } else {
        backend_.CloseSocket(handle);
        connection.DestroyMutexes();
        connections_.pop_back();
        pass.events.push_back(MakeEvent(EventConnectionAccepted, job.key, nullptr, peer, nullptr, true));
    }
    threads_->UnlockRWLock(socketsLock_);
    return true;
}

void Qor_Session::ReadStream(PassState& pass, const ReadJob& job) {
    SocketEntry* const entry = job.entry;
    // A read completes no more messages than the owner's queue may still take: one for the
    // message under way, and one per header's worth of bytes after it.
    const std::int64_t room = std::max<std::int64_t>(1, kMaxQueuedReceiveEvents - entry->queuedEvents.load());
    const std::int64_t budget = entry->stream.GetMissingBytes() + room * kHeaderSize;
    const std::uint32_t size = static_cast<std::uint32_t>(
        std::min<std::int64_t>(ReadSize(backend_.BytesAvailable(job.handle)), budget));
    entry->EnsureBuffer(size, SocketEntry::ReceiveBuffer);
    const long count = backend_.Receive(job.handle, entry->receiveBuffer, size, true);
    bool closed = false;
    if (count == 0) {
        closed = true; // the peer has closed
    } else if (count < 0) {
        closed = backend_.LastError() != SocketError::WouldBlock;
    } else {
        pass.messages.clear();
        // A length outside the frame's limits makes the rest of the stream unreadable.
        closed = !entry->stream.Feed(entry->receiveBuffer, static_cast<std::size_t>(count), pass.messages,
                                     entry->frameLimit.load());
        for (unsigned char* message : pass.messages) {
            pass.events.push_back(MakeEvent(EventMessageReceived, job.key, entry, entry->peerAddress, message, false));
            entry->CountQueued(pass.events.back().bufferLength);
        }
        pass.messages.clear();
    }
    if (closed) RequestClose(entry);
}

void Qor_Session::ReadDatagram(PassState& pass, const ReadJob& job) {
    SocketEntry* const entry = job.entry;
    for (int i = 0; i < kDatagramsPerPass; ++i) {
        const std::uint32_t size = ReadSize(backend_.BytesAvailable(job.handle));
        entry->EnsureBuffer(size, SocketEntry::ReceiveBuffer);
        sockaddr_in from{};
        const long count = backend_.ReceiveFrom(job.handle, entry->receiveBuffer, size, from, true);
        if (count < 0) return; // nothing more waiting, or an error: the socket stays as it is
        // An empty, short or lying datagram is dropped; it never closes the socket.
        // The owner has not taken what came before: the datagram is dropped.
        if (entry->IsReceiveQueueFull()) continue;
        unsigned char* const message = ParseDatagram(entry->receiveBuffer, static_cast<std::size_t>(count));
        if (message == nullptr) continue;
        SocketAddress source;
        source.address = from;
        source.UpdateText();
        pass.events.push_back(MakeEvent(EventMessageReceived, job.key, entry, source, message, false));
        entry->CountQueued(pass.events.back().bufferLength);
    }
}

void Qor_Session::HandleConnects(PassState& pass) {
    for (const WriteJob& job : pass.connects) {
        if ((pass.fds[job.slot].revents & kWritable) == 0) continue;
        const int error = backend_.PendingError(job.handle);
        if (!threads_->WriteLock(socketsLock_)) continue;
        SocketEntry* const entry = job.entry;
        entry->connectPending = false;
        if (error == 0) {
            entry->connected = true;
            const auto request = std::find_if(connectRequests_.begin(), connectRequests_.end(),
                                              [entry](const NetworkEvent& r) { return r.key == entry->key; });
            if (request != connectRequests_.end()) {
                entry->peerAddress = request->address;
                connectRequests_.erase(request);
            }
            pass.events.push_back(MakeEvent(EventConnectFinished, entry->key, entry, entry->peerAddress, nullptr, false));
        } else {
            entry->connected = false;
            connectRequests_.remove_if([entry](const NetworkEvent& r) { return r.key == entry->key; });
            pass.events.push_back(MakeEvent(EventConnectFinished, entry->key, nullptr, entry->peerAddress, nullptr, true));
        }
        threads_->UnlockRWLock(socketsLock_);
    }
}

void Qor_Session::HandleWrites(PassState& pass) {
    for (const WriteJob& job : pass.writes) {
        SocketEntry* const entry = job.entry;
        // Sends to one socket go out in queue order: one that must wait holds back the rest.
        if (pass.IsBlocked(entry)) continue;
        if ((pass.fds[job.slot].revents & kWritable) == 0) {
            pass.blocked.push_back(entry);
            continue;
        }
        NetworkEvent& request = *job.request;
        const std::int32_t total = request.bufferLength;
        bool ok = false;
        bool broken = false;
        if (job.udp) {
            const long count = backend_.SendTo(job.handle, request.buffer, static_cast<std::size_t>(total),
                                               request.address.address, true);
            if (count < 0 && backend_.LastError() == SocketError::WouldBlock) {
                pass.blocked.push_back(entry);
                continue;
            }
            ok = count == total;
        } else {
            // A partial send is carried on from where it stopped in a later pass; it is
            // reported once the whole message is out.
            const long count = backend_.Send(job.handle, request.buffer + entry->sendOffset,
                                             static_cast<std::size_t>(total - entry->sendOffset), true);
            if (count > 0) {
                entry->sendOffset += static_cast<std::int32_t>(count);
                if (entry->sendOffset < total) {
                    pass.blocked.push_back(entry);
                    continue;
                }
                ok = true;
            } else if (count < 0 && backend_.LastError() == SocketError::WouldBlock) {
                pass.blocked.push_back(entry);
                continue;
            } else {
                broken = true;
            }
            entry->sendOffset = 0;
        }
        pass.events.push_back(MakeEvent(EventSendFinished, request.key, nullptr, request.address, nullptr, !ok));
        if (threads_->WriteLock(socketsLock_)) {
            request.FreeBuffer();
            sendRequests_.erase(job.request);
            threads_->UnlockRWLock(socketsLock_);
        }
        if (broken) {
            // The stream may hold part of a message: the connection cannot be used any more.
            pass.blocked.push_back(entry);
            RequestClose(entry);
        }
    }
}

} // namespace Network
