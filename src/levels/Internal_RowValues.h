#pragma once
// The level tables' plain values as the engine's math types.

#include "Math_Color.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"
#include "Tambervale_LevelRows.h"

namespace LevelRows {

inline Math::Point2D ToPoint(const Point& p) { return Math::Point2D(p.x, p.y); }
inline Math::Vector2D ToVector(const Scale& s) { return Math::Vector2D(s.x, s.y); }
inline Math::Color ToColor(const Color& c) { return Math::Color(c.r, c.g, c.b, c.a); }

} // namespace LevelRows
