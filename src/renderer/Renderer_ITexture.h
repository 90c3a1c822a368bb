#pragma once
// A texture as the renderer and its users see it: shared by the file it was loaded from.

#include "Core_Object.h"
#include "Core_String.h"

#include <vector>

namespace Renderer {

class ITexture : public Core::Object {
public:
    ~ITexture() override = default;

    // The source image's size in pixels, not the uploaded (possibly rescaled) texture's.
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // 0: RGBA, 8 bits per channel.
    virtual int GetFormat() = 0;
    // 1 two-dimensional; any other value is bound as one-dimensional.
    virtual int GetType() = 0;
    // The OpenGL texture name, holding the whole image (levels still on their way are
    // uploaded first; see GetBindName).
    virtual unsigned GetHandle() = 0;
    virtual void Reload() = 0;
    virtual void Release() = 0;
    virtual bool HasMipmaps() = 0;
    virtual const Core::String& GetFileName() = 0;

    // Whether the renderer has set the filter and wrap parameters of the texture's current
    // OpenGL name: it does so when the texture is bound for the first time, and again after a
    // new upload (which clears the mark).
    bool HasParameters() const { return hasParameters_; }
    void SetHasParameters(bool set) { hasParameters_ = set; }

    // A texture made from a preload may hold back its levels until they are needed, so that
    // textures a frame binds but does not show cost nothing yet. The renderer binds the name
    // as it is and finishes the upload before a draw that may sample it; the rest comes in a
    // frame's spare time (UploadPendingTextureLevel).
    virtual unsigned GetBindName() { return GetHandle(); }
    virtual bool IsUploadPending() { return false; }
    // Waits for the levels still being made and uploads all that are left.
    virtual void FinishUpload() {}

private:
    bool hasParameters_ = false;
};

// The texture of the file (engine path, the exact name being the cache key): the renderer's
// cached one when it holds the name, whatever `mipmaps` says, otherwise a new one, loaded and
// entered in the cache. Never null: a file that cannot be read gives a 256 x 256 grey pattern.
Core::Pointer<ITexture> LoadTexture(const Core::String& fileName, bool mipmaps);

// A counted reference to every texture the renderer's cache holds (none without a renderer).
// Held while one level ends and the next is built, they let the new level find the textures it
// asks for again instead of decoding and uploading them anew; letting go frees the others.
std::vector<Core::Pointer<ITexture>> HoldCachedTextures();

// Uploads the next level of the oldest texture whose levels are held back and made, and whose
// level is expected to take at most `msAvailable`; false when it uploaded none.
bool UploadPendingTextureLevel(double msAvailable);

} // namespace Renderer
