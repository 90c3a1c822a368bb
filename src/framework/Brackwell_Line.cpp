/*
 * Keeps a game object's drawing in one Engine::Lines node holding a single segment, hung under the
 * object's node. Construction or Load builds the node, the setters and getters work on its first
 * segment, ApplyColor copies the object's opacity and modulation colour onto it, and Save and Load
 * store the two end points after the GameObject data.
 */
#include "Brackwell_Line.h"

#include "Core_File.h"

namespace Brackwell {

namespace {
CORE_REGISTER_CLASS("Brackwell::Line", &Line::Create);
}

Line::Line(const Math::Point2D& start, const Math::Point2D& end) { AttachNode(start, end); }

Line::Line() = default;

// The copy gets its own clone of the source's segment node, attached under the copied node; a
// source without one gives a copy without one.
Line::Line(const Line& other) : GameObject(other) {
    if (other.lines) {
        lines = other.lines->Clone();
        node->AddChild(lines);
    }
}

Line::~Line() = default;

Core::Object* Line::Create() { return CORE_NEW Line; }

Line* Line::Clone() { return CORE_NEW Line(*this); }

void Line::AttachNode(const Math::Point2D& start, const Math::Point2D& end) {
    // Any previous segment node is detached first, so the object never shows more than one.
    if (lines) node->RemoveChild(lines);
    lines = CORE_NEW Engine::Lines;
    lines->AddSegment(Math::Vector3D(start.x, start.y, 0.0f), Math::Vector3D(end.x, end.y, 0.0f));
    node->AddChild(lines);
}

void Line::SetStart(const Math::Point2D& p) {
    // Without a node the call does nothing; otherwise only segment 0 moves.
    if (lines) lines->SetSegmentStart(0, Math::Vector3D(p.x, p.y, 0.0f));
}

void Line::SetEnd(const Math::Point2D& p) {
    if (lines) lines->SetSegmentEnd(0, Math::Vector3D(p.x, p.y, 0.0f));
}

Math::Point2D Line::GetStart() const {
    if (!lines) return Math::Point2D();
    const Math::Vector3D* const p = lines->GetSegmentStart(0);
    return Math::Point2D(p->x, p->y);
}

Math::Point2D Line::GetEnd() const {
    if (!lines) return Math::Point2D();
    const Math::Vector3D* const p = lines->GetSegmentEnd(0);
    return Math::Point2D(p->x, p->y);
}

void Line::ApplyColor(float) {
    if (!lines) return;
    lines->opacity = opacity;
    lines->color = modulationColor;
}

void Line::Save(Core::File* file) {
    GameObject::Save(file);
    const Math::Point2D start = GetStart();
    const Math::Point2D end = GetEnd();
    file->WriteValue(start.x);
    file->WriteValue(start.y);
    file->WriteValue(end.x);
    file->WriteValue(end.y);
}

void Line::Load(Core::File* file) {
    GameObject::Load(file);
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The four floats come in the order Save writes them: start x, start y, end x, end y.
    for (float& value : values) file->ReadValue(value);
    // After a failed read the object keeps whatever node it had.
    if (file->Failed()) return;
    AttachNode(Math::Point2D(values[0], values[1]), Math::Point2D(values[2], values[3]));
    // Re-applies the object's own visibility so that it also reaches the newly built node.
    SetVisible(GetVisible());
}

} // namespace Brackwell
