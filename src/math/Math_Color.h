#pragma once
// A colour with alpha, each channel a float (normally 0 to 1).

namespace Core {
class File;
}

namespace Math {

class Color {
public:
    // Opaque black, so that a colour is never left unset.
    Color() = default;
    Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }

    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// r, g, b, a, each a 4-byte little-endian float (16 bytes).
Core::File& operator<<(Core::File& file, const Color& c);
// Leaves c unchanged when the read fails (the file then reports Failed()).
Core::File& operator>>(Core::File& file, Color& c);

} // namespace Math
