// A hosting session against raw peers on loopback: join answers, the password limit, and the
// messages a hostile peer may send.

#include "Brackwell_Layer.h"
#include "Brackwell_NetMessage.h"
#include "Input_Keyboard.h"
#include "Input_Mouse.h"
#include "NetworkSessionSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

using NetworkTest::Bytes;
using NetworkTest::Concat;
using NetworkTest::Frame;
using NetworkTest::RawTcp;
using NetworkTest::RawUdp;
using SessionTest::Int32;
using SessionTest::Record;
using SessionTest::Zeroed;

// A keyboard snapshot entry: the key's record (held, went down) and its code.
Bytes KeyEntry(std::int32_t code) {
    Bytes entry = {1, 1, 0, 1, 0, 0, 0, 0};
    const Bytes codeBytes = Int32(code);
    entry.insert(entry.end(), codeBytes.begin(), codeBytes.end());
    return entry;
}

// A mouse snapshot at (123, 45), in the window and moved.
Bytes MouseState() {
    Bytes state(Input::kMouseSnapshotSize, 0);
    const Bytes x = Int32(123);
    const Bytes y = Int32(45);
    std::copy(x.begin(), x.end(), state.begin() + 16);
    std::copy(y.begin(), y.end(), state.begin() + 20);
    state[24] = 1;
    state[25] = 1;
    return state;
}

bool MouseMoved(Brackwell::QorPlayer* player) {
    Input::Mouse* const mouse = player->GetMouse();
    return mouse != nullptr && mouse->GetPositionX() == 123;
}

// Limits of the load tests, generous for the sanitizer builds the tests run in, beside other tests
// on a busy machine (a Release host keeps its frames under 50 ms and round trips under 100 ms);
// the faults they catch cost seconds: a 5 s frame, round trips of 2.4 s and more.
constexpr double kFrameLimitMs = 1000.0;
constexpr double kRoundTripLimitMs = 1500.0;

// Reads a joined raw peer's messages on a thread of its own, as a client that keeps up would:
// counts the long texts, and notes when each of its own "ping N" texts came back from the host.
class PeerReader {
public:
    explicit PeerReader(RawTcp& peer) : peer_(peer), thread_([this] { Run(); }) {}
    ~PeerReader() {
        stop_ = true;
        thread_.join();
    }

    // Sends "ping N" to the group `group` under the peer's id; the host forwards it back.
    void Ping(std::int32_t id, std::int32_t group, int n) {
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            sent_[n] = Core::GetTime();
        }
        peer_.SendBytes(Frame(Brackwell::MessageText, Concat({Int32(id), Int32(group), Zeroed(("ping " + std::to_string(n)).c_str())})));
    }
    // The longest round trip so far (ms); pings not back count from their send until now.
    double WorstRoundTrip() {
        const std::lock_guard<std::mutex> hold(mutex_);
        double worst = 0.0;
        for (const auto& entry : sent_) {
            const auto back = back_.find(entry.first);
            worst = std::max(worst, (back != back_.end() ? back->second : Core::GetTime()) - entry.second);
        }
        return worst;
    }
    bool AllBack() {
        const std::lock_guard<std::mutex> hold(mutex_);
        return back_.size() == sent_.size();
    }
    int LongTexts() const { return longTexts_.load(); }

private:
    void Run() {
        while (!stop_) {
            pollfd slot{peer_.Handle(), POLLIN, 0};
            if (poll(&slot, 1, 10) <= 0) continue;
            std::int32_t id = 0;
            Bytes payload;
            if (!SessionTest::ReadFrame(peer_, id, payload)) return; // closed
            if (id != Brackwell::MessageText || payload.size() < 9) continue;
            if (payload.size() > 1000) {
                ++longTexts_;
                continue;
            }
            const std::string text(reinterpret_cast<const char*>(payload.data() + 8));
            if (text.rfind("ping ", 0) != 0) continue;
            const std::lock_guard<std::mutex> hold(mutex_);
            back_[std::stoi(text.substr(5))] = Core::GetTime();
        }
    }

    RawTcp& peer_;
    std::atomic<bool> stop_{false};
    std::atomic<int> longTexts_{0};
    std::mutex mutex_;
    std::map<int, double> sent_;
    std::map<int, double> back_;
    std::thread thread_;
};

class HostTest : public SessionTest::SessionFixture {
protected:
    void Host(std::int32_t maxPlayers, const char* password = "secret") {
        StartGame(0);
        RunFrames(1);
        // The announcements go to a port this test holds.
        ASSERT_TRUE(Net().Start(true, &Brackwell::Game::OnNetworkEvent, "room", password, 5, 3, 60,
                                static_cast<std::uint16_t>(discovery_.Port()), 0));
        ASSERT_TRUE(Net().HostGame("hoster", maxPlayers, 1, 0.25f));
        // The level was built before the session started: its template is registered here.
        Net().AddBaseNetObject(new (__FILE__, __LINE__) SessionTest::NetBall, "ball");
        port_ = Net().GetHostAddress().GetPort();
    }

    // A raw peer that asks to join; the host's answer in `code` (0 when none came).
    RawTcp Join(const char* name, const char* password, std::int32_t& code, bool host = false,
                int receiveBuffer = 0) {
        RawTcp peer = RawTcp::ConnectTo(port_, receiveBuffer);
        EXPECT_TRUE(peer.IsOpen());
        peer.SendBytes(Frame(Brackwell::MessageJoinRequest, Concat({Zeroed(password), Record(0, host, 1, name)})));
        Bytes reply;
        code = 0;
        if (ReceiveFrom(peer, Brackwell::MessageJoinReply, reply) && reply.size() == 4) std::memcpy(&code, reply.data(), 4);
        return peer;
    }

    // A raw peer that joined with the right password; its player id in `id`.
    RawTcp Joined(const char* name, std::int32_t& id, int receiveBuffer = 0) {
        RawTcp peer = Join(name, "secret", id, false, receiveBuffer);
        EXPECT_GT(id, 0) << name;
        return peer;
    }

    std::int32_t IdOf(const char* name) {
        const Brackwell::QorPlayer* const player = Net().FindPlayerByName(name);
        return player != nullptr ? player->GetID() : -100;
    }

    RawUdp discovery_;
    int port_ = 0;
};

TEST_F(HostTest, JoinRequestsGetEachAnswerAndAcceptedPlayersAreBoundToTheirConnection) {
    Host(3);
    game_->refused = {"refused"};
    EXPECT_TRUE(Net().IsNetworkGame());
    EXPECT_TRUE(game_->Logged("hosted"));
    EXPECT_TRUE(game_->Logged("player joined hoster"));
    const std::int32_t hostId = IdOf("hoster");
    EXPECT_GT(hostId, 0);

    struct Case {
        const char* name;
        const char* password;
        bool accepted;
        std::int32_t code;
    };
    const Case cases[] = {
        {"eve", "wrong", false, Brackwell::JoinWrongPassword},
        {"refused", "secret", false, Brackwell::JoinRefused},
        {"ann", "secret", true, 0},
        {"bob", "secret", true, 0},
        {"carl", "secret", false, Brackwell::JoinSessionFull}, // host, ann and bob fill the 3 places
    };
    std::vector<RawTcp> peers;
    for (const Case& c : cases) {
        std::int32_t code = 0;
        peers.push_back(Join(c.name, c.password, code, true));
        if (c.accepted) {
            EXPECT_EQ(code, IdOf(c.name)) << c.name;
            EXPECT_GT(code, hostId) << c.name;
            const Brackwell::QorPlayer* const player = Net().FindPlayer(code);
            ASSERT_NE(player, nullptr);
            // The record claimed the host flag and port 1: the connection decides both.
            EXPECT_FALSE(player->IsHost());
            EXPECT_EQ(player->GetAddress().GetPort(), peers.back().Port());
            EXPECT_NE(player->GetKeyboard(), nullptr);
        } else {
            EXPECT_EQ(code, c.code) << c.name;
            EXPECT_EQ(Net().FindPlayerByName(c.name), nullptr) << c.name;
        }
    }
    EXPECT_EQ(Net().GetAllPlayers()->GetSize(), 3);
    EXPECT_TRUE(game_->Logged("request refused"));
    EXPECT_FALSE(game_->Logged("request eve")); // the password is checked before the game is asked

    // Ann was sent the players before her, then bob's arrival.
    std::vector<std::string> seen;
    Bytes payload;
    while (seen.size() < 2 && ReceiveFrom(peers[2], Brackwell::MessagePlayerJoined, payload)) {
        Brackwell::QorPlayer player;
        ASSERT_TRUE(player.ReadRecord(payload.data(), static_cast<std::uint32_t>(payload.size())));
        seen.push_back(player.GetName().c_str());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"hoster", "bob"}));

    // Ann's connection closes: she leaves, and bob hears of it.
    peers[2].Close();
    EXPECT_TRUE(RunUntil([this] { return game_->Logged("player left ann"); }));
    ASSERT_TRUE(ReceiveFrom(peers[3], Brackwell::MessagePlayerLeft, payload));
    Brackwell::QorPlayer left;
    ASSERT_TRUE(left.ReadRecord(payload.data(), static_cast<std::uint32_t>(payload.size())));
    EXPECT_EQ(left.GetName(), "ann");
    EXPECT_EQ(Net().GetAllPlayers()->GetSize(), 2);
}

TEST_F(HostTest, AnAddressThatGuessedWrongTooOftenIsRefusedEvenWithThePassword) {
    Host(4);
    for (int i = 0; i < Brackwell::QorNet::kPasswordAttempts; ++i) {
        std::int32_t code = 0;
        Join("guess", "nope", code);
        EXPECT_EQ(code, Brackwell::JoinWrongPassword) << i;
    }
    // Locked out: refused whatever the password, and never told that the right one is wrong.
    for (const char* password : {"secret", "nope"}) {
        std::int32_t code = 0;
        Join("guess", password, code);
        EXPECT_EQ(code, Brackwell::JoinRefused) << password;
    }
    EXPECT_EQ(Net().FindPlayerByName("guess"), nullptr);
}

TEST_F(HostTest, HostileMessagesChangeNothing) {
    Host(4);
    std::int32_t annId = 0;
    std::int32_t bobId = 0;
    RawTcp ann = Joined("ann", annId);
    RawTcp bob = Joined("bob", bobId);
    ASSERT_FALSE(HasFailure());
    const std::int32_t hostId = IdOf("hoster");
    Brackwell::Layer* const layer = harness_.GetLayer(0);
    ASSERT_NE(layer, nullptr);
    Brackwell::GameObject* const ball = layer->AddNetworkGameObject("ball", nullptr);
    ASSERT_NE(ball, nullptr);
    const std::int32_t ballNumber = ball->GetNetObjectId()->number;
    RunFrames(1);
    Brackwell::QorPlayer* const annPlayer = Net().FindPlayer(annId);
    Brackwell::QorPlayer* const bobPlayer = Net().FindPlayer(bobId);
    const std::size_t groups = Net().GetGroups().size();
    // Group ids come from a counter of the process: the session's own group is asked for its id.
    const std::int32_t all = Net().GetAllPlayers()->GetID();
    RawUdp stranger;
    std::vector<RawTcp> late;
    const Bytes fullMouse = MouseState();
    const Bytes shortMouse(fullMouse.begin(), fullMouse.end() - 1);

    struct Case {
        const char* what;
        std::function<void()> send;
        // What must not happen; checked after every frame.
        std::function<bool()> happened;
    };
    const Case cases[] = {
        {"keyboard state under another player's id",
         [&] { ann.SendBytes(Frame(Brackwell::MessageKeyboardState, Concat({Int32(bobId), KeyEntry(0x41)}))); },
         [&] { return bobPlayer->GetKeyboard()->AnyKey() || annPlayer->GetKeyboard()->AnyKey(); }},
        {"keyboard state with a key code past the key table",
         [&] { ann.SendBytes(Frame(Brackwell::MessageKeyboardState, Concat({Int32(annId), KeyEntry(300)}))); },
         [&] { return annPlayer->GetKeyboard()->AnyKey(); }},
        {"a datagram from an address that is no player's, naming a player",
         [&] { stranger.SendTo(port_, Frame(Brackwell::MessageKeyboardState, Concat({Int32(annId), KeyEntry(0x41)}))); },
         [&] { return annPlayer->GetKeyboard()->AnyKey(); }},
        {"text under another player's id",
         [&] { ann.SendBytes(Frame(Brackwell::MessageText, Concat({Int32(bobId), Int32(all), Zeroed("forged")}))); },
         [&] { return game_->log.back().rfind("text", 0) == 0; }},
        {"data under another player's id",
         [&] { ann.SendBytes(Frame(Brackwell::MessageData, Concat({Int32(bobId), Int32(all), Int32(7), Int32(2), Bytes{1, 2}}))); },
         [&] { return game_->log.back().rfind("data", 0) == 0; }},
        {"a mouse state with trailing bytes",
         [&] { ann.SendBytes(Frame(Brackwell::MessageMouseState, Concat({Int32(annId), MouseState(), Bytes{0}}))); },
         [&] { return MouseMoved(annPlayer); }},
        {"a mouse state one byte short",
         [&] { ann.SendBytes(Frame(Brackwell::MessageMouseState, Concat({Int32(annId), shortMouse}))); },
         [&] { return MouseMoved(annPlayer); }},
        {"text without its terminating zero",
         [&] { ann.SendBytes(Frame(Brackwell::MessageText, Concat({Int32(annId), Int32(all), NetworkTest::Text("abc")}))); },
         [&] { return game_->log.back().rfind("text", 0) == 0; }},
        {"data whose size runs past the message",
         [&] { ann.SendBytes(Frame(Brackwell::MessageData, Concat({Int32(annId), Int32(all), Int32(7), Int32(1000), Bytes{1, 2}}))); },
         [&] { return game_->log.back().rfind("data", 0) == 0; }},
        {"removal of the host's object",
         [&] { ann.SendBytes(Frame(Brackwell::MessageRemoveNetObject, Concat({Int32(hostId), Int32(ballNumber)}))); },
         [&] { return !Net().FindNetworkObject(hostId, ballNumber) || ball->IsRemoved(); }},
        {"a group in another player's name",
         [&] { ann.SendBytes(Frame(Brackwell::MessageCreateGroupRequest, Concat({Int32(bobId), Int32(99), Zeroed("g"), Int32(annId)}))); },
         [&] { return Net().GetGroups().size() != groups; }},
        {"a second join on a joined connection",
         [&] { ann.SendBytes(Frame(Brackwell::MessageJoinRequest, Concat({Zeroed("secret"), Record(0, false, 1, "again")}))); },
         [&] { return Net().GetAllPlayers()->GetSize() != 3; }},
        {"a join whose player record is cut short",
         [&] {
             late.push_back(RawTcp::ConnectTo(port_));
             late.back().SendBytes(Frame(Brackwell::MessageJoinRequest, Concat({Zeroed("secret"), Bytes{1, 2, 3}})));
         },
         [&] { return Net().GetAllPlayers()->GetSize() != 3; }},
        {"a join whose password has no terminating zero",
         [&] {
             late.push_back(RawTcp::ConnectTo(port_));
             late.back().SendBytes(Frame(Brackwell::MessageJoinRequest, NetworkTest::Text("secret")));
         },
         [&] { return Net().GetAllPlayers()->GetSize() != 3; }},
    };
    for (const Case& c : cases) {
        game_->log.push_back("-");
        c.send();
        for (int frame = 0; frame < 20; ++frame) {
            RunFrames(1);
            EXPECT_FALSE(c.happened()) << c.what;
        }
    }

    // The same messages from their rightful senders do take effect.
    ann.SendBytes(Frame(Brackwell::MessageKeyboardState, Concat({Int32(annId), KeyEntry(0x41)})));
    EXPECT_TRUE(RunUntil([&] { return annPlayer->GetKeyboard()->AnyKey(); }));
    ann.SendBytes(Frame(Brackwell::MessageMouseState, Concat({Int32(annId), MouseState()})));
    EXPECT_TRUE(RunUntil([&] { return MouseMoved(annPlayer); }));
    ann.SendBytes(Frame(Brackwell::MessageData, Concat({Int32(annId), Int32(all), Int32(7), Int32(2), Bytes{1, 2}})));
    EXPECT_TRUE(RunUntil([&] { return game_->Logged("data 7 2 from ann"); }));
    ann.SendBytes(Frame(Brackwell::MessageText, Concat({Int32(annId), Int32(all), Zeroed("hi")})));
    EXPECT_TRUE(RunUntil([&] { return game_->Logged("text hi from ann"); }));
    ann.SendBytes(Frame(Brackwell::MessageCreateGroupRequest, Concat({Int32(annId), Int32(99), Zeroed("g"), Int32(bobId)})));
    EXPECT_TRUE(RunUntil([&] { return Net().FindGroupByName("g", annPlayer) != nullptr; }));
}

TEST_F(HostTest, APeerThatStopsReadingStallsNeitherTheHostNorTheOthers) {
    Host(4);
    std::int32_t slowId = 0;
    std::int32_t goodId = 0;
    // The slow peer never reads; its small window makes its backlog reach the host sooner.
    RawTcp slow = Joined("slow", slowId, 4096);
    RawTcp good = Joined("good", goodId);
    ASSERT_FALSE(HasFailure());
    PeerReader reader(good);
    const std::int32_t all = Net().GetAllPlayers()->GetID();
    const Core::String longText(std::string(8192, 'x').c_str());

    // Sixteen 8 KB texts to everybody a frame, and a ping from the good peer every tenth frame,
    // until the slow peer has been dropped (its backlog passed the outgoing bound) and a little
    // after.
    double worstFrame = 0.0;
    int texts = 0;
    int after = 0;
    for (int frame = 0; frame < 2000 && after < 30; ++frame) {
        const double start = Core::GetTime();
        // A send fails once the slow peer's connection is over its bound; the others still go.
        for (int i = 0; i < 16; ++i, ++texts) Net().SendTextMessage(true, longText, false);
        if (frame % 10 == 0) reader.Ping(goodId, all, frame);
        RunFrames(1);
        worstFrame = std::max(worstFrame, Core::GetTime() - start);
        if (game_->Logged("player left slow")) ++after;
    }
    EXPECT_TRUE(game_->Logged("player left slow"));
    EXPECT_LT(worstFrame, kFrameLimitMs);
    EXPECT_TRUE(RunUntil([&] { return reader.AllBack() && reader.LongTexts() >= texts; }));
    EXPECT_LT(reader.WorstRoundTrip(), kRoundTripLimitMs);
    // Every text reached the good peer, none twice.
    EXPECT_EQ(reader.LongTexts(), texts);
    EXPECT_NE(Net().FindPlayer(goodId), nullptr);
}

TEST_F(HostTest, AFloodingPeerNeitherGrowsTheHostNorSlowsTheOthers) {
    Host(4);
    std::int32_t floodId = 0;
    std::int32_t goodId = 0;
    RawTcp flood = Joined("flood", floodId);
    RawTcp good = Joined("good", goodId);
    ASSERT_FALSE(HasFailure());
    PeerReader reader(good);
    const std::int32_t all = Net().GetAllPlayers()->GetID();

    // 600,000 frames of 12 bytes as fast as the host takes them, from a thread of their own.
    constexpr int kFrames = 600000;
    constexpr int kBatch = 1000;
    std::atomic<bool> stop{false};
    std::atomic<int> flooded{0};
    std::atomic<double> progressAt{Core::GetTime()};
    std::thread flooder([&] {
        Bytes batch;
        for (int i = 0; i < kBatch; ++i) {
            const Bytes one = Frame(99, Int32(floodId));
            batch.insert(batch.end(), one.begin(), one.end());
        }
        std::size_t at = 0;
        while (!stop && flooded < kFrames) {
            const ssize_t count = send(flood.Handle(), batch.data() + at, batch.size() - at, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (count > 0) {
                progressAt = Core::GetTime();
                at += static_cast<std::size_t>(count);
                if (at == batch.size()) {
                    at = 0;
                    flooded += kBatch;
                }
            } else {
                pollfd slot{flood.Handle(), POLLOUT, 0};
                poll(&slot, 1, 10);
            }
        }
    });

    // The host is busy elsewhere while the flood starts: what it holds for delivery must stay
    // bounded until the flooder has sent everything or is held back.
    Network::EventDispatcher& queue = Net().GetSession()->GetDispatcher();
    std::int64_t peak = 0;
    NetworkTest::WaitUntil([&] {
        peak = std::max(peak, queue.GetQueuedBytes());
        return flooded >= kFrames || Core::GetTime() - progressAt.load() > 200.0;
    });
    EXPECT_LT(peak, 16 << 20) << "bytes queued for delivery while the host was busy";

    // Back to its frames: the good peer is served while the flood goes on.
    const double end = Core::GetTime() + 2000.0;
    for (int frame = 0; Core::GetTime() < end && flooded < kFrames; ++frame) {
        if (frame % 10 == 0) reader.Ping(goodId, all, frame);
        RunFrames(1);
        peak = std::max(peak, queue.GetQueuedBytes());
    }
    stop = true;
    flooder.join();
    EXPECT_LT(peak, 16 << 20) << "bytes queued for delivery";
    EXPECT_TRUE(RunUntil([&] { return reader.AllBack(); }));
    EXPECT_LT(reader.WorstRoundTrip(), kRoundTripLimitMs);
    EXPECT_NE(Net().FindPlayer(floodId), nullptr); // slowed down, not thrown out
}

TEST_F(HostTest, ConnectionsThatDoNotJoinAreFewShortLivedAndSmall) {
    Host(4);
    Network::Qor_Session* const session = Net().GetSession();
    // As many silent connections as there are places, then more that start a 1 MiB frame: the
    // silent ones stay until the join time-out, the others are closed at once.
    std::vector<RawTcp> silent;
    for (int i = 0; i < 4; ++i) silent.push_back(RawTcp::ConnectTo(port_));
    const double start = Core::GetTime();
    ASSERT_TRUE(RunUntil([&] { return session->CountConnections(Brackwell::KeyListener) == 4; }));
    const Bytes big = Concat({NetworkTest::Header(Brackwell::MessageJoinRequest, 1 << 20), Bytes(65536, 7)});
    // One after the other: the listener's backlog is only as long as the places.
    for (int i = 0; i < 124; ++i) {
        RawTcp extra = RawTcp::ConnectTo(port_);
        ASSERT_TRUE(extra.IsOpen());
        // Part of the frame may not go out before the close.
        send(extra.Handle(), big.data(), big.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        ASSERT_TRUE(extra.WaitForClose(2000)) << i;
    }
    EXPECT_LT(Core::GetTime() - start, static_cast<double>(Brackwell::QorNet::kJoinTimeOutMs) - 1000.0);
    for (RawTcp& peer : silent) EXPECT_FALSE(SessionTest::Readable(peer.Handle()));

    for (RawTcp& peer : silent) EXPECT_TRUE(peer.WaitForClose(Brackwell::QorNet::kJoinTimeOutMs + 5000));
    EXPECT_GE(Core::GetTime() - start, static_cast<double>(Brackwell::QorNet::kJoinTimeOutMs) - 1.0);
    EXPECT_TRUE(RunUntil([&] { return session->CountConnections(Brackwell::KeyListener) == 0; }));

    // With the places free again: a frame larger than any join request closes its connection
    // before the time-out, and a real join still gets in.
    RawTcp oversized = RawTcp::ConnectTo(port_);
    oversized.SendBytes(Concat({NetworkTest::Header(Brackwell::MessageJoinRequest, 1 << 20), Bytes(100, 7)}));
    EXPECT_TRUE(oversized.WaitForClose(2000));
    std::int32_t code = 0;
    RawTcp ann = Join("ann", "secret", code);
    EXPECT_EQ(code, IdOf("ann"));
    EXPECT_EQ(Net().GetAllPlayers()->GetSize(), 2);
    EXPECT_EQ(session->CountConnections(Brackwell::KeyListener), 1);
}

} // namespace
