#pragma once
// Byte helpers of the collision tests: what a record saves, and hand-made streams.

#include "Core_File.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace CollisionTest {

using Bytes = std::vector<unsigned char>;

inline Bytes BytesOf(const Core::MemoryFile& file) {
    const std::vector<char>& b = file.GetBuffer().bytes;
    return Bytes(b.begin(), b.end());
}

template <typename Record>
Bytes SavedBytes(const Record& record) {
    Core::MemoryFile file;
    EXPECT_TRUE(record.Save(&file));
    return BytesOf(file);
}

inline Core::MemoryFile StreamOf(const Bytes& bytes) {
    return Core::MemoryFile(bytes.data(), static_cast<int>(bytes.size()));
}

// Builds a little-endian stream field by field.
class ByteWriter {
public:
    ByteWriter& I(std::int32_t v) { return Raw(&v, 4); }
    ByteWriter& U(std::uint32_t v) { return Raw(&v, 4); }
    ByteWriter& F(float v) { return Raw(&v, 4); }
    ByteWriter& B(std::uint8_t v) { return Raw(&v, 1); }
    ByteWriter& Append(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    Bytes bytes;

private:
    ByteWriter& Raw(const void* p, std::size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), c, c + n);
        return *this;
    }
};

// The first `size` bytes of a stream, for truncation cases.
inline Bytes Truncated(const Bytes& bytes, std::size_t size) { return Bytes(bytes.begin(), bytes.begin() + size); }

} // namespace CollisionTest
