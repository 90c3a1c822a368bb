#pragma once
// Builds collision actors for the tests, frame by frame, and owns them the way the game's
// collision assets do.

#include "Collision_CollisionActor.h"
#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionFrame.h"

#include <memory>

namespace CollisionTest {

using OwnedActor = Collision2D::OwnedCollisionActor;

class ActorBuilder {
public:
    ActorBuilder() : actor_(CORE_NEW Collision2D::CollisionActor) {}

    // Starts the next animation; frames go to the last one started.
    ActorBuilder& Animation() {
        actor_->AddCollisionAnimation(CORE_NEW Collision2D::CollisionAnimation);
        return *this;
    }
    // A new frame with its rectangle (mirrored variants made); shapes are added to the result.
    Collision2D::CollisionFrame& Frame(const Collision2D::QorRect& rect) {
        Collision2D::CollisionFrame* const frame = CORE_NEW Collision2D::CollisionFrame;
        frame->SetBoundingRectangle(rect, true);
        actor_->animations.back()->AddCollisionFrame(frame);
        return *frame;
    }
    OwnedActor Build() { return std::move(actor_); }

private:
    OwnedActor actor_;
};

} // namespace CollisionTest
