#pragma once
// The network session layer as the rest of the framework sees it: the session object the game
// owns, the players and announced sessions it knows, and the network identity of a replicated
// object. No session is started by the game itself; until one runs (started from scripts) every
// query answers "no network game" and the per-frame calls return at once.

#include "Core_Object.h"
#include "Core_String.h"

#include <cstdint>
#include <vector>

struct lua_State;
class LuaScript;

namespace Input {
class Keyboard;
class Mouse;
}

namespace Brackwell {

class GameObject;

// The network identity of a replicated object: {owner player id, object number}; the pair names
// the object on every side.
class NetObjectID : public Core::Object {
public:
    NetObjectID() = default;
    NetObjectID(std::int32_t ownerId, std::int32_t objectNumber) : number(objectNumber), owner(ownerId) {}

    std::int32_t number = 0;
    std::int32_t owner = 0;
    // Made by the host's AddNetworkObject rather than by this constructor.
    bool createdHere = false;
};

// A network player: its id, name and, on the host, the input devices that drive its objects.
class QorPlayer : public Core::Object {
public:
    QorPlayer() = default;

    std::int32_t GetID() const { return id_; }
    void SetID(std::int32_t id) { id_ = id; }
    const Core::String& GetName() const { return name_; }
    // The local devices for the local player, the replicated ones for a remote player; null
    // when the player has none.
    Input::Keyboard* GetKeyboard() const { return keyboard_; }
    Input::Mouse* GetMouse() const { return mouse_; }

private:
    std::int32_t id_ = 0;
    Core::String name_;
    Input::Keyboard* keyboard_ = nullptr;
    Input::Mouse* mouse_ = nullptr;
};

// One session heard on the local network.
class QorBroadcast : public Core::Object {
public:
    QorBroadcast() = default;
    QorBroadcast(const QorBroadcast& other) = default;
    QorBroadcast& operator=(const QorBroadcast& other) = default;

    Core::String hostName;
    // Tells sessions of this game from those of others on the same port.
    Core::String networkId;
    std::int32_t maxPlayers = 0;
    std::int32_t numberOfPlayers = 0;
    bool password = false;
    float age = 0.0f; // seconds since the last announcement
};

// The network component manager of a game object; nothing fills it.
class QorComponentManager : public Core::Object {
public:
    std::vector<Core::Pointer<Core::Object>> components;
};

// The game's network session. Until a session is started every operation is inert.
class QorNet {
public:
    QorNet();
    virtual ~QorNet();
    QorNet(const QorNet&) = delete;
    QorNet& operator=(const QorNet&) = delete;

    virtual LuaScript* GetScript() { return nullptr; }
    virtual int PushToLua(lua_State* state);
    // Once per frame step: polls the session (nothing while none runs).
    virtual void Update(float dt);

    // A network session runs (as host or client).
    bool IsNetworkGame() const { return networkGame_; }
    // This side hosts the running session.
    bool IsServer() const { return server_; }
    // Ends a running session; nothing otherwise.
    void Shutdown();
    // The role a started session gives this side (host or client); a test puts a game in one.
    void SetSessionRole(bool networkGame, bool server) {
        networkGame_ = networkGame;
        server_ = networkGame && server;
    }
    // Clears the replicated keyboards of the remote players before the session is polled.
    void ResetRemoteKeyboards();

    // Registers a replicated object; false (the object is not added) when refused. Without a
    // session every registration is refused.
    bool AddNetworkObject(GameObject* object, std::int32_t layerIndex, QorPlayer* owner);
    // Withdraws a replicated object from the session; false when refused.
    bool RemoveNetworkObject(GameObject* object);
    // Releases the network templates (at a level switch in a network game).
    void ClearTemplates();
    // The template registered under that name, or null.
    GameObject* FindTemplate(const Core::String& name) const;
    // On a client whose session ended: removes the objects the host had created here.
    void RemoveNetworkObjects();
    // On a client whose session ended: listens for announced sessions again.
    void OpenDiscoveryPort();

    // The local player, or null while no session runs.
    QorPlayer* GetLocalPlayer() const { return localPlayer_.Get(); }
    // The player with that id, or null.
    QorPlayer* FindPlayer(std::int32_t id) const;
    // Sessions heard by a client, in the order they were first heard.
    const std::vector<QorBroadcast>& GetKnownSessions() const { return knownSessions_; }
    const Core::String& GetNetworkId() const { return networkId_; }
    void SetNetworkId(const Core::String& id) { networkId_ = id; }

private:
    bool networkGame_ = false;
    bool server_ = false;
    Core::Pointer<QorPlayer> localPlayer_;
    std::vector<Core::Pointer<QorPlayer>> players_;
    std::vector<Core::Pointer<GameObject>> templates_;
    std::vector<QorBroadcast> knownSessions_;
    Core::String networkId_;
};

} // namespace Brackwell
