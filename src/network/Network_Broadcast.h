#pragma once
// A session's announcement on the local network: one framed UDP message sent to a broadcast
// address again and again by a thread of its own, its payload replaceable while it runs.

#include "Core_Object.h"
#include "Network_SocketEntry.h"
#include "PAL_ThreadManager.h"

#include <cstdint>

namespace Network {

class Qor_Session;

// What the broadcast thread works on. The session owns it and frees it only after the thread
// has ended.
class Qor_Broadcast_Data : public Core::Object {
public:
    Qor_Broadcast_Data(Qor_Session& session, SocketEntry* socket, PAL::Mutex* mutex, unsigned char* message,
                       std::int32_t intervalMs);
    ~Qor_Broadcast_Data() override;
    Qor_Broadcast_Data(const Qor_Broadcast_Data&) = delete;
    Qor_Broadcast_Data& operator=(const Qor_Broadcast_Data&) = delete;

    Qor_Session* session;
    SocketEntry* socket; // key 0; its peer address is the destination
    PAL::Mutex* mutex;   // guards the message
    unsigned char* message;
    std::int32_t interval;
};

// The destination of a broadcast from `local` (both IPv4 in network byte order): scope 1 the
// last byte all ones, scope 2 the last two, scope 3 the last three, any other scope
// 255.255.255.255.
std::uint32_t BroadcastAddress(std::uint32_t local, std::int32_t scope);

} // namespace Network
