/*
 * Measures a point against circles and lines by plain distance; DistanceToLine defers to
 * ProjectOntoLine.
 */
#include "Math_Point2D.h"

#include "Math_Circle2D.h"
#include "Math_Line2D.h"

namespace Math {

float Point2D::Distance(const Point2D& o) const { return (*this - o).Length(); }

Classification Point2D::ClassifyToCircle(const Circle2D& circle) const {
    const float d = Distance(circle.center);
    // These are exact float comparisons: only a distance equal to the radius bit for bit counts as
    // on the circle.
    if (circle.radius < d) return Classification::Outside;
    if (circle.radius > d) return Classification::Inside;
    return Classification::Intersecting;
}

float Point2D::ProjectOntoLine(const Point2D& origin, const Vector2D& direction, Point2D& foot) const {
    const float len2 = direction.x * direction.x + direction.y * direction.y;
    if (len2 == 0.0f) {
        // A line without direction is just its origin; dividing by len2 would leave NaN in the foot.
        foot = origin;
    } else {
        // k is direction . (point - origin), and the foot is origin + direction * k / len2. For
        // example, with origin (0, 0), direction (2, 0) and point (3, 4), len2 is 4, k is 6, the
        // foot is (3, 0) and the distance is 4.
        const float k = direction.x * (x - origin.x) + direction.y * (y - origin.y);
        foot = Point2D(origin.x + direction.x / len2 * k, origin.y + direction.y / len2 * k);
    }
    return Distance(foot);
}

float Point2D::DistanceToLine(const Line2D& line, Point2D& foot) const {
    const Vector2D& v = line.direction;
    if (v.x * v.x + v.y * v.y != 0.0f) ProjectOntoLine(line.point, v, foot);
    return Distance(foot);
}

} // namespace Math
