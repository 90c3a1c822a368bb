#pragma once
// Unsigned values stored least significant byte first, as the file formats the engine reads
// (bitmaps, icons, sound files) and its own records (input snapshots, message framing) store
// them, read from and written to bytes the caller has checked are there.

#include <cstdint>

namespace Core {

// The 16-bit value in p[0..1].
inline std::uint32_t ReadLittleU16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

// The 32-bit value in p[0..3].
inline std::uint32_t ReadLittleU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Stores value in p[0..3].
inline void WriteLittleU32(unsigned char* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace Core
