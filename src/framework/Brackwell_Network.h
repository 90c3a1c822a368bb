#pragma once
// The framework's network session layer: one host and its clients on a local network over one
// session of the network engine. The host accepts players, gives them ids and replicates the
// objects it adds as networked; a client joins, sends its input and mirrors what the host sends.
// Everything runs on the main thread: the engine session is polled once per frame step.
//
// Trust: a player is bound at join to its connection's address, which is also the source of its
// datagrams; a message whose sender id is not the id of the player at its source address is
// dropped. A client takes session messages only from the host's connection and address. Copies
// of replicated objects are made only from the session's registered templates.

#include "Core_File.h"
#include "Core_Object.h"
#include "Core_String.h"
#include "Input_Keyboard.h"
#include "Input_Mouse.h"
#include "Network_Engine.h"
#include "Network_SocketAddress.h"

#include <cstdint>
#include <map>
#include <vector>

struct lua_State;
class LuaScript;

namespace Brackwell {

class GameObject;
class NetMessage;

// Message ids of the session layer.
enum NetMessageId : std::int32_t {
    MessageSessionAnnouncement = 0,
    MessageJoinRequest = 1,
    MessageJoinReply = 2,
    MessagePlayerJoined = 3,
    MessagePlayerLeft = 4,
    MessageCreateGroupRequest = 5,
    MessageDestroyGroupRequest = 6,
    MessageCreateNetObject = 7,
    MessageRemoveNetObject = 8,
    MessageSyncNetObject = 9,
    MessageText = 10,
    MessageData = 11,
    MessageLevelName = 12,
    MessageNetObjectSnapshot = 13,
    MessageKeyboardState = 14,
    MessageMouseState = 15,
    MessagePlayerReady = 16,
    MessagePing = 17,
    MessagePingReply = 18,
};

// Codes of a join reply that refuse the join.
enum JoinReplyCode : std::int32_t {
    JoinSessionFull = -1,
    JoinWrongPassword = -2,
    JoinDuplicateId = -3,
    JoinRefused = -4,
};

// Socket keys of the engine session.
enum NetSocketKey : std::int32_t {
    KeyDiscovery = 1,  // client, UDP: session announcements
    KeyListener = 2,   // host, TCP: the listener and its connections
    KeyToHost = 3,     // client, TCP: the connection to the host
    KeyHostUdp = 4,    // host, UDP, bound to the listener's address
    KeyClientUdp = 5,  // client, UDP, bound to the local address of KeyToHost
};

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

    // The process-wide object number counter: the next number (first 1); never reset.
    static std::int32_t NextNumber();
};

// A player of the session.
class QorPlayer : public Core::Object {
public:
    // The fixed part of a player record: id, host flag, sockaddr; the name and its zero follow.
    static constexpr std::uint32_t kRecordFixedSize = 21;
    static constexpr std::uint32_t kSockaddrSize = 16;

    QorPlayer() = default;
    QorPlayer(const Core::String& name, bool local, bool host, const Network::SocketAddress& address);

    // The process-wide player id counter: the next id (first 1); never reset.
    static std::int32_t NextId();

    LuaScript* GetScript() override { return nullptr; }
    int PushToLua(lua_State* state) override;

    const Core::String& GetName() const { return name_; }
    std::int32_t GetID() const { return id_; }
    void SetID(std::int32_t id) { id_ = id; }
    bool IsLocal() const { return local_; }
    bool IsHost() const { return host_; }
    void SetHost(bool host) { host_ = host; }
    double GetPingTime() const { return pingTime_; }
    void SetPingTime(double milliseconds) { pingTime_ = milliseconds; }
    const Network::SocketAddress& GetAddress() const { return address_; }
    void SetAddress(const Network::SocketAddress& address) { address_ = address; }
    bool IsSynced() const { return synced_; }
    void SetSynced(bool synced) { synced_ = synced; }

    // The application's devices for the host's own player; the replicated ones for every other
    // player (they exist on the host only); null when the player has none.
    Input::Keyboard* GetKeyboard() const;
    Input::Mouse* GetMouse() const;
    void SetDevices(Input::Keyboard* keyboard, Input::Mouse* mouse);

    // The wire record: int32 id, uint8 host flag, 16-byte sockaddr, name and a zero.
    std::uint32_t GetRecordSize() const { return kRecordFixedSize + name_.Length() + 1u; }
    void WriteRecord(unsigned char* bytes) const;
    void AppendRecord(std::vector<unsigned char>& out) const;
    // False, changing nothing, when the record is shorter than its fixed part or its name has no
    // zero within `size` bytes.
    bool ReadRecord(const unsigned char* bytes, std::uint32_t size);

private:
    Core::Pointer<Input::Keyboard> keyboard_;
    Core::Pointer<Input::Mouse> mouse_;
    Core::String name_;
    std::int32_t id_ = 0;
    bool local_ = false;
    bool host_ = false;
    Network::SocketAddress address_;
    bool synced_ = false;
    double pingTime_ = 0.0;
};

// Players kept sorted by id.
class QorGroup : public Core::Object {
public:
    QorGroup(const Core::String& name, QorPlayer* owner);

    LuaScript* GetScript() override { return nullptr; }
    int PushToLua(lua_State* state) override;
    int GetSize() const override { return static_cast<int>(players_.size()); }

    // False for null or when a member has the same id.
    bool AddPlayer(QorPlayer* player);
    bool RemovePlayerById(std::int32_t id);
    bool RemovePlayerByName(const Core::String& name);
    QorPlayer* FindPlayerById(std::int32_t id) const;
    QorPlayer* FindPlayerByName(const Core::String& name) const;
    // Same port and IPv4 address.
    QorPlayer* FindPlayerByAddress(const Network::SocketAddress& address) const;
    bool HasPlayer(std::int32_t id) const { return FindPlayerById(id) != nullptr; }
    // A counted copy of the members in id order: walks over it survive hooks that change the
    // group.
    std::vector<Core::Pointer<QorPlayer>> GetPlayers() const { return players_; }
    void Clear() { players_.clear(); }

    QorPlayer* GetOwner() const { return owner_.Get(); }
    void SetOwner(QorPlayer* owner) { owner_ = owner; }
    const Core::String& GetName() const { return name_; }
    std::int32_t GetID() const { return id_; }
    void SetID(std::int32_t id) { id_ = id; }

private:
    void Sort();

    Core::String name_;
    std::int32_t id_ = 0;
    Core::Pointer<QorPlayer> owner_;
    std::vector<Core::Pointer<QorPlayer>> players_;
};

// One session heard on the local network.
class QorBroadcast : public Core::Object {
public:
    QorBroadcast() = default;
    QorBroadcast(const QorBroadcast& other) = default;
    QorBroadcast& operator=(const QorBroadcast& other) = default;
    virtual ~QorBroadcast() = default;

    LuaScript* GetScript() override { return nullptr; }
    int PushToLua(lua_State* state) override;

    Core::String hostName;
    // Tells sessions of this game from those of others on the same port.
    Core::String networkId;
    // The host's listener: what JoinGame connects to.
    Network::SocketAddress address;
    std::int32_t maxPlayers = 0;
    std::int32_t playersNumber = 0;
    float age = 0.0f; // seconds since the last announcement
    bool passwordProtected = false;
};

// The network component manager of a game object; nothing fills it.
class QorComponentManager : public Core::Object {
public:
    std::vector<Core::Pointer<Core::Object>> components;
};

// The stream network object data is written to and read from. Strings are an int32 length and
// that many bytes; objects are written in full at each occurrence (presence byte, class name,
// the object's network record).
class NetworkFile : public Core::MemoryFile {
public:
    NetworkFile() = default;
    NetworkFile(const void* data, std::int32_t size) : Core::MemoryFile(data, size) {}

    // The network form: null for a presence byte 0; otherwise the class named, made only when a
    // registered template of the running session has that class, and loaded with its
    // NetworkLoad. Any other name gives null and fails the stream.
    Core::Object* ReadObject() override;
    void WriteNetworkObject(Core::Object* object);

    void WriteString(const Core::String& text);
    // A length of 0 leaves the text unchanged; the text ends at its first zero byte. A negative
    // length or one past the stream's end fails the stream.
    bool ReadString(Core::String& text);

    const unsigned char* GetData() const {
        return reinterpret_cast<const unsigned char*>(GetBuffer().GetData());
    }
    std::uint32_t GetSize() const { return GetBuffer().GetSize(); }

private:
    // The objects ReadObject made, alive as long as the stream.
    std::vector<Core::Pointer<Core::Object>> made_;
};

// The game's network session.
class QorNet {
public:
    // Receives the session's events; its answer matters for a join request only.
    using EventCallback = bool (*)(NetMessage* message);

    // How long JoinGame waits for the host's answer by default.
    static constexpr std::uint32_t kJoinWaitMs = 3000;
    // Failed password attempts an address may make before its requests are refused unread.
    static constexpr std::int32_t kPasswordAttempts = 5;
    // A known session not heard from for this long is dropped.
    static constexpr float kSessionTimeOut = 0.5f;
    // A connection to the host that has not joined within this long is closed.
    static constexpr std::uint32_t kJoinTimeOutMs = 5000;
    // The largest message (header included) a connection may send before it has joined: a join
    // request is a password and a player record.
    static constexpr std::int32_t kJoinFrameLimit = 4096;

    QorNet();
    virtual ~QorNet();
    QorNet(const QorNet&) = delete;
    QorNet& operator=(const QorNet&) = delete;

    virtual LuaScript* GetScript() { return nullptr; }
    virtual int PushToLua(lua_State* state);
    // Once per frame step (dt in seconds): ping, announcement, input, polling, sync tick.
    virtual void Update(float dt);

    // The started session of the process, or null.
    static QorNet* GetStarted();

    // ---- the session ----
    // False when a session of the process is started already or the engine session cannot start.
    bool Start(bool host, EventCallback callback, const Core::String& sessionName, const Core::String& password,
               std::int32_t pollTimeMs, std::int32_t pollIdleMs, std::int32_t syncRate, std::uint16_t discoveryPort,
               std::uint16_t listenPort);
    // Ends the started session: templates and replicated objects are released, the engine
    // session destroyed, and the player state cleared (no local player, not hosting or joined),
    // so nothing is sent to a destroyed session. False when none is started.
    bool Shutdown();
    bool HostGame(const Core::String& playerName, std::int32_t maxPlayers, std::int32_t broadcastScope,
                  float broadcastInterval);
    // Connects and waits for the host's answer, each wait at most the join wait limit (the wait
    // for the answer also ends when the host closes); false when refused, unanswered or the
    // connection failed.
    bool JoinGame(const Core::String& playerName, const Network::SocketAddress& host, const Core::String& password);
    bool OpenDiscoveryPort();
    void SetJoinWaitLimit(std::uint32_t milliseconds) { joinWaitMs_ = milliseconds; }
    // The join time-out of the connections of a game hosted after this call.
    void SetJoinTimeOut(std::uint32_t milliseconds) { joinTimeOutMs_ = milliseconds; }

    // ---- queries ----
    bool IsStarted() const { return GetStarted() == this && session_ != nullptr; }
    bool IsServer() const { return hostMode_; }
    bool IsNetworkGame() const;
    bool IsHosting() const { return hosting_; }
    bool IsJoined() const { return joined_; }
    QorPlayer* GetLocalPlayer() const { return localPlayer_.Get(); }
    QorPlayer* FindPlayer(std::int32_t id) const { return allPlayers_->FindPlayerById(id); }
    QorPlayer* FindPlayerByName(const Core::String& name) const { return allPlayers_->FindPlayerByName(name); }
    QorGroup* GetAllPlayers() const { return allPlayers_.Get(); }
    // The first group with that id (name) whose owner is null or `owner` (null: the local player).
    QorGroup* FindGroup(std::int32_t id, QorPlayer* owner) const;
    QorGroup* FindGroupByName(const Core::String& name, QorPlayer* owner) const;
    const std::vector<Core::Pointer<QorGroup>>& GetGroups() const { return groups_; }
    const std::vector<QorBroadcast>& GetKnownSessions() const { return knownSessions_; }
    float GetBroadcastTimeOut() const { return sessionTimeOut_; }
    const Core::String& GetNetworkId() const { return networkId_; }
    void SetNetworkId(const Core::String& id) { networkId_ = id; }
    const Network::SocketAddress& GetHostAddress() const { return hostAddress_; }
    Network::Qor_Session* GetSession() const { return session_; }
    std::int32_t GetMaxPlayers() const { return maxPlayers_; }

    // ---- sending ----
    // The host sends to every remote member (all players for a null group), a client to the
    // host whatever is named; reliable over TCP, else UDP. True when every send succeeded.
    bool SendToGroup(std::int32_t messageId, const void* data, std::uint32_t size, QorGroup* group, bool reliable);
    bool SendToPlayer(std::int32_t messageId, const void* data, std::uint32_t size, QorPlayer* player,
                      bool reliable);

    // ---- players ----
    void PlayerJoined(QorPlayer* player);
    void PlayerLeft(QorPlayer* player);
    // Clears the replicated keyboards of the remote players before the session is polled.
    void ResetRemoteKeyboards();
    // Host: the session's players, one PlayerJoined message each, to a new player.
    bool SendPlayerList(QorPlayer* player);

    // ---- groups and messages ----
    bool CreateGroup(QorGroup* group);
    bool DestroyGroup(QorGroup* group);
    bool SendTextMessage(bool reliable, const Core::String& text, bool echo);
    bool SendTextMessageToGroup(bool reliable, const Core::String& text, QorGroup* group, bool echo);
    bool SendTextMessageToPlayer(bool reliable, const Core::String& text, QorPlayer* player, bool echo);

    // ---- replicated objects ----
    bool AddBaseNetObject(GameObject* object, const Core::String& name);
    GameObject* FindTemplate(const Core::String& name) const;
    // A registered template has this class: the network stream may create objects of it.
    bool IsTemplateClass(const char* className) const;
    void ClearTemplates();
    bool AddNetworkObject(GameObject* object, std::int32_t layerIndex, QorPlayer* owner);
    bool RemoveNetworkObject(GameObject* object);
    bool RegisterNetworkObject(GameObject* object);
    bool ForgetNetworkObject(GameObject* object);
    Core::Pointer<GameObject> FindNetworkObject(std::int32_t owner, std::int32_t number) const;
    // On a client whose session ended: the copies leave their layers and the list empties.
    void RemoveNetworkObjects();
    void RemoveNetObjectsControlledBy(QorPlayer* player);
    void SendSnapshot(QorPlayer* player);
    std::size_t GetNetworkObjectsCount() const { return networkObjects_.size(); }

    // ---- seams ----
    // Puts this side in a session role without sockets (a local player with id 0, hosting or
    // joined); false clears it. Only while no session is started.
    void SetSessionRole(bool networkGame, bool server);
    // One received message as the handler of this side takes it (key: the socket key it came
    // on; from: its source address).
    void HandleMessage(std::int32_t key, std::int32_t messageId, const unsigned char* payload, std::int32_t length,
                       const Network::SocketAddress& from);

private:
    struct PingRecord {
        std::int32_t playerId = 0;
        double sentMs = 0.0;
    };

    static bool HostHandler(Network::NetworkEvent* event);
    static bool ClientHandler(Network::NetworkEvent* event);
    void OnHostEvent(const Network::NetworkEvent& event);
    void OnClientEvent(const Network::NetworkEvent& event);
    void HandleHostMessage(std::int32_t key, std::int32_t messageId, const unsigned char* payload,
                           std::int32_t length, const Network::SocketAddress& from);
    void HandleClientMessage(std::int32_t key, std::int32_t messageId, const unsigned char* payload,
                             std::int32_t length, const Network::SocketAddress& from);

    // Raises an event to the game; the callback's answer, or `otherwise` without a callback.
    bool Raise(NetMessage* message, bool otherwise = true);
    void RaiseSessionEvent(std::int32_t kind);

    // Host handling.
    void OnJoinRequest(std::int32_t key, const unsigned char* payload, std::int32_t length,
                       const Network::SocketAddress& from);
    // The join reply code for a password: 0 when it matches.
    std::int32_t CheckPassword(const Core::String& given, const Network::SocketAddress& from);
    void Reply(std::int32_t key, const Network::SocketAddress& to, std::int32_t code);
    void OnCreateGroupRequest(QorPlayer& sender, const unsigned char* payload, std::int32_t length);
    void OnDestroyGroupRequest(QorPlayer& sender, const unsigned char* payload, std::int32_t length);
    void OnHostText(QorPlayer& sender, const unsigned char* payload, std::int32_t length);
    void OnHostData(QorPlayer& sender, const unsigned char* payload, std::int32_t length);
    void OnHostRemoveNetObject(QorPlayer& sender, const unsigned char* payload, std::int32_t length);

    // Client handling.
    void OnAnnouncement(const unsigned char* payload, std::int32_t length);
    void OnJoinReply(const unsigned char* payload, std::int32_t length);
    void OnClientPlayerMessage(std::int32_t messageId, const unsigned char* payload, std::int32_t length);
    void OnClientText(const unsigned char* payload, std::int32_t length);
    void OnClientData(const unsigned char* payload, std::int32_t length);
    void OnLevelName(const unsigned char* payload, std::int32_t length);
    void OnCreateNetObject(const unsigned char* payload, std::int32_t length);
    void OnSnapshot(const unsigned char* payload, std::int32_t length);
    void OnSyncNetObject(const unsigned char* payload, std::int32_t length);
    void OnClientRemoveNetObject(const unsigned char* payload, std::int32_t length);
    // Reads a layer index, a template name and the object's record from the stream, and queues
    // a copy of the template on that layer. False when the entry cannot be read or placed: what
    // follows it cannot be found then.
    bool BuildCopy(NetworkFile& file);

    // The group a host forwards a client's text or data to: a group of the sender (or without
    // owner) with that id.
    QorGroup* GroupForForward(std::int32_t groupId, QorPlayer& sender) const;
    std::vector<unsigned char> BuildAnnouncement() const;
    // One send on this side's socket for the transport: the listener or host datagram socket on
    // the host, the connection or client datagram socket on a client.
    bool SendTo(std::int32_t messageId, const void* data, std::uint32_t size, const Network::SocketAddress& to,
                bool reliable);
    // A keyboard or mouse state after the local player's id, unreliably to the host.
    void SendDeviceState(std::int32_t messageId, const void* state, unsigned size);
    void SendInput();
    void SendPings();
    void SyncObjects();
    // Objects that left their layer without a removal through the session (their level ended)
    // are no longer replicated.
    void PruneRemovedObjects();
    void SendLevelName();
    void EndSession(bool closeClientSockets, bool closeHostSockets);
    // Closes a socket of this side's own accord; its close event, when it comes, is not the
    // peer's doing (a later socket may have the same key by then).
    bool CloseOwnSocket(std::int32_t key, bool wait);
    bool IsOwnClose(const Network::NetworkEvent& event);
    void ClearSessionState();

    Network::Qor_Network_Manager manager_;
    Network::Qor_Session* session_ = nullptr;
    EventCallback eventCallback_ = nullptr;
    std::int32_t pollIdleMs_ = 0;
    std::int32_t pollTimeMs_ = 0;
    bool hostMode_ = false;
    bool hosting_ = false;
    bool joined_ = false;
    // A join is under way: only then does a join reply count.
    bool joining_ = false;
    std::uint16_t discoveryPort_ = 0;
    std::uint16_t listenPort_ = 0;
    std::int32_t broadcastScope_ = 0;
    float broadcastInterval_ = 0.0f;
    std::int32_t maxPlayers_ = 0;
    std::int32_t syncRate_ = 1;
    float syncInterval_ = 0.0f;
    float syncAccumulator_ = 0.0f;
    std::vector<QorBroadcast> knownSessions_;
    float sessionTimeOut_ = kSessionTimeOut;
    Core::Pointer<QorGroup> allPlayers_;
    std::vector<Core::Pointer<QorGroup>> groups_;
    Core::Pointer<QorPlayer> localPlayer_;
    Network::SocketAddress hostAddress_;
    std::vector<Core::Pointer<GameObject>> networkObjects_;
    std::vector<Core::Pointer<GameObject>> templates_;
    Core::String networkId_;
    std::vector<PingRecord> pingRecords_;
    // Failed password attempts by IPv4 address (network order).
    std::map<std::uint32_t, std::int32_t> passwordFailures_;
    std::uint32_t joinWaitMs_ = kJoinWaitMs;
    std::uint32_t joinTimeOutMs_ = kJoinTimeOutMs;
    // Closes this side asked for whose events have not come yet, by socket key.
    std::map<std::int32_t, std::int32_t> ownCloses_;
};

} // namespace Brackwell
