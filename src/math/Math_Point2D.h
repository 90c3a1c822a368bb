#pragma once
// A 2D position. It has the vector's layout and operations; what differs is that a 3x3 matrix
// translates it, and that it can be measured against circles and lines.

#include "Math_Classification.h"
#include "Math_Vector2D.h"

namespace Math {

class Circle2D;
class Line2D;

class Point2D : public Vector2D {
public:
    Point2D() = default;
    Point2D(float x_, float y_) : Vector2D(x_, y_) {}
    // A vector's components taken as a position (the results of the shared operations).
    Point2D(const Vector2D& v) : Vector2D(v) {} // NOLINT: implicit on purpose

    float Distance(const Point2D& o) const;
    // Outside (2) when the radius is below the distance to the centre, Inside (3) when above,
    // Intersecting (0) when exactly equal.
    Classification ClassifyToCircle(const Circle2D& circle) const;
    // Writes the foot of the perpendicular from this point onto the line through origin along
    // direction and returns the distance to it. A zero direction makes the line its origin.
    float ProjectOntoLine(const Point2D& origin, const Vector2D& direction, Point2D& foot) const;
    // As ProjectOntoLine with the line's point and direction, except that a zero direction leaves
    // the foot as the caller passed it; returns the distance to whatever the foot then holds.
    float DistanceToLine(const Line2D& line, Point2D& foot) const;
};

// The vector from b to a.
inline Vector2D operator-(const Point2D& a, const Point2D& b) { return Vector2D(a.x - b.x, a.y - b.y); }
// A point moved by a vector stays a point.
inline Point2D operator+(const Point2D& p, const Vector2D& v) { return Point2D(p.x + v.x, p.y + v.y); }
inline Point2D operator-(const Point2D& p, const Vector2D& v) { return Point2D(p.x - v.x, p.y - v.y); }

} // namespace Math
