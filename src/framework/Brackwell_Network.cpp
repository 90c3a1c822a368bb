// The session: start and end, hosting and joining, the two event handlers, sending, players
// joining and leaving, the per-frame update with ping, discovery and input.

#include "Brackwell_Network.h"

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Level.h"
#include "Brackwell_NetMessage.h"
#include "Core_Clock.h"
#include "Core_ScriptHandles.h"
#include "Input_Keyboard.h"
#include "Input_Mouse.h"
#include "Internal_Keyboard.h"
#include "Internal_Mouse.h"
#include "Internal_PayloadReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Brackwell {

namespace {

using Internal::AppendInt32;
using Internal::AppendText;

// The one started session object. The static handlers reach their instance only through it, so a
// QorNet that is not the started one receives no events.
QorNet* s_started = nullptr;

// Bytes of a keyboard snapshot entry (Input::Keyboard::GetState).
constexpr std::uint32_t kKeyEntrySize = 12;
// Bytes of a mouse snapshot (Input::Mouse::GetState).
constexpr std::uint32_t kMouseStateSize = 28;
// The fixed part of a session announcement before the session name.
constexpr std::int32_t kAnnouncementNameOffset = 29;
// An announcement must be longer than this before OnAnnouncement reads any of it.
constexpr std::int32_t kAnnouncementMinimum = 28;

// Compares every byte whatever the first difference, so the time taken tells nothing about
// where the texts differ.
bool ConstantTimeEquals(const Core::String& a, const Core::String& b) {
    // Example: "ab" against "abc" starts at 1 for the differing lengths, compares three positions
    // (the missing one as 0) and returns false.
    const std::size_t length = std::max(a.size(), b.size());
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        difference |= static_cast<unsigned>(x ^ y);
    }
    return difference == 0;
}

Level* CurrentLevel() {
    const Game* const game = Game::GetInstance();
    return game != nullptr ? game->GetCurrentLevel() : nullptr;
}

} // namespace

// The "All_Players" group is always the first entry of groups_; ClearSessionState restores it
// after emptying the list.
QorNet::QorNet() : allPlayers_(CORE_NEW QorGroup("All_Players", nullptr)) {
    manager_.Initialize();
    groups_.push_back(allPlayers_);
}

QorNet::~QorNet() {
    // Forgets the script handles that point into this object before the session is torn down.
    Core::ForgetScriptHandles(this, sizeof(*this));
    Shutdown();
    if (s_started == this) s_started = nullptr;
}

QorNet* QorNet::GetStarted() { return s_started; }

int QorNet::PushToLua(lua_State* state) { return Core::PushAddressToLua(state, this, "QorNet"); }

bool QorNet::IsNetworkGame() const {
    // True only with a local player, and then only while hosting on the host side or after a join
    // has completed on the client side.
    if (!localPlayer_) return false;
    return hostMode_ ? hosting_ : joined_;
}

bool QorNet::Raise(NetMessage* message, bool otherwise) {
    // The counted reference keeps the message alive for the callback and releases it on return,
    // even when there is no callback; otherwise is what the caller gets when there is no callback.
    const Core::Pointer<NetMessage> held(message);
    if (eventCallback_ == nullptr) return otherwise;
    return eventCallback_(message);
}

void QorNet::RaiseSessionEvent(std::int32_t kind) {
    NetSessionMessage* const message = CORE_NEW NetSessionMessage(kind);
    // Every session event carries the current host address.
    message->address = hostAddress_;
    Raise(message);
}

// ---- start and end ----

bool QorNet::Start(bool host, EventCallback callback, const Core::String& sessionName, const Core::String& password,
                   std::int32_t pollTimeMs, std::int32_t pollIdleMs, std::int32_t syncRate,
                   std::uint16_t discoveryPort, std::uint16_t listenPort) {
    // Only one QorNet may be started at a time; every failure path below clears s_started again.
    if (s_started != nullptr) return false;
    s_started = this;
    if (!host) {
        // A client session has no password and routes events to ClientHandler; it opens the
        // discovery port at once so it can hear hosts announce.
        session_ = manager_.CreateSession(sessionName, "", false, &QorNet::ClientHandler, 0, false, 0, 0, 1);
        if (session_ == nullptr) {
            s_started = nullptr;
            return false;
        }
        discoveryPort_ = discoveryPort;
        eventCallback_ = callback;
        listenPort_ = listenPort;
        if (!session_->OpenPort(discoveryPort_)) {
            manager_.DestroySession(session_);
            session_ = nullptr;
            s_started = nullptr;
            return false;
        }
        pollTimeMs_ = pollTimeMs;
        hostMode_ = false;
        pollIdleMs_ = pollIdleMs;
    } else {
        // A host session is password protected exactly when the password is not empty, and routes
        // events to HostHandler.
        session_ = manager_.CreateSession(sessionName, password, !password.empty(), &QorNet::HostHandler, 0, false, 0,
                                          0, 1);
        if (session_ == nullptr) {
            s_started = nullptr;
            return false;
        }
        eventCallback_ = callback;
        pollIdleMs_ = pollIdleMs;
        hostMode_ = true;
        discoveryPort_ = discoveryPort;
        listenPort_ = listenPort;
        pollTimeMs_ = pollTimeMs;
    }
    // A rate of 0 is taken as 1 per second; a rate of 30 gives an interval of about 0.0333 seconds
    // between syncs.
    syncRate_ = syncRate != 0 ? syncRate : 1;
    syncInterval_ = 1.0f / static_cast<float>(static_cast<std::uint32_t>(syncRate_));
    syncAccumulator_ = 0.0f;
    // Per-address password failures and own-close counts start empty for every start.
    passwordFailures_.clear();
    ownCloses_.clear();
    return true;
}

void QorNet::ClearSessionState() {
    hosting_ = false;
    joined_ = false;
    joining_ = false;
    localPlayer_ = nullptr;
    // Drops every player and every group except All_Players, the ping records and the known
    // sessions; the session itself and the host mode stay.
    allPlayers_->Clear();
    groups_.clear();
    groups_.push_back(allPlayers_);
    pingRecords_.clear();
    knownSessions_.clear();
}

bool QorNet::Shutdown() {
    // Only the started instance with a live session shuts down; a second call returns false.
    if (s_started != this || session_ == nullptr) return false;
    templates_.clear();
    networkObjects_.clear();
    // Unhooked first: the closes the destroyed session reports reach no handler.
    s_started = nullptr;
    Network::Qor_Session* const session = session_;
    session_ = nullptr;
    manager_.DestroySession(session);
    ClearSessionState();
    hostMode_ = false;
    return true;
}

// Only allowed while no session exists. It sets the roles without any networking: a networked game
// gets a local player with an empty name and a default address, marked as hosting or as joined.
void QorNet::SetSessionRole(bool networkGame, bool server) {
    if (session_ != nullptr) return;
    ClearSessionState();
    hostMode_ = networkGame && server;
    if (!networkGame) return;
    localPlayer_ = CORE_NEW QorPlayer("", true, server, Network::SocketAddress());
    allPlayers_->AddPlayer(localPlayer_.Get());
    hosting_ = server;
    joined_ = !server;
}

// ---- hosting ----

std::vector<unsigned char> QorNet::BuildAnnouncement() const {
    // Layout: the raw socket address, max players, the current player count, one password byte,
    // the name length (one more than the name's characters), the name, then the network id.
    std::vector<unsigned char> out(QorPlayer::kSockaddrSize);
    // Uses the local player's address when there is one, and the host address otherwise.
    const Network::SocketAddress& address = localPlayer_ ? localPlayer_->GetAddress() : hostAddress_;
    std::memcpy(out.data(), &address.address, QorPlayer::kSockaddrSize);
    AppendInt32(out, maxPlayers_);
    AppendInt32(out, allPlayers_->GetSize());
    out.push_back(session_ != nullptr && session_->IsPasswordProtected() ? 1 : 0);
    const Core::String& name = session_ != nullptr ? session_->GetName() : Core::String();
    AppendInt32(out, static_cast<std::int32_t>(name.Length() + 1u));
    AppendText(out, name);
    AppendText(out, networkId_);
    return out;
}

bool QorNet::HostGame(const Core::String& playerName, std::int32_t maxPlayers, std::int32_t broadcastScope,
                      float broadcastInterval) {
    // Needs a started session in host mode that is not hosting yet. Each failure after Listen
    // stops listening, waiting for the close.
    if (!IsStarted() || !hostMode_ || hosting_) return false;
    const Network::SocketAddress listenAddress(session_->GetLocalIP().c_str(), listenPort_);
    if (!session_->Listen(listenAddress, maxPlayers)) return false;
    // Connections that have not joined are few, short-lived and send small messages, so that
    // idle ones cannot pin the host's memory.
    if (!session_->SetAdmission(KeyListener, std::max(maxPlayers, 1), joinTimeOutMs_, kJoinFrameLimit)) {
        CloseOwnSocket(KeyListener, true);
        return false;
    }
    maxPlayers_ = maxPlayers;
    // The host address is the listener's own address; the host UDP socket is bound to that same
    // address.
    session_->GetSocketAddress(KeyListener, hostAddress_);
    if (session_->CreateSocket(KeyHostUdp, Network::SocketTypeUdp, hostAddress_, Network::ModeAsyncReceive,
                               Network::OptionNonBlocking) == nullptr) {
        CloseOwnSocket(KeyListener, true);
        return false;
    }
    broadcastInterval_ = broadcastInterval;
    broadcastScope_ = broadcastScope;
    // The announcement counts the host's own player, which exists only once this succeeded.
    std::vector<unsigned char> announcement = BuildAnnouncement();
    const std::int32_t one = 1;
    std::memcpy(announcement.data() + 20, &one, sizeof(one));
    // The interval in seconds becomes whole milliseconds: 0.5 gives 500.
    const std::int32_t intervalMs = static_cast<std::int32_t>(std::lround(broadcastInterval_ * 1000.0f));
    if (!session_->StartBroadcast(discoveryPort_, broadcastScope_, intervalMs, MessageSessionAnnouncement,
                                  announcement.data(), static_cast<std::int32_t>(announcement.size()), 0)) {
        CloseOwnSocket(KeyListener, true);
        return false;
    }
    // The hosted event is raised before hosting_ is set and before the local player exists;
    // PlayerJoined then adds that player as the first member.
    RaiseSessionEvent(NetMessage::KindSessionHosted);
    hosting_ = true;
    localPlayer_ = CORE_NEW QorPlayer(playerName, true, true, hostAddress_);
    localPlayer_->SetID(QorPlayer::NextId());
    PlayerJoined(localPlayer_.Get());
    return true;
}

// ---- joining ----

bool QorNet::JoinGame(const Core::String& playerName, const Network::SocketAddress& host,
                      const Core::String& password) {
    // Only a client-mode session that is neither joined nor in the middle of a join may join.
    if (!IsStarted() || hostMode_ || joined_ || joining_) return false;
    if (session_->CreateSocket(KeyToHost, Network::SocketTypeTcp, Network::SocketAddress(), 0, 0) == nullptr) {
        return false;
    }
    // The main thread waits for the connect and then for the answer, each never longer than the
    // join wait limit.
    const std::uint32_t previousLimit = session_->GetWaitLimit();
    session_->SetWaitLimit(joinWaitMs_);
    const bool connected = session_->Connect(KeyToHost, host);
    // The previous wait limit comes back whether or not the connect succeeded.
    session_->SetWaitLimit(previousLimit);
    if (!connected) {
        CloseOwnSocket(KeyToHost, false);
        return false;
    }
    Network::SocketAddress local;
    session_->GetSocketAddress(KeyToHost, local);
    // Socket 5 stays from an earlier join of this session when that one did not close it.
    CloseOwnSocket(KeyClientUdp, true);
    if (session_->CreateSocket(KeyClientUdp, Network::SocketTypeUdp, local, Network::ModeAsyncReceive,
                               Network::OptionNonBlocking) == nullptr) {
        CloseOwnSocket(KeyToHost, false);
        return false;
    }
    // The local player is registered, at its local TCP address, before the host has answered; fail
    // removes it again.
    localPlayer_ = CORE_NEW QorPlayer(playerName, true, false, local);
    PlayerJoined(localPlayer_.Get());

    std::vector<unsigned char> request;
    AppendText(request, password);
    localPlayer_->AppendRecord(request);
    // The answer may come only from the host this join connected to.
    hostAddress_ = host;
    // joining_ lets the reply through OnJoinReply and keeps a close of the host connection during
    // the join from counting as leaving.
    joining_ = true;
    const auto fail = [this]() {
        joining_ = false;
        if (localPlayer_) allPlayers_->RemovePlayerById(localPlayer_->GetID());
        localPlayer_ = nullptr;
        CloseOwnSocket(KeyToHost, false);
        return false;
    };
    if (!session_->Send(KeyToHost, MessageJoinRequest, request.data(), static_cast<std::int32_t>(request.size()),
                        &host, nullptr)) {
        return fail();
    }
    session_->SetWaitLimit(joinWaitMs_);
    Network::MessageList messages;
    // Waits up to the join limit for the host's messages and dispatches them at once; OnJoinReply
    // sets joined_ and the player id when the code is not negative.
    session_->ReceiveMessages(KeyToHost, messages);
    session_->SetWaitLimit(previousLimit);
    session_->DispatchMessages(messages);
    session_->ClearMessages(messages);
    joining_ = false;
    // Also fails when a handler ended the session or dropped the local player during the dispatch.
    if (!joined_ || !localPlayer_ || session_ == nullptr) return fail();
    // From here on the host connection is read asynchronously like the other sockets.
    session_->SetAsyncReceive(KeyToHost, Network::ModeAsyncReceive);
    hostAddress_ = host;
    RaiseSessionEvent(NetMessage::KindSessionJoined);
    return true;
}

bool QorNet::OpenDiscoveryPort() { return IsStarted() && session_->OpenPort(discoveryPort_); }

// ---- handlers ----

bool QorNet::HostHandler(Network::NetworkEvent* event) {
    QorNet* const self = s_started;
    if (self != nullptr && event != nullptr && self->session_ != nullptr && event->session == self->session_) {
        // Events of any other session, or arriving after shutdown, are ignored; the handler always
        // reports the event as handled.
        self->OnHostEvent(*event);
    }
    return true;
}

bool QorNet::ClientHandler(Network::NetworkEvent* event) {
    QorNet* const self = s_started;
    if (self != nullptr && event != nullptr && self->session_ != nullptr && event->session == self->session_) {
        self->OnClientEvent(*event);
    }
    return true;
}

bool QorNet::CloseOwnSocket(std::int32_t key, bool wait) {
    if (session_ == nullptr) return false;
    // The listener is closed by stopping listening; every other key by closing its socket.
    const bool closed = key == KeyListener ? session_->StopListening(wait) : session_->CloseSocket(key, wait);
    // Each successful close is counted so that the matching close event is recognised as this
    // side's own.
    if (closed) ++ownCloses_[key];
    return closed;
}

bool QorNet::IsOwnClose(const Network::NetworkEvent& event) {
    if (event.kind != Network::EventSocketClosed) return false;
    const auto found = ownCloses_.find(event.key);
    // Consumes one counted close: two own closes of one key swallow exactly two close events.
    if (found == ownCloses_.end() || found->second <= 0) return false;
    --found->second;
    return true;
}

void QorNet::OnHostEvent(const Network::NetworkEvent& event) {
    if (IsOwnClose(event)) return;
    // Losing the listener ends hosting through the host's own player leaving.
    if (event.kind == Network::EventSocketClosed && event.key == KeyListener && localPlayer_) {
        PlayerLeft(localPlayer_.Get());
    } else if (event.kind == Network::EventConnectionClosed) {
        const Core::Pointer<QorPlayer> player = allPlayers_->FindPlayerByAddress(event.address);
        // A closed connection removes the remote player joined from that address; the local player
        // never leaves this way.
        if (player && !player->IsLocal()) PlayerLeft(player.Get());
    } else if (event.kind == Network::EventMessageReceived) {
        HandleHostMessage(event.key, event.messageId, event.payload, event.payloadLength, event.address);
    }
}

void QorNet::OnClientEvent(const Network::NetworkEvent& event) {
    if (IsOwnClose(event)) return;
    // The host connection closing after the join makes the local player leave, which ends the
    // session on this side.
    if (event.kind == Network::EventSocketClosed && event.key == KeyToHost && localPlayer_ && !joining_) {
        PlayerLeft(localPlayer_.Get());
    } else if (event.kind == Network::EventMessageReceived) {
        HandleClientMessage(event.key, event.messageId, event.payload, event.payloadLength, event.address);
    }
}

void QorNet::HandleMessage(std::int32_t key, std::int32_t messageId, const unsigned char* payload,
                           std::int32_t length, const Network::SocketAddress& from) {
    // Routes by mode to the same handlers the events reach, without checking which session the
    // message came from.
    if (hostMode_) {
        HandleHostMessage(key, messageId, payload, length, from);
    } else {
        HandleClientMessage(key, messageId, payload, length, from);
    }
}

void QorNet::HandleHostMessage(std::int32_t key, std::int32_t messageId, const unsigned char* payload,
                               std::int32_t length, const Network::SocketAddress& from) {
    // Messages arrive only while hosting, on the listener or the host UDP socket; a negative
    // length drops the message.
    if (!hosting_ || (key != KeyListener && key != KeyHostUdp) || length < 0) return;
    if (messageId == MessageJoinRequest) {
        // Join requests count only over the reliable listener connection.
        if (key == KeyListener) OnJoinRequest(key, payload, length, from);
        return;
    }
    // Everything else comes from a player, at the address it joined from, and starts with that
    // player's id (a removal with the owner of the object: a client removes only its own).
    const Core::Pointer<QorPlayer> sender = allPlayers_->FindPlayerByAddress(from);
    if (!sender || sender->IsLocal()) return;
    Internal::PayloadReader reader(payload, length);
    std::int32_t senderId = 0;
    // The leading id must be the sender's own, so a player cannot speak for another.
    if (!reader.ReadInt32(senderId) || senderId != sender->GetID()) return;
    switch (messageId) {
    case MessageCreateGroupRequest:
        OnCreateGroupRequest(*sender, payload, length);
        break;
    case MessageDestroyGroupRequest:
        OnDestroyGroupRequest(*sender, payload, length);
        break;
    case MessageText:
        OnHostText(*sender, payload, length);
        break;
    case MessageData:
        OnHostData(*sender, payload, length);
        break;
    case MessageRemoveNetObject:
        OnHostRemoveNetObject(*sender, payload, length);
        break;
    case MessagePlayerReady:
        SendSnapshot(sender.Get());
        break;
    case MessageKeyboardState:
        if (Input::Keyboard* const keyboard = sender->GetKeyboard()) {
            // Whole entries only; the keyboard drops key codes past its table.
            const std::uint32_t size = static_cast<std::uint32_t>(reader.Remaining());
            // Example: 30 bytes keep 24, two whole 12-byte entries.
            keyboard->SetState(reader.Here(), size - size % kKeyEntrySize);
        }
        break;
    case MessageMouseState:
        if (Input::Mouse* const mouse = sender->GetMouse()) {
            // A mouse state of any size but the exact snapshot size is dropped.
            if (reader.Remaining() == kMouseStateSize) mouse->SetState(reader.Here(), kMouseStateSize);
        }
        break;
    case MessagePingReply: {
        const double now = Core::GetTime();
        double sent = now;
        for (const PingRecord& record : pingRecords_) {
            if (record.playerId == sender->GetID()) {
                sent = record.sentMs;
                break;
            }
        }
        // The ping is measured from the last SendPings; a reply with no record gives a time of 0.
        sender->SetPingTime(now - sent);
        break;
    }
    default:
        break;
    }
}

void QorNet::HandleClientMessage(std::int32_t key, std::int32_t messageId, const unsigned char* payload,
                                 std::int32_t length, const Network::SocketAddress& from) {
    if (length < 0) return;
    if (key == KeyDiscovery) {
        // Discovery traffic is only announcements; anything else on that port is dropped.
        if (messageId == MessageSessionAnnouncement) OnAnnouncement(payload, length);
        return;
    }
    // Session messages only from the host: its connection, or datagrams from its address.
    if ((key != KeyToHost && key != KeyClientUdp) || !from.Equals(hostAddress_)) return;
    // Before the join completes only the join reply gets through; a player-joined message passes
    // this test but is handled only once joined.
    if (!joined_ && messageId != MessageJoinReply && messageId != MessagePlayerJoined) return;
    switch (messageId) {
    case MessageJoinReply:
        OnJoinReply(payload, length);
        break;
    case MessagePlayerJoined:
    case MessagePlayerLeft:
        if (joined_) OnClientPlayerMessage(messageId, payload, length);
        break;
    case MessageText:
        OnClientText(payload, length);
        break;
    case MessageData:
        OnClientData(payload, length);
        break;
    case MessageCreateNetObject:
        OnCreateNetObject(payload, length);
        break;
    case MessageRemoveNetObject:
        OnClientRemoveNetObject(payload, length);
        break;
    case MessageSyncNetObject:
        OnSyncNetObject(payload, length);
        break;
    case MessageNetObjectSnapshot:
        OnSnapshot(payload, length);
        break;
    case MessageLevelName:
        OnLevelName(payload, length);
        break;
    case MessagePing:
        if (localPlayer_) {
            std::vector<unsigned char> reply;
            // The reply carries only this player's id and goes unreliably to the host.
            AppendInt32(reply, localPlayer_->GetID());
            SendToGroup(MessagePingReply, reply.data(), static_cast<std::uint32_t>(reply.size()), nullptr, false);
        }
        break;
    default:
        break;
    }
}

// ---- host: join requests ----

void QorNet::Reply(std::int32_t key, const Network::SocketAddress& to, std::int32_t code) {
    // The reply is the bare 4-byte code: a new player's id on success, one of the Join codes
    // otherwise.
    if (session_ != nullptr) session_->Send(key, MessageJoinReply, &code, sizeof(code), &to, nullptr);
}

std::int32_t QorNet::CheckPassword(const Core::String& given, const Network::SocketAddress& from) {
    // operator[] gives a new address a count of 0; counts are kept per IPv4 address.
    std::int32_t& failures = passwordFailures_[from.GetIPv4()];
    // An address that has guessed wrong too often is refused without a comparison, and not told
    // whether the password was right.
    if (failures >= kPasswordAttempts) return JoinRefused;
    // A correct password does not clear the count here; OnJoinRequest erases it once the join is
    // accepted.
    if (ConstantTimeEquals(given, session_->GetPassword())) return 0;
    ++failures;
    return JoinWrongPassword;
}

void QorNet::OnJoinRequest(std::int32_t key, const unsigned char* payload, std::int32_t length,
                           const Network::SocketAddress& from) {
    // A connection joins once: its address is its player's.
    if (allPlayers_->FindPlayerByAddress(from) != nullptr) return;
    Internal::PayloadReader reader(payload, length);
    Core::String password;
    if (!reader.ReadText(password)) return;
    // The full check counts every player already listed, the host's own included.
    if (allPlayers_->GetSize() >= maxPlayers_) {
        Reply(key, from, JoinSessionFull);
        return;
    }
    if (session_->IsPasswordProtected()) {
        const std::int32_t code = CheckPassword(password, from);
        if (code != 0) {
            Reply(key, from, code);
            return;
        }
    }
    // The record after the password describes the player; a record that cannot be read is refused.
    const Core::Pointer<QorPlayer> player(CORE_NEW QorPlayer);
    if (!player->ReadRecord(reader.Here(), static_cast<std::uint32_t>(reader.Remaining()))) {
        Reply(key, from, JoinRefused);
        return;
    }
    // The player is bound to the connection it asked on, whatever its record says; only the
    // host's own player is the host.
    player->SetAddress(from);
    player->SetHost(false);
    player->SetID(QorPlayer::NextId());
    // The new id is checked against the existing players before any hook sees the player.
    if (allPlayers_->HasPlayer(player->GetID())) {
        Reply(key, from, JoinDuplicateId);
        return;
    }
    // The game's hook can refuse the player, who is then told JoinRefused.
    if (!Raise(CORE_NEW NetPlayerMessage(NetMessage::KindJoinRequest, player.Get()))) {
        Reply(key, from, JoinRefused);
        return;
    }
    passwordFailures_.erase(from.GetIPv4());
    // Before the reply: the new player may send large messages as soon as it has it.
    session_->ConfirmConnection(key, from);
    Reply(key, from, player->GetID());
    // The newcomer gets the player list before PlayerJoined announces it to everyone else.
    SendPlayerList(player.Get());
    PlayerJoined(player.Get());
}

// ---- client: announcements, the join reply, the level name ----

void QorNet::OnAnnouncement(const unsigned char* payload, std::int32_t length) {
    // Announcements are ignored once joined, since they only feed the list of sessions to join.
    if (joined_ || length <= kAnnouncementMinimum) return;
    Internal::PayloadReader reader(payload, length);
    QorBroadcast record;
    std::uint8_t password = 0;
    std::int32_t nameLength = 0;
    reader.ReadBytes(&record.address.address, QorPlayer::kSockaddrSize);
    reader.ReadInt32(record.maxPlayers);
    reader.ReadInt32(record.playersNumber);
    reader.ReadUInt8(password);
    // The name length must fit in what remains; a negative or too large length drops the
    // announcement.
    if (!reader.ReadInt32(nameLength) || nameLength < 0 || static_cast<std::size_t>(nameLength) > reader.Remaining()) {
        return;
    }
    record.address.UpdateText();
    record.passwordProtected = password != 0;
    const char* const name = reinterpret_cast<const char*>(reader.Here());
    // The name stops at its first zero byte within the stated length; the network id takes the
    // rest, also stopping at a zero byte.
    record.hostName = Core::String(name, strnlen(name, static_cast<std::size_t>(nameLength)));
    reader.Skip(static_cast<std::size_t>(nameLength));
    const char* const id = reinterpret_cast<const char*>(reader.Here());
    record.networkId = Core::String(id, strnlen(id, reader.Remaining()));
    record.age = 0.0f;
    // A host seen before is replaced by the new record with its age reset, so each address appears
    // once.
    for (QorBroadcast& known : knownSessions_) {
        if (known.address.Equals(record.address)) {
            known = record;
            return;
        }
    }
    knownSessions_.push_back(record);
}

void QorNet::OnJoinReply(const unsigned char* payload, std::int32_t length) {
    // Only the answer to a request under way counts.
    if (!joining_ || joined_) return;
    Internal::PayloadReader reader(payload, length);
    std::int32_t code = 0;
    if (!reader.ReadInt32(code)) return;
    // The hook gets the raw 4-byte code whatever its value, even when it is a refusal.
    Raise(CORE_NEW NetDataMessage(NetMessage::KindJoinReply, nullptr, 0, static_cast<std::int32_t>(sizeof(code)),
                                  payload));
    // A negative code is a refusal and leaves joined_ false, which fails JoinGame.
    if (code < 0 || !localPlayer_) return;
    joined_ = true;
    // Once joined, the discovery port is closed and the code becomes the local player's id.
    session_->ClosePort(false);
    localPlayer_->SetID(code);
}

void QorNet::OnLevelName(const unsigned char* payload, std::int32_t length) {
    Internal::PayloadReader reader(payload, length);
    Core::String name;
    if (!reader.ReadText(name)) return;
    Game* const game = Game::GetInstance();
    const Level* const level = CurrentLevel();
    // Nothing happens when the current level already has that name, so repeated level-name
    // messages switch only once.
    if (game == nullptr || (level != nullptr && level->GetName() == name)) return;
    game->GoToLevel(name);
}

// ---- sending ----

bool QorNet::SendTo(std::int32_t messageId, const void* data, std::uint32_t size,
                    const Network::SocketAddress& to, bool reliable) {
    // Sizes above INT32_MAX cannot be passed on to the session and are refused.
    if (size > static_cast<std::uint32_t>(INT32_MAX)) return false;
    // Reliable sends go over the TCP sockets (the listener on the host, the host connection on a
    // client), others over the matching UDP socket.
    const std::int32_t key = hostMode_ ? (reliable ? KeyListener : KeyHostUdp) : (reliable ? KeyToHost : KeyClientUdp);
    return session_->Send(key, messageId, data, static_cast<std::int32_t>(size), &to, nullptr);
}

bool QorNet::SendToGroup(std::int32_t messageId, const void* data, std::uint32_t size, QorGroup* group,
                         bool reliable) {
    if (!IsStarted()) return false;
    if (hostMode_ && hosting_) {
        // A null group means every player.
        const Core::Pointer<QorGroup> target = group != nullptr ? group : allPlayers_.Get();
        bool ok = true;
        for (const Core::Pointer<QorPlayer>& member : target->GetPlayers()) {
            // SendTo is evaluated first, so one failed send does not stop sends to the rest; the
            // result is false when any failed.
            if (!member->IsLocal()) ok = SendTo(messageId, data, size, member->GetAddress(), reliable) && ok;
        }
        return ok;
    }
    // A client sends everything to the host, which forwards it where its handler says.
    return !hostMode_ && joined_ && SendTo(messageId, data, size, hostAddress_, reliable);
}

bool QorNet::SendToPlayer(std::int32_t messageId, const void* data, std::uint32_t size, QorPlayer* player,
                          bool reliable) {
    if (!IsStarted()) return false;
    // The host needs a player to address; a client always sends to the host, whatever player is
    // given.
    if (hostMode_ && hosting_) return player != nullptr && SendTo(messageId, data, size, player->GetAddress(), reliable);
    return !hostMode_ && joined_ && SendTo(messageId, data, size, hostAddress_, reliable);
}

// ---- players joining and leaving ----

void QorNet::PlayerJoined(QorPlayer* player) {
    if (!IsStarted() || player == nullptr) return;
    const Core::Pointer<QorPlayer> keep = player;
    if (hosting_) {
        // On the host each player gets playback devices, which HandleHostMessage fills from the
        // player's sent input.
        player->SetDevices(Input::KeyboardImp::CreatePlayback().Get(), Input::MouseImp::CreatePlayback().Get());
        std::vector<unsigned char> record;
        player->AppendRecord(record);
        // The new player is not listed yet, so it is not sent its own record, and the local player
        // is skipped.
        for (const Core::Pointer<QorPlayer>& member : allPlayers_->GetPlayers()) {
            if (member->IsLocal()) continue;
            SendToPlayer(MessagePlayerJoined, record.data(), static_cast<std::uint32_t>(record.size()), member.Get(),
                         true);
        }
    } else if (player->IsHost()) {
        Network::SocketAddress peer;
        // On a client, the host's player takes the peer address of the host connection, the
        // address HandleClientMessage accepts messages from.
        if (session_->GetPeerAddress(KeyToHost, peer)) player->SetAddress(peer);
    }
    allPlayers_->AddPlayer(player);
    Raise(CORE_NEW NetPlayerMessage(NetMessage::KindPlayerJoined, player));
}

void QorNet::EndSession(bool closeClientSockets, bool closeHostSockets) {
    if (closeClientSockets && session_ != nullptr) {
        CloseOwnSocket(KeyToHost, false);
        CloseOwnSocket(KeyClientUdp, false);
    }
    if (closeHostSockets && session_ != nullptr) {
        CloseOwnSocket(KeyListener, false);
        CloseOwnSocket(KeyHostUdp, false);
    }
    RaiseSessionEvent(NetMessage::KindSessionEnded);
    // Every player is dropped; the groups other than All_Players are kept.
    allPlayers_->Clear();
}

void QorNet::PlayerLeft(QorPlayer* player) {
    if (!IsStarted() || player == nullptr) return;
    // Holds the player alive while it is removed from the groups and announced.
    const Core::Pointer<QorPlayer> keep = player;
    const bool local = player->IsLocal();
    const bool host = player->IsHost();
    // The hook sees the player before it leaves the list.
    Raise(CORE_NEW NetPlayerMessage(NetMessage::KindPlayerLeft, player));
    allPlayers_->RemovePlayerById(player->GetID());
    if (hosting_) {
        std::vector<unsigned char> record;
        player->AppendRecord(record);
        for (const Core::Pointer<QorPlayer>& member : allPlayers_->GetPlayers()) {
            if (member->IsLocal()) continue;
            SendToPlayer(MessagePlayerLeft, record.data(), static_cast<std::uint32_t>(record.size()), member.Get(),
                         true);
        }
    }
    // A client's own player leaving ends its session and closes the client sockets.
    if (local) {
        if (joined_) {
            joined_ = false;
            EndSession(true, false);
        }
        localPlayer_ = nullptr;
    }
    // The host leaving ends the session on a joined client, and on the host itself stops hosting
    // and closes the host sockets.
    if (host) {
        if (joined_) {
            joined_ = false;
            EndSession(true, false);
            localPlayer_ = nullptr;
        }
        if (hosting_) {
            hosting_ = false;
            EndSession(false, true);
            localPlayer_ = nullptr;
            CloseOwnSocket(KeyListener, false);
        }
    }
}

void QorNet::ResetRemoteKeyboards() {
    for (const Core::Pointer<QorPlayer>& player : allPlayers_->GetPlayers()) {
        // Only the host's own keyboard is kept; every other player's keyboard is cleared.
        if (player->IsLocal() && player->IsHost()) continue;
        if (Input::Keyboard* const keyboard = player->GetKeyboard()) keyboard->Reset();
    }
}

// ---- the frame ----

void QorNet::SendDeviceState(std::int32_t messageId, const void* state, unsigned size) {
    if (state == nullptr || size == 0) return;
    std::vector<unsigned char> payload;
    // The payload is the sender's id followed by the raw device snapshot, sent unreliably to the
    // host.
    AppendInt32(payload, localPlayer_->GetID());
    const unsigned char* const bytes = static_cast<const unsigned char*>(state);
    payload.insert(payload.end(), bytes, bytes + size);
    SendToGroup(messageId, payload.data(), static_cast<std::uint32_t>(payload.size()), nullptr, false);
}

void QorNet::SendInput() {
    const Game* const game = Game::GetInstance();
    if (game == nullptr || !localPlayer_ || !joined_) return;
    // The keyboard only while a key is down: the host resets it every frame.
    Input::Keyboard* const keyboard = game->GetKeyboard();
    // A keyboard with no key down sends nothing, so the host's reset copy stays cleared.
    if (keyboard != nullptr && keyboard->AnyKey()) {
        const void* state = nullptr;
        unsigned size = 0;
        keyboard->GetState(state, size);
        SendDeviceState(MessageKeyboardState, state, size);
    }
    if (Input::Mouse* const mouse = game->GetMouse()) {
        const void* state = nullptr;
        unsigned size = 0;
        mouse->GetState(state, size);
        SendDeviceState(MessageMouseState, state, size);
    }
}

void QorNet::SendPings() {
    // Records from the previous round are dropped each time, so a late reply is measured against
    // the newest send or gives 0.
    pingRecords_.clear();
    if (!localPlayer_ || !hosting_) return;
    std::vector<unsigned char> payload;
    AppendInt32(payload, localPlayer_->GetID());
    for (const Core::Pointer<QorPlayer>& member : allPlayers_->GetPlayers()) {
        if (member->IsLocal()) continue;
        // Each remote player gets its own send time, read just before its ping goes out.
        pingRecords_.push_back({member->GetID(), Core::GetTime()});
        SendToPlayer(MessagePing, payload.data(), static_cast<std::uint32_t>(payload.size()), member.Get(), false);
    }
}

void QorNet::SendLevelName() {
    const Level* const level = CurrentLevel();
    if (level == nullptr) return;
    std::vector<unsigned char> payload;
    AppendText(payload, level->GetName());
    // Sent unreliably at every sync tick, so a client that missed one gets the next.
    SendToGroup(MessageLevelName, payload.data(), static_cast<std::uint32_t>(payload.size()), nullptr, false);
}

void QorNet::Update(float dt) {
    if (!IsStarted()) return;
    syncAccumulator_ += dt;
    // A known session not announced again within sessionTimeOut_ seconds is dropped.
    for (QorBroadcast& known : knownSessions_) known.age += dt;
    knownSessions_.erase(std::remove_if(knownSessions_.begin(), knownSessions_.end(),
                                        [this](const QorBroadcast& s) { return s.age >= sessionTimeOut_; }),
                         knownSessions_.end());
    const auto tick = [this, dt]() {
        if (syncAccumulator_ < syncInterval_) return false;
        // At most one tick per call. Example: dt 0.1 with an interval of 0.0333 leaves min(0.0667,
        // 0.1) = 0.0667, so the next call ticks again.
        syncAccumulator_ = std::min(syncAccumulator_ - syncInterval_, dt);
        return true;
    };
    const std::uint32_t timeMs = static_cast<std::uint32_t>(std::max(pollTimeMs_, 0));
    const std::uint32_t idleMs = static_cast<std::uint32_t>(std::max(pollIdleMs_, 0));
    if (!hostMode_) {
        // A client sends its input at the sync rate before polling; all its session traffic
        // arrives through the poll.
        if (tick()) SendInput();
        session_->PollEvents(timeMs, idleMs);
        return;
    }
    // The host pings every update, not only at sync ticks.
    SendPings();
    if (hosting_) {
        // The broadcast data is rebuilt each update so that announcements carry the current player
        // count.
        const std::vector<unsigned char> announcement = BuildAnnouncement();
        session_->SetBroadcastData(announcement.data(), static_cast<std::uint32_t>(announcement.size()));
    }
    session_->PollEvents(timeMs, idleMs);
    // The handlers may have ended the session.
    if (!IsStarted()) return;
    if (tick()) {
        SendLevelName();
        SyncObjects();
    }
}

} // namespace Brackwell
