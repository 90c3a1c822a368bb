// Players, groups of players, announced sessions, and the session messages about groups, text
// and data.

#include "Brackwell_Game.h"
#include "Brackwell_NetMessage.h"
#include "Brackwell_Network.h"
#include "Internal_PayloadReader.h"

#include <algorithm>
#include <cstring>

namespace Brackwell {

namespace {

using Internal::AppendInt32;
using Internal::AppendText;

// Both counters are pre-incremented, so the first player id and the first group id handed out are
// 1.
std::int32_t s_playerIdCounter = 0;
// Each QorGroup takes its id from this counter when it is constructed; SetID can replace it later,
// as OnCreateGroupRequest does.
std::int32_t s_groupIdCounter = 0;

// The text message payload: sender id, group (or player) id, text and its zero.
std::vector<unsigned char> TextPayload(std::int32_t senderId, std::int32_t targetId, const Core::String& text) {
    std::vector<unsigned char> payload;
    AppendInt32(payload, senderId);
    AppendInt32(payload, targetId);
    AppendText(payload, text);
    return payload;
}

} // namespace

// ---- QorPlayer ----

std::int32_t QorPlayer::NextId() { return ++s_playerIdCounter; }

QorPlayer::QorPlayer(const Core::String& name, bool local, bool host, const Network::SocketAddress& address)
    : name_(name), local_(local), host_(host), address_(address) {}

int QorPlayer::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "QorPlayer"); }

Input::Keyboard* QorPlayer::GetKeyboard() const {
    // The local host player uses the game's own keyboard and mouse; every other player uses what
    // SetDevices stored, which may be null.
    if (local_ && host_) {
        const Game* const game = Game::GetInstance();
        return game != nullptr ? game->GetKeyboard() : nullptr;
    }
    return keyboard_.Get();
}

Input::Mouse* QorPlayer::GetMouse() const {
    if (local_ && host_) {
        const Game* const game = Game::GetInstance();
        return game != nullptr ? game->GetMouse() : nullptr;
    }
    return mouse_.Get();
}

void QorPlayer::SetDevices(Input::Keyboard* keyboard, Input::Mouse* mouse) {
    keyboard_ = keyboard;
    mouse_ = mouse;
}

// Record layout: bytes 0 to 3 hold the id, byte 4 the host flag, bytes 5 to 20 the 16-byte
// sockaddr, then the name from kRecordFixedSize on with a closing zero. The caller must supply
// GetRecordSize bytes.
void QorPlayer::WriteRecord(unsigned char* bytes) const {
    std::memcpy(bytes, &id_, sizeof(id_));
    bytes[4] = host_ ? 1 : 0;
    std::memcpy(bytes + 5, &address_.address, kSockaddrSize);
    std::memcpy(bytes + kRecordFixedSize, name_.data(), name_.Length());
    bytes[kRecordFixedSize + name_.Length()] = 0;
}

void QorPlayer::AppendRecord(std::vector<unsigned char>& out) const {
    const std::size_t at = out.size();
    // Grows the vector by exactly one record and writes at the old end, so several records can be
    // appended one after another.
    out.resize(at + GetRecordSize());
    WriteRecord(out.data() + at);
}

bool QorPlayer::ReadRecord(const unsigned char* bytes, std::uint32_t size) {
    // The size is clamped to INT32_MAX because the reader takes a signed 32-bit length.
    Internal::PayloadReader reader(bytes, static_cast<std::int32_t>(std::min<std::uint32_t>(size, INT32_MAX)));
    std::int32_t id = 0;
    std::uint8_t host = 0;
    sockaddr_in address{};
    Core::String name;
    static_assert(sizeof(address) == kSockaddrSize, "the record carries a 16-byte sockaddr");
    // Every field is read into a local first, so this player is changed only when the whole record
    // parses.
    if (!reader.ReadInt32(id) || !reader.ReadUInt8(host) || !reader.ReadBytes(&address, kSockaddrSize) ||
        !reader.ReadText(name)) {
        return false;
    }
    id_ = id;
    host_ = host != 0;
    address_.address = address;
    // Refreshes address_'s text form after its raw address has been replaced.
    address_.UpdateText();
    name_ = name;
    return true;
}

// ---- QorGroup ----

QorGroup::QorGroup(const Core::String& name, QorPlayer* owner) : name_(name), id_(++s_groupIdCounter), owner_(owner) {}

int QorGroup::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "QorGroup"); }

void QorGroup::Sort() {
    // Keeps players in ascending id order after each AddPlayer; AddPlayer already refuses repeated
    // ids.
    std::stable_sort(players_.begin(), players_.end(),
                     [](const Core::Pointer<QorPlayer>& a, const Core::Pointer<QorPlayer>& b) {
                         return a->GetID() < b->GetID();
                     });
}

bool QorGroup::AddPlayer(QorPlayer* player) {
    // Refuses null and any player whose id is already in the group.
    if (player == nullptr || HasPlayer(player->GetID())) return false;
    players_.emplace_back(player);
    Sort();
    return true;
}

bool QorGroup::RemovePlayerById(std::int32_t id) {
    const auto found = std::find_if(players_.begin(), players_.end(),
                                    [id](const Core::Pointer<QorPlayer>& p) { return p->GetID() == id; });
    if (found == players_.end()) return false;
    players_.erase(found);
    return true;
}

bool QorGroup::RemovePlayerByName(const Core::String& name) {
    // Names are not kept unique, so only the first player with the name is removed.
    const auto found = std::find_if(players_.begin(), players_.end(),
                                    [&name](const Core::Pointer<QorPlayer>& p) { return p->GetName() == name; });
    if (found == players_.end()) return false;
    players_.erase(found);
    return true;
}

QorPlayer* QorGroup::FindPlayerById(std::int32_t id) const {
    for (const Core::Pointer<QorPlayer>& player : players_) {
        if (player->GetID() == id) return player.Get();
    }
    return nullptr;
}

QorPlayer* QorGroup::FindPlayerByName(const Core::String& name) const {
    for (const Core::Pointer<QorPlayer>& player : players_) {
        if (player->GetName() == name) return player.Get();
    }
    return nullptr;
}

QorPlayer* QorGroup::FindPlayerByAddress(const Network::SocketAddress& address) const {
    for (const Core::Pointer<QorPlayer>& player : players_) {
        if (player->GetAddress().Equals(address)) return player.Get();
    }
    return nullptr;
}

// ---- QorBroadcast ----

int QorBroadcast::PushToLua(lua_State* state) { return Core::PushAddressToLua(state, this, "QorBroadcast"); }

// ---- QorNet: groups ----

QorGroup* QorNet::FindGroup(std::int32_t id, QorPlayer* owner) const {
    // A null owner means the local player. A group matches when it has no owner, so it belongs to
    // the session, or when its owner is the given one.
    if (owner == nullptr) owner = localPlayer_.Get();
    for (const Core::Pointer<QorGroup>& group : groups_) {
        if (group->GetID() == id && (group->GetOwner() == nullptr || group->GetOwner() == owner)) return group.Get();
    }
    return nullptr;
}

QorGroup* QorNet::FindGroupByName(const Core::String& name, QorPlayer* owner) const {
    if (owner == nullptr) owner = localPlayer_.Get();
    for (const Core::Pointer<QorGroup>& group : groups_) {
        if (group->GetName() == name && (group->GetOwner() == nullptr || group->GetOwner() == owner)) {
            return group.Get();
        }
    }
    return nullptr;
}

bool QorNet::CreateGroup(QorGroup* group) {
    if (!localPlayer_ || group == nullptr) return false;
    const Core::Pointer<QorGroup> keep = group;
    // When hosting, the group is only listed. A joined client sets itself as owner, needs at least
    // one member, sends the request, and lists the group only if the send succeeds. Any other
    // state is refused.
    if (hostMode_ && hosting_) {
        groups_.push_back(keep);
        return true;
    }
    if (hostMode_ || !joined_) return false;
    group->SetOwner(localPlayer_.Get());
    if (group->GetSize() == 0) return false;
    std::vector<unsigned char> payload;
    // Request layout: owner id, group id, name, then one id per member; the host reads member ids
    // until the payload runs out.
    AppendInt32(payload, localPlayer_->GetID());
    AppendInt32(payload, group->GetID());
    AppendText(payload, group->GetName());
    for (const Core::Pointer<QorPlayer>& member : group->GetPlayers()) AppendInt32(payload, member->GetID());
    if (!SendToGroup(MessageCreateGroupRequest, payload.data(), static_cast<std::uint32_t>(payload.size()), nullptr,
                     true)) {
        return false;
    }
    groups_.push_back(keep);
    return true;
}

bool QorNet::DestroyGroup(QorGroup* group) {
    if (!localPlayer_ || group == nullptr) return false;
    // Removes every entry that points to this group, not only the first.
    const auto unlist = [this, group]() {
        groups_.erase(std::remove_if(groups_.begin(), groups_.end(),
                                     [group](const Core::Pointer<QorGroup>& g) { return g.Get() == group; }),
                      groups_.end());
    };
    if (hostMode_ && hosting_) {
        unlist();
        return true;
    }
    if (hostMode_ || !joined_) return false;
    // Request layout: owner id, then group id.
    std::vector<unsigned char> payload;
    AppendInt32(payload, localPlayer_->GetID());
    AppendInt32(payload, group->GetID());
    if (!SendToGroup(MessageDestroyGroupRequest, payload.data(), static_cast<std::uint32_t>(payload.size()), nullptr,
                     true)) {
        return false;
    }
    unlist();
    return true;
}

void QorNet::OnCreateGroupRequest(QorPlayer& sender, const unsigned char* payload, std::int32_t length) {
    Internal::PayloadReader reader(payload, length);
    std::int32_t ownerId = 0;
    std::int32_t groupId = 0;
    Core::String name;
    if (!reader.ReadInt32(ownerId) || !reader.ReadInt32(groupId) || !reader.ReadText(name)) return;
    // A client makes groups in its own name only.
    if (ownerId != sender.GetID()) return;
    // The group is owned by the sender and keeps the client's own id, so that later text and data
    // naming this id reach it through GroupForForward.
    const Core::Pointer<QorGroup> group(CORE_NEW QorGroup(name, &sender));
    group->SetID(groupId);
    std::int32_t memberId = 0;
    // Reads member ids until fewer than four bytes remain; ids of unknown players are skipped.
    while (reader.ReadInt32(memberId)) {
        if (QorPlayer* const member = FindPlayer(memberId)) group->AddPlayer(member);
    }
    // While this side is hosting, CreateGroup only lists the group.
    CreateGroup(group.Get());
}

void QorNet::OnDestroyGroupRequest(QorPlayer& sender, const unsigned char* payload, std::int32_t length) {
    Internal::PayloadReader reader(payload, length);
    std::int32_t ownerId = 0;
    std::int32_t groupId = 0;
    if (!reader.ReadInt32(ownerId) || !reader.ReadInt32(groupId) || ownerId != sender.GetID()) return;
    // Only a group the client made itself: the session's own groups are not a client's to end.
    QorGroup* const group = FindGroup(groupId, &sender);
    // FindGroup also returns ownerless groups, so the owner is checked again here.
    if (group != nullptr && group->GetOwner() == &sender) DestroyGroup(group);
}

// ---- QorNet: text and data ----

bool QorNet::SendTextMessage(bool reliable, const Core::String& text, bool echo) {
    if (!localPlayer_) return false;
    // The target id is that of allPlayers_, the group of every player.
    const std::vector<unsigned char> payload = TextPayload(localPlayer_->GetID(), allPlayers_->GetID(), text);
    const bool sent =
        SendToGroup(MessageText, payload.data(), static_cast<std::uint32_t>(payload.size()), nullptr, reliable);
    // The local text event is raised only when the send succeeded, echo was asked for, and a
    // callback is set.
    if (sent && echo && eventCallback_ != nullptr) Raise(CORE_NEW NetTextMessage(localPlayer_.Get(), text));
    return sent;
}

bool QorNet::SendTextMessageToGroup(bool reliable, const Core::String& text, QorGroup* group, bool echo) {
    if (!localPlayer_ || group == nullptr) return false;
    const std::vector<unsigned char> payload = TextPayload(localPlayer_->GetID(), group->GetID(), text);
    const bool sent =
        SendToGroup(MessageText, payload.data(), static_cast<std::uint32_t>(payload.size()), group, reliable);
    if (sent && echo && eventCallback_ != nullptr) Raise(CORE_NEW NetTextMessage(localPlayer_.Get(), text));
    return sent;
}

bool QorNet::SendTextMessageToPlayer(bool reliable, const Core::String& text, QorPlayer* player, bool echo) {
    if (!localPlayer_ || player == nullptr) return false;
    // The player's id goes where a group id would be, which OnHostText falls back to when no group
    // matches.
    const std::vector<unsigned char> payload = TextPayload(localPlayer_->GetID(), player->GetID(), text);
    const bool sent =
        SendToPlayer(MessageText, payload.data(), static_cast<std::uint32_t>(payload.size()), player, reliable);
    if (sent && echo && eventCallback_ != nullptr) Raise(CORE_NEW NetTextMessage(localPlayer_.Get(), text));
    return sent;
}

// Works like FindGroup, but ownership is checked against the sender rather than the local player.
QorGroup* QorNet::GroupForForward(std::int32_t groupId, QorPlayer& sender) const {
    for (const Core::Pointer<QorGroup>& group : groups_) {
        if (group->GetID() == groupId && (group->GetOwner() == nullptr || group->GetOwner() == &sender)) {
            return group.Get();
        }
    }
    return nullptr;
}

void QorNet::OnHostText(QorPlayer& sender, const unsigned char* payload, std::int32_t length) {
    Internal::PayloadReader reader(payload, length);
    std::int32_t senderId = 0;
    std::int32_t targetId = 0;
    Core::String text;
    if (!reader.ReadInt32(senderId) || !reader.ReadInt32(targetId) || !reader.ReadText(text)) return;
    // Only the bytes consumed, the two ids and the text, are forwarded; anything after them is
    // dropped.
    const std::uint32_t size = static_cast<std::uint32_t>(reader.Position());
    const Core::Pointer<QorPlayer> from = &sender;
    // A group is tried first, so an id that matches a group wins over a player with the same id.
    if (QorGroup* const group = GroupForForward(targetId, sender)) {
        const Core::Pointer<QorGroup> keep = group;
        SendToGroup(MessageText, payload, size, group, true);
        // The host raises the event for itself only when the local player is in the group.
        if (localPlayer_ && group->HasPlayer(localPlayer_->GetID()) && eventCallback_ != nullptr) {
            Raise(CORE_NEW NetTextMessage(from.Get(), text));
        }
        return;
    }
    // A client's text to one player carries that player's id where a group id would be.
    const Core::Pointer<QorPlayer> target = FindPlayer(targetId);
    if (!target) return;
    // A local target means the text is for the host itself; any other player gets the original
    // bytes passed on.
    if (target->IsLocal()) {
        if (eventCallback_ != nullptr) Raise(CORE_NEW NetTextMessage(from.Get(), text));
    } else {
        SendToPlayer(MessageText, payload, size, target.Get(), true);
    }
}

void QorNet::OnClientText(const unsigned char* payload, std::int32_t length) {
    Internal::PayloadReader reader(payload, length);
    std::int32_t senderId = 0;
    std::int32_t groupId = 0;
    Core::String text;
    if (!reader.ReadInt32(senderId) || !reader.ReadInt32(groupId) || !reader.ReadText(text)) return;
    const Core::Pointer<QorPlayer> sender = FindPlayer(senderId);
    // Ignores unknown senders and the local player's own messages coming back.
    if (!sender || sender->IsLocal()) return;
    Raise(CORE_NEW NetTextMessage(sender.Get(), text));
}

namespace {

// The fixed part of a data message: sender id, group id, value, size; the data follows.
constexpr std::int32_t kDataHeaderSize = 16;

// The data message's value, size and bytes, or false when the size is negative or past the end.
bool ReadData(const unsigned char* payload, std::int32_t length, std::int32_t& groupId, std::int32_t& value,
              std::int32_t& size, const unsigned char*& data) {
    Internal::PayloadReader reader(payload, length);
    std::int32_t senderId = 0;
    if (!reader.ReadInt32(senderId) || !reader.ReadInt32(groupId) || !reader.ReadInt32(value) ||
        !reader.ReadInt32(size)) {
        return false;
    }
    // The size must fit in what is left, so the data pointer covers exactly size bytes of the
    // payload: with a 20-byte payload, a size of 4 passes and a size of 5 fails.
    if (size < 0 || static_cast<std::size_t>(size) > reader.Remaining()) return false;
    // The data points into the payload rather than into a copy; for size 0 it is null.
    data = size > 0 ? reader.Here() : nullptr;
    return true;
}

} // namespace

void QorNet::OnHostData(QorPlayer& sender, const unsigned char* payload, std::int32_t length) {
    std::int32_t groupId = 0;
    std::int32_t value = 0;
    std::int32_t size = 0;
    const unsigned char* data = nullptr;
    if (!ReadData(payload, length, groupId, value, size, data)) return;
    QorGroup* const group = GroupForForward(groupId, sender);
    if (group == nullptr) return;
    const Core::Pointer<QorGroup> keep = group;
    const Core::Pointer<QorPlayer> from = &sender;
    // Forwards the header plus the data, so with a size of 10 it sends 26 bytes whatever the
    // payload's full length.
    SendToGroup(MessageData, payload, static_cast<std::uint32_t>(kDataHeaderSize + size), group, true);
    if (localPlayer_ && group->HasPlayer(localPlayer_->GetID())) {
        Raise(CORE_NEW NetDataMessage(NetMessage::KindData, from.Get(), value, size, data));
    }
}

void QorNet::OnClientData(const unsigned char* payload, std::int32_t length) {
    std::int32_t groupId = 0;
    std::int32_t value = 0;
    std::int32_t size = 0;
    const unsigned char* data = nullptr;
    if (!ReadData(payload, length, groupId, value, size, data)) return;
    std::int32_t senderId = 0;
    // The sender id is the first four bytes, which ReadData has already shown to be present.
    std::memcpy(&senderId, payload, sizeof(senderId));
    const Core::Pointer<QorPlayer> sender = FindPlayer(senderId);
    if (!sender || sender->IsLocal()) return;
    Raise(CORE_NEW NetDataMessage(NetMessage::KindData, sender.Get(), value, size, data));
}

// ---- QorNet: the player list ----

bool QorNet::SendPlayerList(QorPlayer* player) {
    if (!IsStarted() || !hostMode_ || !hosting_ || player == nullptr) return false;
    bool ok = true;
    for (const Core::Pointer<QorPlayer>& member : allPlayers_->GetPlayers()) {
        std::vector<unsigned char> record;
        member->AppendRecord(record);
        // The send comes before `&& ok`, so every member's record is still sent after a failure,
        // one message per record; the result is false if any send failed.
        ok = SendToPlayer(MessagePlayerJoined, record.data(), static_cast<std::uint32_t>(record.size()), player,
                          true) &&
             ok;
    }
    return ok;
}

void QorNet::OnClientPlayerMessage(std::int32_t messageId, const unsigned char* payload, std::int32_t length) {
    // A malformed record is dropped before any join or leave is handled.
    const Core::Pointer<QorPlayer> player(CORE_NEW QorPlayer);
    if (!player->ReadRecord(payload, static_cast<std::uint32_t>(length))) return;
    if (messageId == MessagePlayerJoined) {
        if (player->IsHost()) {
            Network::SocketAddress peer;
            // The host's own record is given the address this session sees for its link to the
            // host, in place of the address in the record.
            if (session_ != nullptr && session_->GetPeerAddress(KeyToHost, peer)) player->SetAddress(peer);
        }
        PlayerJoined(player.Get());
    } else {
        // Any message id other than MessagePlayerJoined is treated as a player leaving.
        PlayerLeft(player.Get());
    }
}

} // namespace Brackwell
