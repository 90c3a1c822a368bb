/*
 * Frames and unframes messages: every message is one block from NewMessage with an 8-byte
 * little-endian header of id and total length. BuildMessage frames outgoing payloads,
 * ParseDatagram copies one message out of a UDP datagram, and StreamState::Feed reassembles
 * messages from TCP bytes that arrive in pieces. Each path checks the stated total length with
 * IsValidMessageLength before anything is allocated.
 */
#include "Network_MessageFraming.h"

#include "Core_ByteOrder.h"
#include "Core_Memory.h"

#include <algorithm>
#include <cstring>

namespace Network {

std::int32_t ReadInt32(const unsigned char* bytes) {
    return static_cast<std::int32_t>(Core::ReadLittleU32(bytes));
}

void WriteInt32(unsigned char* bytes, std::int32_t value) {
    Core::WriteLittleU32(bytes, static_cast<std::uint32_t>(value));
}

bool IsValidMessageLength(std::int32_t totalLength) {
    // For example, 8 (an empty payload) and 1048576 are accepted; 7 and 1048577 are refused.
    return totalLength >= kHeaderSize && totalLength <= kMaxMessageSize;
}

unsigned char* NewMessage(std::size_t size) { return new (__FILE__, __LINE__) unsigned char[size]; }

void FreeMessage(unsigned char* message) { delete[] message; }

void WriteFrame(unsigned char* out, std::int32_t messageId, const void* payload, std::int32_t length) {
    WriteInt32(out, messageId);
    WriteInt32(out + 4, length + kHeaderSize);
    if (length > 0) std::memcpy(out + kHeaderSize, payload, static_cast<std::size_t>(length));
}

unsigned char* BuildMessage(std::int32_t messageId, const void* payload, std::int32_t length) {
    // The payload limit is compared before 8 is added, so the total stays at most 1048576 and the
    // sum cannot overflow.
    if (length < 0 || length > kMaxMessageSize - kHeaderSize || (length > 0 && payload == nullptr)) return nullptr;
    unsigned char* const message = NewMessage(static_cast<std::size_t>(length) + kHeaderSize);
    WriteFrame(message, messageId, payload, length);
    return message;
}

unsigned char* ParseDatagram(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size < static_cast<std::size_t>(kHeaderSize)) return nullptr;
    const std::int32_t total = ReadInt32(data + 4);
    // A 100-byte datagram stating 60 yields a 60-byte copy; one stating 120 is refused.
    if (!IsValidMessageLength(total) || static_cast<std::size_t>(total) > size) return nullptr;
    unsigned char* const message = NewMessage(static_cast<std::size_t>(total));
    std::memcpy(message, data, static_cast<std::size_t>(total));
    return message;
}

StreamState::~StreamState() { FreeMessage(message_); }

void StreamState::Reset() {
    FreeMessage(message_);
    message_ = nullptr;
    headerBytes_ = 0;
    expected_ = 0;
    received_ = 0;
    failed_ = false;
}

bool StreamState::Feed(const unsigned char* data, std::size_t size, std::vector<unsigned char*>& out,
                       std::int32_t limit) {
    // Once failed, the state refuses every byte until Reset clears the flag.
    if (failed_) return false;
    while (size > 0) {
        if (message_ == nullptr) {
            // A header can arrive over several calls; pieces of 3 and 5 bytes fill header_ before
            // the length is read.
            const std::size_t take = std::min(size, static_cast<std::size_t>(kHeaderSize - headerBytes_));
            std::memcpy(header_ + headerBytes_, data, take);
            headerBytes_ += static_cast<std::int32_t>(take);
            data += take;
            size -= take;
            // The header is still incomplete and every byte has been used, so the partial header
            // waits for the next call.
            if (headerBytes_ < kHeaderSize) break;
            const std::int32_t total = ReadInt32(header_ + 4);
            // The caller's limit can only tighten kMaxMessageSize; the block is not allocated
            // until both checks pass.
            if (!IsValidMessageLength(total) || total > limit) {
                Reset();
                failed_ = true;
                return false;
            }
            // The block is sized to the validated length; every copy below stays inside it.
            message_ = NewMessage(static_cast<std::size_t>(total));
            std::memcpy(message_, header_, kHeaderSize);
            expected_ = total;
            received_ = kHeaderSize;
            headerBytes_ = 0;
        }
        // The copy is bounded by what the message still lacks. Bytes past it stay for the next
        // pass of the loop, which starts a new header.
        const std::size_t take = std::min(size, static_cast<std::size_t>(expected_ - received_));
        std::memcpy(message_ + received_, data, take);
        received_ += static_cast<std::int32_t>(take);
        data += take;
        size -= take;
        if (received_ == expected_) {
            // The finished block now belongs to `out`, and the state starts a fresh message.
            out.push_back(message_);
            message_ = nullptr;
            expected_ = 0;
            received_ = 0;
        }
    }
    return true;
}

} // namespace Network
