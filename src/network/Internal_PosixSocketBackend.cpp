// The only file of the network engine that calls the operating system's socket functions.

#include "Network_SocketBackend.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

namespace Network {

namespace {

// A backend installed here replaces the system one for every caller. The atomic lets one thread
// swap it while others read it.
std::atomic<SocketBackend*> g_installed{nullptr};

PosixSocketBackend& SystemBackend() {
    // Built on first use, and only if GetSocketBackend is called while nothing is installed.
    static PosixSocketBackend backend;
    return backend;
}

// Turns a boolean option on with the value 1. On failure errno is left as setsockopt set it, for
// LastError.
int SetFlag(int handle, int level, int name) {
    const int on = 1;
    return setsockopt(handle, level, name, &on, sizeof(on)) == 0 ? 0 : -1;
}

} // namespace

// Returns the previous backend so that a caller can restore it; installing nullptr brings back the
// system backend.
SocketBackend* SetSocketBackend(SocketBackend* backend) { return g_installed.exchange(backend); }

SocketBackend& GetSocketBackend() {
    SocketBackend* const installed = g_installed.load();
    return installed != nullptr ? *installed : SystemBackend();
}

int PosixSocketBackend::OpenSocket(int type) {
    // Type 1 is a stream (TCP) socket and 2 a datagram (UDP) socket, both IPv4. Other types fail
    // like a system call would, so LastError reports Other.
    if (type != 1 && type != 2) {
        errno = EINVAL;
        return -1;
    }
    // SOCK_CLOEXEC keeps the handle out of programs started through exec.
    return socket(AF_INET, (type == 1 ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
}

int PosixSocketBackend::CloseSocket(int handle) { return close(handle) == 0 ? 0 : -1; }

int PosixSocketBackend::Bind(int handle, const sockaddr_in& address) {
    return bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 ? 0 : -1;
}

int PosixSocketBackend::Listen(int handle, int backlog) { return listen(handle, backlog) == 0 ? 0 : -1; }

int PosixSocketBackend::Connect(int handle, const sockaddr_in& address) {
    return connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 ? 0 : -1;
}

int PosixSocketBackend::Accept(int handle, sockaddr_in& peer) {
    // Cleared first so that a failed accept leaves a zeroed peer.
    peer = sockaddr_in{};
    socklen_t length = sizeof(peer);
    return accept4(handle, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
}

long PosixSocketBackend::Send(int handle, const void* data, std::size_t size, bool dontWait) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE.
    return static_cast<long>(send(handle, data, size, MSG_NOSIGNAL | (dontWait ? MSG_DONTWAIT : 0)));
}

long PosixSocketBackend::SendTo(int handle, const void* data, std::size_t size, const sockaddr_in& to, bool dontWait) {
    return static_cast<long>(sendto(handle, data, size, MSG_NOSIGNAL | (dontWait ? MSG_DONTWAIT : 0),
                                    reinterpret_cast<const sockaddr*>(&to), sizeof(to)));
}

long PosixSocketBackend::Receive(int handle, void* buffer, std::size_t size, bool dontWait) {
    // For a stream socket, 0 means the peer closed the connection.
    return static_cast<long>(recv(handle, buffer, size, dontWait ? MSG_DONTWAIT : 0));
}

long PosixSocketBackend::ReceiveFrom(int handle, void* buffer, std::size_t size, sockaddr_in& from, bool dontWait) {
    from = sockaddr_in{};
    socklen_t length = sizeof(from);
    return static_cast<long>(
        recvfrom(handle, buffer, size, dontWait ? MSG_DONTWAIT : 0, reinterpret_cast<sockaddr*>(&from), &length));
}

int PosixSocketBackend::GetLocalAddress(int handle, sockaddr_in& out) {
    out = sockaddr_in{};
    socklen_t length = sizeof(out);
    return getsockname(handle, reinterpret_cast<sockaddr*>(&out), &length) == 0 ? 0 : -1;
}

// Takes one option bit per call; a value combining bits falls to the default case and fails.
int PosixSocketBackend::ApplyOption(int handle, int bit) {
    switch (bit) {
    case 1: return SetFlag(handle, SOL_SOCKET, SO_BROADCAST);
    case 2: return SetFlag(handle, SOL_SOCKET, SO_DEBUG);
    case 4: return SetFlag(handle, SOL_SOCKET, SO_DONTROUTE);
    case 8: return SetFlag(handle, SOL_SOCKET, SO_KEEPALIVE);
    case 16: return SetFlag(handle, SOL_SOCKET, SO_REUSEADDR);
    case 32: return SetFlag(handle, IPPROTO_TCP, TCP_NODELAY);
    case 64: return SetNonBlocking(handle);
    case 128: {
        // "Don't linger" switched off: lingering on, with a time-out of 0.
        const linger value{1, 0};
        // Lingering with a time-out of 0 makes close drop unsent data and reset the connection.
        return setsockopt(handle, SOL_SOCKET, SO_LINGER, &value, sizeof(value)) == 0 ? 0 : -1;
    }
    default: errno = EINVAL; return -1;
    }
}

int PosixSocketBackend::SetNonBlocking(int handle) {
    const int flags = fcntl(handle, F_GETFL, 0);
    if (flags == -1) return -1;
    return fcntl(handle, F_SETFL, flags | O_NONBLOCK) == 0 ? 0 : -1;
}

int PosixSocketBackend::SetBlocking(int handle) {
    const int flags = fcntl(handle, F_GETFL, 0);
    if (flags == -1) return -1;
    return fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) == 0 ? 0 : -1;
}

// The number of bytes that can be read without blocking.
int PosixSocketBackend::BytesAvailable(int handle) {
    int count = 0;
    return ioctl(handle, FIONREAD, &count) == 0 ? count : -1;
}

// Returns the socket's pending error code, which the call also clears, or -1 when the query itself
// fails.
int PosixSocketBackend::PendingError(int handle) {
    int error = 0;
    socklen_t length = sizeof(error);
    return getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) == 0 ? error : -1;
}

int PosixSocketBackend::Poll(pollfd* fds, std::size_t count, int timeoutMs) {
    const int result = poll(fds, static_cast<nfds_t>(count), timeoutMs);
    // An interruption by a signal is reported as a time-out with nothing ready.
    if (result < 0 && errno == EINTR) return 0;
    return result;
}

SocketError PosixSocketBackend::LastError() {
    switch (errno) {
    case 0: return SocketError::None;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    // EINTR is grouped with WouldBlock so that callers simply retry.
    case EINTR: return SocketError::WouldBlock;
    case EINPROGRESS: return SocketError::InProgress;
    case ECONNRESET:
    case ECONNABORTED: return SocketError::ConnectionReset;
    default: return SocketError::Other;
    }
}

bool PosixSocketBackend::GetHostName(Core::String& name) {
    char buffer[256] = {};
    // Passing one byte less than the buffer, which starts zeroed, keeps the name terminated even
    // if it is truncated.
    if (gethostname(buffer, sizeof(buffer) - 1) != 0) return false;
    name = buffer;
    return true;
}

bool PosixSocketBackend::ParseDottedAddress(const char* text, std::uint32_t& address) {
    const in_addr_t parsed = inet_addr(text);
    if (parsed == INADDR_NONE) return false;
    address = parsed;
    return true;
}

bool PosixSocketBackend::ResolveHost(const char* name, std::uint32_t& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &list) != 0 || list == nullptr) return false;
    // Only the first result is used; like every address here, it stays in network byte order.
    address = reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(list);
    return true;
}

bool PosixSocketBackend::ListInterfaces(std::vector<InterfaceAddress>& out) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    // Entries are appended without clearing out; only IPv4 entries that carry an address are kept.
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
        InterfaceAddress entry;
        entry.address = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr;
        entry.up = (i->ifa_flags & IFF_UP) != 0;
        entry.loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
        // An interface counts as broadcast-capable only when it has the flag and also reports a
        // broadcast address.
        entry.canBroadcast = (i->ifa_flags & IFF_BROADCAST) != 0 && i->ifa_broadaddr != nullptr;
        if (entry.canBroadcast) entry.broadcast = reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr)->sin_addr.s_addr;
        out.push_back(entry);
    }
    freeifaddrs(list);
    return true;
}

} // namespace Network
