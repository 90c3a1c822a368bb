#pragma once
// Streaming of float fields through Core::File as 4-byte little-endian IEEE values, whatever
// the host's byte order.

namespace Core {
class File;
}

namespace Math {
namespace Internal {

// At most this many floats go through one call (a 4x4 matrix).
constexpr int kMaxStreamFloats = 16;

// One write of 4 * count bytes; false when the file did not take them all.
bool WriteFloats(Core::File& file, const float* values, int count);
// One read of 4 * count bytes. The values change only when every byte was read, so a short or
// failed stream loses nothing that was there before.
bool ReadFloats(Core::File& file, float* values, int count);

} // namespace Internal
} // namespace Math
