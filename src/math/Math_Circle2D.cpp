#include "Math_Circle2D.h"

#include "Core_Memory.h"
#include "Internal_FloatStream.h"
#include "Internal_ScriptPush.h"
#include "Math_LineSegment2D.h"

#include <cmath>

namespace Math {

LuaScript* Circle2D::GetScript() { return nullptr; }

int Circle2D::PushToLua(lua_State* state) { return Internal::PushPrimitiveToLua(state, this, "Circle2D"); }

Classification Circle2D::ClassifyToCircle(const Circle2D& other, Point2D points[2]) const {
    const Point2D& K1 = center;
    const float r1 = radius;
    const float r2 = other.radius;
    const float dx = other.center.x - K1.x;
    const float dy = other.center.y - K1.y;
    const float d2 = dx * dx + dy * dy;
    const float d = std::sqrt(d2);

    if (r2 + d < r1) return Classification::Contains;
    if (d + r1 < r2) return Classification::Inside;
    if (K1 == other.center && r1 == r2) return Classification::Coincident;

    // Touching and crossing are told apart by exact float equality, with no tolerance.
    const float inner = (r1 - r2) * (r1 - r2);
    const float outer = (r1 + r2) * (r1 + r2);
    const bool internallyTangent = d2 == inner;
    if (!internallyTangent && d2 > outer) return Classification::Outside;
    // The centres can differ by so little that d2 underflows to 0; those circles are the same.
    if (d == 0.0f) return Classification::Coincident;

    // a: distance from K1 to the chord (or the touching point) along the line of centres.
    const float a = (d2 + r1 * r1 - r2 * r2) / (2.0f * d);
    // The unit direction K1 to K2. Divided by d itself, so centres closer than 0.0005 still
    // give a unit direction (Vector2D::Normalize would leave it short).
    const Vector2D n(dx / d, dy / d);
    const Point2D M = K1 + n * a;
    if (internallyTangent) {
        points[0] = M;
        return Classification::InternallyTangent;
    }
    if (d2 == outer) {
        points[0] = M;
        return Classification::ExternallyTangent;
    }
    // Rounding near tangency can push a a hair past r1; the chord then has no half-length.
    const float h2 = r1 * r1 - a * a;
    const float h = h2 > 0.0f ? std::sqrt(h2) : 0.0f;
    const Vector2D left(-n.y, n.x);
    points[0] = M + left * h;
    points[1] = M - left * h;
    return Classification::TwoIntersections;
}

Classification Circle2D::ClassifyToLineSegment(const LineSegment2D& segment, Point2D points[2]) const {
    return segment.ClassifyToCircle(*this, points);
}

void Circle2D::Save(Core::File* file) const {
    const float values[3] = {center.x, center.y, radius};
    if (file != nullptr) Internal::WriteFloats(*file, values, 3);
}

bool Circle2D::Load(Core::File* file) {
    float values[3] = {};
    if (file == nullptr || !Internal::ReadFloats(*file, values, 3)) return false;
    center = Point2D(values[0], values[1]);
    radius = values[2];
    return true;
}

} // namespace Math
