#pragma once
// Shared by the network session tests: a replicated test object with real network records, a
// game that logs the session's events, a fixture that runs a headless game on loopback sockets,
// and the wire forms a raw peer sends.

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Network.h"
#include "FrameworkHarness.h"
#include "NetworkTestSupport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace SessionTest {

using NetworkTest::Bytes;

// A replicated object with a compact record of its own in place of the game object's (the
// session tests write it by hand): its full record carries its identity and position, its
// per-frame record the position the copies move towards.
class NetBall : public Brackwell::GameObject {
public:
    NetBall() { SetName("ball"); }
    NetBall(const NetBall& other) : Brackwell::GameObject(other) {}

    static Core::Object* Create();
    Brackwell::GameObject* Clone() override;
    const char* GetClassName() const override { return "NetBall"; }
    void NetworkSave(Core::File* file) override;
    void NetworkLoad(Core::File* file) override;
    void NetworkSyncSend(Core::File* file) override;
    void NetworkSyncReceive(Core::File* file) override;
};

// A game that logs what its network hooks are told.
class SessionGame : public Brackwell::Game {
public:
    SessionGame(Brackwell::LevelFactory* factory, const Settings& settings, std::uint32_t start,
                const Engine::ApplicationDevices& devices)
        : Brackwell::Game(factory, settings, start, devices) {}

    bool OnPlayerJoinRequest(Brackwell::QorPlayer* player) override;
    void OnJoinReply(std::int32_t code) override { joinReplies.push_back(code); }
    void OnSessionJoined() override { log.push_back("joined"); }
    void OnSessionHosted() override { log.push_back("hosted"); }
    void OnSessionEnded() override { log.push_back("ended"); }
    void OnPlayerJoined(Brackwell::QorPlayer* player) override;
    void OnPlayerLeft(Brackwell::QorPlayer* player) override;
    void OnTextMessage(Brackwell::QorPlayer* player, const Core::String& text) override;
    void OnDataMessage(Brackwell::QorPlayer* player, std::int32_t value, std::uint32_t size,
                       const unsigned char* bytes) override;

    bool Logged(const std::string& entry) const;

    std::vector<std::string> log;
    std::vector<std::int32_t> joinReplies;
    // Names the host's game refuses.
    std::vector<std::string> refused;
};

// Levels "lobby" and "arena", each one layer; every level built while a session is started
// registers a NetBall template named "ball", as a game registers its templates with each level.
class SessionFixture : public ::testing::Test {
protected:
    SessionFixture();
    ~SessionFixture() override;

    SessionGame& StartGame(std::uint32_t level = 0);
    Brackwell::QorNet& Net() { return *game_->GetNetworkEngine(); }
    // Frames until the predicate holds; false after `seconds` of real time.
    bool RunUntil(const std::function<bool()>& predicate, double seconds = 10.0);
    void RunFrames(int n) { harness_.RunFrames(n); }
    // Runs frames until the raw peer has a framed message with that id (others are skipped);
    // false when none came within `seconds`.
    bool ReceiveFrom(NetworkTest::RawTcp& peer, std::int32_t messageId, Bytes& payload, double seconds = 10.0);
    // The objects of the current level's layer 0 named "ball".
    std::vector<Brackwell::GameObject*> Balls() const;

    NetworkTest::LoopbackBackend backend_;
    Network::SocketBackend* previous_ = nullptr;
    FrameworkTest::FrameworkHarness harness_{{"lobby", "arena"}};
    SessionGame* game_ = nullptr;
};

// A UDP port on loopback that was free a moment ago (bound and released), for a port other
// processes bind themselves. Tests within one process bind port 0 and read the port back.
std::uint16_t FreeUdpPort();

// Wire forms.
Bytes Int32(std::int32_t value);
Bytes Zeroed(const char* text); // the text and its zero
// A player record: id, host flag, sockaddr (127.0.0.1:port), name and its zero.
Bytes Record(std::int32_t id, bool host, int port, const char* name);
// A raw TCP peer's next framed message (id, payload); false when none came within timeoutMs.
bool ReadFrame(NetworkTest::RawTcp& peer, std::int32_t& messageId, Bytes& payload, int timeoutMs = 5000);
// Whether the handle has something to read (or was closed) now.
bool Readable(int handle);

} // namespace SessionTest
