// Feeds arbitrary bytes to the framing parser as a peer could send them. The first input byte
// chooses how the stream is cut into reads; the rest is the stream. Whatever the cut, the
// parser must give the same messages as for one read, each a byte-exact copy of the stream,
// and refuse exactly the headers whose length is out of bounds.

#include "Network_MessageFraming.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

struct Result {
    std::vector<unsigned char*> messages;
    bool ok = true;
    std::int32_t held = 0;
};

Result Run(const unsigned char* data, std::size_t size, std::uint8_t seed) {
    Result result;
    Network::StreamState state;
    std::uint32_t random = seed;
    std::size_t at = 0;
    while (at < size) {
        // Piece sizes 1 to 64 from a small generator; seed 0 takes the whole stream at once.
        random = random * 1103515245u + 12345u;
        const std::size_t piece = seed == 0 ? size : 1 + (random >> 16) % 64;
        const std::size_t take = piece < size - at ? piece : size - at;
        const bool ok = state.Feed(data + at, take, result.messages);
        at += take;
        if (!ok) {
            result.ok = false;
            break;
        }
    }
    result.held = state.GetHeldBytes();
    return result;
}

void Free(Result& result) {
    for (unsigned char* message : result.messages) Network::FreeMessage(message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t seed = input[0];
    const unsigned char* const stream = input + 1;
    const std::size_t length = size - 1;

    Result cut = Run(stream, length, seed);
    Result whole = Run(stream, length, 0);
    Check(cut.ok == whole.ok);
    Check(cut.messages.size() == whole.messages.size());

    // Messages are consecutive copies of the stream, each of a valid length.
    std::size_t at = 0;
    for (std::size_t i = 0; i < cut.messages.size(); ++i) {
        const std::int32_t total = Network::ReadInt32(cut.messages[i] + 4);
        Check(Network::IsValidMessageLength(total));
        Check(at + static_cast<std::size_t>(total) <= length);
        Check(std::memcmp(cut.messages[i], stream + at, static_cast<std::size_t>(total)) == 0);
        Check(std::memcmp(cut.messages[i], whole.messages[i], static_cast<std::size_t>(total)) == 0);
        at += static_cast<std::size_t>(total);
    }
    if (!cut.ok) {
        // The refused header follows the last message, and states a bad length.
        Check(at + 8 <= length);
        Check(!Network::IsValidMessageLength(Network::ReadInt32(stream + at + 4)));
    } else {
        // What is not a whole message yet is held, never more.
        Check(static_cast<std::size_t>(cut.held) == length - at);
    }
    Free(cut);
    Free(whole);

    // The same bytes as one datagram.
    unsigned char* const message = Network::ParseDatagram(stream, length);
    if (message != nullptr) {
        const std::int32_t total = Network::ReadInt32(message + 4);
        Check(Network::IsValidMessageLength(total) && static_cast<std::size_t>(total) <= length);
        Check(std::memcmp(message, stream, static_cast<std::size_t>(total)) == 0);
        Network::FreeMessage(message);
    } else {
        Check(length < 8 || !Network::IsValidMessageLength(Network::ReadInt32(stream + 4)) ||
              static_cast<std::size_t>(Network::ReadInt32(stream + 4)) > length);
    }
    return 0;
}
