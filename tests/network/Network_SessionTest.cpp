// Sessions and their manager on loopback: start and stop, socket operations, and the events
// two sessions in one process see of each other.

#include "NetworkTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

using namespace NetworkTest;
using Network::Qor_Session;
using Network::SocketAddress;

// Threads that outlive their manager are handed to the platform's manager.
int LeftoverThreads() { return PAL::ThreadManager::Platform().ThreadCount(); }

// An EXPECT rather than an ASSERT, so a failed lookup marks the test and still returns a default
// address.
SocketAddress LocalAddress(Qor_Session* session, std::int32_t key) {
    SocketAddress address;
    EXPECT_TRUE(session->GetSocketAddress(key, address));
    return address;
}

using NetworkSessionTest = NetworkFixture;

TEST_F(NetworkSessionTest, ManagerStartsOnceAndOwnsItsSessions) {
    Network::Qor_Network_Manager manager;
    EXPECT_TRUE(manager.Initialize());
    // Initialize succeeds only the first time.
    EXPECT_FALSE(manager.Initialize());

    // 99 is a sentinel, so an unchanged value would show the hook never saw the started event.
    std::size_t listedWhenStarted = 99;
    Log(0).hook = [&](Network::NetworkEvent* event) {
        if (event->kind == Network::EventSessionStarted) listedWhenStarted = manager.GetSessions().size();
        return true;
    };
    Qor_Session* const session = manager.CreateSession("game", "secret", true, LogCallback(0), 0, false, 0, 0, 1);
    ASSERT_NE(session, nullptr);
    // The started event came first, before the session was listed.
    EXPECT_EQ(Log(0).Kinds(), std::vector<std::int32_t>{Network::EventSessionStarted});
    // Zero listed sessions at the started event shows the event fires before the session joins the
    // manager's list.
    EXPECT_EQ(listedWhenStarted, 0u);
    EXPECT_EQ(manager.GetSessions().size(), 1u);
    EXPECT_EQ(session->GetName(), "game");
    EXPECT_EQ(session->GetPassword(), "secret");
    EXPECT_TRUE(session->IsPasswordProtected());
    EXPECT_EQ(session->GetHostName(), "loopback-test");
    EXPECT_EQ(session->GetLocalIP(), "127.0.0.1");
    EXPECT_EQ(session->GetLocalAddress().GetPort(), 0);
    // A session that is already started refuses a second Start.
    EXPECT_FALSE(session->Start("again", "", false, LogCallback(0), 0, false, 0, 0, 1));

    EXPECT_TRUE(manager.DestroySession(session));
    EXPECT_EQ(Log(0).Kinds(), (std::vector<std::int32_t>{Network::EventSessionStarted, Network::EventSessionStopped}));
    // The session is gone from the list, so a second destroy fails, and so does a null one.
    EXPECT_FALSE(manager.DestroySession(session)); // no longer listed
    EXPECT_FALSE(manager.DestroySession(nullptr));

    // The manager's end stops what it still owns.
    ASSERT_NE(manager.CreateSession("second", "", false, LogCallback(1), 0, true, 0, 1, 1), nullptr);
    // DestroyAllSessions stops the second session, so log 1 ends with its stopped event.
    manager.DestroyAllSessions();
    EXPECT_TRUE(manager.GetSessions().empty());
    EXPECT_EQ(Log(1).Kinds(), (std::vector<std::int32_t>{Network::EventSessionStarted, Network::EventSessionStopped}));
}

TEST_F(NetworkSessionTest, WithoutALocalAddressNoSessionStartsAndNoThreadStays) {
    Network::Qor_Network_Manager manager;
    const int threads = LeftoverThreads();
    backend_.interfaces.clear();
    // With no interfaces, no session starts.
    EXPECT_EQ(manager.CreateSession("s", "", false, LogCallback(0), 0, true, 2, 1, 1), nullptr);
    backend_.interfaces = {LoopbackInterface()};
    backend_.hostNameFails = true;
    // A failing host-name lookup also stops the session from starting. Neither failure leaves an
    // event, a listed session or an extra thread.
    EXPECT_EQ(manager.CreateSession("s", "", false, LogCallback(0), 0, true, 0, 1, 1), nullptr);
    EXPECT_TRUE(manager.GetSessions().empty());
    EXPECT_TRUE(Log(0).Events().empty());
    EXPECT_EQ(LeftoverThreads(), threads);
}

TEST_F(NetworkSessionTest, LocalAddressComesFromTheInterfaces) {
    const auto make = [](const char* dotted, bool up, bool loopback, bool broadcast) {
        Network::InterfaceAddress i;
        i.address = SocketAddress(dotted, 0).GetIPv4();
        i.up = up;
        i.loopback = loopback;
        i.canBroadcast = broadcast;
        return i;
    };
    struct Case {
        std::vector<Network::InterfaceAddress> interfaces;
        const char* expected;
    };
    // An up, non-loopback interface that can broadcast is chosen over one that cannot. Without one
    // that can broadcast, the up non-loopback one is used. A down interface is skipped even when
    // listed first, leaving loopback.
    const Case cases[] = {
        {{LoopbackInterface(), make("192.0.2.7", true, false, false), make("10.1.2.3", true, false, true)}, "10.1.2.3"},
        {{LoopbackInterface(), make("192.0.2.7", true, false, false)}, "192.0.2.7"},
        {{make("10.1.2.3", false, false, true), LoopbackInterface()}, "127.0.0.1"},
    };
    for (const Case& c : cases) {
        backend_.interfaces = c.interfaces;
        // The session is built directly and never started; only ResolveLocalHost runs.
        Qor_Session session;
        ASSERT_TRUE(session.ResolveLocalHost());
        EXPECT_EQ(session.GetLocalIP(), c.expected);
        EXPECT_EQ(session.GetLocalAddress().GetText(), ""); // only the address block is set
    }
}

TEST_F(NetworkSessionTest, TwoSessionsSeeEachOthersEventsInOrder) {
    Qor_Session* const host = StartSession(0);
    Qor_Session* const client = StartSession(1);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(client, nullptr);
    // ListenOnLoopback returns the bound port, with 0 meaning it failed.
    const int port = ListenOnLoopback(host);
    ASSERT_NE(port, 0);
    ASSERT_NE(host->CreateSocket(4, Network::SocketTypeUdp, Loopback(0), Network::ModeAsyncReceive,
                                 Network::OptionNonBlocking), nullptr);
    const SocketAddress hostUdp = LocalAddress(host, 4);

    // A non-blocking connect: its end arrives as an event on both sides.
    ASSERT_NE(client->CreateSocket(3, Network::SocketTypeTcp, Loopback(0), Network::ModeAsyncReceive,
                                   Network::OptionNonBlocking), nullptr);
    ASSERT_TRUE(client->Connect(3, Loopback(port)));
    ASSERT_TRUE(PollUntil(client, [] { return Log(1).Count(Network::EventConnectFinished) == 1; }));
    ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventConnectionAccepted) == 1; }));
    const SocketAddress clientTcp = LocalAddress(client, 3);

    // TCP both ways; an empty payload is an 8-byte message.
    std::int32_t sent = 0;
    const SocketAddress hostTcp = Loopback(port);
    ASSERT_TRUE(client->Send(3, 7, "hello", 5, &hostTcp, &sent));
    // 13 is the 8-byte header plus the 5-byte payload.
    EXPECT_EQ(sent, 13);
    ASSERT_TRUE(client->Send(3, 6, nullptr, 0, &hostTcp, &sent));
    EXPECT_EQ(sent, 8);
    // The TCP socket takes only its own peer's address.
    EXPECT_FALSE(client->Send(3, 7, "x", 1, &hostUdp, nullptr)); // not the socket's peer
    ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventMessageReceived) == 2; }));
    // The host replies through the listener's key, choosing the accepted connection by the
    // client's address.
    ASSERT_TRUE(host->Send(Network::KeyListener, 8, "back", 4, &clientTcp, nullptr));
    ASSERT_TRUE(PollUntil(client, [] { return Log(1).Count(Network::EventMessageReceived) == 1; }));

    // UDP.
    ASSERT_NE(client->CreateSocket(5, Network::SocketTypeUdp, Loopback(0), Network::ModeAsyncReceive,
                                   Network::OptionNonBlocking), nullptr);
    const SocketAddress clientUdp = LocalAddress(client, 5);
    ASSERT_TRUE(client->Send(5, 9, "dgram", 5, &hostUdp, &sent));
    EXPECT_EQ(sent, 13);
    ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventMessageReceived) == 3; }));

    // Closing the client's connection: closed on both sides.
    ASSERT_TRUE(client->CloseSocket(3, true));
    ASSERT_TRUE(PollUntil(client, [] { return Log(1).Count(Network::EventSocketClosed) == 1; }));
    ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventConnectionClosed) == 1; }));

    using K = std::vector<std::int32_t>;
    // In order, the host sees its start, two socket creations (listener and socket 4), the accept,
    // two TCP messages, the datagram and the connection's close. The client sees its start, socket
    // 3's creation, the connect, the reply, socket 5's creation and socket 3's close. The indices
    // below rely on this order.
    EXPECT_EQ(Log(0).Kinds(), (K{0, 5, 5, 1, 3, 3, 3, 7}));
    EXPECT_EQ(Log(1).Kinds(), (K{0, 5, 2, 3, 5, 6}));

    const std::vector<Seen> hostSeen = Log(0).Events();
    EXPECT_EQ(hostSeen[1].key, Network::KeyListener);
    EXPECT_EQ(hostSeen[2].key, 4);
    // The accepted connection and its messages carry the listener's key and the client's address.
    for (const int i : {3, 4, 5, 7}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hostSeen[i].key, Network::KeyListener);
        EXPECT_TRUE(hostSeen[i].address.Equals(clientTcp));
        EXPECT_FALSE(hostSeen[i].flag);
    }
    EXPECT_TRUE(hostSeen[3].hasSocket);
    EXPECT_EQ(hostSeen[4].messageId, 7);
    EXPECT_EQ(hostSeen[4].payload, Text("hello"));
    EXPECT_EQ(hostSeen[5].messageId, 6);
    // A message with an empty payload is only its 8-byte header.
    EXPECT_EQ(hostSeen[5].bufferLength, 8);
    EXPECT_TRUE(hostSeen[5].payload.empty());
    EXPECT_EQ(hostSeen[6].key, 4);
    EXPECT_EQ(hostSeen[6].messageId, 9);
    EXPECT_EQ(hostSeen[6].payload, Text("dgram"));
    EXPECT_TRUE(hostSeen[6].address.Equals(clientUdp));
    EXPECT_EQ(hostSeen[6].address.GetText(), "127.0.0.1");

    const std::vector<Seen> clientSeen = Log(1).Events();
    EXPECT_EQ(clientSeen[2].key, 3);
    // The flag is clear for the successful connect; the failed non-blocking connect in the
    // failures test has it set.
    EXPECT_FALSE(clientSeen[2].flag);
    EXPECT_TRUE(clientSeen[2].hasSocket);
    EXPECT_TRUE(clientSeen[2].address.Equals(hostTcp));
    EXPECT_EQ(clientSeen[3].messageId, 8);
    EXPECT_EQ(clientSeen[3].payload, Text("back"));
    EXPECT_EQ(clientSeen[5].key, 3);
}

TEST_F(NetworkSessionTest, StopDeliversWhatIsQueuedThenEachCloseThenStopped) {
    Qor_Session* const host = StartSession(0);
    ASSERT_NE(host, nullptr);
    const int port = ListenOnLoopback(host);
    ASSERT_NE(host->CreateSocket(4, Network::SocketTypeUdp, Loopback(0), Network::ModeAsyncReceive, 0), nullptr);
    RawTcp client = RawTcp::ConnectTo(port);
    ASSERT_TRUE(client.IsOpen());
    ASSERT_TRUE(client.SendBytes(Frame(1, Text("pending"))));
    // The accept and the message wait in the queue, undelivered.
    ASSERT_TRUE(WaitUntil([&] { return host->GetDispatcher().GetQueuedCount() == 2; }));
    Log(0).Clear();

    ASSERT_TRUE(host->Stop());
    using K = std::vector<std::int32_t>;
    // Stop first delivers the two queued events. Then it reports a socket close each for the
    // listener and socket 4, then the accepted connection's close, and last the stopped event.
    EXPECT_EQ(Log(0).Kinds(), (K{1, 3, 6, 6, 7, 8}));
    const std::vector<Seen> seen = Log(0).Events();
    EXPECT_EQ(seen[1].payload, Text("pending"));
    EXPECT_EQ(seen[2].key, Network::KeyListener);
    EXPECT_EQ(seen[3].key, 4);
    EXPECT_EQ(seen[4].key, Network::KeyListener);
    EXPECT_EQ(seen[4].address.GetPort(), client.Port());
    // The stopped event carries key -1.
    EXPECT_EQ(seen[5].key, -1);
    // Every event, including those from Stop, is delivered on the thread that called Stop.
    for (const Seen& s : seen) EXPECT_EQ(s.thread, std::this_thread::get_id());
    EXPECT_TRUE(client.WaitForClose(10000));

    // A stopped session does nothing more.
    EXPECT_FALSE(host->Stop());
    EXPECT_FALSE(host->IsListening());
    EXPECT_EQ(host->CreateSocket(6, Network::SocketTypeUdp, Loopback(0), 0, 0), nullptr);
    EXPECT_FALSE(host->CloseSocket(4, false));
    EXPECT_FALSE(host->OpenPort(0));
    const SocketAddress to = Loopback(port);
    EXPECT_FALSE(host->Send(4, 1, "x", 1, &to, nullptr));
    // None of the refused calls added an event; the six from Stop are all there is.
    EXPECT_EQ(Log(0).Events().size(), 6u);
}

TEST_F(NetworkSessionTest, WaitingCloseReturnsOnceTheSocketIsGoneAndItsEventQueued) {
    for (const bool threads : {false, true}) {
        SCOPED_TRACE(threads);
        const int log = threads ? 1 : 0;
        Qor_Session* const session = StartSession(log, threads);
        ASSERT_NE(session, nullptr);
        ASSERT_NE(session->CreateSocket(4, Network::SocketTypeUdp, Loopback(0), Network::ModeAsyncReceive, 0), nullptr);
        ASSERT_TRUE(session->CloseSocket(4, true));
        SocketAddress unused;
        EXPECT_FALSE(session->GetSocketAddress(4, unused));
        // Without threads, a waiting close returns with the closed event already queued, so one
        // poll step is enough. With threads, delivery is only waited for.
        if (!threads) {
            // Already queued: one poll step delivers it.
            EXPECT_EQ(session->GetDispatcher().GetQueuedCount(), 1);
            session->PollEvents(0, 0);
        }
        ASSERT_TRUE(WaitUntil([&] { return Log(log).Count(Network::EventSocketClosed) == 1; }));
        EXPECT_EQ(Log(log).Events().back().key, 4);
        // The key was removed by the first close, so a second close finds nothing.
        EXPECT_FALSE(session->CloseSocket(4, true)); // nothing left to close
        // The key is free again.
        EXPECT_NE(session->CreateSocket(4, Network::SocketTypeUdp, Loopback(0), 0, 0), nullptr);
    }
}

TEST_F(NetworkSessionTest, SocketCreationAndConnectFailures) {
    Qor_Session* const session = StartSession(0);
    ASSERT_NE(session, nullptr);
    // A key in use: no socket and no event. Option 128 is skipped for UDP.
    ASSERT_NE(session->CreateSocket(4, Network::SocketTypeUdp, Loopback(0), 0, Network::OptionLinger), nullptr);
    EXPECT_EQ(session->CreateSocket(4, Network::SocketTypeUdp, Loopback(0), 0, 0), nullptr);
    // The refused duplicate key did not add a second created event.
    EXPECT_EQ(Log(0).Count(Network::EventSocketCreated), 1u);
    EXPECT_TRUE(session->SetAsyncReceive(4, Network::ModeAsyncReceive));
    // Key 9 was never created.
    EXPECT_FALSE(session->SetAsyncReceive(9, 1));
    // A socket that cannot be made is removed again, and its removal reported.
    EXPECT_EQ(session->CreateSocket(7, 3, Loopback(0), 0, 0), nullptr);
    ASSERT_TRUE(PollUntil(session, [] { return Log(0).Count(Network::EventSocketClosed) == 1; }));
    EXPECT_EQ(Log(0).Events().back().key, 7);

    // The listener is closed when the block ends, leaving a port with nothing listening on it.
    int closedPort = 0;
    {
        RawListener gone;
        closedPort = gone.Port();
    }
    // Blocking connect to a closed port: false at once, no event, the socket stays.
    ASSERT_NE(session->CreateSocket(3, Network::SocketTypeTcp, Loopback(0), 0,
                                    Network::OptionNoDelay | Network::OptionKeepAlive | Network::OptionLinger),
              nullptr);
    EXPECT_FALSE(session->Connect(3, Loopback(closedPort)));
    SocketAddress peer;
    EXPECT_TRUE(session->GetPeerAddress(3, peer));
    // After the failed blocking connect, the socket has no peer, so the peer port is 0.
    EXPECT_EQ(peer.GetPort(), 0);
    // Non-blocking: the failure arrives as event 2 with the flag; the socket stays.
    ASSERT_NE(session->CreateSocket(5, Network::SocketTypeTcp, Loopback(0), 0, Network::OptionNonBlocking), nullptr);
    // A non-blocking Connect returns true at once, and its result comes later as an event.
    ASSERT_TRUE(session->Connect(5, Loopback(closedPort)));
    ASSERT_TRUE(PollUntil(session, [] { return Log(0).Count(Network::EventConnectFinished) == 1; }));
    const Seen failed = Log(0).Events().back();
    EXPECT_EQ(failed.key, 5);
    EXPECT_TRUE(failed.flag);
    EXPECT_FALSE(failed.hasSocket);
    EXPECT_TRUE(session->GetSocketAddress(5, peer));
    EXPECT_FALSE(session->Connect(8, Loopback(closedPort))); // no such socket
    // Connect on the unknown key 8 added no connect-finished event.
    EXPECT_EQ(Log(0).Count(Network::EventConnectFinished), 1u);
}

} // namespace

namespace {

// A blocking connect to a listener whose accept queue is full (the peer drops the handshake)
// gives up at the wait limit; the socket stays blocking and connects once there is room.
TEST_F(NetworkSessionTest, ABlockingConnectWaitsNoLongerThanTheWaitLimit) {
    Qor_Session* const session = StartSession(0);
    ASSERT_NE(session, nullptr);
    // A raw listener with a backlog of 0 that is never accepted from, so the session's connect is
    // left waiting.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = LoopbackIPv4();
    socklen_t length = sizeof(address);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    // One connection fills the queue of a backlog of 0; it is never accepted.
    RawTcp filler = RawTcp::ConnectTo(port);
    ASSERT_TRUE(filler.IsOpen());

    session->SetWaitLimit(200);
    ASSERT_NE(session->CreateSocket(3, Network::SocketTypeTcp, Loopback(0), 0, 0), nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(session->Connect(3, Loopback(port)));
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // With a 200 ms limit, the connect must wait at least 150 ms (slack below the limit) and end
    // under 2 s.
    EXPECT_GE(waited.count(), 150);
    EXPECT_LT(waited.count(), 2000);
    close(listener);
}

// A blocking socket that connected but cannot be made blocking again is not left half-set: the
// connect fails and the socket is closed, its removal reported.
TEST_F(NetworkSessionTest, ABlockingConnectThatCannotRestoreBlockingClosesTheSocket) {
    Qor_Session* const session = StartSession(0);
    ASSERT_NE(session, nullptr);
    RawListener peer;
    ASSERT_NE(session->CreateSocket(3, Network::SocketTypeTcp, Loopback(0), 0, 0), nullptr);
    // The test backend fails the step that makes the socket blocking again after the connect.
    // Connect must then fail and close socket 3, and no connect-finished event is sent.
    backend_.setBlockingFails = true;
    EXPECT_FALSE(session->Connect(3, Loopback(peer.Port())));
    ASSERT_TRUE(PollUntil(session, [] { return Log(0).Count(Network::EventSocketClosed) == 1; }));
    EXPECT_EQ(Log(0).Events().back().key, 3);
    SocketAddress address;
    EXPECT_FALSE(session->GetSocketAddress(3, address));
    EXPECT_EQ(Log(0).Count(Network::EventConnectFinished), 0u);
}

} // namespace
