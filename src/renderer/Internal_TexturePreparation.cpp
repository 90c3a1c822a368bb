#include "Internal_TexturePreparation.h"

#include "Core_Path.h"
#include "Renderer_PowerOfTwo.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace Renderer::Internal {

int StoredSide(int side, const TextureLimits& limits) {
    const int wanted = limits.nonPowerOfTwo ? side : static_cast<int>(NearestPowerOfTwo(side));
    return std::min(wanted, limits.maxSize);
}

namespace {

PreparedTexture FromImage(bool decoded, const DecodedImage& source, bool mipmaps, const TextureLimits* limits) {
    PreparedTexture prepared;
    if (!decoded) return prepared;
    prepared.decoded = true;
    prepared.width = source.width;
    prepared.height = source.height;
    if (limits == nullptr) return prepared;
    prepared.levels = BuildMipChain(source, StoredSide(source.width, *limits), StoredSide(source.height, *limits),
                                    mipmaps, MipChainThreads(source));
    return prepared;
}

} // namespace

PreparedTexture PrepareTexture(const Core::String& fileName, bool mipmaps, const TextureLimits* limits) {
    DecodedImage source;
    const bool decoded = DecodeImageFile(fileName, source);
    return FromImage(decoded, source, mipmaps, limits);
}

PreparedTexture PrepareNativeFile(const std::string& nativePath, bool mipmaps, const TextureLimits* limits) {
    DecodedImage source;
    const bool decoded = DecodeImageNativeFile(nativePath, source);
    return FromImage(decoded, source, mipmaps, limits);
}

PreloadWork::PreloadWork(const std::vector<Core::String>& fileNames, bool mipmaps, const TextureLimits& limits)
    : mipmaps_(mipmaps), limits_(limits) {
    for (const Core::String& fileName : fileNames) {
        const bool listed = std::any_of(entries_.begin(), entries_.end(),
                                        [&](const Entry& entry) { return entry.fileName == fileName; });
        if (listed) continue;
        Entry entry;
        entry.fileName = fileName;
        entry.decodable = HasDecodedImageExtension(fileName);
        if (entry.decodable) entry.nativePath = Core::ToNativePath(fileName);
        entries_.push_back(std::move(entry));
    }
    const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = std::min(threads, entries_.size());
    workers_.reserve(wanted);
    try {
        while (workers_.size() < wanted) {
            workers_.emplace_back([this] {
                while (!stopping_ && PrepareNext()) {
                }
            });
        }
    } catch (const std::system_error&) {
        // Fewer workers: the loading thread prepares what nobody claimed while it waits.
    }
}

PreloadWork::~PreloadWork() {
    stopping_ = true;
    for (std::thread& worker : workers_) worker.join();
}

bool PreloadWork::PrepareNext() {
    const std::size_t index = next_++;
    if (index >= entries_.size()) return false;
    Entry& entry = entries_[index];
    PreparedTexture prepared;
    if (entry.decodable) prepared = PrepareNativeFile(entry.nativePath, mipmaps_, &limits_);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        entry.prepared = std::move(prepared);
        entry.done = true;
    }
    prepared_.notify_all();
    return true;
}

bool PreloadWork::Take(const Core::String& fileName, bool mipmaps, const TextureLimits& limits, PreparedTexture& out) {
    if (mipmaps != mipmaps_ || !(limits == limits_)) return false;
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.fileName == fileName; });
    if (found == entries_.end() || found->taken) return false;
    found->taken = true;
    // Rather than idle, this thread prepares files nobody has claimed yet, this one among them.
    for (;;) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (found->done) break;
        }
        if (!PrepareNext()) break;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    prepared_.wait(lock, [&] { return found->done; });
    out = std::move(found->prepared);
    found->prepared = PreparedTexture();
    return true;
}

} // namespace Renderer::Internal
