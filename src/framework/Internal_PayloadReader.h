#pragma once
// Builds and reads network payloads. The reader takes the fields of a received payload in order. Every read is checked against the
// payload's length: a read past the end fails the reader, reads nothing and leaves the output
// as it was; every later read fails too. Integers are in the machine's byte order, as peers of
// the session layer write them.

#include "Core_String.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Brackwell {
namespace Internal {

class PayloadReader {
public:
    PayloadReader(const unsigned char* data, std::int32_t length)
        : data_(data), size_(data != nullptr && length > 0 ? static_cast<std::size_t>(length) : 0u) {}

    bool ReadInt32(std::int32_t& out) { return ReadBytes(&out, sizeof(out)); }
    bool ReadUInt8(std::uint8_t& out) { return ReadBytes(&out, sizeof(out)); }
    bool ReadBytes(void* out, std::size_t count) {
        if (failed_ || count > Remaining()) return Fail();
        if (count > 0) std::memcpy(out, data_ + at_, count);
        at_ += count;
        return true;
    }
    bool Skip(std::size_t count) {
        if (failed_ || count > Remaining()) return Fail();
        at_ += count;
        return true;
    }
    // A text ended by a zero byte that lies inside the payload; the reader moves past the zero.
    bool ReadText(Core::String& out) {
        if (failed_) return false;
        const void* const zero = std::memchr(data_ + at_, 0, Remaining());
        if (zero == nullptr) return Fail();
        const std::size_t length = static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - (data_ + at_));
        out = Core::String(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length + 1;
        return true;
    }

    const unsigned char* Here() const { return data_ + at_; }
    std::size_t Remaining() const { return size_ - at_; }
    std::size_t Position() const { return at_; }
    bool Failed() const { return failed_; }

private:
    bool Fail() {
        failed_ = true;
        return false;
    }

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Appends an int32 in the machine's byte order.
inline void AppendInt32(std::vector<unsigned char>& out, std::int32_t value) {
    unsigned char bytes[sizeof(value)] = {};
    std::memcpy(bytes, &value, sizeof(value));
    out.insert(out.end(), bytes, bytes + sizeof(value));
}

// Appends the text and its terminating zero.
inline void AppendText(std::vector<unsigned char>& out, const Core::String& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

} // namespace Internal
} // namespace Brackwell
