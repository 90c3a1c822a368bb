#pragma once
// The renderer's texture cache: every live texture, and the textures by file name (exact and
// case-sensitive) so that one image is uploaded once however many users draw it. It owns no
// texture: a texture lives as long as its counted references and leaves the cache when it goes.

#include "Core_Memory.h"
#include "Core_String.h"
#include "Internal_TexturePreparation.h"

#include <map>
#include <vector>

namespace Renderer {

class TextureOGL;

class TextureCache : public Core::Base {
public:
    // The driver's limits the loads obey; the new cache becomes the current one.
    TextureCache(int maxTextureSize, bool nonPowerOfTwo);
    // Textures still alive release their OpenGL names (the context still exists here) and
    // forget the cache.
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The renderer's cache; null while no renderer exists.
    static TextureCache* GetCurrent();

    int GetMaxTextureSize() const { return maxTextureSize_; } // pixels
    bool HasNonPowerOfTwo() const { return nonPowerOfTwo_; }
    Internal::TextureLimits GetLimits() const { return Internal::TextureLimits{maxTextureSize_, nonPowerOfTwo_}; }

    // The preload in place, whose prepared files the loads take first; null for none.
    Internal::PreloadWork* GetPreload() const { return preload_; }
    void SetPreload(Internal::PreloadWork* preload) { preload_ = preload; }

    TextureOGL* Find(const Core::String& fileName) const;
    void Add(TextureOGL* texture);
    void Enter(const Core::String& fileName, TextureOGL* texture);
    // Drops the texture from the list, and its name's entry when the entry is this texture.
    void Remove(TextureOGL* texture);
    const std::vector<TextureOGL*>& GetTextures() const { return textures_; }

    // What an upload of that many megabytes is expected to take, in ms, from the large uploads
    // seen so far (the driver's allocation and first touch of its memory dominate them).
    double EstimateUploadMs(double megabytes) const { return megabytes * msPerMegabyte_; }
    void NoteUpload(double megabytes, double ms);

private:
    std::vector<TextureOGL*> textures_; // creation order
    std::map<Core::String, TextureOGL*> byName_;
    int maxTextureSize_ = 0;
    bool nonPowerOfTwo_ = false;
    Internal::PreloadWork* preload_ = nullptr; // owned by its TexturePreload
    double msPerMegabyte_ = 5.0; // a software driver's rate before any upload is seen
};

} // namespace Renderer
