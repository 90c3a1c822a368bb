#pragma once
// The records that carry network session events to the game's hooks (Game::OnNetworkEvent).
// The kind says what happened and which of the four record types carries it.

#include "Core_Object.h"
#include "Core_String.h"
#include "Network_SocketAddress.h"

#include <cstdint>

namespace Brackwell {

class QorPlayer;

class NetMessage : public Core::Object {
public:
    enum Kind : std::int32_t {
        KindSessionHosted = 0,  // NetSessionMessage: hosting started
        KindSessionJoined = 1,  // NetSessionMessage: joined a host
        KindJoinRequest = 2,    // NetPlayerMessage: a player asks to join (host)
        KindJoinReply = 3,      // NetDataMessage: the host's answer to this side's request
        KindPlayerJoined = 4,   // NetPlayerMessage
        KindPlayerLeft = 5,     // NetPlayerMessage
        KindText = 6,           // NetTextMessage
        KindData = 7,           // NetDataMessage
        KindSessionEnded = 8,   // NetSessionMessage
    };

    explicit NetMessage(std::int32_t messageKind) : kind(messageKind) {}

    std::int32_t kind = 0;
};

class NetSessionMessage : public NetMessage {
public:
    explicit NetSessionMessage(std::int32_t messageKind) : NetMessage(messageKind) {}

    Network::SocketAddress address;
};

class NetPlayerMessage : public NetMessage {
public:
    NetPlayerMessage(std::int32_t messageKind, QorPlayer* about) : NetMessage(messageKind), player(about) {}

    QorPlayer* player = nullptr; // not counted
};

class NetTextMessage : public NetMessage {
public:
    NetTextMessage(QorPlayer* from, const Core::String& received)
        : NetMessage(KindText), text(received), player(from) {}

    Core::String text;
    QorPlayer* player = nullptr; // the sender, not counted
};

class NetDataMessage : public NetMessage {
public:
    NetDataMessage(std::int32_t messageKind, QorPlayer* from, std::int32_t dataValue, std::int32_t dataSize,
                   const unsigned char* bytes)
        : NetMessage(messageKind), value(dataValue), size(dataSize), data(bytes), player(from) {}

    std::int32_t value = 0;
    std::int32_t size = 0;                 // bytes at data
    const unsigned char* data = nullptr;   // not owned
    QorPlayer* player = nullptr;           // the sender, not counted
};

} // namespace Brackwell
