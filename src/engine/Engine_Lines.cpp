/*
 * Stores segments as consecutive point pairs and hands them, with the world matrix, colour and
 * opacity, to the shared line submission.
 */
#include "Engine_Lines.h"

#include "Internal_Drawable.h"

namespace Engine {

Lines::Lines() = default;

Lines::Lines(const Lines& other) : Node(other), color(other.color), opacity(other.opacity), points_(other.points_) {}

Lines::~Lines() = default;

Lines* Lines::Clone() { return CORE_NEW Lines(*this); }

void Lines::RenderSelf() {
    // An invisible node submits nothing.
    if (IsVisible()) SubmitLineSegments(points_, worldMatrix, color, opacity, hudObject);
}

void Lines::AddSegment(const Math::Vector3D& start, const Math::Vector3D& end) {
    // Start then end keeps every pair aligned on even indices.
    points_.push_back(start);
    points_.push_back(end);
}

} // namespace Engine
