// Synchronous reads (a client reading its join reply before it hands the socket over).

#include "NetworkTestSupport.h"

#include <chrono>
#include <climits>

namespace {

using namespace NetworkTest;
using Network::MessageList;
using Network::Qor_Session;

class NetworkReceiveTest : public NetworkFixture {
protected:
    // Blocking TCP socket 3, read by nobody but the caller, connected to a raw server.
    RawTcp Connect(Qor_Session* session, RawListener& listener, std::int32_t options = 0) {
        // Any failed step gives back an empty RawTcp rather than a connection.
        if (session->CreateSocket(3, Network::SocketTypeTcp, Loopback(0), 0, options) == nullptr) return RawTcp();
        // A non-blocking connect returns before the handshake ends, so the helper polls until log
        // 0 has its single connect-finished event before it accepts.
        if ((options & Network::OptionNonBlocking) != 0) {
            if (!session->Connect(3, Loopback(listener.Port()))) return RawTcp();
            if (!PollUntil(session, [] { return Log(0).Count(Network::EventConnectFinished) == 1; })) return RawTcp();
        } else if (!session->Connect(3, Loopback(listener.Port()))) {
            return RawTcp();
        }
        return listener.AcceptOne(10000);
    }
};

// Steady-clock spans become seconds as a double for the timing bounds below.
double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

TEST_F(NetworkReceiveTest, BlockingReadWaitsForTheWholeReply) {
    Qor_Session* const session = StartSession(0);
    ASSERT_NE(session, nullptr);
    RawListener listener;
    RawTcp server = Connect(session, listener);
    ASSERT_TRUE(server.IsOpen());
    // The reply arrives in pieces: the header's first half, the rest of the header, then the
    // payload with a second message.
    const Bytes reply = Frame(2, Text("code"));
    // Each piece goes once the reader has taken the one before, so that no two arrive together.
    std::thread writer([&] {
        // The three pieces are bytes 0–4 of the header, bytes 4–8, then the payload with a whole
        // second frame after it.
        for (const Bytes& piece : {Bytes(reply.begin(), reply.begin() + 4), Bytes(reply.begin() + 4, reply.begin() + 8),
                                   Concat({Bytes(reply.begin() + 8, reply.end()), Frame(3, Text("player"))})}) {
            // The backend's read count has to rise before the next piece goes out, so each piece
            // reaches a separate read call.
            const int before = backend_.reads.load();
            server.SendBytes(piece);
            WaitUntil([&] { return backend_.reads.load() > before; });
        }
    });
    MessageList messages;
    const bool ok = session->ReceiveMessages(3, messages);
    writer.join();
    ASSERT_TRUE(ok);
    // The second frame may or may not arrive in the same call, so only the first message is
    // checked exactly.
    ASSERT_GE(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, Network::EventMessageReceived);
    EXPECT_EQ(messages[0].key, 3);
    EXPECT_EQ(messages[0].messageId, 2);
    EXPECT_EQ(Bytes(messages[0].payload, messages[0].payload + messages[0].payloadLength), Text("code"));
    EXPECT_EQ(messages[0].address.GetPort(), listener.Port());

    // Dispatched records reach the callback; one it keeps stays attached until cleared.
    Log(0).hook = [](Network::NetworkEvent* event) { return event->messageId != 2; };
    session->DispatchMessages(messages);
    EXPECT_NE(messages[0].buffer, nullptr);
    EXPECT_GE(Log(0).Count(Network::EventMessageReceived), 1u);
    session->ClearMessages(messages);
    EXPECT_TRUE(messages.empty());
}

TEST_F(NetworkReceiveTest, BlockingReadEndsWhenThePeerClosesOrTheLimitPasses) {
    Qor_Session* const session = StartSession(0);
    ASSERT_NE(session, nullptr);
    // With a limit of 100, the read must give up after at least 0.09 s (a little slack under 0.1)
    // and well before 2 s.
    session->SetWaitLimit(100);
    RawListener listener;
    RawTcp server = Connect(session, listener);
    ASSERT_TRUE(server.IsOpen());
    MessageList messages;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(session->ReceiveMessages(3, messages));
    const double waited = Seconds(std::chrono::steady_clock::now() - start);
    EXPECT_GE(waited, 0.09);
    EXPECT_LT(waited, 2.0);
    EXPECT_TRUE(messages.empty());

    // The limit is raised to 30000 so a quick return here can come only from the peer's close, not
    // from the limit.
    session->SetWaitLimit(30000);
    server.Close();
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(session->ReceiveMessages(3, messages));
    EXPECT_LT(Seconds(std::chrono::steady_clock::now() - start), 2.0);
}

TEST_F(NetworkReceiveTest, HostileReplyClosesTheSocket) {
    // The lengths are below the header size, negative, and beyond the maximum.
    const std::int32_t lengths[] = {3, -1, INT_MAX};
    for (const std::int32_t length : lengths) {
        SCOPED_TRACE(length);
        Log(0).Clear();
        Qor_Session* const session = StartSession(0);
        ASSERT_NE(session, nullptr);
        RawListener listener;
        RawTcp server = Connect(session, listener);
        // The bad header is followed by 32 zero bytes, so there is data to read past it.
        ASSERT_TRUE(server.SendBytes(Concat({Header(2, length), Bytes(32, 0)})));
        MessageList messages;
        EXPECT_FALSE(session->ReceiveMessages(3, messages));
        EXPECT_TRUE(messages.empty());
        ASSERT_TRUE(PollUntil(session, [] { return Log(0).Count(Network::EventSocketClosed) == 1; }));
        EXPECT_TRUE(server.WaitForClose(10000));
        // The log is cleared and the sessions dropped each round, so every length starts with a
        // new session and a closed-event count of zero.
        sessions_.clear();
    }
}

TEST_F(NetworkReceiveTest, ReadsThatCannotWaitOrAreNotTheirsFail) {
    Qor_Session* const session = StartSession(0);
    ASSERT_NE(session, nullptr);
    RawListener listener;
    RawTcp server = Connect(session, listener, Network::OptionNonBlocking);
    ASSERT_TRUE(server.IsOpen());
    MessageList messages;
    const auto start = std::chrono::steady_clock::now();
    // The socket is non-blocking and nothing has been sent, so the read fails at once instead of
    // waiting.
    EXPECT_FALSE(session->ReceiveMessages(3, messages)); // non-blocking, nothing there
    EXPECT_LT(Seconds(std::chrono::steady_clock::now() - start), 1.0);
    // From here on, the network thread owns this socket's reads, so the synchronous read below
    // fails even though a frame was sent.
    ASSERT_TRUE(session->SetAsyncReceive(3, Network::ModeAsyncReceive));
    ASSERT_TRUE(server.SendBytes(Frame(1, {})));
    EXPECT_FALSE(session->ReceiveMessages(3, messages)); // the network thread reads it now
    EXPECT_FALSE(session->ReceiveMessages(9, messages)); // no such socket
    ASSERT_TRUE(PollUntil(session, [] { return Log(0).Count(Network::EventMessageReceived) == 1; }));
}

TEST_F(NetworkReceiveTest, DatagramReadSkipsEmptyAndShortDatagrams) {
    Qor_Session* const session = StartSession(0);
    ASSERT_NE(session, nullptr);
    ASSERT_NE(session->CreateSocket(5, Network::SocketTypeUdp, Loopback(0), 0, 0), nullptr);
    Network::SocketAddress bound;
    ASSERT_TRUE(session->GetSocketAddress(5, bound));
    RawUdp sender;
    // Three datagrams are unusable: the empty one, 3 bytes shorter than a header, and a header
    // stating 40 bytes with nothing after it. Only ids 7 and 8 are expected out.
    for (const Bytes& datagram : {Bytes{}, Bytes{1, 2, 3}, Header(1, 40), Frame(7, Text("one")), Frame(8, {})}) {
        ASSERT_TRUE(sender.SendTo(bound.GetPort(), datagram));
    }
    MessageList messages;
    ASSERT_TRUE(session->ReceiveMessages(5, messages));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].messageId, 7);
    EXPECT_EQ(messages[0].payloadLength, 3);
    EXPECT_EQ(messages[0].address.GetPort(), sender.Port());
    EXPECT_EQ(messages[1].messageId, 8);
    session->ClearMessages(messages);
    // Still open, and still read.
    ASSERT_TRUE(sender.SendTo(bound.GetPort(), Frame(9, {})));
    ASSERT_TRUE(session->ReceiveMessages(5, messages));
    EXPECT_EQ(messages.size(), 1u);
    session->ClearMessages(messages);
}

} // namespace
