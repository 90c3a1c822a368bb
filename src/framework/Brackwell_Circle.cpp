/*
 * Draws a game object as a circle outline, held in an engine circle node that is a child of its
 * render node. The radius is stored beside the node. SetRadius regenerates the existing outline,
 * while AttachNode replaces the node outright. Copies clone the node, Save writes the radius after
 * the GameObject data, and Load rebuilds the node from that radius. ApplyColor copies the object's
 * opacity and modulation colour onto the node.
 */
#include "Brackwell_Circle.h"

#include "Core_File.h"

#include <cmath>

namespace Brackwell {

namespace {
CORE_REGISTER_CLASS("Brackwell::Circle", &Circle::Create);
}

Circle::Circle(float r) { AttachNode(r); }

Circle::Circle() = default;

Circle::Circle(const Circle& other) : GameObject(other), radius(other.radius) {
    if (other.circle) {
        circle = other.circle->Clone();
        node->AddChild(circle);
    }
}

Circle::~Circle() = default;

Core::Object* Circle::Create() { return CORE_NEW Circle; }

Circle* Circle::Clone() { return CORE_NEW Circle(*this); }

void Circle::AttachNode(float r) {
    // Any earlier outline is detached first, so the render node never carries two of them.
    if (circle) node->RemoveChild(circle);
    radius = r;
    circle = CORE_NEW Engine::Circle(r, kStepDegrees);
    node->AddChild(circle);
}

void Circle::SetRadius(float r) {
    radius = r;
    // Without a node, only the stored radius changes.
    if (circle) circle->Generate(r, kStepDegrees);
}

void Circle::ApplyColor(float) {
    // A circle made with the default constructor and never loaded has no node, so colour has
    // nothing to act on.
    if (!circle) return;
    circle->opacity = opacity;
    circle->color = modulationColor;
}

void Circle::Save(Core::File* file) {
    GameObject::Save(file);
    file->WriteValue(radius);
}

void Circle::Load(Core::File* file) {
    GameObject::Load(file);
    float r = 0.0f;
    // A radius that is not a finite number would build no sensible outline.
    if (!file->ReadValue(r) || !std::isfinite(r)) return;
    AttachNode(r);
    // Applies the object's current visibility again now that the new node is attached.
    SetVisible(GetVisible());
}

} // namespace Brackwell
