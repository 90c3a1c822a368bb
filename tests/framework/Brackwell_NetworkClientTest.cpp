// A client session against a raw host on loopback: discovery and its time-out, the bounded join
// wait, what a client takes only from its host, snapshots it cannot trust, and the end of a
// session.

#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Core_Clock.h"
#include "NetworkSessionSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <thread>

namespace {

using NetworkTest::Bytes;
using NetworkTest::Concat;
using NetworkTest::Frame;
using NetworkTest::RawListener;
using NetworkTest::RawTcp;
using NetworkTest::RawUdp;
using SessionTest::Int32;
using SessionTest::Record;
using SessionTest::Zeroed;

// A session announcement of a host listening on 127.0.0.1:port.
Bytes Announcement(int port, std::int32_t maxPlayers, std::int32_t players, bool password, const char* name,
                   const char* networkId) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const unsigned char* const raw = reinterpret_cast<const unsigned char*>(&address);
    return Concat({Bytes(raw, raw + sizeof(address)), Int32(maxPlayers), Int32(players), Bytes{static_cast<unsigned char>(password ? 1 : 0)},
                   Int32(static_cast<std::int32_t>(std::strlen(name) + 1)), Zeroed(name), Zeroed(networkId)});
}

// A string of the network stream: int32 length and the bytes.
Bytes StreamString(const char* text) {
    return Concat({Int32(static_cast<std::int32_t>(std::strlen(text))), NetworkTest::Text(text)});
}

// A NetBall's full record: identity present, owner, number, x, y.
Bytes BallRecord(std::int32_t owner, std::int32_t number, float x, float y) {
    Bytes position(8);
    std::memcpy(position.data(), &x, 4);
    std::memcpy(position.data() + 4, &y, 4);
    return Concat({Int32(1), Int32(owner), Int32(number), position});
}

class ClientTest : public SessionTest::SessionFixture {
protected:
    void StartClient() {
        StartGame(0);
        // The discovery socket takes a port of the system's choice, read back from it, so that
        // no other test can take it first.
        game_->SetNetworkDiscoveryPort(0);
        ASSERT_TRUE(game_->NetworkStart("tambertest"));
        Network::SocketAddress bound;
        ASSERT_TRUE(Net().GetSession()->GetSocketAddress(Brackwell::KeyDiscovery, bound));
        discoveryPort_ = bound.GetPort();
        ASSERT_NE(discoveryPort_, 0);
        RunFrames(1);
    }

    // Joins the raw host on `listener`, which answers with `code` and then sends its own player's
    // record; the host's side of the connection is returned.
    RawTcp JoinRawHost(RawListener& listener, std::int32_t code, bool& joined) {
        std::vector<RawTcp> accepted;
        std::thread answer([&] {
            accepted.push_back(listener.AcceptOne(5000));
            RawTcp& host = accepted.back();
            std::int32_t id = -1;
            Bytes request;
            if (!SessionTest::ReadFrame(host, id, request)) return;
            host.SendBytes(Concat({Frame(Brackwell::MessageJoinReply, Int32(code)),
                                   Frame(Brackwell::MessagePlayerJoined, Record(1, true, listener.Port(), "raw host"))}));
        });
        joined = Net().JoinGame("me", NetworkTest::Loopback(listener.Port()), "");
        answer.join();
        return std::move(accepted.at(0));
    }

    std::uint16_t discoveryPort_ = 0;
};

TEST_F(ClientTest, AnnouncedSessionsAreListedUpdatedInPlaceAndDroppedAfterTheTimeOut) {
    StartClient();
    RawUdp announcer;
    announcer.SendTo(discoveryPort_, Frame(0, Announcement(4100, 4, 1, true, "room", "tambertest")));
    announcer.SendTo(discoveryPort_, Frame(0, Announcement(4200, 2, 1, false, "other game", "elsewhere")));
    ASSERT_TRUE(RunUntil([this] { return Net().GetKnownSessions().size() == 2; }));
    // Only this game's sessions are offered.
    ASSERT_EQ(game_->GetOnlineSessionsCount(), 1u);
    Brackwell::QorBroadcast session;
    ASSERT_TRUE(game_->GetOnlineSession(0, session));
    Brackwell::QorBroadcast none;
    EXPECT_FALSE(game_->GetOnlineSession(1, none));
    EXPECT_EQ(session.hostName, "room");
    EXPECT_EQ(session.networkId, "tambertest");
    EXPECT_EQ(session.address.GetPort(), 4100);
    EXPECT_EQ(session.address.GetText(), "127.0.0.1");
    EXPECT_EQ(session.maxPlayers, 4);
    EXPECT_EQ(session.playersNumber, 1);
    EXPECT_TRUE(session.passwordProtected);

    // A second announcement from the same host replaces its record.
    announcer.SendTo(discoveryPort_, Frame(0, Announcement(4100, 4, 3, true, "room", "tambertest")));
    ASSERT_TRUE(RunUntil([this] { return game_->GetOnlineSessions().at(0).playersNumber == 3; }));
    EXPECT_EQ(Net().GetKnownSessions().size(), 2u);

    // Malformed announcements are not listed.
    const Bytes bad[] = {
        Bytes(28, 0),                                                       // 28 bytes or fewer
        Concat({Bytes(25, 0), Int32(100), Zeroed("room")}),                 // name longer than the message
        Concat({Bytes(25, 0), Int32(-5), Zeroed("room")}),                  // negative name length
    };
    for (const Bytes& payload : bad) announcer.SendTo(discoveryPort_, Frame(0, payload));
    RunFrames(10);
    EXPECT_EQ(Net().GetKnownSessions().size(), 2u);

    // Not heard from for half a second: dropped.
    const double lastHeard = Core::GetTime();
    ASSERT_TRUE(RunUntil([this] { return Net().GetKnownSessions().empty(); }, 5.0));
    EXPECT_GE(Core::GetTime() - lastHeard, 400.0);
    EXPECT_EQ(game_->GetOnlineSessionsCount(), 0u);
}

TEST_F(ClientTest, AJoinWaitsForTheHostNoLongerThanItsLimit) {
    StartClient();
    Net().SetJoinWaitLimit(300);
    // A host that accepts and never answers, then one that closes at once.
    RawListener silent;
    const double start = Core::GetTime();
    EXPECT_FALSE(Net().JoinGame("me", NetworkTest::Loopback(silent.Port()), ""));
    EXPECT_LT(Core::GetTime() - start, 3000.0);
    EXPECT_EQ(Net().GetLocalPlayer(), nullptr);
    EXPECT_FALSE(Net().IsNetworkGame());

    RawListener closing;
    std::thread closer([&closing] { closing.AcceptOne(5000).Close(); });
    EXPECT_FALSE(Net().JoinGame("me", NetworkTest::Loopback(closing.Port()), ""));
    closer.join();
    EXPECT_EQ(Net().GetLocalPlayer(), nullptr);

    // A refusal reaches the game as its code (with the usual wait: a loaded machine may take
    // longer than the short one above to answer).
    Net().SetJoinWaitLimit(Brackwell::QorNet::kJoinWaitMs);
    RawListener refusing;
    bool joined = true;
    RawTcp host = JoinRawHost(refusing, Brackwell::JoinSessionFull, joined);
    EXPECT_FALSE(joined);
    EXPECT_EQ(game_->joinReplies, (std::vector<std::int32_t>{Brackwell::JoinSessionFull}));
    EXPECT_FALSE(Net().IsNetworkGame());
}

TEST_F(ClientTest, AClientTakesSessionMessagesOnlyFromItsHostAndReadsSnapshotsWithinBounds) {
    StartClient();
    RawListener listener;
    bool joined = false;
    RawTcp host = JoinRawHost(listener, 5, joined);
    ASSERT_TRUE(joined);
    EXPECT_EQ(game_->joinReplies, (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(game_->Logged("joined"));
    ASSERT_TRUE(Net().IsNetworkGame());
    EXPECT_EQ(Net().GetLocalPlayer()->GetID(), 5);
    ASSERT_TRUE(RunUntil([this] { return Net().FindPlayer(1) != nullptr; }));
    EXPECT_TRUE(Net().FindPlayer(1)->IsHost());
    RawUdp hostUdp(listener.Port()); // the host's datagrams come from its listener's address
    RawUdp stranger;
    const int clientPort = Net().GetLocalPlayer()->GetAddress().GetPort();
    const auto currentLevel = [this] { return std::string(game_->GetCurrentLevel()->GetName().c_str()); };

    const Bytes ball = Concat({Int32(0), StreamString("ball"), BallRecord(1, 9, 10.0f, 20.0f)});
    struct Case {
        const char* what;
        std::function<void()> send;
        std::function<bool()> happened;
    };
    const Case cases[] = {
        {"a level name from an address that is not the host's",
         [&] { stranger.SendTo(clientPort, Frame(Brackwell::MessageLevelName, Zeroed("arena"))); },
         [&] { return currentLevel() != "lobby" || game_->IsLevelSwitchPending(); }},
        {"the host's departure from an address that is not the host's",
         [&] { stranger.SendTo(clientPort, Frame(Brackwell::MessagePlayerLeft, Record(1, true, listener.Port(), "raw host"))); },
         [&] { return !Net().IsNetworkGame(); }},
        {"an object created before the first snapshot",
         [&] { host.SendBytes(Frame(Brackwell::MessageCreateNetObject, ball)); },
         [&] { return !Balls().empty(); }},
        {"a snapshot entry on a layer the level does not have",
         [&] { host.SendBytes(Frame(Brackwell::MessageNetObjectSnapshot, Concat({Int32(2), Int32(7), StreamString("ball"), BallRecord(1, 9, 0, 0), ball}))); },
         [&] { return !Balls().empty(); }},
        {"a snapshot entry naming no template",
         [&] { host.SendBytes(Frame(Brackwell::MessageNetObjectSnapshot, Concat({Int32(2), Int32(0), StreamString("Brackwell::Sprite"), BallRecord(1, 9, 0, 0), ball}))); },
         [&] { return !Balls().empty(); }},
        {"a snapshot whose count and names run past the message",
         [&] { host.SendBytes(Frame(Brackwell::MessageNetObjectSnapshot, Concat({Int32(1000000), Int32(0), Int32(0x7fffffff), NetworkTest::Text("ba")}))); },
         [&] { return !Balls().empty(); }},
        {"a snapshot whose object record is cut short",
         [&] { host.SendBytes(Frame(Brackwell::MessageNetObjectSnapshot, Concat({Int32(1), Int32(0), StreamString("ball"), Int32(1)}))); },
         [&] { return !Balls().empty(); }},
    };
    for (const Case& c : cases) {
        c.send();
        for (int frame = 0; frame < 20; ++frame) {
            RunFrames(1);
            EXPECT_FALSE(c.happened()) << c.what;
        }
    }
    EXPECT_TRUE(Net().GetLocalPlayer()->IsSynced());

    // A good snapshot makes the copy; sync from a stranger is ignored, from the host applied.
    host.SendBytes(Frame(Brackwell::MessageNetObjectSnapshot, Concat({Int32(1), ball})));
    ASSERT_TRUE(RunUntil([this] { return Balls().size() == 1; }));
    Brackwell::GameObject* const copy = Balls().front();
    EXPECT_TRUE(copy->IsRemoteCopy());
    EXPECT_EQ(copy->GetNetObjectId()->number, 9);
    EXPECT_FLOAT_EQ(copy->GetPositionX(), 10.0f);
    Bytes position(8);
    const float x = 90.0f;
    std::memcpy(position.data(), &x, 4);
    const Bytes sync = Frame(Brackwell::MessageSyncNetObject, Concat({Int32(1), Int32(1), Int32(9), position}));
    stranger.SendTo(clientPort, sync);
    RunFrames(20);
    EXPECT_FLOAT_EQ(copy->GetPositionX(), 10.0f);
    hostUdp.SendTo(clientPort, sync);
    EXPECT_TRUE(RunUntil([copy] { return copy->GetPositionX() > 80.0f; }));

    // The host removes it.
    host.SendBytes(Frame(Brackwell::MessageRemoveNetObject, Concat({Int32(1), Int32(9)})));
    EXPECT_TRUE(RunUntil([this] { return Balls().empty(); }));

    // The host's level name switches the client, which then tells the host it is ready.
    hostUdp.SendTo(clientPort, Frame(Brackwell::MessageLevelName, Zeroed("arena")));
    EXPECT_TRUE(RunUntil([&] { return currentLevel() == "arena"; }));
    Bytes ready;
    ASSERT_TRUE(ReceiveFrom(host, Brackwell::MessagePlayerReady, ready));
    EXPECT_EQ(ready, Int32(5));
    // The level switch released the templates; the new level registered its own.
    EXPECT_NE(Net().FindTemplate("ball"), nullptr);
}

TEST_F(ClientTest, TheNetworkStreamMakesOnlyTemplateClassesAndReadsStringsWithinBounds) {
    StartClient();
    ASSERT_NE(Net().FindTemplate("ball"), nullptr);
    {
        Brackwell::NetworkFile out;
        const Core::Pointer<SessionTest::NetBall> ball = new (__FILE__, __LINE__) SessionTest::NetBall;
        ball->SetPositionXY(3.0f, 4.0f);
        out.WriteNetworkObject(ball.Get());
        out.WriteNetworkObject(nullptr);
        Brackwell::NetworkFile in(out.GetData(), static_cast<std::int32_t>(out.GetSize()));
        Core::Object* const read = in.ReadObject();
        ASSERT_NE(dynamic_cast<SessionTest::NetBall*>(read), nullptr);
        EXPECT_FLOAT_EQ(static_cast<SessionTest::NetBall*>(read)->GetPositionY(), 4.0f);
        EXPECT_EQ(in.ReadObject(), nullptr); // presence 0
        EXPECT_FALSE(in.Failed());
    }
    {
        // A class the registry knows but no template has is not made.
        Brackwell::NetworkFile in;
        in.WriteValue(std::uint8_t{1});
        in.WriteString("Brackwell::Sprite");
        Brackwell::NetworkFile reader(in.GetData(), static_cast<std::int32_t>(in.GetSize()));
        EXPECT_EQ(reader.ReadObject(), nullptr);
        EXPECT_TRUE(reader.Failed());
    }
    struct Case {
        Bytes bytes;
        bool ok;
        const char* text;
    };
    const Case cases[] = {
        {Int32(0), true, "kept"},                                   // length 0 keeps the text
        {Concat({Int32(5), Bytes{'a', 'b', 0, 'c', 'd'}}), true, "ab"}, // up to the first zero
        {Concat({Int32(3), NetworkTest::Text("xyz")}), true, "xyz"},
        {Concat({Int32(6), NetworkTest::Text("xyz")}), false, "kept"},  // past the end
        {Int32(-1), false, "kept"},
        {Bytes{1, 0}, false, "kept"},                                   // no whole length
    };
    for (const Case& c : cases) {
        Brackwell::NetworkFile file(c.bytes.data(), static_cast<std::int32_t>(c.bytes.size()));
        Core::String text = "kept";
        EXPECT_EQ(file.ReadString(text), c.ok) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(ClientTest, AfterShutdownNothingIsSentAndTheSessionStateIsCleared) {
    StartClient();
    RawListener listener;
    bool joined = false;
    RawTcp host = JoinRawHost(listener, 3, joined);
    ASSERT_TRUE(joined);
    Brackwell::QorNet& net = Net();
    // One started session per process.
    EXPECT_FALSE(net.Start(false, nullptr, "", "", 5, 3, 60, 0, 0));

    EXPECT_TRUE(game_->NetworkShutdown());
    EXPECT_FALSE(net.IsNetworkGame());
    EXPECT_FALSE(net.IsServer());
    EXPECT_EQ(net.GetLocalPlayer(), nullptr);
    EXPECT_EQ(net.GetAllPlayers()->GetSize(), 0);
    EXPECT_FALSE(game_->NetworkShutdown());
    // A level switch sends no ready message, and the host hears only the connection close.
    game_->GoToLevel("arena");
    RunFrames(3);
    EXPECT_TRUE(host.ReceiveBytes(1, 5000).empty()); // closed, with nothing sent
    EXPECT_FALSE(net.SendTextMessage(true, "anyone?", false));

    // Hosting needs a session started before it.
    EXPECT_FALSE(game_->HostNetworkGame("room", "me", "", 2));
    ASSERT_TRUE(game_->NetworkStart("tambertest"));
    EXPECT_TRUE(game_->HostNetworkGame("room", "me", "", 2));
    EXPECT_TRUE(net.IsServer());
    EXPECT_TRUE(net.IsNetworkGame());
}

} // namespace
