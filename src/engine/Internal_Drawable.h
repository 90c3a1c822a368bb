#pragma once
// Steps the drawable leaves share: boxes written from their extents, their meshes' one subset,
// the frustum test against the current scene graph, and the hand-over of render items (a line
// list's among them) to the current render queue.

#include "Engine_Mesh.h"
#include "Engine_RenderItem.h"
#include "Math_BoundingBox.h"
#include "Math_Color.h"
#include "Math_Matrix4x4.h"
#include "Math_Vector3D.h"

#include <vector>

namespace Engine {

// The corners of the axis-aligned box from minX to maxX, minY to maxY and minZ to maxZ, in
// Math::BoundingBox's corner order; the centre and planes stay as they were.
void SetBoxCorners(Math::BoundingBox& box, float minX, float maxX, float minY, float maxY, float minZ, float maxZ);

// The one subset of a drawable's mesh: vertices 0 to count - 1, sorted by depth with the
// transparent items.
MeshSubset TransparentRun(int count);

// Whether the current scene graph's frustum has the box (corners in world space) wholly
// outside. False while no scene graph exists.
bool IsWorldBoxOutsideView(const Math::BoundingBox& worldBox);

// The same for a box whose corners are first moved by placement.
bool IsPlacedBoxOutsideView(const Math::BoundingBox& box, const Math::Matrix4x4& placement);

// Submits the item to the current render queue; nothing while no queue exists.
void SubmitToRenderQueue(RenderItem& item);

// Submits the points as independent line segments (two points each) in one colour, with no
// frustum test; nothing for an empty list. The queue reads the list in place when it draws, so
// it must not change before then.
void SubmitLineSegments(const std::vector<Math::Vector3D>& points, const Math::Matrix4x4& world,
                        const Math::Color& color, float opacity, bool overlay);

} // namespace Engine
