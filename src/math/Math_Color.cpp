/*
 * Streams a colour's four channels in r, g, b, a order through the shared float stream.
 */
#include "Math_Color.h"

#include "Core_File.h"
#include "Internal_FloatStream.h"

namespace Math {

Core::File& operator<<(Core::File& file, const Color& c) {
    const float values[4] = {c.r, c.g, c.b, c.a};
    Internal::WriteFloats(file, values, 4);
    return file;
}

Core::File& operator>>(Core::File& file, Color& c) {
    // Seeded with the current channels; c is replaced only after all 16 bytes were read.
    float values[4] = {c.r, c.g, c.b, c.a};
    if (Internal::ReadFloats(file, values, 4)) c = Color(values[0], values[1], values[2], values[3]);
    return file;
}

} // namespace Math
