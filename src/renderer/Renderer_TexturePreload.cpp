/*
 * Starts a preload on the current texture cache for the files the cache does not hold. On
 * destruction it clears the cache's preload only if that preload is still its own.
 */
#include "Renderer_TexturePreload.h"

#include "Internal_TextureCache.h"
#include "Internal_TexturePreparation.h"

namespace Renderer {

TexturePreload::TexturePreload(const std::vector<Core::String>& fileNames, bool mipmaps) {
    TextureCache* const cache = TextureCache::GetCurrent();
    // Only one preload per cache: when one is already set, work_ stays null and both the
    // constructor and destructor do nothing.
    if (cache == nullptr || cache->GetPreload() != nullptr) return;
    // A file the cache holds is never loaded again while it is held.
    std::vector<Core::String> wanted;
    for (const Core::String& fileName : fileNames) {
        if (cache->Find(fileName) == nullptr) wanted.push_back(fileName);
    }
    // When the cache already holds every file, no work is made.
    if (wanted.empty()) return;
    work_ = std::make_unique<Internal::PreloadWork>(wanted, mipmaps, cache->GetLimits());
    cache->SetPreload(work_.get());
}

TexturePreload::~TexturePreload() {
    TextureCache* const cache = TextureCache::GetCurrent();
    // Comparing with GetPreload keeps this from clearing a preload it did not set.
    if (cache != nullptr && work_ != nullptr && cache->GetPreload() == work_.get()) cache->SetPreload(nullptr);
}

} // namespace Renderer
