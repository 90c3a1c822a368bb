#pragma once
// The scene-graph leaf that draws a list of independent line segments in one colour: one render
// item of lines read straight from its point list, with no mesh and no frustum test.
//
// It saves as a plain node and reports "Engine::Node"; its points are not saved.

#include "Engine_Node.h"
#include "Math_Color.h"
#include "Math_Vector3D.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Lines : public Node {
public:
    // No segments, white, opaque.
    Lines();
    // The node part, the points, colour and opacity.
    Lines(const Lines& other);
    ~Lines() override;

    Lines* Clone() override;
    // Takes the parent's world matrix; nothing else (no callback, no controllers, no bounds).
    void Update(float) override { worldMatrix = ParentWorldMatrix(); }
    void Draw(const Math::Frustum*) override { RenderSelf(); }
    void RenderSelf() override;
    void RenderTree() override { RenderSelf(); }

    // Segment i runs from point 2i to point 2i + 1.
    void AddSegment(const Math::Vector3D& start, const Math::Vector3D& end);
    // None tests i: the segment must exist.
    void SetSegmentStart(std::uint32_t i, const Math::Vector3D& point) { points_[2u * i] = point; }
    void SetSegmentEnd(std::uint32_t i, const Math::Vector3D& point) { points_[2u * i + 1u] = point; }
    Math::Vector3D* GetSegmentStart(std::uint32_t i) { return &points_[2u * i]; }
    Math::Vector3D* GetSegmentEnd(std::uint32_t i) { return &points_[2u * i + 1u]; }
    const std::vector<Math::Vector3D>& GetPoints() const { return points_; }

    // Written by the framework every frame; the colour's own alpha does not reach the draw.
    Math::Color color = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    float opacity = 1.0f;

private:
    std::vector<Math::Vector3D> points_;
};

} // namespace Engine
