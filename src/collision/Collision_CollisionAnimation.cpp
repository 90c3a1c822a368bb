/*
 * Looks up, saves and loads an animation's frames through the shared list helpers. Load checks the
 * stored count against records of at least 76 bytes each: four 16-byte rectangles and three 4-byte
 * counts.
 */
#include "Collision_CollisionAnimation.h"

#include "Collision_CollisionFrame.h"
#include "Core_File.h"
#include "Internal_SavedList.h"

#include <cstdint>

namespace Collision2D {

namespace {

// The smallest frame record: four rectangles and three empty shape counts.
constexpr std::uint64_t kMinimumFrameBytes = 4 * 16 + 3 * 4;

} // namespace

CollisionFrame* CollisionAnimation::GetFrameByIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= frames.size()) return nullptr;
    return frames[static_cast<std::size_t>(index)];
}

bool CollisionAnimation::Save(Core::File* file) const { return Internal::SaveEntries(file, frames); }

bool CollisionAnimation::Load(Core::File* file) {
    // The list does not own its frames, so a failed load deletes the ones it made.
    return Internal::LoadEntries<CollisionFrame>(file, frames, kMinimumFrameBytes,
                                                 [](CollisionFrame* frame) { delete frame; });
}

} // namespace Collision2D
