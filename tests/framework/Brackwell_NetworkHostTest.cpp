// A hosting session against raw peers on loopback: join answers, the password limit, and the
// messages a hostile peer may send.

#include "Brackwell_Layer.h"
#include "Brackwell_NetMessage.h"
#include "Input_Keyboard.h"
#include "NetworkSessionSupport.h"

#include <gtest/gtest.h>

#include <cstring>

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

class HostTest : public SessionTest::SessionFixture {
protected:
    void Host(std::int32_t maxPlayers, const char* password = "secret") {
        StartGame(0);
        RunFrames(1);
        ASSERT_TRUE(Net().Start(true, &Brackwell::Game::OnNetworkEvent, "room", password, 5, 3, 60,
                                SessionTest::FreeUdpPort(), 0));
        ASSERT_TRUE(Net().HostGame("hoster", maxPlayers, 1, 0.25f));
        // The level was built before the session started: its template is registered here.
        Net().AddBaseNetObject(new (__FILE__, __LINE__) SessionTest::NetBall, "ball");
        port_ = Net().GetHostAddress().GetPort();
    }

    // A raw peer that asks to join; the host's answer in `code` (0 when none came).
    RawTcp Join(const char* name, const char* password, std::int32_t& code, bool host = false) {
        RawTcp peer = RawTcp::ConnectTo(port_);
        EXPECT_TRUE(peer.IsOpen());
        peer.SendBytes(Frame(Brackwell::MessageJoinRequest, Concat({Zeroed(password), Record(0, host, 1, name)})));
        Bytes reply;
        code = 0;
        if (ReceiveFrom(peer, Brackwell::MessageJoinReply, reply) && reply.size() == 4) std::memcpy(&code, reply.data(), 4);
        return peer;
    }

    std::int32_t IdOf(const char* name) {
        const Brackwell::QorPlayer* const player = Net().FindPlayerByName(name);
        return player != nullptr ? player->GetID() : -100;
    }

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
    std::int32_t code = 0;
    Join("guess", "secret", code);
    EXPECT_EQ(code, Brackwell::JoinWrongPassword);
    EXPECT_EQ(Net().FindPlayerByName("guess"), nullptr);
}

TEST_F(HostTest, HostileMessagesChangeNothing) {
    Host(4);
    std::int32_t annId = 0;
    std::int32_t bobId = 0;
    RawTcp ann = Join("ann", "secret", annId);
    RawTcp bob = Join("bob", "secret", bobId);
    ASSERT_GT(annId, 0);
    ASSERT_GT(bobId, 0);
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
    // Group ids run on over the whole process: the group of every player is not always 1.
    const std::int32_t everyone = Net().GetGroups().front()->GetID();
    RawUdp stranger;
    std::vector<RawTcp> late;

    struct Case {
        const char* what;
        std::function<void()> send;
        // What must not happen; checked after every frame.
        std::function<bool()> happened;
    };
    const Case cases[] = {
        {"keyboard state under another player's id",
         [&] { ann.SendBytes(Frame(Brackwell::MessageKeyboardState, Concat({Int32(bobId), KeyEntry(0x41)}))); },
         [&] { return bobPlayer->GetKeyboard()->AnyKey(); }},
        {"keyboard state with a key code past the key table",
         [&] { ann.SendBytes(Frame(Brackwell::MessageKeyboardState, Concat({Int32(annId), KeyEntry(300)}))); },
         [&] { return annPlayer->GetKeyboard()->AnyKey(); }},
        {"a datagram from an address that is no player's, naming a player",
         [&] { stranger.SendTo(port_, Frame(Brackwell::MessageKeyboardState, Concat({Int32(annId), KeyEntry(0x41)}))); },
         [&] { return annPlayer->GetKeyboard()->AnyKey(); }},
        {"text under another player's id",
         [&] { ann.SendBytes(Frame(Brackwell::MessageText, Concat({Int32(bobId), Int32(everyone), Zeroed("forged")}))); },
         [&] { return game_->Logged("text forged from bob"); }},
        {"text without its terminating zero",
         [&] { ann.SendBytes(Frame(Brackwell::MessageText, Concat({Int32(annId), Int32(everyone), NetworkTest::Text("abc")}))); },
         [&] { return game_->log.back().rfind("text", 0) == 0; }},
        {"data whose size runs past the message",
         [&] { ann.SendBytes(Frame(Brackwell::MessageData, Concat({Int32(annId), Int32(everyone), Int32(7), Int32(1000), Bytes{1, 2}}))); },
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
    ann.SendBytes(Frame(Brackwell::MessageText, Concat({Int32(annId), Int32(everyone), Zeroed("hi")})));
    EXPECT_TRUE(RunUntil([&] { return game_->Logged("text hi from ann"); }));
    ann.SendBytes(Frame(Brackwell::MessageCreateGroupRequest, Concat({Int32(annId), Int32(99), Zeroed("g"), Int32(bobId)})));
    EXPECT_TRUE(RunUntil([&] { return Net().FindGroupByName("g", annPlayer) != nullptr; }));
}

} // namespace
