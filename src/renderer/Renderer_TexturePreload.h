#pragma once
// Textures a caller is about to load, decoded and resampled ahead on worker threads. While a
// preload lives, a texture load of one of its files (with the same mipmap choice) takes that
// file's preparation instead of making it itself: it waits only for the decoding (the size),
// and its levels, the same pixels a load would have made, go up on the loading thread when a
// draw first needs them or in a frame's spare time. Files the cache already holds are left out;
// what no load takes is dropped with the preload.

#include "Core_String.h"

#include <memory>
#include <vector>

namespace Renderer {

namespace Internal {
class PreloadWork;
}

class TexturePreload {
public:
    // Starts the work for the files (engine paths) in the current texture cache's limits;
    // does nothing without a cache or while another preload is in place.
    TexturePreload(const std::vector<Core::String>& fileNames, bool mipmaps);
    // Waits for the work in progress and drops the levels no load took.
    ~TexturePreload();
    TexturePreload(const TexturePreload&) = delete;
    TexturePreload& operator=(const TexturePreload&) = delete;

private:
    std::unique_ptr<Internal::PreloadWork> work_; // null: nothing started
};

} // namespace Renderer
