/*
 * Turns each float's bit pattern into four little-endian bytes in a fixed 64-byte buffer, so the
 * stream has the same byte order on every host, and each direction is a single file call.
 */
#include "Internal_FloatStream.h"

#include "Core_File.h"

#include <cstdint>
#include <cstring>

namespace Math {
namespace Internal {

bool WriteFloats(Core::File& file, const float* values, int count) {
    if (count < 0 || count > kMaxStreamFloats) return false;
    unsigned char bytes[kMaxStreamFloats * 4] = {};
    for (int i = 0; i < count; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &values[i], 4);
        // Byte k holds bits 8k to 8k+7, lowest first: 1.0f, with bits 0x3F800000, is written as 00
        // 00 80 3F.
        for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<unsigned char>(bits >> (8 * k));
    }
    return file.Write(bytes, count * 4);
}

bool ReadFloats(Core::File& file, float* values, int count) {
    if (count < 0 || count > kMaxStreamFloats) return false;
    unsigned char bytes[kMaxStreamFloats * 4] = {};
    if (!file.Read(bytes, count * 4)) return false;
    for (int i = 0; i < count; ++i) {
        std::uint32_t bits = 0;
        for (int k = 0; k < 4; ++k) bits |= static_cast<std::uint32_t>(bytes[i * 4 + k]) << (8 * k);
        std::memcpy(&values[i], &bits, 4);
    }
    return true;
}

} // namespace Internal
} // namespace Math
