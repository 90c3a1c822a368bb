#pragma once
// A 2D direction, offset or velocity (y up). A plain value: no virtual table, copied freely.
// Math::Point2D shares its layout and operations but is a distinct type, so that a 3x3 matrix
// translates a point and not a vector.

#include "Math_Utilities.h"

#include <cmath>

namespace Core {
class File;
}

namespace Math {

class Vector2D {
public:
    Vector2D() = default;
    Vector2D(float x_, float y_) : x(x_), y(y_) {}

    Vector2D& operator+=(const Vector2D& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2D& operator-=(const Vector2D& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparisons, no tolerance.
    bool operator==(const Vector2D& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vector2D& o) const { return x != o.x || y != o.y; }

    Vector2D operator+(const Vector2D& o) const { return Vector2D(x + o.x, y + o.y); }
    Vector2D operator-(const Vector2D& o) const { return Vector2D(x - o.x, y - o.y); }
    Vector2D operator-() const { return Vector2D(-x, -y); }
    Vector2D operator*(float s) const { return Vector2D(x * s, y * s); }

    void Scale(float sx, float sy) {
        x *= sx;
        y *= sy;
    }
    void SetZero() {
        x = 0.0f;
        y = 0.0f;
    }
    void Negate() {
        x = -x;
        y = -y;
    }
    // Inline, as the collision tests measure and normalise in their innermost loops.
    float Length() const { return std::sqrt(x * x + y * y); }
    float Dot(const Vector2D& o) const { return x * o.x + y * o.y; }
    // Divides by the length when it is at least 0.0005; a shorter vector (the zero vector
    // included) is left as it is, neither zero nor unit.
    void Normalize() { NormalizeByLength(Length()); }
    // Normalize for a caller that has just measured Length(): the same result without measuring
    // again.
    void NormalizeByLength(float length) {
        if (length <= -kEpsilon || length >= kEpsilon) {
            x /= length;
            y /= length;
        }
    }

    // x then y, each a 4-byte little-endian float (8 bytes, no tag).
    void Save(Core::File* file) const;
    // False, with the vector unchanged, when the stream holds fewer than 8 bytes.
    bool Load(Core::File* file);

    float x = 0.0f;
    float y = 0.0f;
};

inline Vector2D operator*(float s, const Vector2D& v) { return Vector2D(v.x * s, v.y * s); }
// No zero test: a zero divisor gives the IEEE result.
inline Vector2D operator/(const Vector2D& v, float s) { return Vector2D(v.x / s, v.y / s); }
inline float Dot(const Vector2D& a, const Vector2D& b) { return a.x * b.x + a.y * b.y; }

// A new unit vector; (0, 0) for the zero vector. Unlike Vector2D::Normalize, a very short but
// non-zero vector is still scaled to unit length.
Vector2D GetNormalized(const Vector2D& v);

Core::File& operator<<(Core::File& file, const Vector2D& v);
// Leaves v unchanged when the read fails (the file then reports Failed()).
Core::File& operator>>(Core::File& file, Vector2D& v);

} // namespace Math
