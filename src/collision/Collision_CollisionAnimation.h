#pragma once
// The collision frames of one sprite animation, in frame order. The list does not own its
// frames: the owner of the actor releases them (ReleaseCollisionActor).

#include "Core_Memory.h"

#include <vector>

namespace Core {
class File;
}

namespace Collision2D {

class CollisionFrame;

class CollisionAnimation : public Core::Base {
public:
    CollisionAnimation() = default;
    CollisionAnimation(const CollisionAnimation&) = delete;
    CollisionAnimation& operator=(const CollisionAnimation&) = delete;
    // Frees only the list.
    ~CollisionAnimation() = default;

    // Appends; no test for null or repeats.
    void AddCollisionFrame(CollisionFrame* frame) { frames.push_back(frame); }
    // The frame at a 0-based index; null past the end.
    CollisionFrame* GetFrameByIndex(int index) const;

    // The frame count, then each frame's record.
    bool Save(Core::File* file) const;
    // For a new, empty animation: appends the stored frames. False when the stream ends early or
    // the count cannot be met by the bytes left; the animation then gains no frame.
    bool Load(Core::File* file);

    std::vector<CollisionFrame*> frames;
};

} // namespace Collision2D
