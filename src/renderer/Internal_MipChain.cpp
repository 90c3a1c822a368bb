#include "Internal_MipChain.h"

#include "Renderer_Surface.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <system_error>
#include <thread>

namespace Renderer::Internal {

namespace {

// One level from the source: resampled into scratch memory that the resampler writes whole,
// then stored bottom row first; a level of the source's own size is stored from it directly.
void MakeLevel(const DecodedImage& source, MipLevel& level) {
    if (level.width == source.width && level.height == source.height) {
        Surface::StoreBottomUpBled(source.pixels.data(), source.width, source.height, level.pixels);
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height) * 4u;
    const std::unique_ptr<unsigned char[]> resampled(new unsigned char[bytes]);
    ResampleImageInto(source, level.width, level.height, resampled.get());
    Surface::StoreBottomUpBled(resampled.get(), level.width, level.height, level.pixels);
}

} // namespace

std::vector<MipLevel> MipLevelSizes(int width, int height, bool mipmaps) {
    std::vector<MipLevel> levels;
    for (int index = 0;; ++index) {
        const float scale = std::ldexp(1.0f, index);
        MipLevel level;
        level.width = std::max(1, static_cast<int>(std::floor(static_cast<float>(width) / scale)));
        level.height = std::max(1, static_cast<int>(std::floor(static_cast<float>(height) / scale)));
        levels.push_back(level);
        if (!mipmaps || (level.width == 1 && level.height == 1)) break;
    }
    return levels;
}

std::vector<MipLevel> BuildMipChain(const DecodedImage& source, int width, int height, bool mipmaps,
                                    unsigned threads) {
    std::vector<MipLevel> levels = MipLevelSizes(width, height, mipmaps);
    const std::size_t count = levels.size();
    // Each worker takes the next level not yet taken, the largest first; the calling thread
    // works too, so the chain is whole even when no helper can be started.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t index = next++; index < count; index = next++) MakeLevel(source, levels[index]);
    };
    std::vector<std::thread> helpers;
    const std::size_t wanted = std::min<std::size_t>(std::max(threads, 1u), count) - 1;
    helpers.reserve(wanted);
    try {
        while (helpers.size() < wanted) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers: the others take their share.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    return levels;
}

unsigned MipChainThreads(const DecodedImage& source) {
    constexpr std::size_t kSmallImagePixels = 256u * 256u;
    if (static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height) <= kSmallImagePixels) return 1;
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace Renderer::Internal
