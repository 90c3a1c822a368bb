#pragma once
// One socket of a session: its handle, buffers, locks, flags and addresses. The session keeps
// its entries in lists guarded by its sockets lock; the network thread is the only code that
// removes one while the session runs.

#include "Network_MessageFraming.h"
#include "Network_SocketAddress.h"
#include "PAL_ThreadManager.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Network {

class SocketBackend;

// What one connection may hold back. A peer that stops reading while its outgoing bytes pass
// kMaxQueuedSendBytes is dropped like a lost connection; a socket whose received, undelivered
// messages reach either receive bound is not read until the owner has taken some (TCP's flow
// control then slows the sender; datagrams past the bound are dropped).
constexpr std::size_t kMaxQueuedSendBytes = 4u << 20;
constexpr std::int64_t kMaxQueuedReceiveBytes = 1 << 20;
constexpr std::int32_t kMaxQueuedReceiveEvents = 512;

enum SocketType : std::int32_t { SocketTypeTcp = 1, SocketTypeUdp = 2 };

// Mode bits.
enum SocketMode : std::int32_t {
    ModeAsyncReceive = 1, // the network thread reads the socket and delivers what arrives as events
    ModeAsyncSend = 2,    // Send queues the message for the network thread
};

// Option bits of CreateSocket, applied in increasing order.
enum SocketOption : std::int32_t {
    OptionBroadcast = 1,
    OptionDebug = 2,
    OptionDontRoute = 4,
    OptionKeepAlive = 8,
    OptionReuseAddress = 16,
    OptionNoDelay = 32,
    OptionNonBlocking = 64,
    OptionLinger = 128, // TCP only; skipped for UDP sockets
};

class SocketEntry {
public:
    enum Buffer { ReceiveBuffer = 0, SendBuffer = 1 };

    explicit SocketEntry(PAL::ThreadManager& threads);
    ~SocketEntry();
    SocketEntry(const SocketEntry&) = delete;
    SocketEntry& operator=(const SocketEntry&) = delete;

    // Creates and binds the socket (nothing when it already has one) and reads back the bound
    // address.
    bool Open(SocketBackend& backend, std::int32_t socketType, const SocketAddress& bindAddress);
    // Grows the buffer to exactly `size` bytes when it holds fewer; it never shrinks.
    bool EnsureBuffer(std::uint32_t size, Buffer which);
    bool CreateMutexes();
    void DestroyMutexes();
    // Operations that use the entry outside the sockets lock count themselves in; the network
    // thread leaves the entry (and its handle) alone while the count is above 0.
    void AddUse();
    void ReleaseUse();
    std::int32_t GetUseCount();

    bool IsTcp() const { return type == SocketTypeTcp; }
    bool IsUdp() const { return type == SocketTypeUdp; }

    int handle = -1;
    std::int32_t type = -1;
    unsigned char* receiveBuffer = nullptr;
    unsigned char* sendBuffer = nullptr;
    std::uint32_t receiveCapacity = 0;
    std::uint32_t sendCapacity = 0;
    PAL::Mutex* receiveMutex = nullptr;
    PAL::Mutex* sendMutex = nullptr;
    std::int32_t key = -1;
    // Changed by SetAsyncReceive while the network thread reads it.
    std::atomic<std::int32_t> mode{0};
    std::int32_t options = 0;
    SocketAddress localAddress;
    std::int32_t inUse = 0;
    PAL::Mutex* inUseMutex = nullptr;
    bool accepted = false;
    bool connectPending = false;
    bool connected = false;
    bool closing = false;
    bool listening = false;
    SocketAddress peerAddress;

    // Network thread only: the reassembly of a TCP stream, and how much of the first queued
    // send for this socket has gone out.
    StreamState stream;
    std::int32_t sendOffset = 0;
    // The largest total length a message on this stream may state; accepted connections take
    // their listener's. Changed under the sockets lock, read by the network thread.
    std::atomic<std::int32_t> frameLimit{kMaxMessageSize};
    // A listener's admission of its connections (see Qor_Session::SetAdmission), under the
    // sockets lock.
    std::int32_t maxUnconfirmed = 0;
    std::uint32_t confirmTimeOutMs = 0;
    std::int32_t unconfirmedFrameLimit = kMaxMessageSize;
    // An accepted connection not confirmed yet is closed at its deadline (Core::GetTime, ms;
    // 0: none).
    bool confirmed = true;
    double confirmDeadlineMs = 0.0;

    // Bytes a synchronous send could not write at once: whole frames in order, the first of
    // which may have gone out in part from outgoingStart on. Guarded by sendMutex; the network
    // thread writes them out when the socket takes more. outgoingBytes is readable without it.
    std::vector<unsigned char> outgoing;
    std::size_t outgoingStart = 0;
    std::atomic<std::size_t> outgoingBytes{0};

    // Messages read by the network thread and not yet taken out of the event queue.
    std::atomic<std::int32_t> queuedEvents{0};
    std::atomic<std::int64_t> queuedBytes{0};
    void CountQueued(std::int32_t bytes) {
        queuedEvents.fetch_add(1);
        queuedBytes.fetch_add(bytes);
    }
    void CountTaken(std::int32_t bytes) {
        queuedEvents.fetch_sub(1);
        queuedBytes.fetch_sub(bytes);
    }
    bool IsReceiveQueueFull() const {
        return queuedEvents.load() >= kMaxQueuedReceiveEvents || queuedBytes.load() >= kMaxQueuedReceiveBytes;
    }
    // Events being delivered that point at this entry; a closed entry is freed once none is.
    std::atomic<std::int32_t> deliveries{0};

private:
    PAL::ThreadManager* threads_;
};

} // namespace Network
