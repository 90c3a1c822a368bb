#include "Brackwell_Circle.h"

namespace Brackwell {

Circle::Circle(float r) : radius(r) {}
Circle::Circle() = default;
Circle::Circle(const Circle& other) : GameObject(other), radius(other.radius) {}
Circle::~Circle() = default;
Core::Object* Circle::Create() { return CORE_NEW Circle; }
Circle* Circle::Clone() { return CORE_NEW Circle(*this); }
void Circle::Save(Core::File* file) { GameObject::Save(file); }
void Circle::Load(Core::File* file) { GameObject::Load(file); }
void Circle::ApplyColor(float) {}

} // namespace Brackwell
