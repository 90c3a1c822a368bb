// What arrives on TCP streams and UDP ports through the network thread: messages cut out of a
// stream in any pieces, and hostile frames from a raw socket.

#include "NetworkTestSupport.h"

#include <climits>

namespace {

using namespace NetworkTest;
using Network::Qor_Session;

class NetworkStreamTest : public NetworkFixture {
protected:
    // Sends the pieces one by one, each read by the engine before the next goes.
    void SendInPieces(RawTcp& client, const std::vector<Bytes>& pieces) {
        for (const Bytes& piece : pieces) {
            // Waiting for the read counter to rise keeps a later piece from being merged with this
            // one by TCP. Only one more read is awaited, not the whole piece.
            const int before = backend_.reads.load();
            ASSERT_TRUE(client.SendBytes(piece));
            // An ASSERT failing inside this void helper returns only from the helper, so the
            // caller's later waits are what stop the test.
            ASSERT_TRUE(WaitUntil([&] { return backend_.reads.load() > before; }));
        }
    }
};

TEST_F(NetworkStreamTest, MessagesComeOutWholeHoweverTheStreamIsCut) {
    Qor_Session* const host = StartSession(0);
    ASSERT_NE(host, nullptr);
    const int port = ListenOnLoopback(host);
    RawTcp client = RawTcp::ConnectTo(port);
    ASSERT_TRUE(client.IsOpen());
    // Waiting for the accept event first ties every following byte to a connection the session
    // already knows.
    ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventConnectionAccepted) == 1; }));

    const Bytes three = Frame(3, Text("ccc"));
    const Bytes five = Frame(5, Text("a longer payload"));
    SendInPieces(client, {Concat({Frame(1, Text("a")), Frame(2, Text("bb"))})}); // two in one segment
    // The cut falls after 4 bytes, so the frame's header itself arrives over two reads.
    SendInPieces(client, {Bytes(three.begin(), three.begin() + 4), Bytes(three.begin() + 4, three.end())});
    SendInPieces(client, {Frame(4, {})});                                          // an empty payload
    // Cut at 10 and 17 of this frame's bytes, so the first read holds the header and the start of
    // the payload, and the rest comes in two more reads.
    SendInPieces(client, {Bytes(five.begin(), five.begin() + 10), Bytes(five.begin() + 10, five.begin() + 17),
                          Bytes(five.begin() + 17, five.end())});                  // payload in three reads
    // Reads of at most 3 bytes cut every message into many pieces.
    backend_.receiveLimit = 3;
    // With 3-byte reads, headers straddle reads and the empty frame 7 falls between pieces of its
    // neighbours. The limit stays at 3 for the rest of the test.
    SendInPieces(client, {Concat({Frame(6, Text("sixth")), Frame(7, {}), Frame(8, Text("eighth"))})});
    ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventMessageReceived) == 8; }));

    std::vector<std::int32_t> ids;
    for (const Seen& seen : Log(0).Events()) {
        if (seen.kind == Network::EventMessageReceived) ids.push_back(seen.messageId);
    }
    // IDs in send order show that no message was lost, merged or reordered by any of the cuts.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Log(0).Messages(), (std::vector<Bytes>{Text("a"), Text("bb"), Text("ccc"), {}, Text("a longer payload"),
                                                     Text("sixth"), {}, Text("eighth")}));
    EXPECT_EQ(Log(0).Count(Network::EventConnectionClosed), 0u);

    // The peer closing ends the connection with event 7.
    client.Close();
    ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventConnectionClosed) == 1; }));
}

TEST_F(NetworkStreamTest, HostileLengthClosesOnlyThatConnection) {
    Qor_Session* const host = StartSession(0);
    ASSERT_NE(host, nullptr);
    const int port = ListenOnLoopback(host);
    RawTcp bystander = RawTcp::ConnectTo(port);
    ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventConnectionAccepted) == 1; }));

    const std::int32_t lengths[] = {7, 0, -1, INT_MIN, Network::kMaxMessageSize + 1, INT_MAX};
    for (const std::int32_t length : lengths) {
        SCOPED_TRACE(length);
        // The log is cleared per case so the close count and message list cover only this
        // attacker's connection.
        Log(0).Clear();
        RawTcp attacker = RawTcp::ConnectTo(port);
        ASSERT_TRUE(attacker.IsOpen());
        // A good message, then the bad header and more bytes than any buffer was sized for.
        ASSERT_TRUE(attacker.SendBytes(Concat({Frame(1, Text("fine")), Header(2, length), Bytes(64, 0xEE)})));
        ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventConnectionClosed) == 1; }));
        EXPECT_EQ(Log(0).Messages(), std::vector<Bytes>{Text("fine")});
        // The close event carries the attacker's own port, so the connection closed is the
        // attacker's and not the bystander's.
        EXPECT_EQ(Log(0).Events().back().address.GetPort(), attacker.Port());
        // The host side really closes the socket, so the raw client sees the close rather than
        // just losing events.
        EXPECT_TRUE(attacker.WaitForClose(10000));
    }
    // The other connection is untouched.
    Log(0).Clear();
    // The bystander, connected before all six rejected connections, still gets a full message
    // through.
    ASSERT_TRUE(bystander.SendBytes(Frame(3, Text("still here"))));
    ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventMessageReceived) == 1; }));
    EXPECT_EQ(Log(0).Messages(), std::vector<Bytes>{Text("still here")});
}

TEST_F(NetworkStreamTest, HostileDatagramsAreDroppedAndNeverCloseThePort) {
    Qor_Session* const host = StartSession(0);
    ASSERT_NE(host, nullptr);
    // Two UDP sockets on loopback, keyed 4 and 6, each receiving asynchronously. The same hostile
    // set is later sent to each.
    for (const std::int32_t key : {4, 6}) {
        ASSERT_NE(host->CreateSocket(key, Network::SocketTypeUdp, Loopback(0), Network::ModeAsyncReceive,
                                     Network::OptionNonBlocking), nullptr);
    }
    RawUdp sender;
    const Bytes twenty = Frame(4, Bytes(12, 0x11));
    const Bytes hostile[] = {
        {},                                                  // empty
        {1, 2, 3, 4},                                        // shorter than a header
        Bytes(twenty.begin(), twenty.end() - 1),             // shorter than it says
        Concat({Header(4, 7), Bytes(8, 0)}),                 // states 7
        Concat({Header(4, -5), Bytes(8, 0)}),                // negative
        Concat({Header(4, INT_MAX), Bytes(8, 0)}),           // huge
    };
    for (const std::int32_t key : {4, 6}) {
        SCOPED_TRACE(key);
        Log(0).Clear();
        Network::SocketAddress bound;
        ASSERT_TRUE(host->GetSocketAddress(key, bound));
        for (const Bytes& datagram : hostile) ASSERT_TRUE(sender.SendTo(bound.GetPort(), datagram));
        // A valid frame with extra text after it is accepted. The expected buffer length of 20 and
        // the 12-byte payload show that the trailing bytes are ignored.
        ASSERT_TRUE(sender.SendTo(bound.GetPort(), Concat({twenty, Text("trailing")})));
        ASSERT_TRUE(PollUntil(host, [] { return Log(0).Count(Network::EventMessageReceived) == 1; }));
        // One more poll after the good message gives any late event from the hostile datagrams
        // time to appear before the kinds are checked.
        host->PollEvents(20, 20);
        // Exactly one event, the good message: the hostile datagrams raised neither messages nor
        // errors.
        EXPECT_EQ(Log(0).Kinds(), std::vector<std::int32_t>{Network::EventMessageReceived});
        const Seen seen = Log(0).Events()[0];
        EXPECT_EQ(seen.key, key);
        EXPECT_EQ(seen.bufferLength, 20);
        EXPECT_EQ(seen.payload, Bytes(12, 0x11));
        EXPECT_EQ(seen.address.GetPort(), sender.Port());
        // The socket is still bound after the hostile traffic, so the port was never closed.
        EXPECT_TRUE(host->GetSocketAddress(key, bound));
    }
}

TEST_F(NetworkStreamTest, EachSessionKeepsItsOwnHalfReadMessages) {
    Qor_Session* const first = StartSession(0);
    Qor_Session* const second = StartSession(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    RawTcp toFirst = RawTcp::ConnectTo(ListenOnLoopback(first));
    RawTcp toSecond = RawTcp::ConnectTo(ListenOnLoopback(second));
    ASSERT_TRUE(PollUntil(first, [] { return Log(0).Count(Network::EventConnectionAccepted) == 1; }));
    ASSERT_TRUE(PollUntil(second, [] { return Log(1).Count(Network::EventConnectionAccepted) == 1; }));

    // Both sessions hold half a message when the first one stops.
    const Bytes message = Frame(9, Text("one message, two halves"));
    // Cut partway through, so each session holds an unfinished message.
    const Bytes head(message.begin(), message.begin() + 13);
    const Bytes tail(message.begin() + 13, message.end());
    const int before = backend_.reads.load();
    ASSERT_TRUE(toFirst.SendBytes(head));
    ASSERT_TRUE(toSecond.SendBytes(head));
    // Both reads must have happened before the first session stops. Otherwise the second session
    // might not yet hold its half when the handles are given back.
    ASSERT_TRUE(WaitUntil([&] { return backend_.reads.load() >= before + 2; }));
    ASSERT_TRUE(first->Stop());
    // New connections now may take the handles the first session gave back.
    RawTcp another = RawTcp::ConnectTo(ListenOnLoopback(StartSession(2)));

    // The tail completes the message only in the second session. Its full text and id 9 show that
    // its half survived the first session stopping and a new connection arriving.
    ASSERT_TRUE(toSecond.SendBytes(tail));
    ASSERT_TRUE(PollUntil(second, [] { return Log(1).Count(Network::EventMessageReceived) == 1; }));
    EXPECT_EQ(Log(1).Messages(), std::vector<Bytes>{Text("one message, two halves")});
    EXPECT_EQ(Log(1).Events().back().messageId, 9);
}

} // namespace
