// The frame and the reassembly of TCP streams, without sockets.

#include "NetworkTestSupport.h"

#include <climits>

namespace {

using namespace NetworkTest;
using Network::StreamState;

// The frames are copied out of the messages the stream state handed back, and each copy is freed
// right after. ok is true only while every Feed call so far has returned true; once false, it
// stays false.
struct Collected {
    std::vector<Bytes> frames;
    bool ok = true;
};

// Feeds the stream in pieces of the given sizes (the rest in one piece) and collects what comes out.
Collected FeedInPieces(StreamState& state, const Bytes& stream, const std::vector<std::size_t>& pieces) {
    Collected collected;
    std::size_t at = 0;
    // The whole stream length is added as a last piece so whatever the listed pieces leave goes in
    // one call. With a 22-byte stream and pieces {8, 5}, sizes is {8, 5, 22} and the last call
    // feeds min(22, 9) = 9 bytes.
    std::vector<std::size_t> sizes = pieces;
    sizes.push_back(stream.size());
    for (const std::size_t piece : sizes) {
        // The min keeps a piece list longer than the stream inside it. For example, 200 single
        // bytes against a 43-byte stream.
        const std::size_t size = std::min(piece, stream.size() - at);
        std::vector<unsigned char*> out;
        // Feed comes first in the && so it still runs after an earlier failure. That lets the
        // hostile-length test see what a failed state does with more bytes.
        collected.ok = state.Feed(stream.data() + at, size, out) && collected.ok;
        for (unsigned char* message : out) {
            // The length at offset 4 is the whole message, header included, so the copy covers the
            // frame exactly as it appeared in the stream.
            collected.frames.emplace_back(message, message + Network::ReadInt32(message + 4));
            Network::FreeMessage(message);
        }
        at += size;
        // Stopping here means a piece list that uses up the stream exactly never sends a zero-byte
        // Feed.
        if (at == stream.size()) break;
    }
    return collected;
}

TEST(NetworkFraming, FrameIsIdThenTotalLengthLittleEndianThenPayload) {
    unsigned char* const message = Network::BuildMessage(0x01020304, "\xAA\xBB\xCC", 3);
    ASSERT_NE(message, nullptr);
    // 0x0B is 8 header bytes plus 3 payload bytes, and the id's bytes come lowest first.
    const Bytes expected = {0x04, 0x03, 0x02, 0x01, 0x0B, 0x00, 0x00, 0x00, 0xAA, 0xBB, 0xCC};
    EXPECT_EQ(Bytes(message, message + 11), expected);
    Network::FreeMessage(message);

    unsigned char* const empty = Network::BuildMessage(-1, nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(Bytes(empty, empty + 8), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x00, 0x00, 0x00}));
    Network::FreeMessage(empty);

    // The null data with a nonzero length, the negative length, and a payload one byte too large
    // (8 + kMaxMessageSize - 7 = kMaxMessageSize + 1) are all refused with null.
    EXPECT_EQ(Network::BuildMessage(1, nullptr, 4), nullptr);
    EXPECT_EQ(Network::BuildMessage(1, "x", -1), nullptr);
    EXPECT_EQ(Network::BuildMessage(1, "x", Network::kMaxMessageSize - 7), nullptr);
}

TEST(NetworkFraming, StreamPiecesGiveWholeMessagesInOrder) {
    const Bytes a = Frame(1, Text("first"));
    const Bytes b = Frame(2, Text("second message"));
    const Bytes empty = Frame(3, {});
    struct Case {
        const char* name;
        Bytes stream;
        std::vector<std::size_t> pieces;
    };
    // The sizes a = 13, b = 22 and empty = 8 put the splits here. {4, 4} cuts b's header in half,
    // {8, 5} cuts b's payload into 5 + 9, and a.size() + 3 = 16 ends three bytes into b's header.
    const Case cases[] = {
        {"two messages in one piece", Concat({a, b}), {}},
        {"header split 4 + 4, then the payload", b, {4, 4}},
        {"payload split over two later pieces", b, {8, 5}},
        {"an empty payload", Concat({empty, a}), {}},
        {"one byte at a time", Concat({a, empty, b}), std::vector<std::size_t>(200, 1)},
        {"a piece ending inside the next header", Concat({a, b}), {a.size() + 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreamState state;
        const Collected collected = FeedInPieces(state, c.stream, c.pieces);
        EXPECT_TRUE(collected.ok);
        // Equality with the input stream shows every message came out whole, once and in order.
        EXPECT_EQ(Concat(collected.frames), c.stream);
        EXPECT_TRUE(state.IsBetweenMessages());
    }
    // Nothing comes out before the last byte of a message.
    StreamState state;
    std::vector<unsigned char*> out;
    EXPECT_TRUE(state.Feed(b.data(), b.size() - 1, out));
    EXPECT_TRUE(out.empty());
    // All 21 bytes are held and no message is given out one byte short.
    EXPECT_EQ(state.GetHeldBytes(), static_cast<std::int32_t>(b.size() - 1));
}

TEST(NetworkFraming, HostileLengthsAreRefusedBeforeAnythingIsAllocated) {
    const Bytes good = Frame(9, Text("ok"));
    // The lengths are 7 (one under the 8-byte header), zero, small, negative, the extremes, and
    // one past the maximum.
    const std::int32_t lengths[] = {7, 0, 1, -1, -8, INT_MIN, Network::kMaxMessageSize + 1, INT_MAX};
    for (const std::int32_t length : lengths) {
        SCOPED_TRACE(length);
        StreamState state;
        // A good message first still comes out; the bad header after it stops the stream.
        const Collected collected = FeedInPieces(state, Concat({good, Header(5, length), good}), {});
        EXPECT_FALSE(collected.ok);
        ASSERT_EQ(collected.frames.size(), 1u);
        EXPECT_EQ(collected.frames[0], good);
        EXPECT_TRUE(state.HasFailed());
        // Nothing is kept after the refusal, including the good message's bytes behind the bad
        // header.
        EXPECT_EQ(state.GetHeldBytes(), 0);
        std::vector<unsigned char*> out;
        // A failed state refuses every further Feed until Reset.
        EXPECT_FALSE(state.Feed(good.data(), good.size(), out));
        EXPECT_TRUE(out.empty());
        state.Reset();
        EXPECT_TRUE(state.Feed(good.data(), good.size(), out));
        ASSERT_EQ(out.size(), 1u);
        Network::FreeMessage(out[0]);
    }
    // The largest message is taken.
    StreamState state;
    // A payload of kMaxMessageSize - 8 makes the frame exactly kMaxMessageSize. The pieces cut
    // inside the header, then feed 70000 bytes, then the rest.
    const Bytes largest = Frame(1, Bytes(Network::kMaxMessageSize - 8, 0x5A));
    const Collected collected = FeedInPieces(state, largest, {3, 70000});
    EXPECT_TRUE(collected.ok);
    ASSERT_EQ(collected.frames.size(), 1u);
    EXPECT_EQ(collected.frames[0], largest);
}

TEST(NetworkFraming, DatagramHoldsOneMessageOrIsDropped) {
    // The frame is 8 header bytes plus 12 payload bytes, 20 in all.
    const Bytes twenty = Frame(4, Bytes(12, 0x11));
    struct Case {
        const char* name;
        Bytes datagram;
        std::int32_t expectedLength; // 0: dropped
    };
    const Case cases[] = {
        {"a 20-byte message", twenty, 20},
        {"trailing bytes are ignored", Concat({twenty, Text("junk")}), 20},
        {"an empty payload", Frame(4, {}), 8},
        {"empty", {}, 0},
        {"shorter than a header", Bytes{1, 2, 3, 4}, 0},
        {"shorter than it says", Bytes(twenty.begin(), twenty.end() - 1), 0},
        {"states 7", Concat({Header(4, 7), Bytes(8, 0)}), 0},
        {"states a negative length", Concat({Header(4, -5), Bytes(8, 0)}), 0},
        {"states more than the maximum", Header(4, Network::kMaxMessageSize + 1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char* const message = Network::ParseDatagram(c.datagram.data(), c.datagram.size());
        if (c.expectedLength == 0) {
            EXPECT_EQ(message, nullptr);
            continue;
        }
        ASSERT_NE(message, nullptr);
        // Only the stated length is compared, so trailing junk after the message does not count.
        EXPECT_EQ(Bytes(message, message + c.expectedLength),
                  Bytes(c.datagram.begin(), c.datagram.begin() + c.expectedLength));
        Network::FreeMessage(message);
    }
}

} // namespace
