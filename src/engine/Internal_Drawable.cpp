/*
 * Helpers shared by drawable nodes: box corners from extents, the single whole-mesh subset,
 * frustum tests against the current scene graph, and submission to the current render queue. The
 * view test and the submissions look up the scene graph or queue at call time, and they return
 * false or submit nothing when none exists.
 */
#include "Internal_Drawable.h"

#include "Engine_RenderQueue.h"
#include "Engine_SceneGraph.h"

namespace Engine {

void SetBoxCorners(Math::BoundingBox& box, float minX, float maxX, float minY, float maxY, float minZ, float maxZ) {
    // Corners 0 to 3 form the maxY face and 4 to 7 the minY face, each in the same x/z order.
    box.corners[0] = Math::Vector3D(maxX, maxY, maxZ);
    box.corners[1] = Math::Vector3D(minX, maxY, maxZ);
    box.corners[2] = Math::Vector3D(minX, maxY, minZ);
    box.corners[3] = Math::Vector3D(maxX, maxY, minZ);
    box.corners[4] = Math::Vector3D(maxX, minY, maxZ);
    box.corners[5] = Math::Vector3D(minX, minY, maxZ);
    box.corners[6] = Math::Vector3D(minX, minY, minZ);
    box.corners[7] = Math::Vector3D(maxX, minY, minZ);
}

MeshSubset TransparentRun(int count) {
    MeshSubset subset;
    subset.firstIndex = 0;
    // A count of 0 gives lastIndex -1.
    subset.lastIndex = count - 1;
    subset.reserved = -1;
    subset.transparent = true;
    return subset;
}

bool IsWorldBoxOutsideView(const Math::BoundingBox& worldBox) {
    const SceneGraph* const sceneGraph = SceneGraph::GetCurrent();
    return sceneGraph != nullptr && sceneGraph->frustum.ClassifyToBoundingBox(worldBox) == Math::Outside;
}

bool IsPlacedBoxOutsideView(const Math::BoundingBox& box, const Math::Matrix4x4& placement) {
    Math::BoundingBox placed;
    // All eight corners are moved, so a rotated placement tests the rotated box.
    for (int i = 0; i < 8; ++i) placed.corners[i] = placement * box.corners[i];
    return IsWorldBoxOutsideView(placed);
}

void SubmitToRenderQueue(RenderItem& item) {
    RenderQueue* const queue = RenderQueue::GetInstance();
    if (queue != nullptr) queue->Submit(item);
}

void SubmitLineSegments(const std::vector<Math::Vector3D>& points, const Math::Matrix4x4& world,
                        const Math::Color& color, float opacity, bool overlay) {
    if (points.empty()) return;
    RenderItem item;
    // This is a pointer into the vector's storage, not a copy, which is why the points must stay
    // unchanged until the queue draws; count is the number of points.
    item.vertices = &points[0].x;
    item.count = static_cast<int>(points.size());
    item.primitive = Renderer::PrimitiveLines;
    item.worldMatrix = world;
    item.color = Math::Color(color.r, color.g, color.b, opacity);
    item.overlay = overlay;
    SubmitToRenderQueue(item);
}

} // namespace Engine
