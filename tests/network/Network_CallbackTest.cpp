// Callbacks of a running session: what they may do while the network thread works, and what
// they may rely on while the session or a socket goes away.

#include "NetworkTestSupport.h"

#include <chrono>

namespace {

using namespace NetworkTest;
using Network::NetworkEvent;
using Network::Qor_Session;

using NetworkCallbackTest = NetworkFixture;

TEST_F(NetworkCallbackTest, CallbackMaySendAndCloseWhileTheNetworkThreadClosesSockets) {
    for (const bool threads : {false, true}) {
        SCOPED_TRACE(threads);
        const int log = threads ? 1 : 0;
        std::atomic<Qor_Session*> session{nullptr};
        std::atomic<bool> closeQueuedMeanwhile{false};
        std::atomic<bool> replied{false};
        // The host's join reply: another socket closes while the callback runs, then it answers.
        Log(log).hook = [&](NetworkEvent* event) {
            Qor_Session* const host = session.load();
            if (event->kind != Network::EventMessageReceived) return true;
            host->CloseSocket(4, false);
            closeQueuedMeanwhile = WaitUntil([&] { return host->GetDispatcher().GetQueuedCount() >= 1; }, 5000);
            host->CloseSocket(6, true);
            replied = host->Send(Network::KeyListener, 2, "reply", 5, &event->address, nullptr);
            return true;
        };
        session = StartSession(log, threads);
        Qor_Session* const host = session.load();
        ASSERT_NE(host, nullptr);
        const int port = ListenOnLoopback(host);
        for (const std::int32_t key : {4, 6}) {
            ASSERT_NE(host->CreateSocket(key, Network::SocketTypeUdp, Loopback(0), 0, 0), nullptr);
        }
        RawTcp client = RawTcp::ConnectTo(port);
        ASSERT_TRUE(client.SendBytes(Frame(1, Text("join"))));
        const auto twoClosed = [log] { return Log(log).Count(Network::EventSocketClosed) == 2; };
        ASSERT_TRUE(threads ? WaitUntil(twoClosed) : PollUntil(host, twoClosed));
        EXPECT_TRUE(closeQueuedMeanwhile.load());
        EXPECT_TRUE(replied.load());
        EXPECT_EQ(client.ReceiveBytes(13, 10000), Frame(2, Text("reply")));
        sessions_.clear(); // before the hook's captures go
    }
}

TEST_F(NetworkCallbackTest, EventThreadsEndBeforeTheSessionGoes) {
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    Log(2).hook = [&](NetworkEvent* event) {
        if (event->kind != Network::EventMessageReceived) return true;
        ++started;
        // Still delivering when the session is asked to go.
        WaitUntil([event] { return event->session->GetDispatcher().IsStopping(); });
        // Both still exist: the session waits for this delivery before it goes.
        if (event->session->GetName() == "test" && event->socket != nullptr && event->socket->key == 2) ++finished;
        return true;
    };
    Qor_Session* const host = StartSession(2, true, 4, 1);
    ASSERT_NE(host, nullptr);
    RawTcp client = RawTcp::ConnectTo(ListenOnLoopback(host));
    ASSERT_TRUE(client.SendBytes(Concat({Frame(1, {}), Frame(2, {}), Frame(3, {})})));
    ASSERT_TRUE(WaitUntil([&] { return started.load() == 3; }));
    sessions_.clear();
    EXPECT_EQ(started.load(), 3);
    EXPECT_EQ(finished.load(), 3);
    EXPECT_EQ(Log(2).Kinds().back(), Network::EventSessionStopped);
}

TEST_F(NetworkCallbackTest, EventsOfAClosedConnectionNoLongerPointAtIt) {
    // Polled: the connection is gone before its events are delivered.
    Qor_Session* const polled = StartSession(0);
    ASSERT_NE(polled, nullptr);
    {
        RawTcp client = RawTcp::ConnectTo(ListenOnLoopback(polled));
        ASSERT_TRUE(client.SendBytes(Frame(1, Text("bye"))));
    }
    ASSERT_TRUE(WaitUntil([&] { return polled->GetDispatcher().GetQueuedCount() == 3; }));
    ASSERT_TRUE(PollUntil(polled, [] { return Log(0).Count(Network::EventConnectionClosed) == 1; }));
    using K = std::vector<std::int32_t>;
    EXPECT_EQ(Log(0).Kinds(), (K{0, 5, 1, 3, 7}));
    for (const Seen& seen : Log(0).Events()) EXPECT_FALSE(seen.hasSocket);

    // On a dispatch thread: the connection closes while its message is being delivered; the
    // socket the event names stays readable until the delivery ends.
    std::atomic<Qor_Session*> session{nullptr};
    std::atomic<bool> delivering{false};
    std::atomic<int> keySeen{-1};
    Log(1).hook = [&](NetworkEvent* event) {
        if (event->kind != Network::EventMessageReceived || event->socket == nullptr) return true;
        delivering = true;
        WaitUntil([&] { return session.load()->GetDispatcher().GetQueuedCount() >= 1; }, 5000);
        keySeen = event->socket->key;
        return true;
    };
    session = StartSession(1, true);
    ASSERT_NE(session.load(), nullptr);
    RawTcp client = RawTcp::ConnectTo(ListenOnLoopback(session.load()));
    ASSERT_TRUE(client.SendBytes(Frame(1, Text("bye"))));
    ASSERT_TRUE(WaitUntil([&] { return delivering.load(); }));
    client.Close();
    ASSERT_TRUE(WaitUntil([] { return Log(1).Count(Network::EventConnectionClosed) == 1; }));
    EXPECT_EQ(keySeen.load(), Network::KeyListener);
    sessions_.clear(); // before the hook's captures go
}

TEST_F(NetworkCallbackTest, StoppingHandsQueuedEventsToTheStoppingThread) {
    // The dispatch thread sleeps long when idle, so the events below stay queued.
    Qor_Session* const host = StartSession(3, true, 0, 10000);
    ASSERT_NE(host, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int port = ListenOnLoopback(host);
    RawTcp client = RawTcp::ConnectTo(port);
    ASSERT_TRUE(client.SendBytes(Frame(4, Text("queued"))));
    ASSERT_TRUE(WaitUntil([&] { return host->GetDispatcher().GetQueuedCount() == 2; }));

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(host->Stop());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    using K = std::vector<std::int32_t>;
    EXPECT_EQ(Log(3).Kinds(), (K{0, 5, 1, 3, 6, 7, 8}));
    for (const Seen& seen : Log(3).Events()) EXPECT_EQ(seen.thread, std::this_thread::get_id());
}

} // namespace
