// Host and clients as separate processes on loopback (one session runs per process). This
// process hosts; each client is this test binary run again with the filter SessionPeer.Client
// and its part in the environment (BRK_SESSION_PEER=<part>:<discovery port>):
//   guest    discovers the host, is refused for a wrong password (-2) and by the host's game (-4),
//            joins, follows the host to its level, mirrors the replicated ball as it moves and
//            goes, exchanges text with the host and leaves;
//   watcher  joins, sees the guest leave and the session end when the host stops;
//   late     finds the session full (-1).

#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "NetworkSessionSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

extern char** environ;

namespace {

constexpr const char* kPeerVariable = "BRK_SESSION_PEER";
constexpr double kPeerSeconds = 60.0;

class SessionPeer : public SessionTest::SessionFixture {
protected:
    ~SessionPeer() override {
        for (const auto& entry : peers_) {
            if (entry.second > 0) kill(entry.second, SIGKILL);
            if (entry.second > 0) waitpid(entry.second, nullptr, 0);
        }
    }

    // Runs this binary again as the client `part`.
    void Spawn(const std::string& part) {
        char path[4096] = {};
        const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
        ASSERT_GT(length, 0);
        std::vector<std::string> variables;
        for (char** v = environ; *v != nullptr; ++v) {
            if (std::string(*v).rfind(kPeerVariable, 0) != 0) variables.emplace_back(*v);
        }
        variables.push_back(std::string(kPeerVariable) + "=" + part + ":" + std::to_string(port_));
        std::vector<char*> envp;
        for (std::string& v : variables) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string filter = "--gtest_filter=SessionPeer.Client";
        char* argv[] = {path, filter.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, path, nullptr, nullptr, argv, envp.data()), 0);
        peers_[part] = pid;
        status_[part] = -1;
    }

    // Collects the clients that ended; their exit codes go to status_.
    void Reap() {
        for (auto& entry : peers_) {
            int status = 0;
            if (entry.second > 0 && waitpid(entry.second, &status, WNOHANG) == entry.second) {
                status_[entry.first] = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
                entry.second = 0;
            }
        }
    }
    bool Ended(const std::string& part) const {
        const auto found = status_.find(part);
        return found != status_.end() && found->second >= 0;
    }

    std::uint16_t port_ = 0;
    std::map<std::string, pid_t> peers_;
    std::map<std::string, int> status_;
};

TEST_F(SessionPeer, HostAndClientsInSeparateProcesses) {
    if (std::getenv(kPeerVariable) != nullptr) GTEST_SKIP() << "this process is a client";
    StartGame(0);
    port_ = SessionTest::FreeUdpPort();
    game_->SetNetworkDiscoveryPort(port_);
    game_->refused = {"unwelcome"};
    ASSERT_TRUE(game_->NetworkStart("tambertest"));
    ASSERT_TRUE(game_->HostNetworkGame("room", "hoster", "secret", 3));
    Spawn("guest");

    Core::Pointer<Brackwell::GameObject> ball;
    double guestPing = 0.0;
    int stage = 0;
    int framesAfterLeave = 0;
    const bool done = RunUntil(
        [&] {
            Reap();
            for (const auto& entry : status_) {
                if (entry.second > 0) return true; // a client failed: stop here
            }
            if (const Brackwell::QorPlayer* const guest = Net().FindPlayerByName("guest")) {
                guestPing = std::max(guestPing, guest->GetPingTime());
            }
            const std::string level = game_->GetCurrentLevel() != nullptr ? game_->GetCurrentLevel()->GetName().c_str() : "";
            switch (stage) {
            case 0: // the guest is in: on to the arena, where the clients follow
                if (game_->Logged("player joined guest")) {
                    game_->GoToLevel("arena");
                    ++stage;
                }
                break;
            case 1: // a replicated ball, moved after its creation so that only sync carries it
                if (level == "arena") {
                    ball = harness_.GetLayer(0)->AddNetworkGameObject("ball", nullptr);
                    if (ball) ball->SetPositionXY(100.0f, 0.0f);
                    ++stage;
                }
                break;
            case 2: // the guest has seen the ball move and writes to the host's player
                if (game_->Logged("text hello host from guest")) {
                    Net().SendTextMessage(true, "hello guest", false);
                    Spawn("watcher");
                    ++stage;
                }
                break;
            case 3:
                if (game_->Logged("player joined watcher")) {
                    Spawn("late");
                    ++stage;
                }
                break;
            case 4: // the session was full for the late one; the ball goes
                if (Ended("late")) {
                    if (ball) ball->Destroy();
                    ++stage;
                }
                break;
            case 5: // the guest saw it go and left; the watcher hears of it, then the host stops
                if (Ended("guest") && game_->Logged("player left guest") && ++framesAfterLeave > 30) {
                    EXPECT_TRUE(game_->NetworkShutdown());
                    ++stage;
                }
                break;
            default:
                return Ended("watcher");
            }
            return false;
        },
        kPeerSeconds);
    EXPECT_TRUE(done) << "stopped at stage " << stage;
    for (const char* part : {"guest", "watcher", "late"}) EXPECT_EQ(status_[part], 0) << part;
    EXPECT_TRUE(game_->Logged("request unwelcome"));
    EXPECT_FALSE(game_->Logged("player joined unwelcome"));
    EXPECT_FALSE(game_->Logged("player joined late"));
    EXPECT_GT(guestPing, 0.0);
}

// One client's part (run only by the test above).
TEST_F(SessionPeer, Client) {
    const char* const spec = std::getenv(kPeerVariable);
    if (spec == nullptr) GTEST_SKIP() << "run as a client by HostAndClientsInSeparateProcesses";
    const std::string text(spec);
    const std::string part = text.substr(0, text.find(':'));
    port_ = static_cast<std::uint16_t>(std::stoi(text.substr(text.find(':') + 1)));
    StartGame(0);
    game_->SetNetworkDiscoveryPort(port_);
    ASSERT_TRUE(game_->NetworkStart("tambertest"));
    ASSERT_TRUE(RunUntil([this] { return game_->GetOnlineSessionsCount() > 0; }, kPeerSeconds));
    Brackwell::QorBroadcast session;
    ASSERT_TRUE(game_->GetOnlineSession(0, session));
    EXPECT_EQ(session.hostName, "room");
    EXPECT_EQ(session.maxPlayers, 3);
    EXPECT_TRUE(session.passwordProtected);

    if (part == "late") {
        EXPECT_FALSE(game_->JoinNetworkGame("late", session, "secret"));
        EXPECT_EQ(game_->joinReplies, (std::vector<std::int32_t>{Brackwell::JoinSessionFull}));
        return;
    }
    if (part == "watcher") {
        ASSERT_TRUE(game_->JoinNetworkGame("watcher", session, "secret"));
        EXPECT_TRUE(RunUntil([this] { return game_->Logged("player left guest"); }, kPeerSeconds));
        EXPECT_TRUE(RunUntil([this] { return game_->Logged("ended"); }, kPeerSeconds));
        EXPECT_FALSE(Net().IsNetworkGame());
        EXPECT_EQ(Net().GetLocalPlayer(), nullptr);
        return;
    }
    EXPECT_EQ(session.playersNumber, 1);
    EXPECT_FALSE(game_->JoinNetworkGame("intruder", session, "wrong"));
    EXPECT_FALSE(game_->JoinNetworkGame("unwelcome", session, "secret"));
    EXPECT_FALSE(Net().IsNetworkGame());
    ASSERT_TRUE(game_->JoinNetworkGame("guest", session, "secret"));
    EXPECT_EQ(game_->joinReplies,
              (std::vector<std::int32_t>{Brackwell::JoinWrongPassword, Brackwell::JoinRefused, 0}));
    EXPECT_TRUE(RunUntil([this] { return game_->Logged("player joined hoster"); }, kPeerSeconds));
    // The host's level name brings the client to the arena; its ready message brings the ball.
    const auto inArena = [this] {
        return game_->GetCurrentLevel() != nullptr && game_->GetCurrentLevel()->GetName() == "arena";
    };
    ASSERT_TRUE(RunUntil([&] { return inArena() && Balls().size() == 1; }, kPeerSeconds));
    const Core::Pointer<Brackwell::GameObject> copy = Balls().front();
    EXPECT_TRUE(copy->IsRemoteCopy());
    EXPECT_TRUE(RunUntil([&] { return copy->GetPositionX() > 90.0f; }, kPeerSeconds));
    Brackwell::QorPlayer* host = nullptr;
    for (const Core::Pointer<Brackwell::QorPlayer>& player : Net().GetAllPlayers()->GetPlayers()) {
        if (player->IsHost()) host = player.Get();
    }
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Net().SendTextMessageToPlayer(true, "hello host", host, false));
    EXPECT_TRUE(RunUntil([this] { return game_->Logged("text hello guest from hoster"); }, kPeerSeconds));
    EXPECT_TRUE(RunUntil([&] { return copy->IsRemoved(); }, kPeerSeconds));
    EXPECT_TRUE(Balls().empty());
    EXPECT_TRUE(game_->NetworkShutdown());
}

} // namespace
