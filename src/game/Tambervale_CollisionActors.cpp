/*
 * Builds collision actors from fixed row tables spread over six parts. Each frame row of an actor
 * gives a bounding rectangle, and the segment rows with the same actor, animation and frame give
 * that frame's line segments. Build makes one actor by index, adding animations as its frame rows
 * reach new animation numbers, and BuildAll hands every actor from 0 to kCount - 1 to a sink in
 * index order.
 */
#include "Tambervale_CollisionActors.h"

#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionFrame.h"
#include "Internal_CollisionActorRows.h"
#include "Math_Point2D.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace CollisionActorRows {

const Part& GetPart(int index) {
    // Built once on the first call and kept; index must lie from 0 to kPartCount - 1, which the
    // actor lookup keeps by clamping.
    static const Part kParts[kPartCount] = {Part0(), Part1(), Part2(), Part3(), Part4(), Part5()};
    return kParts[index];
}

} // namespace CollisionActorRows

namespace {

using namespace CollisionActorRows;

// Ten actors to a file; the last file holds the six from 50 on.
const Part& PartOfActor(int index) { return GetPart(std::min(index / 10, kPartCount - 1)); }

std::unique_ptr<Collision2D::CollisionFrame> BuildFrame(const Part& part, const FrameRow& row) {
    std::unique_ptr<Collision2D::CollisionFrame> frame(CORE_NEW Collision2D::CollisionFrame);
    frame->SetBoundingRectangle(Collision2D::QorRect(row.rect.top, row.rect.left, row.rect.right, row.rect.bottom),
                                row.flips);
    // Every segment row of the part is scanned for each frame, so segments keep their table order
    // inside the frame and the work grows with frames times segments.
    for (std::size_t i = 0; i < part.segmentCount; ++i) {
        const SegmentRow& segment = part.segments[i];
        if (segment.actor != row.actor || segment.animation != row.animation || segment.frame != row.frame) continue;
        frame->AddLineSegment(Math::Point2D(segment.a.x, segment.a.y), Math::Point2D(segment.b.x, segment.b.y),
                              segment.userId, segment.flips);
    }
    return frame;
}

} // namespace

Collision2D::OwnedCollisionActor CollisionActors::Build(int index) {
    // An index out of range gives a null actor instead of a read past the tables.
    if (index < 0 || index >= kCount) return nullptr;
    const Part& part = PartOfActor(index);
    Collision2D::OwnedCollisionActor actor(CORE_NEW Collision2D::CollisionActor);
    for (std::size_t i = 0; i < part.frameCount; ++i) {
        const FrameRow& row = part.frames[i];
        if (row.actor != index) continue;
        // An actor's rows run in animation order: a new animation starts with its first frame.
        while (actor->animations.size() <= static_cast<std::size_t>(row.animation)) {
            std::unique_ptr<Collision2D::CollisionAnimation> animation(CORE_NEW Collision2D::CollisionAnimation);
            // The unique_ptr lets go only after the add returns, so a throw inside the add still
            // frees the animation; the frame below is handled the same way.
            actor->AddCollisionAnimation(animation.get());
            animation.release();
        }
        std::unique_ptr<Collision2D::CollisionFrame> frame = BuildFrame(part, row);
        actor->animations[static_cast<std::size_t>(row.animation)]->AddCollisionFrame(frame.get());
        frame.release();
    }
    return actor;
}

void CollisionActors::BuildAll(const Sink& sink) {
    // An index that has no rows in its part still yields an actor, with no animations.
    for (int index = 0; index < kCount; ++index) sink(index, Build(index));
}
