#include "Internal_TextureCache.h"

#include "Internal_TextureOGL.h"

#include <algorithm>

namespace Renderer {

namespace {
TextureCache* s_current = nullptr;
}

TextureCache::TextureCache(int maxTextureSize, bool nonPowerOfTwo)
    : maxTextureSize_(maxTextureSize), nonPowerOfTwo_(nonPowerOfTwo) {
    s_current = this;
}

TextureCache::~TextureCache() {
    if (s_current == this) s_current = nullptr;
    const std::vector<TextureOGL*> alive = textures_;
    textures_.clear();
    byName_.clear();
    for (TextureOGL* texture : alive) texture->Detach();
}

TextureCache* TextureCache::GetCurrent() { return s_current; }

TextureOGL* TextureCache::Find(const Core::String& fileName) const {
    const auto found = byName_.find(fileName);
    return found != byName_.end() ? found->second : nullptr;
}

void TextureCache::Add(TextureOGL* texture) { textures_.push_back(texture); }

void TextureCache::Enter(const Core::String& fileName, TextureOGL* texture) { byName_[fileName] = texture; }

void TextureCache::NoteUpload(double megabytes, double ms) {
    // Small uploads are mostly fixed cost and say little about the rate.
    if (megabytes < 0.25) return;
    // A slower rate is believed at once, a faster one by halves: a frame that runs over its
    // time shows, one that uploads less than it could does not.
    const double rate = ms / megabytes;
    msPerMegabyte_ = rate > msPerMegabyte_ ? rate : (msPerMegabyte_ + rate) / 2.0;
}

void TextureCache::Remove(TextureOGL* texture) {
    textures_.erase(std::remove(textures_.begin(), textures_.end(), texture), textures_.end());
    const auto found = byName_.find(texture->GetFileName());
    if (found != byName_.end() && found->second == texture) byName_.erase(found);
}

} // namespace Renderer
