#include "Brackwell_Line.h"

namespace Brackwell {

Line::Line(const Math::Point2D&, const Math::Point2D&) {}
Line::Line() = default;
Line::Line(const Line& other) : GameObject(other) {}
Line::~Line() = default;
Core::Object* Line::Create() { return CORE_NEW Line; }
Line* Line::Clone() { return CORE_NEW Line(*this); }
void Line::Save(Core::File* file) { GameObject::Save(file); }
void Line::Load(Core::File* file) { GameObject::Load(file); }
void Line::ApplyColor(float) {}

} // namespace Brackwell
