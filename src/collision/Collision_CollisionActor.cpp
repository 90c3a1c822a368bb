/*
 * Looks up, saves, loads and frees the collision animations of an actor. Lookups return null for
 * an index outside the list. Saving and loading go through the shared list helpers, and load is
 * handed DeleteAnimation to dispose of what it made when it fails. ReleaseCollisionActor uses the
 * same helper, so frames go before their animation.
 */
#include "Collision_CollisionActor.h"

#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionFrame.h"
#include "Core_File.h"
#include "Internal_SavedList.h"

#include <cstdint>

namespace Collision2D {

namespace {

// The smallest animation record: an empty frame count.
constexpr std::uint64_t kMinimumAnimationBytes = 4;

// The animation's own destructor frees only its list.
void DeleteAnimation(CollisionAnimation* animation) {
    for (CollisionFrame* frame : animation->frames) delete frame;
    delete animation;
}

} // namespace

CollisionAnimation* CollisionActor::GetAnimationByIndex(int index) const {
    // The sign test comes first, so -1 never reaches the cast and wraps to a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= animations.size()) return nullptr;
    return animations[static_cast<std::size_t>(index)];
}

CollisionFrame* CollisionActor::GetFrame(int animation, int frame) const {
    const CollisionAnimation* const found = GetAnimationByIndex(animation);
    return found != nullptr ? found->GetFrameByIndex(frame) : nullptr;
}

bool CollisionActor::Save(Core::File* file) const { return Internal::SaveEntries(file, animations); }

bool CollisionActor::Load(Core::File* file) {
    return Internal::LoadEntries<CollisionAnimation>(file, animations, kMinimumAnimationBytes, DeleteAnimation);
}

void ReleaseCollisionActor(CollisionActor* actor) {
    if (actor == nullptr) return;
    for (CollisionAnimation* animation : actor->animations) DeleteAnimation(animation);
    delete actor;
}

} // namespace Collision2D
