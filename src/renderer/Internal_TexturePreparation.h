#pragma once
// A texture's file made ready for upload away from the OpenGL context: decoded, and its levels
// resampled at the size the cache's limits store it at. The texture loads and the preloads
// both make it here, so a preloaded texture is the one a load would have made.

#include "Core_String.h"
#include "Internal_MipChain.h"

#include <atomic>
#include <condition_variable>
#include <memory>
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

// One file's preparation, shared by the preload that makes it and the texture that takes it:
// the outcome of its decoding (and the image's size) is known first, its levels later.
class PreparedFile {
public:
    PreparedFile(std::string nativePath, bool decodable);
    PreparedFile(const PreparedFile&) = delete;
    PreparedFile& operator=(const PreparedFile&) = delete;

    // Decodes, publishes the outcome, then makes the levels. One thread calls it, once; it
    // touches no engine string or file (their memory pool serves one thread), so a worker may.
    void Prepare(bool mipmaps, const TextureLimits& limits);

    // Waits for the decoding: `decoded` and the image's size, no levels.
    PreparedTexture WaitForDecoding();
    // Whether the levels are made (or the file did not decode).
    bool HasLevels();
    // Waits for the levels and moves them out; none for the second call, and none when memory
    // ran out making them.
    std::vector<MipLevel> TakeLevels();

private:
    const std::string nativePath_; // read by the preparing thread
    const bool decodable_;         // an ending the decoders read
    std::mutex mutex_;
    std::condition_variable changed_;
    bool decodingDone_ = false;   // guarded by mutex_
    bool levelsDone_ = false;     // guarded by mutex_
    PreparedTexture prepared_;    // guarded by mutex_
};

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

    // The file's preparation, for the caller to wait for its decoding and take its levels when
    // it needs them; null when the file is not in this preload (or was taken already) or was
    // asked for with other mipmaps or limits. A file handed out is always being prepared (by a
    // worker, or already by the calling thread) or done, so its levels come even after the
    // preload has gone.
    std::shared_ptr<PreparedFile> Take(const Core::String& fileName, bool mipmaps, const TextureLimits& limits);

private:
    struct Entry {
        Core::String fileName; // loading thread only
        std::shared_ptr<PreparedFile> file; // made before the workers start
        bool taken = false; // loading thread only
    };

    // Prepares the next file nobody has claimed; false when none is left.
    bool PrepareNext();

    const bool mipmaps_;
    const TextureLimits limits_;
    std::vector<Entry> entries_; // fixed once the workers start
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
};

} // namespace Renderer::Internal
