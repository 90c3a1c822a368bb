#include "Engine_Circle.h"

#include "Internal_Drawable.h"
#include "Math_Matrix4x4.h"

namespace Engine {

Circle::Circle(float radius, int stepDegrees) { Generate(radius, stepDegrees); }

Circle::Circle(const Circle& other) : Node(other), color(other.color), opacity(other.opacity), points_(other.points_) {}

Circle::~Circle() = default;

Circle* Circle::Clone() { return CORE_NEW Circle(*this); }

void Circle::RenderSelf() {
    if (IsVisible()) SubmitLineSegments(points_, worldMatrix, color, opacity, hudObject);
}

bool Circle::Generate(float radius, int stepDegrees) {
    // The loop only moves by the step: anything else would never end.
    if (stepDegrees <= 0) return false;
    points_.clear();
    const Math::Vector3D start(radius, 0.0f, 0.0f);
    Math::Vector3D previous = start;
    // angle never passes 360 before the step is added, so it cannot overflow.
    for (int angle = 0; angle <= 360; angle += stepDegrees) {
        const Math::Vector3D current = Math::Matrix4x4::RotationZ(static_cast<float>(angle)) * start;
        points_.push_back(previous);
        points_.push_back(current);
        previous = current;
    }
    return true;
}

} // namespace Engine
