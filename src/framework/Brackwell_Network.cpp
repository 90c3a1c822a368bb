#include "Brackwell_Network.h"

#include "Brackwell_GameObject.h"

namespace Brackwell {

QorNet::QorNet() = default;

QorNet::~QorNet() { Shutdown(); }

int QorNet::PushToLua(lua_State* state) { return Core::PushAddressToLua(state, this, "QorNet"); }

// Nothing to poll while no session runs.
void QorNet::Update(float) {}

void QorNet::Shutdown() {
    networkGame_ = false;
    server_ = false;
    localPlayer_ = nullptr;
    players_.clear();
    templates_.clear();
    knownSessions_.clear();
}

void QorNet::ResetRemoteKeyboards() {}

bool QorNet::AddNetworkObject(GameObject*, std::int32_t, QorPlayer*) { return false; }

bool QorNet::RemoveNetworkObject(GameObject*) { return false; }

void QorNet::ClearTemplates() { templates_.clear(); }

// Nothing is replicated and no discovery port is closed while no session runs.
void QorNet::RemoveNetworkObjects() {}

void QorNet::OpenDiscoveryPort() {}

GameObject* QorNet::FindTemplate(const Core::String& name) const {
    for (const Core::Pointer<GameObject>& candidate : templates_) {
        if (candidate->GetNetTemplateName() == name) return candidate.Get();
    }
    return nullptr;
}

QorPlayer* QorNet::FindPlayer(std::int32_t id) const {
    for (const Core::Pointer<QorPlayer>& player : players_) {
        if (player->GetID() == id) return player.Get();
    }
    return nullptr;
}

} // namespace Brackwell
