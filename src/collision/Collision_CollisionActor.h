#pragma once
// The collision model of one kind of sprite: its collision animations in the order of the
// sprite's animations. Built once per level by the game's actor builders, shared by every
// dynamic object of that kind of sprite, saved with the game's state.
//
// Ownership: the actor's and the animations' lists do not own their entries. The one owner of
// an actor (the game's collision assets) releases it with ReleaseCollisionActor, which deletes
// every frame of every animation, then each animation, then the actor.

#include "Core_Memory.h"

#include <memory>
#include <vector>

namespace Core {
class File;
}

namespace Collision2D {

class CollisionAnimation;
class CollisionFrame;

class CollisionActor : public Core::Base {
public:
    CollisionActor() = default;
    CollisionActor(const CollisionActor&) = delete;
    CollisionActor& operator=(const CollisionActor&) = delete;
    // Frees only the list.
    ~CollisionActor() = default;

    // Appends; no test for null or repeats.
    void AddCollisionAnimation(CollisionAnimation* animation) { animations.push_back(animation); }
    // The animation at a 0-based index; null past the end.
    CollisionAnimation* GetAnimationByIndex(int index) const;
    // Frame `frame` of animation `animation`; null when either index lies past its list.
    CollisionFrame* GetFrame(int animation, int frame) const;

    // The animation count, then per animation its frame count and frame records.
    bool Save(Core::File* file) const;
    // For a new, empty actor: appends the stored animations and frames. False when the stream
    // ends early or holds a count its bytes cannot meet; the actor then gains nothing.
    bool Load(Core::File* file);

    std::vector<CollisionAnimation*> animations;
};

// Deletes every frame of every animation of the actor, then each animation, then the actor.
// A null actor is ignored.
void ReleaseCollisionActor(CollisionActor* actor);

// Sole ownership of an actor with its animations and frames, until it is handed on with release().
struct CollisionActorDeleter {
    void operator()(CollisionActor* actor) const { ReleaseCollisionActor(actor); }
};
using OwnedCollisionActor = std::unique_ptr<CollisionActor, CollisionActorDeleter>;

} // namespace Collision2D
