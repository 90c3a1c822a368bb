#include "Internal_TextureOGL.h"

#include "Internal_ImageDecoder.h"
#include "Internal_MipChain.h"
#include "Internal_TextureCache.h"
#include "Renderer_PowerOfTwo.h"
#include "Renderer_Surface.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace Renderer {

namespace {

// Saves the unpack alignment and the 2D binding, sets tight rows, and puts both back at the end:
// loading a texture leaves the renderer's bindings as they were.
class UploadScope {
public:
    UploadScope() {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment_);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~UploadScope() {
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment_);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding_));
    }
    UploadScope(const UploadScope&) = delete;
    UploadScope& operator=(const UploadScope&) = delete;

private:
    GLint alignment_ = 4;
    GLint binding_ = 0;
};

unsigned GenerateBoundName() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    return name;
}

void TexImage(int level, int width, int height, const unsigned char* pixels) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

} // namespace

TextureOGL::TextureOGL(const Core::String& fileName, bool mipmaps)
    : fileName_(fileName), cache_(TextureCache::GetCurrent()) {
    Load(fileName, mipmaps);
    if (cache_ != nullptr) cache_->Add(this);
}

TextureOGL::~TextureOGL() {
    if (cache_ != nullptr) cache_->Remove(this);
    Release();
}

void TextureOGL::Reload() {
    Release();
    Load(fileName_, reloadMipmaps_);
}

void TextureOGL::Release() {
    pending_ = nullptr;
    if (handle_ != 0 && cache_ != nullptr) {
        const GLuint name = handle_;
        glDeleteTextures(1, &name);
    }
    // A deleted name may be handed out again: this texture must never delete it a second time.
    handle_ = 0;
}

void TextureOGL::Detach() {
    Release();
    cache_ = nullptr;
}

void TextureOGL::Load(const Core::String& fileName, bool mipmaps) {
    // A new OpenGL name starts with OpenGL's own parameters: the renderer sets ours at its first bind.
    SetHasParameters(false);
    reloadMipmaps_ = mipmaps;
    hasMipmaps_ = mipmaps;
    if (LoadScaledImage(fileName, mipmaps)) return;
    const Core::Pointer<Surface> surface(CORE_NEW Surface(fileName));
    Upload(*surface, mipmaps);
}

bool TextureOGL::LoadScaledImage(const Core::String& fileName, bool mipmaps) {
    width_ = 0;
    height_ = 0;
    format_ = 0;
    Internal::PreparedTexture prepared;
    std::shared_ptr<Internal::PreparedFile> ahead;
    if (cache_ == nullptr) {
        prepared = Internal::PrepareTexture(fileName, mipmaps, nullptr);
    } else {
        // Made before anything is bound: the levels are resampled on other threads (ahead, by a
        // preload, or now), the upload stays on this one.
        const Internal::TextureLimits limits = cache_->GetLimits();
        Internal::PreloadWork* const preload = cache_->GetPreload();
        if (preload != nullptr) ahead = preload->Take(fileName, mipmaps, limits);
        prepared = ahead != nullptr ? ahead->WaitForDecoding() : Internal::PrepareTexture(fileName, mipmaps, &limits);
    }
    if (!prepared.decoded) return false;
    width_ = prepared.width;
    height_ = prepared.height;
    if (cache_ == nullptr) return true;

    const UploadScope scope;
    handle_ = GenerateBoundName();
    if (ahead != nullptr) {
        // The levels follow when a draw needs them or a frame has time to spare.
        pending_ = std::make_unique<PendingLevels>();
        pending_->file = std::move(ahead);
        return true;
    }
    const std::vector<Internal::MipLevel>& levels = prepared.levels;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        TexImage(static_cast<int>(level), levels[level].width, levels[level].height, levels[level].pixels.data());
    }
    return true;
}

void TextureOGL::UploadLevel(const Internal::MipLevel& level, int index) {
    const UploadScope scope;
    glBindTexture(GL_TEXTURE_2D, handle_);
    TexImage(index, level.width, level.height, level.pixels.data());
}

unsigned TextureOGL::GetHandle() {
    FinishUpload();
    return handle_;
}

void TextureOGL::TakePendingLevels() {
    if (pending_->file == nullptr) return;
    pending_->levels = pending_->file->TakeLevels();
    pending_->file = nullptr;
    // A decoded file comes without levels only when memory ran out on the worker: they are made
    // here, as a load without the preload would have.
    if (pending_->levels.empty() && cache_ != nullptr) {
        const Internal::TextureLimits limits = cache_->GetLimits();
        pending_->levels = Internal::PrepareTexture(fileName_, reloadMipmaps_, &limits).levels;
    }
}

void TextureOGL::FinishUpload() {
    if (pending_ == nullptr) return;
    TakePendingLevels();
    const std::unique_ptr<PendingLevels> pending = std::move(pending_);
    for (std::size_t level = pending->uploaded; level < pending->levels.size(); ++level) {
        UploadLevel(pending->levels[level], static_cast<int>(level));
    }
}

const Internal::MipLevel* TextureOGL::GetReadyLevel() {
    if (pending_ == nullptr) return nullptr;
    if (pending_->file != nullptr && !pending_->file->HasLevels()) return nullptr;
    TakePendingLevels();
    if (pending_->uploaded < pending_->levels.size()) return &pending_->levels[pending_->uploaded];
    pending_ = nullptr;
    return nullptr;
}

void TextureOGL::UploadReadyLevel() {
    const std::size_t level = pending_->uploaded++;
    UploadLevel(pending_->levels[level], static_cast<int>(level));
    // Each level's memory goes as soon as OpenGL has its copy.
    pending_->levels[level] = Internal::MipLevel();
    if (pending_->uploaded >= pending_->levels.size()) pending_ = nullptr;
}

void TextureOGL::Upload(const Surface& surface, bool mipmaps) {
    format_ = 0;
    width_ = surface.GetWidth();
    height_ = surface.GetHeight();
    handle_ = 0;
    hasMipmaps_ = mipmaps;
    if (cache_ == nullptr) return;

    const UploadScope scope;
    handle_ = GenerateBoundName();
    if (mipmaps) {
        // GLU scales to powers of two itself.
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, surface.GetPixels());
        return;
    }
    const int maxSize = cache_->GetMaxTextureSize();
    const bool nonPowerOfTwo = cache_->HasNonPowerOfTwo();
    const bool fits = width_ <= maxSize && height_ <= maxSize &&
                      (nonPowerOfTwo || (IsPowerOfTwo(width_) && IsPowerOfTwo(height_)));
    if (fits) {
        TexImage(0, width_, height_, surface.GetPixels());
        return;
    }
    const Internal::TextureLimits powerOfTwoLimits{maxSize, false};
    const int targetWidth = Internal::StoredSide(width_, powerOfTwoLimits);
    const int targetHeight = Internal::StoredSide(height_, powerOfTwoLimits);
    std::vector<unsigned char> scaled(static_cast<std::size_t>(targetWidth) * static_cast<std::size_t>(targetHeight) *
                                      4u);
    gluScaleImage(GL_RGBA, width_, height_, GL_UNSIGNED_BYTE, surface.GetPixels(), targetWidth, targetHeight,
                  GL_UNSIGNED_BYTE, scaled.data());
    TexImage(0, targetWidth, targetHeight, scaled.data());
}

Core::Pointer<ITexture> LoadTexture(const Core::String& fileName, bool mipmaps) {
    TextureCache* const cache = TextureCache::GetCurrent();
    if (cache != nullptr) {
        TextureOGL* const found = cache->Find(fileName);
        if (found != nullptr) return Core::Pointer<ITexture>(found);
    }
    TextureOGL* const texture = CORE_NEW TextureOGL(fileName, mipmaps);
    if (cache != nullptr) cache->Enter(fileName, texture);
    return Core::Pointer<ITexture>(texture);
}

bool UploadPendingTextureLevel(double msAvailable) {
    TextureCache* const cache = TextureCache::GetCurrent();
    if (cache == nullptr) return false;
    for (TextureOGL* const texture : cache->GetTextures()) {
        const Internal::MipLevel* const level = texture->GetReadyLevel();
        if (level == nullptr) continue;
        const double megabytes = static_cast<double>(level->pixels.size()) / (1024.0 * 1024.0);
        // A level too large for the time left leaves it to smaller ones behind it.
        if (cache->EstimateUploadMs(megabytes) > msAvailable) continue;
        const auto start = std::chrono::steady_clock::now();
        texture->UploadReadyLevel();
        cache->NoteUpload(megabytes,
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        return true;
    }
    return false;
}

std::vector<Core::Pointer<ITexture>> HoldCachedTextures() {
    std::vector<Core::Pointer<ITexture>> held;
    const TextureCache* const cache = TextureCache::GetCurrent();
    if (cache == nullptr) return held;
    held.reserve(cache->GetTextures().size());
    for (TextureOGL* const texture : cache->GetTextures()) held.emplace_back(texture);
    return held;
}

} // namespace Renderer
