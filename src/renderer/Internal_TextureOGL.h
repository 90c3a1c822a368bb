#pragma once
// The OpenGL texture: an image file uploaded once and shared by file name through the texture
// cache. Sizes beyond the driver's maximum, and sizes that are not powers of two when the driver
// lacks GL_ARB_texture_non_power_of_two, are rescaled to the nearest power of two; mipmaps are
// built on request. Without a renderer (no OpenGL context) a texture only reads its image's size.

#include "Internal_MipChain.h"
#include "Renderer_ITexture.h"

#include <memory>
#include <vector>

namespace Renderer {

class Surface;
class TextureCache;

namespace Internal {
class PreparedFile;
}

class TextureOGL : public ITexture {
public:
    // Loads the file (engine path) and joins the current cache's list.
    TextureOGL(const Core::String& fileName, bool mipmaps);
    ~TextureOGL() override;

    int GetWidth() override { return width_; }
    int GetHeight() override { return height_; }
    int GetFormat() override { return format_; }
    int GetType() override { return 1; }
    unsigned GetHandle() override;
    unsigned GetBindName() override { return handle_; }
    bool IsUploadPending() override { return pending_ != nullptr; }
    void FinishUpload() override;
    // The next held-back level once the levels are made; null while they are being made, and
    // when none is left.
    const Internal::MipLevel* GetReadyLevel();
    // Uploads the level GetReadyLevel gave.
    void UploadReadyLevel();
    // Deletes the current OpenGL name, then loads the file again under a new one.
    void Reload() override;
    // Deletes the OpenGL name; the handle reads 0 afterwards.
    void Release() override;
    bool HasMipmaps() override { return hasMipmaps_; }
    const Core::String& GetFileName() override { return fileName_; }

    // The cache goes first: release the OpenGL name while the context exists, forget the cache.
    void Detach();

private:
    void Load(const Core::String& fileName, bool mipmaps);
    // PNG, BMP and JPG files, every level resampled from the decoded image; false for others.
    bool LoadScaledImage(const Core::String& fileName, bool mipmaps);
    void Upload(const Surface& surface, bool mipmaps);
    void UploadLevel(const Internal::MipLevel& level, int index);
    // Moves the made levels from the preload's file into pending_ (waiting for them).
    void TakePendingLevels();

    // Levels a preload made or is making for this texture, not uploaded yet.
    struct PendingLevels {
        std::shared_ptr<Internal::PreparedFile> file; // until its levels are taken
        std::vector<Internal::MipLevel> levels;
        std::size_t uploaded = 0;
    };

    int width_ = 0;
    int height_ = 0;
    unsigned handle_ = 0;
    int format_ = 0;
    Core::String fileName_;
    bool reloadMipmaps_ = false;
    bool hasMipmaps_ = false;
    TextureCache* cache_ = nullptr; // null: no OpenGL context to upload into
    std::unique_ptr<PendingLevels> pending_; // null once every level is uploaded
};

} // namespace Renderer
