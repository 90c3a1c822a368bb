#pragma once
// A texture's file made ready for upload away from the OpenGL context: decoded, and its levels
// resampled at the size the cache's limits store it at. The texture loads and the preloads
// both make it here, so a preloaded texture is the one a load would have made.

#include "Core_String.h"
#include "Internal_MipChain.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Renderer::Internal {

// The driver's limits a texture is stored within.
struct TextureLimits {
    int maxSize = 0; // pixels
    bool nonPowerOfTwo = false;

    bool operator==(const TextureLimits& other) const {
        return maxSize == other.maxSize && nonPowerOfTwo == other.nonPowerOfTwo;
    }
};

// The size a texture's side is stored at: a power of two without the extension, never above the
// maximum.
int StoredSide(int side, const TextureLimits& limits);

struct PreparedTexture {
    bool decoded = false;
    int width = 0; // the image's own size, pixels
    int height = 0;
    std::vector<MipLevel> levels; // empty without limits (no context to upload into)
};

// Decodes the file (PNG, BMP or JPG) and, with limits, makes its levels; `decoded` false for
// other files and for files that do not decode.
PreparedTexture PrepareTexture(const Core::String& fileName, bool mipmaps, const TextureLimits* limits);
// The same for a file by its native path, its ending checked by the caller. It touches no
// engine string or file (their memory pool serves one thread), so a worker thread may call it.
PreparedTexture PrepareNativeFile(const std::string& nativePath, bool mipmaps, const TextureLimits* limits);

// The work behind a TexturePreload: the files in request order, each prepared once by whichever
// thread claims it first (a worker, or the loading thread while it waits). The workers read
// only native paths made beforehand: engine strings stay on the thread that made the preload.
class PreloadWork {
public:
    PreloadWork(const std::vector<Core::String>& fileNames, bool mipmaps, const TextureLimits& limits);
    // Workers stop claiming files, finish the one in hand and are joined.
    ~PreloadWork();
    PreloadWork(const PreloadWork&) = delete;
    PreloadWork& operator=(const PreloadWork&) = delete;

    // Moves the prepared file into `out` once it is ready; false when the file is not in this
    // preload (or was taken already) or was asked for with other mipmaps or limits.
    bool Take(const Core::String& fileName, bool mipmaps, const TextureLimits& limits, PreparedTexture& out);

private:
    struct Entry {
        Core::String fileName; // loading thread only
        std::string nativePath; // read by the workers, set before they start
        bool decodable = false; // an ending the decoders read
        bool done = false; // guarded by mutex_
        bool taken = false; // loading thread only
        PreparedTexture prepared; // guarded by mutex_
    };

    // Prepares the next file nobody has claimed; false when none is left.
    bool PrepareNext();

    const bool mipmaps_;
    const TextureLimits limits_;
    std::vector<Entry> entries_; // fixed once the workers start
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable prepared_;
    std::vector<std::thread> workers_;
};

} // namespace Renderer::Internal
