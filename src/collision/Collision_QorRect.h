#pragma once
// The collision engine's axis-aligned rectangle (y up: top is the largest y, bottom the
// smallest) and the operations the engine builds on: overlap, intersection, union, placing a
// local rectangle at a pose, and its saved record.

#include "Math_Point2D.h"

#include <algorithm>

namespace Core {
class File;
}

namespace Collision2D {

struct QorRect {
    QorRect() = default;
    QorRect(float top_, float left_, float right_, float bottom_)
        : top(top_), left(left_), right(right_), bottom(bottom_) {}

    bool operator==(const QorRect& o) const {
        return top == o.top && left == o.left && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const QorRect& o) const { return !(*this == o); }

    // top, left, right, bottom as 4-byte floats (16 bytes).
    bool Save(Core::File* file) const;
    // False, with the rectangle unchanged, when the stream holds fewer than 16 bytes.
    bool Load(Core::File* file);

    float top = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// Closed ranges: rectangles that only touch at an edge or a corner overlap. Range tests: for
// well-formed rectangles they equal the four plain comparisons, and they define the answer for
// rectangles that are not well formed. Inline: the broad phase asks it for every pair.
inline bool RectanglesOverlap(const QorRect& a, const QorRect& b) {
    const auto inRange = [](float value, float low, float high) { return value >= low && value <= high; };
    const bool xMeets = inRange(b.right, a.left, a.right) || inRange(b.left, a.left, a.right) ||
                        (a.left >= b.left && a.right <= b.right);
    if (!xMeets) return false;
    return inRange(b.bottom, a.bottom, a.top) || inRange(b.top, a.bottom, a.top) ||
           (a.top <= b.top && a.bottom >= b.bottom);
}
// Writes the overlap of a and b to out in every case; true only when it is at least one unit
// wide and one unit high. A size that truncates toward zero to more than 0 is one of at least
// 1; comparing the float avoids converting a huge or NaN size to an integer.
inline bool IntersectRectangles(const QorRect& a, const QorRect& b, QorRect& out) {
    out.right = std::min(a.right, b.right);
    out.bottom = std::max(a.bottom, b.bottom);
    out.left = std::max(a.left, b.left);
    out.top = std::min(a.top, b.top);
    return (out.right - out.left) >= 1.0f && (out.top - out.bottom) >= 1.0f;
}

// The smallest rectangle holding both.
inline void UniteRectangles(const QorRect& a, const QorRect& b, QorRect& out) {
    out.top = std::max(a.top, b.top);
    out.bottom = std::min(a.bottom, b.bottom);
    out.left = std::min(a.left, b.left);
    out.right = std::max(a.right, b.right);
}

// The axis-aligned box of `local` turned by `angle` degrees about the local origin, without
// the move (a turn by 0 or 360 degrees is handled by the caller).
void TurnRectangle(const QorRect& local, QorRect& out, float angle);

// The axis-aligned box of `local` turned by `angle` degrees (counter-clockwise) about the local
// origin, then moved by `position`. The box grows with the turn. Inline for the unturned box,
// which every frame of most objects places twice.
inline void TransformRectangle(const QorRect& local, QorRect& out, const Math::Point2D& position, float angle) {
    if (angle == 0.0f || angle == 360.0f) {
        out = local;
    } else {
        TurnRectangle(local, out, angle);
    }
    out.top += position.y;
    out.bottom += position.y;
    out.left += position.x;
    out.right += position.x;
}

} // namespace Collision2D
