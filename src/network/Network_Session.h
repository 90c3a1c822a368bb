#pragma once
// One complete socket engine: sockets addressed by small integer keys, framed messages, a
// network thread that carries out connects, sends and closes and reads what arrives, an
// optional periodic broadcast, and events delivered to one callback.
//
// Socket keys used by the system: 0 the broadcast socket, 1 the UDP port of OpenPort, 2 the
// TCP listener of Listen; the session layer above uses 3, 4 and 5. Accepted connections carry
// their listener's key and are told apart by their peer address.

#include "Core_Clock.h"
#include "Core_Initializer.h"
#include "Core_Memory.h"
#include "Core_Object.h"
#include "Core_String.h"
#include "Network_EventDispatcher.h"
#include "Network_NetworkEvent.h"
#include "Network_SocketAddress.h"
#include "Network_SocketBackend.h"
#include "Network_SocketEntry.h"
#include "PAL_ThreadManager.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

namespace Network {

class Qor_Broadcast_Data;

enum SocketKey : std::int32_t { KeyBroadcast = 0, KeyPort = 1, KeyListener = 2 };

// Records of a synchronous read (ReceiveMessages), in arrival order.
using MessageList = std::vector<NetworkEvent>;

class Qor_Session : public Core::Object {
public:
    // Blocking reads and connects wait at most this long by default.
    static constexpr std::uint32_t kDefaultWaitLimitMs = 5000;

    // Uses the socket back end installed when it is made.
    Qor_Session();
    ~Qor_Session() override;

    // Starts the network thread and the dispatcher: useDispatchThreads false polls events
    // (PollEvents); true with maxDispatchThreads 0 delivers them on one thread; above 0 on one
    // thread per event, at most that many at once. The started event reaches the callback
    // before Start returns. A session starts once.
    bool Start(const Core::String& name, const Core::String& password, bool passwordProtected,
               NetworkCallback callback, std::int32_t priority, bool useDispatchThreads,
               std::int32_t maxDispatchThreads, std::uint32_t dispatchIntervalMs, std::uint32_t selectTimeoutMs);
    // Ends the broadcast and the network thread, closes every socket and delivers, on this
    // thread and in order: what was still queued, a closed event per socket and connection,
    // then the stopped event. False when the session is not running.
    bool Stop();
    // Host name, and this machine's address from its interfaces: the first one that is up and
    // not loopback (one that broadcasts preferred), else the loopback one.
    bool ResolveLocalHost();

    const Core::String& GetLocalIP() const { return localIP_; }
    const SocketAddress& GetLocalAddress() const { return localAddress_; }
    const Core::String& GetHostName() const { return hostName_; }
    bool IsPasswordProtected() const { return passwordProtected_; }
    const Core::String& GetPassword() const { return password_; }
    const Core::String& GetName() const { return name_; }
    bool IsRunning() const { return running_; }
    bool IsListening() const { return listening_; }

    // Sockets. Every operation fails (false or null) once the session has stopped.
    SocketEntry* CreateSocket(std::int32_t key, std::int32_t type, const SocketAddress& bindAddress,
                              std::int32_t mode, std::int32_t options);
    bool OpenPort(std::int32_t port);
    bool ClosePort(bool wait);
    bool Listen(const SocketAddress& address, std::int32_t backlog);
    bool StopListening(bool wait);
    bool StartListening(std::int32_t key, std::int32_t backlog);
    // A blocking socket connects at once, waiting for the peer no longer than the wait limit; a
    // non-blocking one queues the connect and reports its end as event 2.
    bool Connect(std::int32_t key, const SocketAddress& address);
    // Frames the payload as one message and sends it, or queues it (asynchronous send, reported
    // as event 4). `to` is the UDP destination or the TCP peer the message is meant for. A TCP
    // send never waits for the peer: what the socket does not take at once waits, whole frames
    // in order, in the connection's outgoing queue until the network thread can write it; a
    // connection whose queue would pass kMaxQueuedSendBytes, or whose send failed half-way, is
    // closed (and reported as closed) and false returned. bytesSent is the frame's size once it
    // is written or queued.
    bool Send(std::int32_t key, std::int32_t messageId, const void* data, std::int32_t length,
              const SocketAddress* to, std::int32_t* bytesSent);
    // Queues the close; the network thread closes and removes the socket and reports event 6
    // (7 for a connection). With wait, returns once that is done and the event queued.
    bool CloseSocket(std::int32_t key, bool wait);
    bool CloseConnection(std::int32_t key, const SocketAddress& peer, bool wait);
    // The caller holds the sockets lock.
    SocketEntry* FindConnection(std::int32_t key, const SocketAddress& peer);
    bool GetSocketAddress(std::int32_t key, SocketAddress& out);
    bool GetPeerAddress(std::int32_t key, SocketAddress& out);
    bool SetAsyncReceive(std::int32_t key, std::int32_t mode);
    // The admission of the connections of listener `key`: at most maxUnconfirmed of them not
    // yet confirmed at a time (0: any number; one more is closed as it is accepted, unreported),
    // each closed (and reported) when not confirmed within timeOutMs (0: never), and each
    // refusing, by closing, a message whose total length passes frameLimit until confirmed.
    bool SetAdmission(std::int32_t key, std::int32_t maxUnconfirmed, std::uint32_t timeOutMs,
                      std::int32_t frameLimit);
    // The listener's connection to `peer` is confirmed: it stays and takes messages of any
    // valid size.
    bool ConfirmConnection(std::int32_t key, const SocketAddress& peer);
    // Bytes of the connection's outgoing queue (of the socket's own when peer is null); -1
    // when there is no such socket.
    std::int64_t GetQueuedSendBytes(std::int32_t key, const SocketAddress* peer);
    // The open connections of listener `key`.
    std::int32_t CountConnections(std::int32_t key);

    // Synchronous reads, for sockets the network thread does not read. A blocking socket waits
    // for data until the peer closes or the wait limit passes.
    bool ReceiveMessages(std::int32_t key, MessageList& out);
    void DispatchMessages(MessageList& list);
    void ClearMessages(MessageList& list);
    void SetWaitLimit(std::uint32_t milliseconds) { waitLimitMs_ = milliseconds; }
    std::uint32_t GetWaitLimit() const { return waitLimitMs_; }

    // Mode 0 delivery on the calling thread (see EventDispatcher::Poll).
    void PollEvents(std::uint32_t timeLimitMs, std::uint32_t idleLimitMs, std::int32_t* dispatched = nullptr,
                    std::int32_t* remaining = nullptr);
    EventDispatcher& GetDispatcher() { return dispatcher_; }

    // Sends one message to the broadcast address of `scope` every intervalMs on socket 0,
    // until the session stops. Scope 1 is the local network (the interface's own broadcast
    // address), 2 and 3 the wider ones of the local address, any other 255.255.255.255. One
    // broadcast per session.
    bool StartBroadcast(std::int32_t port, std::int32_t scope, std::int32_t intervalMs, std::int32_t messageId,
                        const void* data, std::int32_t length, std::int32_t priority);
    // Replaces the payload from the next message on; the message id stays.
    bool SetBroadcastData(const void* data, std::uint32_t length);
    bool IsBroadcasting() const { return broadcast_ != nullptr; }

    static void NetworkThreadMain(PAL::Thread* thread);

private:
    using EntryList = std::list<SocketEntry, Core::Allocator<SocketEntry>>;
    using RequestList = std::list<NetworkEvent, Core::Allocator<NetworkEvent>>;
    struct PassState;
    struct ReadJob;
    struct WriteJob;
    // Fields of an entry read under the sockets lock by an operation that then works without it.
    struct EntryView {
        SocketEntry* entry = nullptr;
        int handle = -1;
        std::int32_t type = -1;
        std::int32_t mode = 0;
        std::int32_t options = 0;
        bool connected = false;
        bool listening = false;
        SocketAddress peer;
    };

    friend class Qor_Broadcast_Data;
    static void BroadcastThreadMain(PAL::Thread* thread);

    // Lookups skip closing entries. The caller holds the sockets lock.
    SocketEntry* FindSocket(std::int32_t key);
    // Under the read lock: finds the socket, counts a use on it and copies its fields.
    bool UseSocket(std::int32_t key, EntryView& view);
    // Marks the entry closing and queues its close (no wait); the caller holds the write lock.
    void QueueClose(SocketEntry* entry, std::atomic<bool>* completion);
    // The same, taking the write lock; nothing when the entry is already closing.
    void RequestClose(SocketEntry* entry);
    bool WaitForClose(const std::atomic<bool>& done);
    // Queues the close of the entry `find` returns under the write lock (false for none).
    template <typename Find>
    bool CloseFound(Find find, bool wait);
    bool CreateLocks();
    void DestroyLocks();
    void StopNetworkThread();
    void StopBroadcast();
    NetworkEvent MakeEvent(std::int32_t kind, std::int32_t key, SocketEntry* socket, const SocketAddress& address,
                           unsigned char* buffer, bool flag);
    void DeliverNow(std::int32_t kind, std::int32_t key);
    // Under the target's send mutex: writes the frame now when nothing waits before it and the
    // socket takes it, else appends what is left to the outgoing queue. False when it cannot be
    // written or queued; `broken` then says that the stream holds part of a frame or the queue
    // is over its bound, and the connection must close.
    bool WriteOrQueue(SocketEntry* target, int handle, std::int32_t messageId, const void* data,
                      std::int32_t length, bool& broken);
    // Under the entry's send mutex: writes as much of the outgoing queue as the socket takes.
    // False when the connection broke.
    bool DrainOutgoing(SocketEntry* entry, int handle);
    // The connect of a blocking socket (the entry's handle), bounded by the wait limit. A socket
    // whose blocking mode cannot be restored is closed, and the connect fails.
    bool ConnectWithinLimit(SocketEntry* entry, int handle, const SocketAddress& address);
    // Waits until the handle is readable (or writable); false after timeoutMs.
    bool WaitFor(int handle, short events, double timeoutMs);
    // Reads one message's worth of stream (or more) into out; see ReceiveMessages.
    bool ReadStreamMessages(SocketEntry* entry, std::int32_t key, const SocketAddress& peer, bool blocking,
                            MessageList& out);
    bool ReadDatagramMessages(const EntryView& view, std::int32_t key, MessageList& out);

    // The network thread's pass, step by step (Network_NetworkThread.cpp).
    void RunNetworkThread(PAL::Thread* thread);
    void CarryOutCloses(PassState& pass);
    void FreeRetiredEntries(bool all);
    void PlanConnects(PassState& pass);
    void PlanSends(PassState& pass);
    void PlanReads(PassState& pass);
    void PlanDrains(PassState& pass);
    void CloseOverdueConnections();
    void HandleReads(PassState& pass);
    void HandleConnects(PassState& pass);
    void HandleWrites(PassState& pass);
    void HandleDrains(PassState& pass);
    // False when nothing more waits to be accepted.
    bool Accept(PassState& pass, const ReadJob& job);
    void ReadDatagram(PassState& pass, const ReadJob& job);
    void ReadStream(PassState& pass, const ReadJob& job);
    void PostPending(PassState& pass);

    // Declared first: Core's allocation lock must exist while any thread of the session runs.
    Core::Initializer core_;
    SocketBackend& backend_;
    EventDispatcher dispatcher_;
    PAL::ThreadManager* threads_ = nullptr;
    bool running_ = false;
    bool startedOnce_ = false;
    bool passwordProtected_ = false;
    bool listening_ = false;
    std::int32_t priority_ = 0;
    std::int32_t listenBacklog_ = 0;
    Core::String hostName_;
    Core::String localIP_;
    SocketAddress localAddress_;
    // The local interface can broadcast, and its broadcast address (network byte order);
    // without one, broadcasts go to the local address itself.
    bool localCanBroadcast_ = false;
    std::uint32_t localBroadcast_ = 0;
    Core::String name_;
    Core::String password_;
    EntryList sockets_;
    EntryList connections_;
    // Removed entries that an event being delivered still points at.
    EntryList retired_;
    RequestList closeRequests_;
    RequestList connectRequests_;
    RequestList sendRequests_;
    PAL::Thread* networkThread_ = nullptr;
    PAL::Thread* broadcastThread_ = nullptr;
    Qor_Broadcast_Data* broadcast_ = nullptr;
    PAL::RWLock* socketsLock_ = nullptr;
    PAL::Mutex* exitMutex_ = nullptr;
    PAL::Condition* exitCondition_ = nullptr;
    // Set under exitMutex_ by each thread as it leaves its loop.
    std::atomic<bool> networkExited_{true};
    bool broadcastExited_ = true;
    std::uint32_t selectTimeoutMs_ = 0;
    std::uint32_t waitLimitMs_ = kDefaultWaitLimitMs;
    NetworkCallback callback_ = nullptr;
};

} // namespace Network
