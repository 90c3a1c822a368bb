// The session's socket operations. They run on the caller's thread; what has to wait for the
// network (a non-blocking connect, a queued send, every close) goes to the network thread as a
// request.

#include "Network_Broadcast.h"
#include "Network_Session.h"

#include <algorithm>
#include <cmath>

namespace Network {

// Searches sockets_ in order; the caller must hold socketsLock_. An entry marked closing counts as
// gone, so CreateSocket can reuse its key while the network thread is still removing the old
// entry.
SocketEntry* Qor_Session::FindSocket(std::int32_t key) {
    for (SocketEntry& entry : sockets_) {
        if (entry.key == key && !entry.closing) return &entry;
    }
    return nullptr;
}

// Finds an accepted connection by its listener's key and its peer address, skipping entries that
// are closing; the caller must hold socketsLock_.
SocketEntry* Qor_Session::FindConnection(std::int32_t key, const SocketAddress& peer) {
    for (SocketEntry& entry : connections_) {
        if (!entry.closing && entry.key == key && entry.peerAddress.Equals(peer)) return &entry;
    }
    return nullptr;
}

// Copies the entry's fields under the read lock and pins the entry with AddUse. After a true
// return, the caller must call view.entry->ReleaseUse() on every path. The copied fields are not
// refreshed if the entry changes after the lock is dropped.
bool Qor_Session::UseSocket(std::int32_t key, EntryView& view) {
    if (threads_ == nullptr || !threads_->ReadLock(socketsLock_)) return false;
    SocketEntry* const entry = FindSocket(key);
    if (entry != nullptr) {
        entry->AddUse();
        view.entry = entry;
        view.handle = entry->handle;
        view.type = entry->type;
        view.mode = entry->mode.load();
        view.options = entry->options;
        view.connected = entry->connected;
        view.listening = entry->listening;
        view.peer = entry->peerAddress;
    }
    threads_->UnlockRWLock(socketsLock_);
    return entry != nullptr;
}

// Works under the write lock. It rejects a key that is already open, appends a new entry, opens
// and binds it, then applies the requested options, and reports creation only after the lock is
// released.
SocketEntry* Qor_Session::CreateSocket(std::int32_t key, std::int32_t type, const SocketAddress& bindAddress,
                                       std::int32_t mode, std::int32_t options) {
    if (threads_ == nullptr || !threads_->WriteLock(socketsLock_)) return nullptr;
    if (FindSocket(key) != nullptr) {
        threads_->UnlockRWLock(socketsLock_);
        return nullptr;
    }
    sockets_.emplace_back(*threads_);
    SocketEntry& entry = sockets_.back();
    entry.key = key;
    bool ok = entry.Open(backend_, type, bindAddress) && entry.CreateMutexes();
    if (ok) {
        entry.localAddress = bindAddress;
        entry.mode.store(mode);
        entry.options = options;
        // Moves one flag bit at a time from OptionBroadcast up to OptionLinger. Each requested bit
        // is applied, linger is skipped for UDP, and the first failure stops the loop and fails
        // creation.
        for (std::int32_t bit = OptionBroadcast; bit <= OptionLinger && ok; bit <<= 1) {
            if ((options & bit) == 0 || (bit == OptionLinger && type == SocketTypeUdp)) continue;
            ok = backend_.ApplyOption(entry.handle, bit) == 0;
        }
    }
    if (!ok) {
        // The half-made entry is removed by the network thread, which reports its close.
        QueueClose(&entry, nullptr);
        threads_->UnlockRWLock(socketsLock_);
        return nullptr;
    }
    threads_->UnlockRWLock(socketsLock_);
    DeliverNow(EventSocketCreated, key);
    return &entry;
}

// Opens a UDP socket on the given port with no specific address. Its receiving is left to the
// network thread.
bool Qor_Session::OpenPort(std::int32_t port) {
    return CreateSocket(KeyPort, SocketTypeUdp, SocketAddress(nullptr, port), ModeAsyncReceive,
                        OptionBroadcast | OptionReuseAddress | OptionNonBlocking) != nullptr;
}

bool Qor_Session::ClosePort(bool wait) { return CloseSocket(KeyPort, wait); }

// Only one listener can exist, guarded by listening_. If the socket is created but listen fails,
// it is closed without waiting.
bool Qor_Session::Listen(const SocketAddress& address, std::int32_t backlog) {
    if (listening_) return false;
    if (CreateSocket(KeyListener, SocketTypeTcp, address, ModeAsyncReceive, OptionNonBlocking) == nullptr) return false;
    listenBacklog_ = backlog;
    if (!StartListening(KeyListener, backlog)) {
        CloseSocket(KeyListener, false);
        return false;
    }
    listening_ = true;
    return true;
}

// listening_ is cleared only when a close was actually queued.
bool Qor_Session::StopListening(bool wait) {
    if (!CloseSocket(KeyListener, wait)) return false;
    listening_ = false;
    return true;
}

bool Qor_Session::StartListening(std::int32_t key, std::int32_t backlog) {
    EntryView view;
    if (!UseSocket(key, view)) return false;
    const bool ok = view.handle >= 0 && backend_.Listen(view.handle, backlog) == 0;
    if (ok && threads_->WriteLock(socketsLock_)) {
        view.entry->listening = true;
        threads_->UnlockRWLock(socketsLock_);
    }
    view.entry->ReleaseUse();
    return ok;
}

// A blocking socket connects now, within the wait limit, and records its peer. A non-blocking
// socket queues a single connect request per key for the network thread; while one is pending,
// another call returns false.
bool Qor_Session::Connect(std::int32_t key, const SocketAddress& address) {
    EntryView view;
    if (!UseSocket(key, view)) return false;
    bool ok = false;
    if ((view.options & OptionNonBlocking) == 0) {
        ok = view.handle >= 0 && ConnectWithinLimit(view.entry, view.handle, address);
        if (ok && threads_->WriteLock(socketsLock_)) {
            view.entry->connected = true;
            view.entry->peerAddress = address;
            threads_->UnlockRWLock(socketsLock_);
        }
    } else if (threads_->WriteLock(socketsLock_)) {
        const bool queued = std::any_of(connectRequests_.begin(), connectRequests_.end(),
                                        [key](const NetworkEvent& request) { return request.key == key; });
        if (!queued) {
            NetworkEvent request = MakeEvent(EventConnectRequest, key, nullptr, address, nullptr, false);
            request.callback = nullptr;
            connectRequests_.push_back(request);
            ok = true;
        }
        threads_->UnlockRWLock(socketsLock_);
    }
    view.entry->ReleaseUse();
    return ok;
}

bool Qor_Session::ConnectWithinLimit(SocketEntry* entry, int handle, const SocketAddress& address) {
    // Started without blocking, so that an unreachable peer holds the caller no longer than the
    // wait limit; the socket is blocking again afterwards.
    if (backend_.SetNonBlocking(handle) != 0) return false;
    // On a non-blocking socket the connect normally reports InProgress. The outcome then comes
    // from waiting for writability and reading the socket's pending error.
    bool ok = backend_.Connect(handle, address.address) == 0;
    if (!ok && backend_.LastError() == SocketError::InProgress) {
        ok = WaitFor(handle, POLLOUT, static_cast<double>(waitLimitMs_)) && backend_.PendingError(handle) == 0;
    }
    if (backend_.SetBlocking(handle) == 0) return ok;
    // Left without blocking (perhaps connected) against its options: the socket is closed, and
    // its removal reported, so that nothing half-set stays.
    RequestClose(entry);
    return false;
}

// Polls until the handle is ready, the poll fails or the time is spent, and polls again when a
// poll returns early. Rounding up means a remaining 0.4 ms waits 1 ms instead of 0. A zero timeout
// gives one poll with zero wait.
bool Qor_Session::WaitFor(int handle, short events, double timeoutMs) {
    Core::Stopwatch watch;
    watch.Start();
    for (;;) {
        const double left = std::max(0.0, timeoutMs - watch.GetElapsed());
        pollfd slot{handle, events, 0};
        const int ready = backend_.Poll(&slot, 1, static_cast<int>(std::ceil(left)));
        if (ready > 0) return true;
        if (ready < 0 || watch.GetElapsed() >= timeoutMs) return false;
    }
}

// The caller holds the target's send mutex. The frame is either appended behind queued bytes or
// sent at once, with any unsent tail queued for the network thread. broken is set when the stream
// cannot carry more frames.
bool Qor_Session::WriteOrQueue(SocketEntry* target, int handle, std::int32_t messageId, const void* data,
                               std::int32_t length, bool& broken) {
    broken = false;
    const std::size_t total = static_cast<std::size_t>(length) + kHeaderSize;
    std::vector<unsigned char>& queue = target->outgoing;
    if (target->outgoingStart < queue.size()) {
        // Frames wait before this one: it goes behind them, written by the network thread.
        if (queue.size() - target->outgoingStart + total > kMaxQueuedSendBytes) {
            broken = true;
            return false;
        }
        const std::size_t at = queue.size();
        queue.resize(at + total);
        WriteFrame(queue.data() + at, messageId, data, length);
        // outgoingBytes holds the pending byte count so GetQueuedSendBytes can read it without the
        // send mutex.
        target->outgoingBytes.store(queue.size() - target->outgoingStart);
        return true;
    }
    target->EnsureBuffer(static_cast<std::uint32_t>(total), SocketEntry::SendBuffer);
    WriteFrame(target->sendBuffer, messageId, data, length);
    std::size_t sent = 0;
    while (sent < total) {
        const long count = backend_.Send(handle, target->sendBuffer + sent, total - sent, true);
        if (count > 0) {
            sent += static_cast<std::size_t>(count);
        } else if (count < 0 && backend_.LastError() == SocketError::WouldBlock) {
            // The kernel buffer is full, and the unsent tail moves to the queue below.
            break;
        } else {
            // A frame that stopped half-way leaves the stream unreadable.
            broken = sent > 0;
            return false;
        }
    }
    if (sent < total) {
        queue.assign(target->sendBuffer + sent, target->sendBuffer + total);
        target->outgoingStart = 0;
        target->outgoingBytes.store(queue.size());
    }
    return true;
}

// Sends from outgoingStart until the queue is empty or the send would block. A send that returns
// 0, or any error other than WouldBlock, returns false and drops the backlog.
bool Qor_Session::DrainOutgoing(SocketEntry* entry, int handle) {
    std::vector<unsigned char>& queue = entry->outgoing;
    bool ok = true;
    while (entry->outgoingStart < queue.size()) {
        const long count = backend_.Send(handle, queue.data() + entry->outgoingStart,
                                         queue.size() - entry->outgoingStart, true);
        if (count > 0) {
            entry->outgoingStart += static_cast<std::size_t>(count);
            continue;
        }
        ok = count < 0 && backend_.LastError() == SocketError::WouldBlock;
        break;
    }
    if (!ok || entry->outgoingStart == queue.size()) {
        // The memory of a large backlog goes back once it is written.
        std::vector<unsigned char>().swap(queue);
        entry->outgoingStart = 0;
    }
    entry->outgoingBytes.store(queue.size() - entry->outgoingStart);
    return ok;
}

bool Qor_Session::Send(std::int32_t key, std::int32_t messageId, const void* data, std::int32_t length,
                       const SocketAddress* to, std::int32_t* bytesSent) {
    // A destination is required even for TCP. The length must be from 0 to kMaxMessageSize -
    // kHeaderSize, and data may be null only when the length is 0.
    if (to == nullptr || length < 0 || length > kMaxMessageSize - kHeaderSize || (length > 0 && data == nullptr)) {
        return false;
    }
    EntryView view;
    if (!UseSocket(key, view)) return false;
    const std::int32_t total = length + kHeaderSize;
    bool ok = false;

    // A TCP frame goes out whole, at once or from the outgoing queue; a connection that cannot
    // take it any more is closed (and reported as closed).
    const auto sendFramed = [&](SocketEntry* target, int handle) {
        if (handle < 0 || !threads_->LockMutex(target->sendMutex)) return;
        bool broken = false;
        ok = WriteOrQueue(target, handle, messageId, data, length, broken);
        threads_->UnlockMutex(target->sendMutex);
        // bytesSent gets the whole frame size even when part of the frame was only queued.
        if (ok && bytesSent != nullptr) *bytesSent = total;
        if (broken) RequestClose(target);
    };

    // In async send mode the message is built and queued for the network thread, so true means
    // only that it was queued. If the lock fails, the built message is freed.
    if ((view.mode & ModeAsyncSend) != 0) {
        unsigned char* const message = BuildMessage(messageId, data, length);
        if (threads_->WriteLock(socketsLock_)) {
            sendRequests_.push_back(MakeEvent(EventSendRequest, key, nullptr, *to, message, false));
            threads_->UnlockRWLock(socketsLock_);
            ok = true;
        } else {
            FreeMessage(message);
        }
    } else if (view.type == SocketTypeTcp && view.connected) {
        // A connected socket sends only to its own peer. Any other address leaves ok false.
        if (to->Equals(view.peer)) sendFramed(view.entry, view.handle);
    } else if (view.type == SocketTypeTcp) {
        // A listener: the message is for one of its connections.
        SocketEntry* connection = nullptr;
        int handle = -1;
        if (threads_->ReadLock(socketsLock_)) {
            connection = FindConnection(key, *to);
            if (connection != nullptr) {
                connection->AddUse();
                handle = connection->handle;
            }
            threads_->UnlockRWLock(socketsLock_);
        }
        if (connection != nullptr) {
            sendFramed(connection, handle);
            connection->ReleaseUse();
        }
    } else if (view.type == SocketTypeUdp && threads_->LockMutex(view.entry->sendMutex)) {
        SocketEntry* const entry = view.entry;
        entry->EnsureBuffer(static_cast<std::uint32_t>(total), SocketEntry::SendBuffer);
        WriteFrame(entry->sendBuffer, messageId, data, length);
        const long count = view.handle >= 0 ? backend_.SendTo(view.handle, entry->sendBuffer,
                                                              static_cast<std::size_t>(total), to->address, false)
                                            : -1;
        threads_->UnlockMutex(entry->sendMutex);
        ok = count == total;
        if (ok && bytesSent != nullptr) *bytesSent = static_cast<std::int32_t>(count);
    }
    view.entry->ReleaseUse();
    return ok;
}

// The caller must hold socketsLock_ for writing. Marking the entry closing hides it from the
// finders at once. An accepted connection's request carries its peer address, and completion, when
// given, is the flag WaitForClose watches.
void Qor_Session::QueueClose(SocketEntry* entry, std::atomic<bool>* completion) {
    entry->closing = true;
    NetworkEvent request = MakeEvent(EventCloseRequest, entry->key, entry,
                                     entry->accepted ? entry->peerAddress : SocketAddress(), nullptr, entry->accepted);
    request.callback = nullptr;
    request.completion = completion;
    closeRequests_.push_back(request);
}

// Ignores an entry that is already closing, so repeated requests queue a single close.
void Qor_Session::RequestClose(SocketEntry* entry) {
    if (!threads_->WriteLock(socketsLock_)) return;
    if (!entry->closing) QueueClose(entry, nullptr);
    threads_->UnlockRWLock(socketsLock_);
}

bool Qor_Session::WaitForClose(const std::atomic<bool>& done) {
    // The network thread sets the flag; once it has ended nobody will.
    while (!done.load() && !networkExited_.load()) PAL::ThreadManager::Sleep(0, nullptr);
    // Returns false when the network thread ended without finishing the close.
    return done.load();
}

// done lives on this stack frame. Its address goes into the request only when wait is true, and
// then WaitForClose keeps the frame alive until the flag is set or the network thread has ended.
template <typename Find>
bool Qor_Session::CloseFound(Find find, bool wait) {
    if (threads_ == nullptr || !threads_->WriteLock(socketsLock_)) return false;
    SocketEntry* const entry = find();
    if (entry == nullptr) {
        threads_->UnlockRWLock(socketsLock_);
        return false;
    }
    std::atomic<bool> done{false};
    QueueClose(entry, wait ? &done : nullptr);
    threads_->UnlockRWLock(socketsLock_);
    if (wait) WaitForClose(done);
    return true;
}

bool Qor_Session::CloseSocket(std::int32_t key, bool wait) {
    return CloseFound(
        [this, key]() -> SocketEntry* {
            SocketEntry* const entry = FindSocket(key);
            // The broadcast thread sends on its socket without the lock: it stays until the
            // session stops.
            if (broadcast_ != nullptr && broadcast_->socket == entry) return nullptr;
            return entry;
        },
        wait);
}

bool Qor_Session::CloseConnection(std::int32_t key, const SocketAddress& peer, bool wait) {
    return CloseFound([this, key, &peer] { return FindConnection(key, peer); }, wait);
}

// Starts from the stored bind address and replaces it with the address the system reports when
// that query succeeds. For example, a socket bound to port 0 then shows the port it was actually
// given.
bool Qor_Session::GetSocketAddress(std::int32_t key, SocketAddress& out) {
    if (threads_ == nullptr || !threads_->ReadLock(socketsLock_)) return false;
    const SocketEntry* const entry = FindSocket(key);
    if (entry != nullptr) {
        out = entry->localAddress;
        if (entry->handle >= 0 && backend_.GetLocalAddress(entry->handle, out.address) == 0) out.UpdateText();
    }
    threads_->UnlockRWLock(socketsLock_);
    return entry != nullptr;
}

bool Qor_Session::GetPeerAddress(std::int32_t key, SocketAddress& out) {
    if (threads_ == nullptr || !threads_->ReadLock(socketsLock_)) return false;
    const SocketEntry* const entry = FindSocket(key);
    if (entry != nullptr) out = entry->peerAddress;
    threads_->UnlockRWLock(socketsLock_);
    return entry != nullptr;
}

bool Qor_Session::SetAdmission(std::int32_t key, std::int32_t maxUnconfirmed, std::uint32_t timeOutMs,
                               std::int32_t frameLimit) {
    // Rejects a negative maxUnconfirmed or a frame limit that IsValidMessageLength refuses. The
    // settings are stored on the entry found by key.
    if (maxUnconfirmed < 0 || !IsValidMessageLength(frameLimit)) return false;
    if (threads_ == nullptr || !threads_->WriteLock(socketsLock_)) return false;
    SocketEntry* const entry = FindSocket(key);
    if (entry != nullptr) {
        entry->maxUnconfirmed = maxUnconfirmed;
        entry->confirmTimeOutMs = timeOutMs;
        entry->unconfirmedFrameLimit = frameLimit;
    }
    threads_->UnlockRWLock(socketsLock_);
    return entry != nullptr;
}

// Marks the connection confirmed, clears its deadline and raises its frame limit to
// kMaxMessageSize.
bool Qor_Session::ConfirmConnection(std::int32_t key, const SocketAddress& peer) {
    if (threads_ == nullptr || !threads_->WriteLock(socketsLock_)) return false;
    SocketEntry* const entry = FindConnection(key, peer);
    if (entry != nullptr) {
        entry->confirmed = true;
        entry->confirmDeadlineMs = 0.0;
        entry->frameLimit.store(kMaxMessageSize);
    }
    threads_->UnlockRWLock(socketsLock_);
    return entry != nullptr;
}

std::int64_t Qor_Session::GetQueuedSendBytes(std::int32_t key, const SocketAddress* peer) {
    if (threads_ == nullptr || !threads_->ReadLock(socketsLock_)) return -1;
    // A peer selects an accepted connection, and no peer selects the socket itself. The result is
    // -1 when neither is found or the lock fails.
    const SocketEntry* const entry = peer != nullptr ? FindConnection(key, *peer) : FindSocket(key);
    const std::int64_t bytes = entry != nullptr ? static_cast<std::int64_t>(entry->outgoingBytes.load()) : -1;
    threads_->UnlockRWLock(socketsLock_);
    return bytes;
}

std::int32_t Qor_Session::CountConnections(std::int32_t key) {
    if (threads_ == nullptr || !threads_->ReadLock(socketsLock_)) return 0;
    // Counts the listener's connections that are not closing. A failed lock also gives 0.
    const auto count = std::count_if(connections_.begin(), connections_.end(),
                                     [key](const SocketEntry& e) { return e.key == key && !e.closing; });
    threads_->UnlockRWLock(socketsLock_);
    return static_cast<std::int32_t>(count);
}

bool Qor_Session::SetAsyncReceive(std::int32_t key, std::int32_t mode) {
    if (threads_ == nullptr || !threads_->ReadLock(socketsLock_)) return false;
    SocketEntry* const entry = FindSocket(key);
    // Only the read lock is taken, and the mode change is made through the field's atomic store.
    if (entry != nullptr) entry->mode.store(mode);
    threads_->UnlockRWLock(socketsLock_);
    return entry != nullptr;
}

} // namespace Network
