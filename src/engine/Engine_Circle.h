#pragma once
// The scene-graph leaf that draws a circle outline around its origin, in the z = 0 plane: line
// segments generated from a radius and an angle step, drawn as one render item of lines with
// no mesh and no frustum test.
//
// It saves as a plain node and reports "Engine::Node"; its points are not saved.

#include "Engine_Node.h"
#include "Math_Color.h"
#include "Math_Vector3D.h"

#include <vector>

namespace Engine {

class Circle : public Node {
public:
    // Generate(radius, stepDegrees); white, opaque. A step of 0 or less leaves no segments.
    Circle(float radius, int stepDegrees);
    // The node part, the points, colour and opacity.
    Circle(const Circle& other);
    ~Circle() override;

    Circle* Clone() override;
    // Takes the parent's world matrix; nothing else (no callback, no controllers, no bounds).
    void Update(float) override { worldMatrix = ParentWorldMatrix(); }
    void Draw(const Math::Frustum*) override { RenderSelf(); }
    void RenderSelf() override;
    void RenderTree() override { RenderSelf(); }

    // Replaces the outline: 360 div stepDegrees + 1 segments counter-clockwise from (radius, 0),
    // the first of zero length; a step that does not divide 360 leaves the outline open after the
    // last multiple not above 360. False, and the outline unchanged, for a step of 0 or less.
    bool Generate(float radius, int stepDegrees);
    const std::vector<Math::Vector3D>& GetPoints() const { return points_; }

    // Written by the framework every frame; the colour's own alpha does not reach the draw.
    Math::Color color = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    float opacity = 1.0f;

private:
    std::vector<Math::Vector3D> points_;
};

} // namespace Engine
