/*
 * Keeps each loaded font under its path, and publishes one cache through a file-scope pointer.
 */
#include "Engine_FontCache.h"

namespace Engine {

namespace {
FontCache* s_current = nullptr;
}

FontCache::~FontCache() {
    // Cleared only when this cache is the published one, so GetCurrent does not hand out a
    // destroyed cache.
    if (s_current == this) s_current = nullptr;
}

Core::Pointer<BitmapFont> FontCache::GetFont(const Core::String& path) {
    const auto found = fonts_.find(path);
    if (found != fonts_.end()) return found->second;
    Core::Pointer<BitmapFont> font(CORE_NEW BitmapFont(path));
    fonts_.emplace(path, font);
    return font;
}

FontCache* FontCache::GetCurrent() { return s_current; }

void FontCache::SetCurrent(FontCache* cache) { s_current = cache; }

} // namespace Engine
