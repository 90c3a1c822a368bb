#pragma once
// The record that carries everything a session tells its owner, and the requests user threads
// queue for the network thread.

#include "Network_SocketAddress.h"

#include <atomic>
#include <cstdint>

namespace Network {

class Qor_Session;
class SocketEntry;
struct NetworkEvent;

// Receives every event of a session. For a message (kind 3) the result says who frees the
// buffer: true leaves it to the engine, false keeps it (free it with FreeMessage). For every
// other kind the result is ignored.
using NetworkCallback = bool (*)(NetworkEvent* event);

enum EventKind : std::int32_t {
    EventSessionStarted = 0,     // at once, on the thread that started the session
    EventConnectionAccepted = 1, // flag: the accept failed
    EventConnectFinished = 2,    // flag: the connect failed
    EventMessageReceived = 3,
    EventSendFinished = 4,       // flag: the send failed
    EventSocketCreated = 5,      // at once, on the creating thread
    EventSocketClosed = 6,
    EventConnectionClosed = 7,   // an accepted connection; the key is its listener's
    EventSessionStopped = 8,     // at once, on the stopping thread
    EventConnectRequest = 9,     // queued for the network thread, never delivered
    EventSendRequest = 10,
    EventCloseRequest = 11,      // flag: an accepted connection
};

struct NetworkEvent {
    // Built from its parts; the message id, payload and lengths follow from the buffer's header.
    static NetworkEvent Make(std::int32_t kind, Qor_Session* session, NetworkCallback callback, std::int32_t key,
                             SocketEntry* socket, const SocketAddress& address, unsigned char* buffer, bool flag);

    // Frees the buffer and clears buffer, buffer length, payload and payload length.
    void FreeBuffer();

    NetworkCallback callback = nullptr;
    unsigned char* buffer = nullptr; // the whole message, owned while queued
    std::int32_t bufferLength = 0;
    std::int32_t kind = -1;
    Qor_Session* session = nullptr;
    std::int32_t key = -1;
    // The socket of kinds 1, 2 (on success) and 3; valid only during the delivery. Null when
    // the socket was closed before the event was delivered.
    SocketEntry* socket = nullptr;
    SocketAddress address;
    std::int32_t messageId = -1;
    unsigned char* payload = nullptr;
    std::int32_t payloadLength = 0;
    bool flag = false;
    // Close requests of a waiting close: set once the close is carried out and its event
    // queued.
    std::atomic<bool>* completion = nullptr;
};

// The delivery rule: a message's buffer is freed after the callback unless the callback
// returned false; every other kind just reaches the callback.
void DeliverEvent(NetworkEvent& event);

} // namespace Network
