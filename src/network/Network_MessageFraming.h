#pragma once
// The frame of every message the engine sends or receives, on TCP and UDP alike:
//
//   offset 0  int32 message id      little-endian
//   offset 4  int32 total length    little-endian, payload length + 8
//   offset 8  payload               total length - 8 bytes
//
// A message in memory is one block of exactly its total length, allocated by NewMessage and
// freed by FreeMessage (the array delete), so that a callback keeping one can free it itself.
// Lengths come from the peer: a total length below 8 or above kMaxMessageSize is refused where
// it enters, and nothing is ever allocated or copied for it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Network {

constexpr std::int32_t kHeaderSize = 8;
// Largest total length accepted or sent: 1 MiB.
constexpr std::int32_t kMaxMessageSize = 1 << 20;

std::int32_t ReadInt32(const unsigned char* bytes);
void WriteInt32(unsigned char* bytes, std::int32_t value);

bool IsValidMessageLength(std::int32_t totalLength);

unsigned char* NewMessage(std::size_t size);
void FreeMessage(unsigned char* message);

// Writes {messageId, length + 8, payload} to `out`, which holds at least length + 8 bytes.
void WriteFrame(unsigned char* out, std::int32_t messageId, const void* payload, std::int32_t length);
// A new message framing the payload; null for a negative length, a total above the maximum,
// or missing payload bytes.
unsigned char* BuildMessage(std::int32_t messageId, const void* payload, std::int32_t length);

// The message one datagram carries: a copy of its first total-length bytes (what follows is
// ignored). Null when the datagram is shorter than a header or than the length it states, or
// when that length is outside [8, kMaxMessageSize].
unsigned char* ParseDatagram(const unsigned char* data, std::size_t size);

// Reassembly of the messages of one TCP stream. Bytes go in as they arrive, in any pieces;
// each complete message comes out as its own block, in stream order.
class StreamState {
public:
    StreamState() = default;
    ~StreamState();
    StreamState(const StreamState&) = delete;
    StreamState& operator=(const StreamState&) = delete;

    // Appends every message these bytes complete. False once a header states a length outside
    // [8, limit] (limit at most kMaxMessageSize): the stream cannot be trusted after it, so the
    // state drops what it holds and refuses further bytes until Reset. Messages completed
    // before the bad header are still appended.
    bool Feed(const unsigned char* data, std::size_t size, std::vector<unsigned char*>& out,
              std::int32_t limit = kMaxMessageSize);
    // No part of a message is held.
    bool IsBetweenMessages() const { return headerBytes_ == 0 && message_ == nullptr; }
    bool HasFailed() const { return failed_; }
    // Bytes that complete the message being assembled; 0 when none is begun past its header.
    std::int32_t GetMissingBytes() const { return message_ != nullptr ? expected_ - received_ : 0; }
    // Bytes of the message being assembled that are held (header included).
    std::int32_t GetHeldBytes() const { return message_ != nullptr ? received_ : headerBytes_; }
    void Reset();

private:
    unsigned char header_[kHeaderSize] = {};
    std::int32_t headerBytes_ = 0;
    // The message being assembled: exactly expected_ bytes, of which received_ are filled.
    unsigned char* message_ = nullptr;
    std::int32_t expected_ = 0;
    std::int32_t received_ = 0;
    bool failed_ = false;
};

} // namespace Network
