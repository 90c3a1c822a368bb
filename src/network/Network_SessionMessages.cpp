// Synchronous reads of framed messages, for sockets the network thread does not read (the
// session layer reads its join reply this way before it hands the socket over).

#include "Network_Session.h"

#include <algorithm>

namespace Network {

namespace {

// The most bytes one read takes.
constexpr std::uint32_t kReadChunk = 65536;

// Clamps the byte count the backend reports as waiting into 1..kReadChunk, so a report of zero or
// a negative value still asks for one byte and lets the receive result decide, and a large backlog
// is taken in pieces. Example: 0 gives 1, 200000 gives 65536.
std::uint32_t ReadSize(int available) {
    return static_cast<std::uint32_t>(std::clamp(available, 1, static_cast<int>(kReadChunk)));
}

} // namespace

// Holds the entry's receive mutex for the whole loop and reads until the stream reaches a message
// boundary, the wait limit passes, the peer closes or a frame is invalid. Whole messages cut out
// on the way are turned into events only after the mutex is released, so they reach out even when
// the call returns false.
bool Qor_Session::ReadStreamMessages(SocketEntry* entry, std::int32_t key, const SocketAddress& peer,
                                     bool blocking, MessageList& out) {
    if (!threads_->LockMutex(entry->receiveMutex)) return false;
    const int handle = entry->handle;
    // The limit is one budget for the whole call, measured by the stopwatch, not a wait per read.
    const double limit = static_cast<double>(waitLimitMs_);
    // A read starts at a message boundary and ends at one: the messages it cuts out are whole.
    StreamState stream;
    std::vector<unsigned char*> messages;
    Core::Stopwatch watch;
    watch.Start();
    bool first = true;
    bool ok = false;
    bool invalid = false;
    for (;;) {
        const double elapsed = watch.GetElapsed();
        // The first pass always waits or reads, even with a zero limit. Running out of time here
        // after a read leaves ok false, because no boundary was reached.
        if (!first && elapsed >= limit) break; // a message trickling in slower than the limit
        // A non-blocking caller only takes what is already waiting on the first pass. Once bytes
        // have arrived, a message has begun, so later passes wait out the rest of the limit.
        const double wait = first && !blocking ? 0.0 : std::max(0.0, limit - elapsed);
        // Nothing arrived in time. The call fails if nothing was read, and succeeds if earlier
        // reads got data.
        if (handle < 0 || !WaitFor(handle, POLLIN, wait)) {
            ok = !first;
            break;
        }
        const std::uint32_t size = ReadSize(backend_.BytesAvailable(handle));
        entry->EnsureBuffer(size, SocketEntry::ReceiveBuffer);
        const long count = backend_.Receive(handle, entry->receiveBuffer, size, true);
        // Poll reported the socket readable but the receive would block, so it tries again. The
        // stopwatch check at the top still bounds the loop.
        if (count < 0 && backend_.LastError() == SocketError::WouldBlock) continue;
        if (count <= 0) { // the peer closed, or the read failed
            ok = !first;
            break;
        }
        first = false;
        // Feed adds each completed message to messages. False means the framing is invalid, and
        // messages cut before that point are still delivered.
        if (!stream.Feed(entry->receiveBuffer, static_cast<std::size_t>(count), messages)) {
            invalid = true;
            break;
        }
        // The bytes read end exactly on a frame boundary with no partial message left, so the call
        // can stop without waiting for more.
        if (stream.IsBetweenMessages()) {
            ok = true;
            break;
        }
    }
    threads_->UnlockMutex(entry->receiveMutex);
    for (unsigned char* message : messages) {
        out.push_back(MakeEvent(EventMessageReceived, key, entry, peer, message, false));
    }
    // The close request takes socketsLock_ for writing, so it runs only after the receive mutex is
    // released.
    if (invalid) RequestClose(entry);
    return ok;
}

// Each datagram is parsed on its own, and the sender is recorded in its event. The call returns
// true only if at least one message was delivered before it stopped.
bool Qor_Session::ReadDatagramMessages(const EntryView& view, std::int32_t key, MessageList& out) {
    SocketEntry* const entry = view.entry;
    if (!threads_->LockMutex(entry->receiveMutex)) return false;
    const bool blocking = (view.options & OptionNonBlocking) == 0;
    const double limit = static_cast<double>(waitLimitMs_);
    Core::Stopwatch watch;
    watch.Start();
    bool any = false;
    bool ok = false;
    for (bool first = true;; first = false) {
        const double elapsed = watch.GetElapsed();
        if (!first && elapsed >= limit) {
            ok = any;
            break;
        }
        // Once a message has arrived, only what is already waiting is read.
        const double wait = any || !blocking ? 0.0 : std::max(0.0, limit - elapsed);
        if (view.handle < 0 || !WaitFor(view.handle, POLLIN, wait)) {
            ok = any;
            break;
        }
        const std::uint32_t size = ReadSize(backend_.BytesAvailable(view.handle));
        entry->EnsureBuffer(size, SocketEntry::ReceiveBuffer);
        sockaddr_in from{};
        const long count = backend_.ReceiveFrom(view.handle, entry->receiveBuffer, size, from, true);
        // A receive error other than WouldBlock ends the loop with ok false, even if earlier
        // datagrams were already appended to out.
        if (count < 0) {
            if (backend_.LastError() == SocketError::WouldBlock) continue;
            break;
        }
        // An empty, short or lying datagram is dropped; the read goes on.
        unsigned char* const message = ParseDatagram(entry->receiveBuffer, static_cast<std::size_t>(count));
        if (message == nullptr) continue;
        // The sender's address is copied from the receive, and UpdateText refreshes its text form
        // for the event.
        SocketAddress source;
        source.address = from;
        source.UpdateText();
        out.push_back(MakeEvent(EventMessageReceived, key, entry, source, message, false));
        any = true;
    }
    threads_->UnlockMutex(entry->receiveMutex);
    return ok;
}

// Chooses a reader from a snapshot of the socket taken by UseSocket. The entry's use count is held
// for the whole call and released at the end on every branch.
bool Qor_Session::ReceiveMessages(std::int32_t key, MessageList& out) {
    EntryView view;
    if (!UseSocket(key, view)) return false;
    const bool blocking = (view.options & OptionNonBlocking) == 0;
    bool ok = false;
    // The network thread reads this socket, so a synchronous read is refused.
    if ((view.mode & ModeAsyncReceive) != 0) {
        ok = false; // the network thread reads this socket
    } else if (view.type == SocketTypeTcp && view.connected) {
        ok = ReadStreamMessages(view.entry, key, view.peer, blocking, out);
    } else if (view.type == SocketTypeTcp) {
        // A listener: whichever of its connections has something to say.
        struct Connection {
            SocketEntry* entry;
            int handle;
            SocketAddress peer;
        };
        // The listener's open connections are copied under the read lock, and each one is pinned
        // with AddUse so it can be used after the lock is dropped. When there are none, the poll
        // loop is skipped and the call returns false.
        std::vector<Connection> connections;
        if (threads_->ReadLock(socketsLock_)) {
            for (SocketEntry& entry : connections_) {
                if (entry.key != key || entry.closing) continue;
                entry.AddUse();
                connections.push_back({&entry, entry.handle, entry.peerAddress});
            }
            threads_->UnlockRWLock(socketsLock_);
        }
        std::vector<pollfd> slots;
        // slots[i] belongs to connections[i]; the read below depends on this pairing.
        for (const Connection& c : connections) slots.push_back({c.handle, POLLIN, 0});
        Core::Stopwatch watch;
        watch.Start();
        const double limit = static_cast<double>(waitLimitMs_);
        while (!slots.empty()) {
            // A blocking caller polls with what remains of the limit, cut down to whole
            // milliseconds (2.7 gives 2). A non-blocking caller polls once with zero.
            const double left = blocking ? std::max(0.0, limit - watch.GetElapsed()) : 0.0;
            for (pollfd& slot : slots) slot.revents = 0;
            const int ready = backend_.Poll(slots.data(), slots.size(), static_cast<int>(left));
            bool delivered = false;
            bool failed = ready < 0;
            // Each ready connection is read in blocking mode, so a message that has begun is
            // finished. The first failed read stops the scan, and the call returns false even if
            // earlier connections already added messages to out.
            for (std::size_t i = 0; ready > 0 && i < slots.size() && !failed; ++i) {
                if (slots[i].revents == 0) continue;
                failed = !ReadStreamMessages(connections[i].entry, key, connections[i].peer, true, out);
                delivered = !failed;
            }
            if (failed || delivered) {
                ok = delivered && !failed;
                break;
            }
            // Nothing was ready. A non-blocking caller gets one poll; a blocking caller keeps
            // polling until the limit is used up.
            if (!blocking || watch.GetElapsed() >= limit) break;
        }
        for (const Connection& c : connections) c.entry->ReleaseUse();
    } else if (view.type == SocketTypeUdp) {
        ok = ReadDatagramMessages(view, key, out);
    }
    view.entry->ReleaseUse();
    return ok;
}

// Delivers the events in list order and leaves the list as it is; ClearMessages frees the buffers
// afterwards.
void Qor_Session::DispatchMessages(MessageList& list) {
    for (NetworkEvent& record : list) DeliverEvent(record);
}

// Frees each event's buffer and then empties the list, so it should run after the events are
// dispatched.
void Qor_Session::ClearMessages(MessageList& list) {
    for (NetworkEvent& record : list) record.FreeBuffer();
    list.clear();
}

} // namespace Network
