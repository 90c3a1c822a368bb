#pragma once
// The application's fonts by base path (compared whole and case-sensitive): each path is loaded
// once and shared. Entries stay until the cache is cleared.

#include "Core_String.h"
#include "Engine_BitmapFont.h"

#include <map>

namespace Engine {

class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The stored font, or a new one loaded from `path` and stored. An empty path and the default
    // font's path are different keys that both load the default font.
    Core::Pointer<BitmapFont> GetFont(const Core::String& path);
    void Clear() { fonts_.clear(); }
    std::size_t GetCount() const { return fonts_.size(); }

    // The cache the rendering application published; null while none is.
    static FontCache* GetCurrent();
    static void SetCurrent(FontCache* cache);

private:
    std::map<Core::String, Core::Pointer<BitmapFont>> fonts_;
};

} // namespace Engine
