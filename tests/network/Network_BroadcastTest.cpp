// The periodic broadcast: what goes out on loopback, the destination per scope, and replacing
// the payload while it runs.

#include "NetworkTestSupport.h"

#include <arpa/inet.h>

#include <chrono>

namespace {

using namespace NetworkTest;
using Network::Qor_Session;

using NetworkBroadcastTest = NetworkFixture;

// The next datagram of `size` bytes; others (sent before a change took effect) are skipped.
Bytes NextOfSize(RawUdp& receiver, std::size_t size) {
    Bytes datagram;
    for (int i = 0; i < 200; ++i) {
        if (!receiver.Receive(datagram, 5000)) return {};
        if (datagram.size() == size) return datagram;
    }
    return {};
}

TEST_F(NetworkBroadcastTest, AnnouncesOnLoopbackAndTakesNewPayloadsOfAnySize) {
    Qor_Session* const session = StartSession(0);
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->SetBroadcastData("x", 1)); // nothing broadcast yet
    RawUdp receiver;
    const Bytes forty(40, 0x40);
    // Loopback cannot broadcast: the announcement goes to the local address itself.
    ASSERT_TRUE(session->StartBroadcast(receiver.Port(), 1, 5, 0, forty.data(), 40, 0));
    EXPECT_TRUE(session->IsBroadcasting());
    EXPECT_EQ(NextOfSize(receiver, 48), Frame(0, forty));
    Network::SocketAddress destination;
    ASSERT_TRUE(session->GetPeerAddress(Network::KeyBroadcast, destination));
    EXPECT_EQ(destination.GetText(), "127.0.0.1");
    EXPECT_EQ(destination.GetPort(), receiver.Port());

    // One broadcast per session; its socket is not closed by hand.
    EXPECT_FALSE(session->StartBroadcast(receiver.Port(), 1, 5, 7, "other", 5, 0));
    EXPECT_FALSE(session->CloseSocket(Network::KeyBroadcast, false));

    const Bytes sixty(60, 0x60);
    ASSERT_TRUE(session->SetBroadcastData(sixty.data(), 60));
    EXPECT_EQ(NextOfSize(receiver, 68), Frame(0, sixty));
    ASSERT_TRUE(session->SetBroadcastData("ten bytes!", 10));
    EXPECT_EQ(NextOfSize(receiver, 18), Frame(0, Text("ten bytes!")));
    ASSERT_TRUE(session->SetBroadcastData(forty.data(), 40));
    EXPECT_EQ(NextOfSize(receiver, 48), Frame(0, forty));
    EXPECT_FALSE(session->SetBroadcastData(nullptr, 4));

    EXPECT_EQ(Log(0).Kinds(), (std::vector<std::int32_t>{0, 5}));
    EXPECT_EQ(Log(0).Events()[1].key, Network::KeyBroadcast);
}

TEST_F(NetworkBroadcastTest, StopEndsTheBroadcastAtOnceAndClosesItsSocket) {
    Qor_Session* const session = StartSession(0);
    ASSERT_NE(session, nullptr);
    RawUdp receiver;
    // A long interval: the thread is asleep when the session stops.
    ASSERT_TRUE(session->StartBroadcast(receiver.Port(), 1, 60000, 3, "hello", 5, 0));
    Bytes datagram;
    ASSERT_TRUE(receiver.Receive(datagram, 5000));
    EXPECT_EQ(datagram, Frame(3, Text("hello")));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(session->Stop());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Both threads have left their loops; their records go a moment later.
    EXPECT_TRUE(WaitUntil([&] { return session->GetDispatcher().GetThreadManager().ThreadCount() == 0; }, 5000));
    EXPECT_FALSE(session->IsBroadcasting());
    EXPECT_FALSE(session->SetBroadcastData("x", 1));
    EXPECT_EQ(Log(0).Kinds(), (std::vector<std::int32_t>{0, 5, 6, 8}));
    EXPECT_FALSE(receiver.Receive(datagram, 50));
}

TEST_F(NetworkBroadcastTest, DestinationFollowsTheScopeAndTheLocalInterface) {
    Network::InterfaceAddress lan;
    lan.address = inet_addr("10.1.2.3");
    lan.up = true;
    lan.canBroadcast = true;
    lan.broadcast = inet_addr("10.1.3.255"); // a /23 network
    backend_.interfaces = {LoopbackInterface(), lan};
    struct Case {
        std::int32_t scope;
        const char* destination;
    };
    // The local network is the interface's; the wider scopes follow the address.
    const Case cases[] = {{1, "10.1.3.255"}, {2, "10.1.255.255"}, {3, "10.255.255.255"},
                          {0, "255.255.255.255"}, {4, "255.255.255.255"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope);
        Qor_Session* const session = StartSession(0);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->GetLocalIP(), "10.1.2.3");
        // The test back end records these sends instead of making them.
        ASSERT_TRUE(session->StartBroadcast(40000, c.scope, 60000, 0, "id", 2, 0));
        std::vector<LoopbackBackend::Diverted> sent;
        ASSERT_TRUE(WaitUntil([&] {
            sent = backend_.TakeDiverted();
            return !sent.empty();
        }));
        Network::SocketAddress to;
        to.address = sent[0].to;
        EXPECT_EQ(Network::FormatIPv4(to.GetIPv4()), c.destination);
        EXPECT_EQ(to.GetPort(), 40000);
        EXPECT_EQ(sent[0].bytes, Frame(0, Text("id")));
        sessions_.clear();
    }
}

} // namespace
