#pragma once
// Every call the network engine makes to the operating system's sockets and interface list
// goes through one SocketBackend. The system's back end is the POSIX one; a test installs its
// own (usually derived from PosixSocketBackend, overriding a few calls) to shorten sends, fake
// the interface list or fail a call on purpose.
//
// Results follow the POSIX calls: -1 for a failure, whose cause LastError() then tells on the
// same thread.

#include "Core_String.h"

#include <netinet/in.h>
#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Network {

// Why the last call failed, as far as the engine cares.
enum class SocketError {
    None,
    WouldBlock,      // nothing to do now: try again when the socket is ready
    InProgress,      // a non-blocking connect has started
    ConnectionReset, // the peer reset or aborted the connection
    Other,
};

// One IPv4 address of a network interface.
struct InterfaceAddress {
    std::uint32_t address = 0;   // network byte order
    std::uint32_t broadcast = 0; // network byte order; meaningful when canBroadcast
    bool up = false;
    bool loopback = false;
    bool canBroadcast = false;
};

class SocketBackend {
public:
    virtual ~SocketBackend() = default;

    // type 1 is a TCP stream, 2 a UDP datagram socket. Handles are not inherited by children.
    virtual int OpenSocket(int type) = 0;
    virtual int CloseSocket(int handle) = 0;
    virtual int Bind(int handle, const sockaddr_in& address) = 0;
    virtual int Listen(int handle, int backlog) = 0;
    virtual int Connect(int handle, const sockaddr_in& address) = 0;
    // The accepted socket does not inherit the listener's non-blocking mode.
    virtual int Accept(int handle, sockaddr_in& peer) = 0;
    // Never raises a signal on a closed connection. With dontWait the call never blocks, even
    // on a blocking socket.
    virtual long Send(int handle, const void* data, std::size_t size, bool dontWait) = 0;
    virtual long SendTo(int handle, const void* data, std::size_t size, const sockaddr_in& to, bool dontWait) = 0;
    virtual long Receive(int handle, void* buffer, std::size_t size, bool dontWait) = 0;
    virtual long ReceiveFrom(int handle, void* buffer, std::size_t size, sockaddr_in& from, bool dontWait) = 0;
    virtual int GetLocalAddress(int handle, sockaddr_in& out) = 0;
    // One option bit of the engine's option set (1 broadcast, 2 debug, 4 don't route, 8 keep
    // alive, 16 reuse address, 32 no delay, 64 non-blocking, 128 linger on).
    virtual int ApplyOption(int handle, int bit) = 0;
    virtual int SetNonBlocking(int handle) = 0;
    virtual int SetBlocking(int handle) = 0;
    // Bytes waiting to be read (for a datagram socket: the size of the next datagram).
    virtual int BytesAvailable(int handle) = 0;
    // The error a non-blocking connect ended with: 0 when it succeeded, -1 when unknown.
    virtual int PendingError(int handle) = 0;
    // Waits up to timeoutMs (0: not at all) for the events asked for; returns how many entries
    // have events, 0 on a time-out or an interrupted wait, -1 on failure.
    virtual int Poll(pollfd* fds, std::size_t count, int timeoutMs) = 0;
    virtual SocketError LastError() = 0;

    virtual bool GetHostName(Core::String& name) = 0;
    // Dotted IPv4 text as inet_addr reads it; false when it is not one.
    virtual bool ParseDottedAddress(const char* text, std::uint32_t& address) = 0;
    // The first IPv4 address of a host name; false when it does not resolve.
    virtual bool ResolveHost(const char* name, std::uint32_t& address) = 0;
    virtual bool ListInterfaces(std::vector<InterfaceAddress>& out) = 0;
};

// The operating system's sockets.
class PosixSocketBackend : public SocketBackend {
public:
    int OpenSocket(int type) override;
    int CloseSocket(int handle) override;
    int Bind(int handle, const sockaddr_in& address) override;
    int Listen(int handle, int backlog) override;
    int Connect(int handle, const sockaddr_in& address) override;
    int Accept(int handle, sockaddr_in& peer) override;
    long Send(int handle, const void* data, std::size_t size, bool dontWait) override;
    long SendTo(int handle, const void* data, std::size_t size, const sockaddr_in& to, bool dontWait) override;
    long Receive(int handle, void* buffer, std::size_t size, bool dontWait) override;
    long ReceiveFrom(int handle, void* buffer, std::size_t size, sockaddr_in& from, bool dontWait) override;
    int GetLocalAddress(int handle, sockaddr_in& out) override;
    int ApplyOption(int handle, int bit) override;
    int SetNonBlocking(int handle) override;
    int SetBlocking(int handle) override;
    int BytesAvailable(int handle) override;
    int PendingError(int handle) override;
    int Poll(pollfd* fds, std::size_t count, int timeoutMs) override;
    SocketError LastError() override;
    bool GetHostName(Core::String& name) override;
    bool ParseDottedAddress(const char* text, std::uint32_t& address) override;
    bool ResolveHost(const char* name, std::uint32_t& address) override;
    bool ListInterfaces(std::vector<InterfaceAddress>& out) override;
};

// The back end new sessions and address look-ups use. Installing one returns the previous;
// null restores the system's. A session keeps the back end it was created with.
SocketBackend* SetSocketBackend(SocketBackend* backend);
SocketBackend& GetSocketBackend();

} // namespace Network
