/*
 * Holds one tile's animation as three parallel per-frame lists (image, duration, id) plus a
 * current frame index and the time spent in it. Set fills the lists and restarts the cycle, Update
 * steps the index, and the getters read the lists at that index. Save and Load write and read the
 * same field order. Load builds a separate Tile and copies it over this one only after every check
 * passes.
 */
#include "Collision_Tile.h"

#include "Core_File.h"

namespace Collision2D {

namespace {

// A saved frame: image, duration and id.
constexpr std::uint64_t kFrameBytes = 4 + 4 + 1;

} // namespace

bool Tile::Set(const std::vector<std::int32_t>& frameImages, const std::vector<float>& frameDurations,
               const std::vector<std::uint8_t>& frameIds) {
    // The lengths are compared before anything is assigned, so a refused call leaves the old
    // frames and animation state in place.
    if (frameImages.size() != frameDurations.size() || frameImages.size() != frameIds.size()) return false;
    images = frameImages;
    durations = frameDurations;
    ids = frameIds;
    currentFrame = 0;
    elapsedTime = 0.0f;
    isActivated = true;
    return true;
}

void Tile::Update(float dt) {
    // A tile with fewer than two frames never moves. This also keeps the modulo below off a zero
    // count and keeps durations from being indexed while empty.
    if (!isActivated || images.size() < 2) return;
    elapsedTime += dt;
    // With durations {0.1, 0.2}, elapsed 0.05 and dt 0.07, the sum 0.12 reaches 0.1, so the tile
    // moves to frame 1 with elapsed 0. The extra 0.02 is lost.
    if (elapsedTime >= durations[static_cast<std::size_t>(currentFrame)]) {
        elapsedTime = 0.0f;
        currentFrame = (currentFrame + 1) % GetNumberOfFrames();
    }
}

std::uint8_t Tile::GetCurrentId() const {
    return ids.empty() ? NoTileId : ids[static_cast<std::size_t>(currentFrame)];
}

std::int32_t Tile::GetCurrentImage() const {
    return images.empty() ? 0 : images[static_cast<std::size_t>(currentFrame)];
}

bool Tile::Save(Core::File* file) const {
    file->WriteValue(GetNumberOfFrames());
    for (std::size_t i = 0; i < images.size(); ++i) {
        file->WriteValue(images[i]);
        file->WriteValue(durations[i]);
        file->WriteValue(ids[i]);
    }
    file->WriteValue(currentFrame);
    file->WriteValue(elapsedTime);
    file->WriteValue(isActivated);
    return !file->Failed();
}

bool Tile::Load(Core::File* file) {
    std::int32_t frames = 0;
    // The count is checked against the bytes left, at 9 bytes a frame, before anything is resized,
    // so a corrupt count cannot make a huge allocation. 1000 frames need 9000 bytes.
    if (!file->ReadValue(frames) || frames < 0 ||
        static_cast<std::uint64_t>(frames) * kFrameBytes > file->Remaining()) {
        return false;
    }
    Tile loaded;
    const std::size_t count = static_cast<std::size_t>(frames);
    loaded.images.resize(count);
    loaded.durations.resize(count);
    loaded.ids.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // These reads are not checked one by one; a short stream is caught by Failed after the
        // last read.
        file->ReadValue(loaded.images[i]);
        file->ReadValue(loaded.durations[i]);
        file->ReadValue(loaded.ids[i]);
    }
    std::uint8_t activated = 0;
    file->ReadValue(loaded.currentFrame);
    file->ReadValue(loaded.elapsedTime);
    file->ReadValue(activated);
    // The current frame indexes the lists; a tile without frames stays at frame 0.
    const bool frameInside = frames == 0 ? loaded.currentFrame == 0
                                         : loaded.currentFrame >= 0 && loaded.currentFrame < frames;
    if (file->Failed() || !frameInside) return false;
    loaded.isActivated = activated != 0;
    *this = std::move(loaded);
    return true;
}

} // namespace Collision2D
