// The mip chain of a texture: each level resampled from the whole source and stored as a
// Surface holds it, the same bytes whatever number of threads made it.

#include "Internal_MipChain.h"
#include "Renderer_Surface.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Renderer::DecodedImage;
using Renderer::Internal::BuildMipChain;
using Renderer::Internal::MipLevel;

// A deterministic image with colour everywhere and fully transparent patches, so that both the
// resampling and the bleeding of transparent pixels show in every level.
DecodedImage PatternImage(int width, int height) {
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    std::uint32_t state = 12345u;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        state = state * 1664525u + 1013904223u;
        image.pixels[i] = static_cast<unsigned char>(state >> 24);
        image.pixels[i + 1] = static_cast<unsigned char>(state >> 16);
        image.pixels[i + 2] = static_cast<unsigned char>(i / 4);
        image.pixels[i + 3] = (state >> 8) % 3 == 0 ? 0 : static_cast<unsigned char>(state >> 4);
    }
    return image;
}

// The chain as textures were made one level after the other: resample, then fill a surface.
std::vector<MipLevel> ReferenceChain(const DecodedImage& source, int width, int height, bool mipmaps) {
    std::vector<MipLevel> levels = Renderer::Internal::MipLevelSizes(width, height, mipmaps);
    for (MipLevel& level : levels) {
        const Core::Pointer<Renderer::Surface> surface(new Renderer::Surface(0, 0, 0));
        surface->FillFromImage(Renderer::ResampleImage(source, level.width, level.height));
        const unsigned char* const pixels = surface->GetPixels();
        level.pixels.assign(pixels, pixels + static_cast<std::size_t>(level.width) * level.height * 4u);
    }
    return levels;
}

TEST(MipChain, EveryNumberOfThreadsMakesTheBytesOfTheOneLevelAfterTheOtherChain) {
    struct Case {
        int sourceWidth, sourceHeight; // decoded
        int width, height;             // stored
        bool mipmaps;
        std::size_t levels;
    };
    const Case cases[] = {
        {64, 64, 64, 64, true, 7},   {256, 64, 256, 64, true, 9}, {100, 37, 128, 32, true, 8},
        {100, 37, 100, 37, true, 7}, {300, 200, 256, 256, false, 1}, {1, 1, 1, 1, true, 1},
        {3, 5, 3, 5, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceWidth << "x" << c.sourceHeight << " stored " << c.width << "x"
                                        << c.height << (c.mipmaps ? " with mipmaps" : ""));
        const DecodedImage source = PatternImage(c.sourceWidth, c.sourceHeight);
        const std::vector<MipLevel> reference = ReferenceChain(source, c.width, c.height, c.mipmaps);
        ASSERT_EQ(reference.size(), c.levels);
        for (const unsigned threads : {0u, 1u, 2u, 3u, 8u, 64u}) {
            SCOPED_TRACE(threads);
            const std::vector<MipLevel> chain = BuildMipChain(source, c.width, c.height, c.mipmaps, threads);
            ASSERT_EQ(chain.size(), reference.size());
            for (std::size_t i = 0; i < chain.size(); ++i) {
                EXPECT_EQ(chain[i].width, reference[i].width);
                EXPECT_EQ(chain[i].height, reference[i].height);
                EXPECT_TRUE(chain[i].pixels == reference[i].pixels) << "level " << i;
            }
        }
    }
}

} // namespace
