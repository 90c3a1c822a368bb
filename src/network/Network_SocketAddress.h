#pragma once
// An IPv4 endpoint as the socket calls take it (the 16-byte sockaddr_in), with the host text it
// was made from or its dotted form.

#include "Core_String.h"

#include <netinet/in.h>

#include <cstdint>

namespace Network {

class SocketAddress {
public:
    // Any address, port 0, empty text.
    SocketAddress();
    SocketAddress(const char* host, std::int32_t port);

    // Port 1 to 65535 is kept, anything else gives port 0. Without a host the address is any
    // and the text stays as it was; with one the text becomes the host, read as dotted text or
    // else resolved as a name (an unknown name gives the any address).
    void Set(const char* host, std::int32_t port);
    // Text := the dotted form of the address.
    void UpdateText();
    // Same port and same IPv4 address; family and text are not compared.
    bool Equals(const SocketAddress& other) const;

    // Port in host byte order; IPv4 address in network byte order.
    std::uint16_t GetPort() const;
    std::uint32_t GetIPv4() const { return address.sin_addr.s_addr; }
    void SetPort(std::uint16_t port);
    void SetIPv4(std::uint32_t networkOrder) { address.sin_addr.s_addr = networkOrder; }
    const Core::String& GetText() const { return text; }

    sockaddr_in address;
    Core::String text;
};

// Dotted text of an IPv4 address in network byte order.
Core::String FormatIPv4(std::uint32_t networkOrder);

} // namespace Network
