// Endpoints: ports, host text, look-ups through the back end, and broadcast destinations.

#include "Network_Broadcast.h"
#include "NetworkTestSupport.h"

#include <arpa/inet.h>

namespace {

using namespace NetworkTest;
using Network::SocketAddress;

// inet_addr returns the address in network byte order, so expected values match GetIPv4 only if
// SocketAddress keeps that same order.
std::uint32_t IPv4(const char* dotted) { return inet_addr(dotted); }

// Resolves exactly one name, "game-host", to loopback and fails every other name, so the test can
// tell resolved text from unknown text without a real lookup.
class NamedHostBackend : public LoopbackBackend {
public:
    bool ResolveHost(const char* name, std::uint32_t& address) override {
        if (std::string(name) != "game-host") return false;
        address = IPv4("127.0.0.1");
        return true;
    }
};

TEST(NetworkSocketAddress, EveryPortOfTheUnsignedRangeIsKept) {
    struct Case {
        std::int32_t given;
        std::uint16_t kept;
    };
    // Every value in 0..65535 comes back unchanged, including 32768..65535, which would turn
    // negative in a signed 16-bit field. 65536, -1 and -40000 fall outside that range and give
    // port 0.
    const Case cases[] = {{0, 0},         {1, 1},         {3000, 3000}, {32767, 32767}, {32768, 32768},
                          {40000, 40000}, {65535, 65535}, {65536, 0},   {-1, 0},        {-40000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const SocketAddress address(nullptr, c.given);
        EXPECT_EQ(address.GetPort(), c.kept);
        EXPECT_EQ(address.address.sin_family, AF_INET);
        EXPECT_EQ(address.GetIPv4(), 0u);
    }
}

TEST(NetworkSocketAddress, HostTextIsKeptAndParsedOrResolved) {
    NamedHostBackend backend;
    // The back end is process-wide, so the previous one is kept and put back at the end. Only
    // EXPECT checks follow, so that restore is always reached.
    Network::SocketBackend* const previous = Network::SetSocketBackend(&backend);

    const SocketAddress dotted("127.0.0.1", 3000);
    EXPECT_EQ(dotted.GetText(), "127.0.0.1");
    EXPECT_EQ(dotted.GetIPv4(), IPv4("127.0.0.1"));
    EXPECT_EQ(dotted.GetPort(), 3000);

    const SocketAddress named("game-host", 40000);
    EXPECT_EQ(named.GetText(), "game-host");
    EXPECT_EQ(named.GetIPv4(), IPv4("127.0.0.1"));
    EXPECT_EQ(named.GetPort(), 40000);

    const SocketAddress unknown("no-such-host", 1);
    EXPECT_EQ(unknown.GetText(), "no-such-host");
    EXPECT_EQ(unknown.GetIPv4(), 0u);

    // Equal endpoints whatever their text; the dotted text on demand.
    EXPECT_TRUE(named.Equals(SocketAddress("127.0.0.1", 40000)));
    // Equality compares address and port, not text, so a port one apart is enough to differ.
    EXPECT_FALSE(named.Equals(SocketAddress("127.0.0.1", 40001)));
    SocketAddress updated = named;
    updated.UpdateText();
    EXPECT_EQ(updated.GetText(), "127.0.0.1");
    // Setting without a host keeps the text.
    updated.Set(nullptr, 5);
    EXPECT_EQ(updated.GetText(), "127.0.0.1");
    // As with a null host in the constructor, the address drops to zero.
    EXPECT_EQ(updated.GetIPv4(), 0u);

    Network::SetSocketBackend(previous);
}

TEST(NetworkSocketAddress, BroadcastDestinationByScope) {
    const std::uint32_t local = IPv4("10.1.2.3");
    struct Case {
        std::int32_t scope;
        const char* destination;
    };
    const Case cases[] = {{1, "10.1.2.255"}, {2, "10.1.255.255"}, {3, "10.255.255.255"},
                          {0, "255.255.255.255"}, {4, "255.255.255.255"}, {-1, "255.255.255.255"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope);
        EXPECT_EQ(Network::FormatIPv4(Network::BroadcastAddress(local, c.scope)), c.destination);
    }
}

} // namespace
