#pragma once
// The collision engine's axis-aligned rectangle (y up: top is the largest y, bottom the
// smallest) and the operations the engine builds on: overlap, intersection, union, placing a
// local rectangle at a pose, and its saved record.

#include "Math_Point2D.h"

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
// wide and one unit high.
bool IntersectRectangles(const QorRect& a, const QorRect& b, QorRect& out);
// The smallest rectangle holding both.
void UniteRectangles(const QorRect& a, const QorRect& b, QorRect& out);
// The axis-aligned box of `local` turned by `angle` degrees (counter-clockwise) about the local
// origin, then moved by `position`. The box grows with the turn.
void TransformRectangle(const QorRect& local, QorRect& out, const Math::Point2D& position, float angle);

} // namespace Collision2D
