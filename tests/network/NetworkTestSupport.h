#pragma once
// Shared by the network tests: a socket back end that keeps every test on 127.0.0.1 and can
// shorten reads and sends, an event log behind plain callbacks, raw sockets that play a hostile
// or slow peer, and a fixture that starts sessions on loopback.

#include "Core_Initializer.h"
#include "Network_Engine.h"
#include "Network_MessageFraming.h"
#include "Network_Session.h"
#include "Network_SocketBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace NetworkTest {

using Bytes = std::vector<unsigned char>;

// The loopback interface alone, and nothing ever reaches another address: binds to the any
// address become binds to 127.0.0.1, sends elsewhere are only recorded, connects elsewhere fail.
class LoopbackBackend : public Network::PosixSocketBackend {
public:
    struct Diverted {
        sockaddr_in to;
        Bytes bytes;
    };

    LoopbackBackend();

    int Bind(int handle, const sockaddr_in& address) override;
    int Connect(int handle, const sockaddr_in& address) override;
    long Send(int handle, const void* data, std::size_t size, bool dontWait) override;
    long SendTo(int handle, const void* data, std::size_t size, const sockaddr_in& to, bool dontWait) override;
    long Receive(int handle, void* buffer, std::size_t size, bool dontWait) override;
    int SetBlocking(int handle) override;
    bool GetHostName(Core::String& name) override;
    bool ListInterfaces(std::vector<Network::InterfaceAddress>& out) override;

    std::vector<Diverted> TakeDiverted();

    // TCP sends and reads take at most this many bytes per call (0: as many as asked).
    std::atomic<long> sendLimit{0};
    std::atomic<long> receiveLimit{0};
    // When not negative: the bytes TCP sends may still put out; after that they fail (EPIPE).
    std::atomic<long> sendBudget{-1};
    // TCP reads that returned bytes, so far.
    std::atomic<int> reads{0};
    // Set before a session starts.
    std::vector<Network::InterfaceAddress> interfaces;
    bool hostNameFails = false;
    // Making a socket blocking again fails.
    std::atomic<bool> setBlockingFails{false};

private:
    std::mutex mutex_;
    std::vector<Diverted> diverted_;
};

std::uint32_t LoopbackIPv4();
Network::InterfaceAddress LoopbackInterface();
Network::SocketAddress Loopback(int port);

// One event as a callback saw it.
struct Seen {
    std::int32_t kind = -1;
    std::int32_t key = -1;
    bool flag = false;
    bool hasSocket = false;
    std::int32_t messageId = -1;
    std::int32_t bufferLength = 0;
    Bytes payload;
    Network::SocketAddress address;
    std::thread::id thread;
};

class EventLog {
public:
    void Add(const Network::NetworkEvent& event);
    std::vector<Seen> Events();
    std::vector<std::int32_t> Kinds();
    std::size_t Count(std::int32_t kind);
    // The payloads of the messages (kind 3), in order.
    std::vector<Bytes> Messages();
    void Clear();

    // Runs inside the callback before the event is logged; its result is the callback's.
    // Set it before the session starts.
    std::function<bool(Network::NetworkEvent*)> hook;

private:
    std::mutex mutex_;
    std::vector<Seen> events_;
};

constexpr int kLogCount = 4;
EventLog& Log(int index);
Network::NetworkCallback LogCallback(int index);

// Frames as bytes.
Bytes Frame(std::int32_t messageId, const Bytes& payload);
Bytes Header(std::int32_t messageId, std::int32_t totalLength);
Bytes Concat(const std::vector<Bytes>& parts);
Bytes Text(const char* text);

// Plain sockets on 127.0.0.1 that play the other end.
class RawTcp {
public:
    RawTcp() = default;
    explicit RawTcp(int handle) : handle_(handle) {}
    ~RawTcp();
    RawTcp(RawTcp&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
    RawTcp& operator=(RawTcp&&) = delete;

    // A blocking client connected to 127.0.0.1:port, without send coalescing; a receive buffer
    // size above 0 is set before the connect, so that the peer sees the small window from the
    // start.
    static RawTcp ConnectTo(int port, int receiveBuffer = 0);
    bool IsOpen() const { return handle_ >= 0; }
    int Port() const; // its own port
    bool SendBytes(const Bytes& bytes);
    // Reads exactly `size` bytes, waiting up to timeoutMs; fewer when the peer closes first.
    Bytes ReceiveBytes(std::size_t size, int timeoutMs);
    // True once the peer has closed (a read returns 0) within timeoutMs.
    bool WaitForClose(int timeoutMs);
    void Close();
    int Handle() const { return handle_; }

private:
    int handle_ = -1;
};

// A listening socket on 127.0.0.1 with an ephemeral port.
class RawListener {
public:
    RawListener();
    ~RawListener();
    int Port() const { return port_; }
    RawTcp AcceptOne(int timeoutMs);

private:
    int handle_ = -1;
    int port_ = 0;
};

class RawUdp {
public:
    RawUdp(); // bound to 127.0.0.1, ephemeral port
    explicit RawUdp(int port); // bound to 127.0.0.1:port
    ~RawUdp();
    int Port() const { return port_; }
    bool SendTo(int port, const Bytes& bytes);
    // One datagram, or nothing after timeoutMs.
    bool Receive(Bytes& out, int timeoutMs);

private:
    int handle_ = -1;
    int port_ = 0;
};

// Waits, checking every millisecond, until the predicate holds or the time is up.
bool WaitUntil(const std::function<bool()>& predicate, int timeoutMs = 10000);

struct SessionDeleter {
    void operator()(Network::Qor_Session* session) const { delete session; }
};
using SessionPtr = std::unique_ptr<Network::Qor_Session, SessionDeleter>;

class NetworkFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A started session whose events go to Log(log): polled by default, or on one dispatch
    // thread, or on a thread per event.
    Network::Qor_Session* StartSession(int log, bool useThreads = false, std::int32_t maxThreads = 0,
                                       std::uint32_t intervalMs = 1);
    // Listens on 127.0.0.1 with an ephemeral port; the port, or 0.
    int ListenOnLoopback(Network::Qor_Session* session);
    // Polls (mode 0) until the predicate holds or the time is up.
    bool PollUntil(Network::Qor_Session* session, const std::function<bool()>& predicate, int timeoutMs = 10000);

    Core::Initializer core_;
    LoopbackBackend backend_;
    Network::SocketBackend* previous_ = nullptr;
    std::vector<SessionPtr> sessions_;
};

} // namespace NetworkTest
