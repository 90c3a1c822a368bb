#include "Internal_TexturePreparation.h"

#include "Core_Path.h"
#include "Renderer_PowerOfTwo.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

namespace Renderer::Internal {

int StoredSide(int side, const TextureLimits& limits) {
    const int wanted = limits.nonPowerOfTwo ? side : static_cast<int>(NearestPowerOfTwo(side));
    return std::min(wanted, limits.maxSize);
}

namespace {

std::vector<MipLevel> MakeLevels(const DecodedImage& source, bool mipmaps, const TextureLimits& limits) {
    return BuildMipChain(source, StoredSide(source.width, limits), StoredSide(source.height, limits), mipmaps,
                         MipChainThreads(source));
}

} // namespace

PreparedTexture PrepareTexture(const Core::String& fileName, bool mipmaps, const TextureLimits* limits) {
    DecodedImage source;
    PreparedTexture prepared;
    if (!DecodeImageFile(fileName, source)) return prepared;
    prepared.decoded = true;
    prepared.width = source.width;
    prepared.height = source.height;
    if (limits != nullptr) prepared.levels = MakeLevels(source, mipmaps, *limits);
    return prepared;
}

PreparedFile::PreparedFile(std::string nativePath, bool decodable)
    : nativePath_(std::move(nativePath)), decodable_(decodable) {}

void PreparedFile::Prepare(bool mipmaps, const TextureLimits& limits) {
    // Memory running out on a worker must not end the program: the loading thread then does
    // the work itself (a file that "did not decode" is loaded the plain way, levels that did not
    // come are made anew), and meets the shortage where the engine handles it.
    DecodedImage source;
    bool decoded = false;
    try {
        decoded = decodable_ && DecodeImageNativeFile(nativePath_, source);
    } catch (const std::bad_alloc&) {
        decoded = false;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        prepared_.decoded = decoded;
        prepared_.width = decoded ? source.width : 0;
        prepared_.height = decoded ? source.height : 0;
        decodingDone_ = true;
        // A file that did not decode has no levels to wait for.
        levelsDone_ = !decoded;
    }
    changed_.notify_all();
    if (!decoded) return;
    std::vector<MipLevel> levels;
    try {
        levels = MakeLevels(source, mipmaps, limits);
    } catch (const std::bad_alloc&) {
        levels.clear();
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        prepared_.levels = std::move(levels);
        levelsDone_ = true;
    }
    changed_.notify_all();
}

PreparedTexture PreparedFile::WaitForDecoding() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return decodingDone_; });
    PreparedTexture outcome;
    outcome.decoded = prepared_.decoded;
    outcome.width = prepared_.width;
    outcome.height = prepared_.height;
    return outcome;
}

bool PreparedFile::HasLevels() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return levelsDone_;
}

std::vector<MipLevel> PreparedFile::TakeLevels() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return levelsDone_; });
    return std::move(prepared_.levels);
}

PreloadWork::PreloadWork(const std::vector<Core::String>& fileNames, bool mipmaps, const TextureLimits& limits)
    : mipmaps_(mipmaps), limits_(limits) {
    for (const Core::String& fileName : fileNames) {
        const bool listed = std::any_of(entries_.begin(), entries_.end(),
                                        [&](const Entry& entry) { return entry.fileName == fileName; });
        if (listed) continue;
        Entry entry;
        entry.fileName = fileName;
        const bool decodable = HasDecodedImageExtension(fileName);
        entry.file = std::make_shared<PreparedFile>(decodable ? Core::ToNativePath(fileName) : std::string(), decodable);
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
    // The worker's own reference: the file may be handed out and dropped while it works.
    const std::shared_ptr<PreparedFile> file = entries_[index].file;
    file->Prepare(mipmaps_, limits_);
    return true;
}

std::shared_ptr<PreparedFile> PreloadWork::Take(const Core::String& fileName, bool mipmaps,
                                               const TextureLimits& limits) {
    if (mipmaps != mipmaps_ || !(limits == limits_)) return nullptr;
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.fileName == fileName; });
    if (found == entries_.end() || found->taken) return nullptr;
    found->taken = true;
    // Rather than idle, this thread prepares files nobody has claimed yet, this one among them,
    // until this one is claimed; the claimer finishes it whatever happens to the preload.
    const std::size_t index = static_cast<std::size_t>(found - entries_.begin());
    while (next_.load() <= index && PrepareNext()) {
    }
    return found->file;
}

} // namespace Renderer::Internal
