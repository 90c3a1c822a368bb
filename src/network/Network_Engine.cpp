/*
 * Keeps the sessions that are running. CreateSession lists a session only after its Start
 * succeeds, so a session that failed to start is deleted at once and never listed. DestroySession
 * and DestroyAllSessions both stop a session before deleting it.
 */
#include "Network_Engine.h"

#include <algorithm>

namespace Network {

Qor_Network_Manager::Qor_Network_Manager() = default;

Qor_Network_Manager::~Qor_Network_Manager() { DestroyAllSessions(); }

bool Qor_Network_Manager::Initialize() {
    if (started_) return false;
    started_ = true;
    return true;
}

Qor_Session* Qor_Network_Manager::CreateSession(const Core::String& name, const Core::String& password,
                                                bool passwordProtected, NetworkCallback callback,
                                                std::int32_t priority, bool useDispatchThreads,
                                                std::int32_t maxDispatchThreads, std::uint32_t dispatchIntervalMs,
                                                std::uint32_t selectTimeoutMs) {
    Qor_Session* const session = CORE_NEW Qor_Session();
    if (!session->Start(name, password, passwordProtected, callback, priority, useDispatchThreads, maxDispatchThreads,
                        dispatchIntervalMs, selectTimeoutMs)) {
        delete session;
        return nullptr;
    }
    sessions_.push_back(session);
    return session;
}

bool Qor_Network_Manager::DestroySession(Qor_Session* session) {
    const auto found = std::find(sessions_.begin(), sessions_.end(), session);
    // The lookup comes first; a null or unlisted pointer returns false without touching any
    // session.
    if (session == nullptr || found == sessions_.end()) return false;
    // A session whose Stop fails stays listed and is not deleted, so a later call or the
    // destructor can still reach it.
    if (!session->Stop()) return false;
    sessions_.erase(found);
    delete session;
    return true;
}

void Qor_Network_Manager::DestroyAllSessions() {
    for (Qor_Session* session : sessions_) {
        // Stop's result is not checked here; every listed session is deleted and the list is
        // emptied either way.
        session->Stop();
        delete session;
    }
    sessions_.clear();
}

} // namespace Network
