/*
 * Keeps an IPv4 sockaddr_in together with host text. Set does the work for both constructors: it
 * clears the structure, stores the port in network byte order and resolves the host through the
 * installed SocketBackend. FormatIPv4 turns a stored address back into dotted text for UpdateText.
 */
#include "Network_SocketAddress.h"

#include "Network_SocketBackend.h"

#include <sys/socket.h>

#include <cstdio>

namespace Network {

namespace {

std::uint16_t ToNetworkOrder(std::uint16_t value) { return htons(value); }

} // namespace

SocketAddress::SocketAddress() : address() { Set(nullptr, 0); }

SocketAddress::SocketAddress(const char* host, std::int32_t port) : address() { Set(host, port); }

void SocketAddress::Set(const char* host, std::int32_t port) {
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    // The whole unsigned 16-bit range is a port; values outside it name none.
    address.sin_port = port > 0 && port <= 65535 ? ToNetworkOrder(static_cast<std::uint16_t>(port)) : 0;
    // Returning here keeps whatever text the object had and leaves the zeroed address, which is
    // the any address.
    if (host == nullptr) return;
    text = host;
    SocketBackend& backend = GetSocketBackend();
    std::uint32_t parsed = 0;
    // Dotted text is tried first, and a name look-up only when that fails. Either failure ends as
    // INADDR_NONE, which is stored as 0.
    if (!backend.ParseDottedAddress(host, parsed) && !backend.ResolveHost(host, parsed)) parsed = INADDR_NONE;
    address.sin_addr.s_addr = parsed == INADDR_NONE ? 0 : parsed;
}

void SocketAddress::UpdateText() { text = FormatIPv4(address.sin_addr.s_addr); }

bool SocketAddress::Equals(const SocketAddress& other) const {
    return address.sin_port == other.address.sin_port && address.sin_addr.s_addr == other.address.sin_addr.s_addr;
}

std::uint16_t SocketAddress::GetPort() const { return ntohs(address.sin_port); }

void SocketAddress::SetPort(std::uint16_t port) { address.sin_port = ToNetworkOrder(port); }

Core::String FormatIPv4(std::uint32_t networkOrder) {
    const std::uint32_t value = ntohl(networkOrder);
    char buffer[16] = {};
    std::snprintf(buffer, sizeof(buffer), "%u.%u.%u.%u", (value >> 24) & 0xFFu, (value >> 16) & 0xFFu,
                  (value >> 8) & 0xFFu, value & 0xFFu);
    return Core::String(buffer);
}

} // namespace Network
