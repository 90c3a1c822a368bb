/*
 * Builds event records and applies the delivery rule. Make reads the message id and lengths from a
 * framed buffer's header, FreeBuffer releases that buffer, and DeliverEvent decides after the
 * callback whether it is freed.
 */
#include "Network_NetworkEvent.h"

#include "Network_MessageFraming.h"

namespace Network {

NetworkEvent NetworkEvent::Make(std::int32_t kind, Qor_Session* session, NetworkCallback callback, std::int32_t key,
                                SocketEntry* socket, const SocketAddress& address, unsigned char* buffer, bool flag) {
    NetworkEvent event;
    event.kind = kind;
    event.session = session;
    event.callback = callback;
    event.key = key;
    event.socket = socket;
    event.address = address;
    event.flag = flag;
    if (buffer != nullptr) {
        // Every buffer reaching here was framed or validated by the engine.
        event.buffer = buffer;
        event.messageId = ReadInt32(buffer);
        event.bufferLength = ReadInt32(buffer + 4);
        event.payload = buffer + kHeaderSize;
        // For example, a 20-byte buffer gives a 12-byte payload starting at offset 8.
        event.payloadLength = event.bufferLength - kHeaderSize;
    }
    return event;
}

void NetworkEvent::FreeBuffer() {
    FreeMessage(buffer);
    buffer = nullptr;
    bufferLength = 0;
    payload = nullptr;
    payloadLength = 0;
}

void DeliverEvent(NetworkEvent& event) {
    if (event.kind == EventMessageReceived) {
        // With no callback the message's buffer is freed at once.
        if (event.callback != nullptr && !event.callback(&event)) return; // the callback keeps the buffer
        event.FreeBuffer();
        return;
    }
    // Other kinds hold no buffer to free, so the callback's result does not matter here.
    if (event.callback != nullptr) event.callback(&event);
}

} // namespace Network
