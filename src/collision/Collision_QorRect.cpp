/*
 * Writes and reads a rectangle's four edges, and gives the axis-aligned box of a local rectangle
 * turned about its origin, which TransformRectangle then moves into place.
 */
#include "Collision_QorRect.h"

#include "Core_File.h"
#include "Math_Utilities.h"

#include <algorithm>
#include <cmath>

namespace Collision2D {

bool QorRect::Save(Core::File* file) const {
    return file->WriteValue(top) && file->WriteValue(left) && file->WriteValue(right) &&
           file->WriteValue(bottom);
}

bool QorRect::Load(Core::File* file) {
    // Reading into a copy is how a failed read leaves this rectangle as it was.
    QorRect read;
    if (!(file->ReadValue(read.top) && file->ReadValue(read.left) && file->ReadValue(read.right) &&
          file->ReadValue(read.bottom))) {
        return false;
    }
    *this = read;
    return true;
}

void TurnRectangle(const QorRect& local, QorRect& out, float angle) {
    const float radians = angle * Math::kDegreesToRadians;
    const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    const Math::Point2D corners[4] = {{local.right, local.top},
                                      {local.left, local.top},
                                      {local.left, local.bottom},
                                      {local.right, local.bottom}};
    // Local coordinates stay within +-99999.
    QorRect box(-99999.0f, 99999.0f, -99999.0f, 99999.0f);
    // The box starts inside out (top and right at -99999, left and bottom at 99999), so the first
    // corner sets all four edges.
    for (const Math::Point2D& p : corners) {
        // A counter-clockwise turn: at 45 degrees the corner (1, 1) goes to (0, 1.414), so the
        // square from -1 to 1 gives a box from -1.414 to 1.414 on both axes.
        const float x = c * p.x - s * p.y;
        const float y = s * p.x + c * p.y;
        if (x < box.left) box.left = x;
        if (x > box.right) box.right = x;
        if (y < box.bottom) box.bottom = y;
        if (y > box.top) box.top = y;
    }
    out = box;
}

} // namespace Collision2D
