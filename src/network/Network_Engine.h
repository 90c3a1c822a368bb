#pragma once
// The network engine's top object: it starts the socket library and owns the sessions.

#include "Core_Object.h"
#include "Core_String.h"
#include "Network_Session.h"

#include <cstdint>
#include <list>

namespace Network {

class Qor_Network_Manager : public Core::Object {
public:
    Qor_Network_Manager();
    // Stops and destroys every session.
    ~Qor_Network_Manager() override;

    // POSIX sockets need no start-up; the call only marks the manager started, once.
    bool Initialize();
    bool IsStarted() const { return started_; }

    // A new session, started with these arguments (see Qor_Session::Start); null when it cannot
    // start. The session is the manager's.
    Qor_Session* CreateSession(const Core::String& name, const Core::String& password, bool passwordProtected,
                               NetworkCallback callback, std::int32_t priority, bool useDispatchThreads,
                               std::int32_t maxDispatchThreads, std::uint32_t dispatchIntervalMs,
                               std::uint32_t selectTimeoutMs);
    // Stops and destroys a listed session; false for one that is not listed or not running.
    bool DestroySession(Qor_Session* session);
    void DestroyAllSessions();
    const std::list<Qor_Session*>& GetSessions() const { return sessions_; }

private:
    bool started_ = false;
    std::list<Qor_Session*> sessions_;
};

} // namespace Network
