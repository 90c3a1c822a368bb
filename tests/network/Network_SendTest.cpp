// Sends that the socket takes only in part: queued ones are carried on by the network thread,
// synchronous ones by the sender; a send that cannot finish closes its connection.

#include "Core_Clock.h"
#include "NetworkTestSupport.h"

namespace {

using namespace NetworkTest;
using Network::Qor_Session;
using Network::SocketAddress;

class NetworkSendTest : public NetworkFixture {
protected:
    // A polled session whose socket 3 queues its sends and is connected to a raw listener;
    // returns the accepted end.
    RawTcp StartQueuingClient(Qor_Session*& session, RawListener& listener) {
        session = StartSession(0);
        if (session == nullptr) return RawTcp();
        RawTcp server = ConnectClient(session, listener, Network::ModeAsyncReceive | Network::ModeAsyncSend,
                                      Network::OptionNonBlocking);
        if (!PollUntil(session, [] { return Log(0).Count(Network::EventConnectFinished) == 1; })) return RawTcp();
        return server;
    }

    // A client socket 3 of `session` connected to a raw listener; returns the accepted end.
    RawTcp ConnectClient(Qor_Session* session, RawListener& listener, std::int32_t mode, std::int32_t options) {
        if (session->CreateSocket(3, Network::SocketTypeTcp, Loopback(0), mode, options) == nullptr) return RawTcp();
        if (!session->Connect(3, Loopback(listener.Port()))) return RawTcp();
        return listener.AcceptOne(10000);
    }
};

TEST_F(NetworkSendTest, QueuedSendsGoOutWholeInPiecesAndAreReportedOnce) {
    Qor_Session* client = nullptr;
    RawListener listener;
    RawTcp server = StartQueuingClient(client, listener);
    ASSERT_TRUE(server.IsOpen());

    backend_.sendLimit = 5; // every send call takes 5 bytes at most
    const SocketAddress to = Loopback(listener.Port());
    std::vector<Bytes> frames;
    for (std::int32_t id = 1; id <= 3; ++id) {
        const Bytes payload(100, static_cast<unsigned char>(id));
        frames.push_back(Frame(id, payload));
        ASSERT_TRUE(client->Send(3, id, payload.data(), 100, &to, nullptr));
    }
    const Bytes expected = Concat(frames);
    EXPECT_EQ(server.ReceiveBytes(expected.size(), 10000), expected);
    ASSERT_TRUE(PollUntil(client, [] { return Log(0).Count(Network::EventSendFinished) == 3; }));
    client->PollEvents(10, 10);
    EXPECT_EQ(Log(0).Count(Network::EventSendFinished), 3u);
    for (const Seen& seen : Log(0).Events()) {
        if (seen.kind == Network::EventSendFinished) {
            EXPECT_FALSE(seen.flag);
        }
    }
}

TEST_F(NetworkSendTest, QueuedSendThatBreaksOffFailsAndClosesTheConnection) {
    Qor_Session* client = nullptr;
    RawListener listener;
    RawTcp server = StartQueuingClient(client, listener);
    ASSERT_TRUE(server.IsOpen());

    backend_.sendBudget = 20; // 20 bytes go out, then the connection breaks
    const SocketAddress to = Loopback(listener.Port());
    const Bytes payload(100, 0x42);
    ASSERT_TRUE(client->Send(3, 1, payload.data(), 100, &to, nullptr));
    ASSERT_TRUE(client->Send(3, 2, payload.data(), 100, &to, nullptr));
    ASSERT_TRUE(PollUntil(client, [] { return Log(0).Count(Network::EventSocketClosed) == 1; }));
    ASSERT_TRUE(PollUntil(client, [] { return Log(0).Count(Network::EventSendFinished) == 2; }));
    for (const Seen& seen : Log(0).Events()) {
        if (seen.kind == Network::EventSendFinished) {
            EXPECT_TRUE(seen.flag);
        }
    }
    EXPECT_EQ(server.ReceiveBytes(200, 10000).size(), 20u);
    EXPECT_TRUE(server.WaitForClose(10000));
}

TEST_F(NetworkSendTest, SynchronousSendFinishesShortWritesOrClosesTheConnection) {
    Qor_Session* const client = StartSession(0);
    ASSERT_NE(client, nullptr);
    RawListener listener;
    RawTcp server = ConnectClient(client, listener, 0, 0); // a blocking socket, read by nobody
    ASSERT_TRUE(server.IsOpen());
    const SocketAddress to = Loopback(listener.Port());

    backend_.sendLimit = 7;
    const Bytes payload(300, 0x17);
    std::int32_t sent = 0;
    ASSERT_TRUE(client->Send(3, 5, payload.data(), 300, &to, &sent));
    EXPECT_EQ(sent, 308);
    EXPECT_EQ(server.ReceiveBytes(308, 10000), Frame(5, payload));

    backend_.sendBudget = 50;
    sent = -1;
    EXPECT_FALSE(client->Send(3, 6, payload.data(), 300, &to, &sent));
    EXPECT_EQ(sent, -1);
    EXPECT_EQ(server.ReceiveBytes(308, 10000).size(), 50u);
    EXPECT_TRUE(server.WaitForClose(10000));
    ASSERT_TRUE(PollUntil(client, [] { return Log(0).Count(Network::EventSocketClosed) == 1; }));
    EXPECT_EQ(Log(0).Events().back().key, 3);
}

TEST_F(NetworkSendTest, SynchronousSendsNeverWaitForAPeerThatDoesNotRead) {
    Qor_Session* const client = StartSession(0);
    ASSERT_NE(client, nullptr);
    RawListener listener;
    RawTcp server = ConnectClient(client, listener, 0, 0); // a blocking socket
    ASSERT_TRUE(server.IsOpen());
    const SocketAddress to = Loopback(listener.Port());

    // 64 KiB frames until the socket takes no more and some wait in the outgoing queue, then two
    // more behind them; no send waits.
    std::vector<Bytes> frames;
    const auto sendOne = [&](std::int32_t id) {
        const Bytes payload(65536 - 8, static_cast<unsigned char>(id));
        const double start = Core::GetTime();
        std::int32_t sent = 0;
        const bool ok = client->Send(3, id, payload.data(), static_cast<std::int32_t>(payload.size()), &to, &sent);
        EXPECT_LT(Core::GetTime() - start, 1000.0) << id;
        if (ok) frames.push_back(Frame(id, payload));
        return ok && sent == 65536;
    };
    std::int32_t id = 0;
    while (client->GetQueuedSendBytes(3, nullptr) == 0 && id < 2000) ASSERT_TRUE(sendOne(id++));
    ASSERT_GT(client->GetQueuedSendBytes(3, nullptr), 0);
    ASSERT_TRUE(sendOne(id++));
    ASSERT_TRUE(sendOne(id++));

    // Once the peer reads, every frame arrives whole and in order, and the queue empties.
    const Bytes expected = Concat(frames);
    EXPECT_EQ(server.ReceiveBytes(expected.size(), 10000), expected);
    EXPECT_TRUE(WaitUntil([&] { return client->GetQueuedSendBytes(3, nullptr) == 0; }));

    // The peer stops reading for good: once its backlog would pass the bound, the send fails
    // and the connection is closed and reported.
    int accepted = 0;
    while (accepted < 2000 && sendOne(id++)) ++accepted;
    EXPECT_LT(accepted, 2000);
    EXPECT_GE(static_cast<std::size_t>(accepted) * 65536, Network::kMaxQueuedSendBytes);
    ASSERT_TRUE(PollUntil(client, [] { return Log(0).Count(Network::EventSocketClosed) == 1; }));
    EXPECT_EQ(Log(0).Events().back().key, 3);
}

TEST_F(NetworkSendTest, QueuedSendsReachEachConnectionOfAListener) {
    Qor_Session* const host = StartSession(0);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->CreateSocket(Network::KeyListener, Network::SocketTypeTcp, Loopback(0),
                                 Network::ModeAsyncReceive | Network::ModeAsyncSend, Network::OptionNonBlocking),
              nullptr);
    ASSERT_TRUE(host->StartListening(Network::KeyListener, 8));
    SocketAddress bound;
    ASSERT_TRUE(host->GetSocketAddress(Network::KeyListener, bound));
    RawTcp first = RawTcp::ConnectTo(bound.GetPort());
    RawTcp second = RawTcp::ConnectTo(bound.GetPort());
    ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventConnectionAccepted) == 2; }));

    const SocketAddress toFirst = Loopback(first.Port());
    const SocketAddress toSecond = Loopback(second.Port());
    ASSERT_TRUE(host->Send(Network::KeyListener, 1, "to second", 9, &toSecond, nullptr));
    ASSERT_TRUE(host->Send(Network::KeyListener, 2, "to first", 8, &toFirst, nullptr));
    const SocketAddress nobody = Loopback(1);
    ASSERT_TRUE(host->Send(Network::KeyListener, 3, "lost", 4, &nobody, nullptr));
    EXPECT_EQ(second.ReceiveBytes(17, 10000), Frame(1, Text("to second")));
    EXPECT_EQ(first.ReceiveBytes(16, 10000), Frame(2, Text("to first")));
    ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventSendFinished) == 3; }));
    // Only the send to an address without a connection fails.
    for (const Seen& seen : Log(0).Events()) {
        if (seen.kind == Network::EventSendFinished) {
            EXPECT_EQ(seen.flag, seen.address.GetPort() == 1);
        }
    }
}

} // namespace
