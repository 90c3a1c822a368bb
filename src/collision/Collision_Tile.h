#pragma once
// An animated tile of a collision tile map: a cycle of frames, each with a tile-bank image, a
// duration in seconds and an id that tile-map contacts report. Cells of the map refer to
// their tile by index.

#include "Core_Memory.h"

#include <cstdint>
#include <vector>

namespace Core {
class File;
}

namespace Collision2D {

class Tile : public Core::Base {
public:
    // The id of a tile without frames, and of a cell without a tile.
    static constexpr std::uint8_t NoTileId = 255;

    // Sets the frames (equal-length lists; ids keep their low 8 bits) and starts the animation
    // at frame 0. False, with the tile unchanged, for lists of different lengths.
    bool Set(const std::vector<std::int32_t>& frameImages, const std::vector<float>& frameDurations,
             const std::vector<std::uint8_t>& frameIds);

    // Advances an activated tile of two or more frames by dt seconds: at most one frame step
    // per call, and the time past the frame's end is dropped.
    void Update(float dt);

    std::int32_t GetNumberOfFrames() const { return static_cast<std::int32_t>(images.size()); }
    // The current frame's id and image; NoTileId and 0 without frames.
    std::uint8_t GetCurrentId() const;
    std::int32_t GetCurrentImage() const;

    // The frame count, each frame's image, duration and id, then the animation state.
    bool Save(Core::File* file) const;
    // Refuses (false, tile unchanged) a stream that ends early, a frame count the bytes left
    // cannot hold and a current frame outside the frames.
    bool Load(Core::File* file);

    std::vector<std::int32_t> images;  // tile-bank image index per frame
    std::vector<float> durations;      // seconds per frame
    std::vector<std::uint8_t> ids;     // id per frame
    std::int32_t currentFrame = 0;
    float elapsedTime = 0.0f;          // seconds spent in the current frame
    bool isActivated = false;
};

} // namespace Collision2D
