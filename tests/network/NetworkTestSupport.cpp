#include "NetworkTestSupport.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace NetworkTest {

namespace {

// The port and address are converted to network byte order; port 0 asks the kernel for a free
// port.
sockaddr_in LoopbackSockaddr(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int BoundPort(int handle) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    // Returns 0 when getsockname fails.
    if (getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

bool WaitReadable(int handle, int timeoutMs) {
    pollfd slot{handle, POLLIN, 0};
    // Returns false on timeout or poll error. A peer's close also makes the socket readable, which
    // WaitForClose relies on.
    return poll(&slot, 1, timeoutMs) > 0;
}

// One instance per slot gives each EventLog a distinct plain function pointer to hand to a
// session. The hook sees the event first and its answer is returned, or true when no hook is set.
// The event is logged whatever the hook answers.
template <int Index>
bool Record(Network::NetworkEvent* event) {
    EventLog& log = Log(Index);
    const bool result = log.hook ? log.hook(event) : true;
    log.Add(*event);
    return result;
}

} // namespace

std::uint32_t LoopbackIPv4() { return htonl(INADDR_LOOPBACK); }

Network::InterfaceAddress LoopbackInterface() {
    Network::InterfaceAddress lo;
    lo.address = LoopbackIPv4();
    lo.up = true;
    lo.loopback = true;
    return lo;
}

Network::SocketAddress Loopback(int port) { return Network::SocketAddress("127.0.0.1", port); }

LoopbackBackend::LoopbackBackend() : interfaces{LoopbackInterface()} {}

int LoopbackBackend::Bind(int handle, const sockaddr_in& address) {
    sockaddr_in local = address;
    // A wildcard bind is narrowed to 127.0.0.1.
    if (local.sin_addr.s_addr == htonl(INADDR_ANY)) local.sin_addr.s_addr = LoopbackIPv4();
    return PosixSocketBackend::Bind(handle, local);
}

int LoopbackBackend::Connect(int handle, const sockaddr_in& address) {
    // Any other destination fails as unreachable before the real connect is tried.
    if (address.sin_addr.s_addr != LoopbackIPv4()) {
        errno = ENETUNREACH;
        return -1;
    }
    return PosixSocketBackend::Connect(handle, address);
}

// A sendLimit above zero caps each call's size. A negative sendBudget means unlimited; otherwise
// the budget caps the call and is reduced by what was actually sent, and at zero the call fails
// with EPIPE. With a budget of 10, a 25-byte send passes at most 10 bytes and the next send fails.
long LoopbackBackend::Send(int handle, const void* data, std::size_t size, bool dontWait) {
    const long limit = sendLimit.load();
    if (limit > 0 && size > static_cast<std::size_t>(limit)) size = static_cast<std::size_t>(limit);
    long budget = sendBudget.load();
    if (budget >= 0) {
        if (budget == 0) {
            errno = EPIPE;
            return -1;
        }
        if (size > static_cast<std::size_t>(budget)) size = static_cast<std::size_t>(budget);
    }
    const long sent = PosixSocketBackend::Send(handle, data, size, dontWait);
    if (budget >= 0 && sent > 0) sendBudget.fetch_sub(sent);
    return sent;
}

long LoopbackBackend::SendTo(int handle, const void* data, std::size_t size, const sockaddr_in& to, bool dontWait) {
    // Datagrams for other addresses are appended under the mutex, since sessions may send from
    // their own threads. They are reported as fully sent without reaching any socket.
    if (to.sin_addr.s_addr != LoopbackIPv4()) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const unsigned char* const bytes = static_cast<const unsigned char*>(data);
        diverted_.push_back({to, Bytes(bytes, bytes + size)});
        return static_cast<long>(size);
    }
    return PosixSocketBackend::SendTo(handle, data, size, to, dontWait);
}

long LoopbackBackend::Receive(int handle, void* buffer, std::size_t size, bool dontWait) {
    const long limit = receiveLimit.load();
    if (limit > 0 && size > static_cast<std::size_t>(limit)) size = static_cast<std::size_t>(limit);
    const long count = PosixSocketBackend::Receive(handle, buffer, size, dontWait);
    // reads counts only the calls that returned data, not empty or failed reads.
    if (count > 0) reads.fetch_add(1);
    return count;
}

int LoopbackBackend::SetBlocking(int handle) {
    if (setBlockingFails) return -1;
    return PosixSocketBackend::SetBlocking(handle);
}

bool LoopbackBackend::GetHostName(Core::String& name) {
    if (hostNameFails) return false;
    name = "loopback-test";
    return true;
}

bool LoopbackBackend::ListInterfaces(std::vector<Network::InterfaceAddress>& out) {
    out = interfaces;
    return true;
}

// Swapping under the lock returns everything captured so far and leaves the list empty.
std::vector<LoopbackBackend::Diverted> LoopbackBackend::TakeDiverted() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Diverted> taken;
    taken.swap(diverted_);
    return taken;
}

void EventLog::Add(const Network::NetworkEvent& event) {
    // The event is copied field by field, payload included, so the log owns its bytes, and the
    // calling thread's id is kept too. Only the append is done under the lock.
    Seen seen;
    seen.kind = event.kind;
    seen.key = event.key;
    seen.flag = event.flag;
    seen.hasSocket = event.socket != nullptr;
    seen.messageId = event.messageId;
    seen.bufferLength = event.bufferLength;
    if (event.payload != nullptr && event.payloadLength > 0) {
        seen.payload.assign(event.payload, event.payload + event.payloadLength);
    }
    seen.address = event.address;
    seen.thread = std::this_thread::get_id();
    const std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(seen));
}

// Returns a copy, so callers can iterate while other threads keep adding events.
std::vector<Seen> EventLog::Events() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

// Kinds, Count and Messages each work on a single snapshot taken from Events.
std::vector<std::int32_t> EventLog::Kinds() {
    std::vector<std::int32_t> kinds;
    for (const Seen& seen : Events()) kinds.push_back(seen.kind);
    return kinds;
}

std::size_t EventLog::Count(std::int32_t kind) {
    std::size_t count = 0;
    for (const Seen& seen : Events()) count += seen.kind == kind;
    return count;
}

std::vector<Bytes> EventLog::Messages() {
    std::vector<Bytes> messages;
    for (const Seen& seen : Events()) {
        if (seen.kind == Network::EventMessageReceived) messages.push_back(seen.payload);
    }
    return messages;
}

void EventLog::Clear() {
    const std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
}

// The logs are function-local statics shared across all tests, which is why SetUp and TearDown
// reset them.
EventLog& Log(int index) {
    static EventLog logs[kLogCount];
    return logs[index];
}

Network::NetworkCallback LogCallback(int index) {
    // Entry N is Record<N>, which writes into Log(N).
    static const Network::NetworkCallback callbacks[kLogCount] = {&Record<0>, &Record<1>, &Record<2>, &Record<3>};
    return callbacks[index];
}

// Eight bytes: the message id and then the total length, each written by Network::WriteInt32.
Bytes Header(std::int32_t messageId, std::int32_t totalLength) {
    Bytes bytes(8);
    Network::WriteInt32(bytes.data(), messageId);
    Network::WriteInt32(bytes.data() + 4, totalLength);
    return bytes;
}

Bytes Frame(std::int32_t messageId, const Bytes& payload) {
    // The total length counts the 8-byte header, so a 3-byte payload gives 11.
    Bytes bytes = Header(messageId, static_cast<std::int32_t>(payload.size()) + 8);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

Bytes Concat(const std::vector<Bytes>& parts) {
    Bytes bytes;
    for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

Bytes Text(const char* text) { return Bytes(text, text + std::strlen(text)); }

RawTcp::~RawTcp() { Close(); }

// TCP_NODELAY sends small frames at once, and SO_RCVBUF is set before connect so the size applies
// to the new connection. If the socket or the connect fails, an unconnected RawTcp is returned; on
// a failed connect the socket is closed first.
RawTcp RawTcp::ConnectTo(int port, int receiveBuffer) {
    const int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0) return RawTcp();
    const int on = 1;
    setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    if (receiveBuffer > 0) setsockopt(handle, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    const sockaddr_in address = LoopbackSockaddr(port);
    if (connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(handle);
        return RawTcp();
    }
    return RawTcp(handle);
}

int RawTcp::Port() const { return BoundPort(handle_); }

bool RawTcp::SendBytes(const Bytes& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the buffer, so the loop resends the rest. MSG_NOSIGNAL turns
        // a closed peer into a failed call instead of SIGPIPE.
        const ssize_t count = send(handle_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

// Stops early on timeout, close or error and returns what has arrived, so callers must check the
// size. Each recv asks for no more than is still missing, so bytes beyond size stay queued.
Bytes RawTcp::ReceiveBytes(std::size_t size, int timeoutMs) {
    Bytes bytes;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (bytes.size() < size) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitReadable(handle_, static_cast<int>(left.count()))) break;
        unsigned char chunk[4096];
        const ssize_t count = recv(handle_, chunk, std::min(sizeof(chunk), size - bytes.size()), 0);
        if (count <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    return bytes;
}

// Discards incoming data until recv reports end of stream or an error, which counts as closed;
// returns false only when the time runs out.
bool RawTcp::WaitForClose(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitReadable(handle_, static_cast<int>(left.count()))) return false;
        unsigned char chunk[256];
        const ssize_t count = recv(handle_, chunk, sizeof(chunk), 0);
        if (count <= 0) return true;
    }
}

// Resetting the handle to -1 makes a second Close a no-op, including the one in the destructor.
void RawTcp::Close() {
    if (handle_ >= 0) close(handle_);
    handle_ = -1;
}

// Binding to port 0 lets the kernel choose the port; port_ is read back only if both bind and
// listen succeed.
RawListener::RawListener() {
    handle_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackSockaddr(0);
    if (handle_ >= 0 && bind(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        listen(handle_, 8) == 0) {
        port_ = BoundPort(handle_);
    }
}

RawListener::~RawListener() {
    if (handle_ >= 0) close(handle_);
}

RawTcp RawListener::AcceptOne(int timeoutMs) {
    if (!WaitReadable(handle_, timeoutMs)) return RawTcp();
    // A failed accept4 passes -1 to RawTcp.
    return RawTcp(accept4(handle_, nullptr, nullptr, SOCK_CLOEXEC));
}

RawUdp::RawUdp() : RawUdp(0) {}

RawUdp::RawUdp(int port) {
    handle_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackSockaddr(port);
    if (handle_ >= 0 && bind(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        port_ = BoundPort(handle_);
    }
}

RawUdp::~RawUdp() {
    if (handle_ >= 0) close(handle_);
}

bool RawUdp::SendTo(int port, const Bytes& bytes) {
    const sockaddr_in address = LoopbackSockaddr(port);
    return sendto(handle_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                  sizeof(address)) == static_cast<ssize_t>(bytes.size());
}

bool RawUdp::Receive(Bytes& out, int timeoutMs) {
    if (!WaitReadable(handle_, timeoutMs)) return false;
    // A 64 KiB buffer holds any UDP datagram whole; a zero-length datagram yields true with an
    // empty out.
    unsigned char buffer[65536];
    const ssize_t count = recv(handle_, buffer, sizeof(buffer), 0);
    if (count < 0) return false;
    out.assign(buffer, buffer + count);
    return true;
}

// The predicate is tested before the clock, so a condition that is already true succeeds even with
// no time left; checks are 1 ms apart.
bool WaitUntil(const std::function<bool()>& predicate, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void NetworkFixture::SetUp() {
    // The previous backend is kept for TearDown. Logs are cleared and hooks dropped because they
    // are static and survive from earlier tests.
    previous_ = Network::SetSocketBackend(&backend_);
    for (int i = 0; i < kLogCount; ++i) {
        Log(i).Clear();
        Log(i).hook = nullptr;
    }
}

void NetworkFixture::TearDown() {
    // Sessions are destroyed first, while the test backend is still installed, and only then is
    // the previous backend restored.
    sessions_.clear();
    for (int i = 0; i < kLogCount; ++i) Log(i).hook = nullptr;
    Network::SetSocketBackend(previous_);
}

Network::Qor_Session* NetworkFixture::StartSession(int log, bool useThreads, std::int32_t maxThreads,
                                                   std::uint32_t intervalMs) {
    // The fixture owns the session; nullptr means Start failed and nothing was kept.
    SessionPtr session(new Network::Qor_Session());
    if (!session->Start("test", "", false, LogCallback(log), 0, useThreads, maxThreads, intervalMs, 1)) return nullptr;
    sessions_.push_back(std::move(session));
    return sessions_.back().get();
}

int NetworkFixture::ListenOnLoopback(Network::Qor_Session* session) {
    // Listening on port 0 and reading the listener's address back gives the chosen port, or 0 on
    // failure.
    if (!session->Listen(Loopback(0), 8)) return 0;
    Network::SocketAddress bound;
    if (!session->GetSocketAddress(Network::KeyListener, bound)) return 0;
    return bound.GetPort();
}

// Each turn pumps the session's events before testing the predicate, so a session without its own
// threads still delivers callbacks. The predicate is always checked at least once, even when the
// deadline has already passed.
bool NetworkFixture::PollUntil(Network::Qor_Session* session, const std::function<bool()>& predicate, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        session->PollEvents(5, 1);
        if (predicate()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
    }
}

} // namespace NetworkTest
