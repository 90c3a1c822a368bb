// The game's network session calls: starting, hosting, joining and ending a session, the
// announced sessions it lists, and the ready message a client sends after each level switch.

#include "Brackwell_Game.h"

#include <cstring>

namespace Brackwell {

namespace {

// What the game hands the session: poll time and idle limit (ms), sync ticks per second, the
// listener's port (0: the system picks one), and the announcement's scope and period.
constexpr std::int32_t kPollTimeMs = 5;
constexpr std::int32_t kPollIdleMs = 3;
constexpr std::int32_t kSyncRate = 60;
constexpr std::uint16_t kListenPort = 0;
constexpr std::int32_t kBroadcastScope = 1;
constexpr float kBroadcastInterval = 0.25f; // seconds

} // namespace

bool Game::NetworkStart(const Core::String& networkId) {
    if (!network) return false;
    network->Shutdown();
    if (!network->Start(false, &Game::OnNetworkEvent, "", "", kPollTimeMs, kPollIdleMs, kSyncRate,
                        networkDiscoveryPort, kListenPort)) {
        return false;
    }
    network->SetNetworkId(networkId);
    return true;
}

bool Game::HostNetworkGame(const Core::String& sessionName, const Core::String& playerName,
                           const Core::String& password, std::int32_t maxPlayers) {
    // A host follows a started session (NetworkStart first).
    if (!network || !network->Shutdown()) return false;
    if (!network->Start(true, &Game::OnNetworkEvent, sessionName, password, kPollTimeMs, kPollIdleMs, kSyncRate,
                        networkDiscoveryPort, kListenPort)) {
        return false;
    }
    return network->HostGame(playerName, maxPlayers, kBroadcastScope, kBroadcastInterval);
}

bool Game::JoinNetworkGame(const Core::String& playerName, const QorBroadcast& session,
                           const Core::String& password) {
    return network && network->JoinGame(playerName, session.address, password);
}

bool Game::NetworkShutdown() { return network && network->Shutdown(); }

bool Game::GetOnlineSession(std::uint32_t index, QorBroadcast& out) const {
    if (index >= onlineSessions.size()) return false;
    out = onlineSessions[index];
    return true;
}

void Game::SendPlayerReady() {
    QorPlayer* const player = network ? network->GetLocalPlayer() : nullptr;
    if (player == nullptr) return;
    const std::int32_t id = player->GetID();
    network->SendToGroup(MessagePlayerReady, &id, sizeof(id), nullptr, true);
}

} // namespace Brackwell
