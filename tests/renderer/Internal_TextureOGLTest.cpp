#include "RendererTestFiles.h"
#include "RendererTestSupport.h"

#include "Internal_TextureCache.h"
#include "Internal_TextureOGL.h"
#include "Internal_TexturePreparation.h"
#include "Renderer_AlphaTestingState.h"
#include "Renderer_PowerOfTwo.h"
#include "Renderer_TexturePreload.h"

#include <utility>

namespace {

using namespace Renderer;
using RendererTest::RendererFixture;
using RendererTest::TestImage;

using Size = std::pair<int, int>;

// Width and height of a level of the texture bound to unit 0 (0 x 0 past the last level).
Size LevelSize(const Core::Pointer<ITexture>& texture, int level) {
    GLint width = 0;
    GLint height = 0;
    glBindTexture(GL_TEXTURE_2D, texture->GetHandle());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    glBindTexture(GL_TEXTURE_2D, 0);
    return Size(width, height);
}

std::vector<Size> Levels(const Core::Pointer<ITexture>& texture) {
    std::vector<Size> levels;
    for (int level = 0; level < 16; ++level) {
        const Size size = LevelSize(texture, level);
        if (size.first == 0) break;
        levels.push_back(size);
    }
    return levels;
}

TEST(PowerOfTwo, SizesRoundAsTheTextureLoaderNeeds) {
    struct Case {
        int a;
        bool power;
        unsigned next, previous, nearest;
    };
    const Case cases[] = {
        {0, false, 1, 1, 1},         {1, true, 2, 1, 1},           {2, true, 4, 1, 2},
        {3, false, 4, 2, 4},         {5, false, 8, 4, 4},          {6, false, 8, 4, 8},
        {100, false, 128, 64, 128},  {720, false, 1024, 512, 512}, {1280, false, 2048, 1024, 1024},
        {1024, true, 2048, 512, 1024}, {0x40000000, true, 0x80000000u, 0x20000000, 0x40000000},
        {0x7FFFFFFF, false, 0x80000000u, 0x40000000, 0x80000000u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPowerOfTwo(c.a), c.power) << c.a;
        EXPECT_EQ(NextPowerOfTwo(c.a), c.next) << c.a;
        EXPECT_EQ(PreviousPowerOfTwo(c.a), c.previous) << c.a;
        EXPECT_EQ(NearestPowerOfTwo(c.a), c.nearest) << c.a;
    }
}

// Every level of the texture as OpenGL holds it, sizes and texels.
struct LevelTexels {
    Size size;
    std::vector<unsigned char> texels;
    bool operator==(const LevelTexels& other) const { return size == other.size && texels == other.texels; }
};

std::vector<LevelTexels> ReadLevels(const Core::Pointer<ITexture>& texture) {
    std::vector<LevelTexels> levels;
    for (const Size& size : Levels(texture)) {
        LevelTexels level{size, std::vector<unsigned char>(static_cast<std::size_t>(size.first * size.second) * 4u)};
        glBindTexture(GL_TEXTURE_2D, texture->GetHandle());
        glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(levels.size()), GL_RGBA, GL_UNSIGNED_BYTE, level.texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        levels.push_back(std::move(level));
    }
    return levels;
}

TEST(TextureWithoutRenderer, ReadsItsSizeAndUploadsNothing) {
    ASSERT_EQ(TextureCache::GetCurrent(), nullptr);
    const Core::Pointer<ITexture> texture = LoadTexture(TestImage("Rows.png"), true);
    EXPECT_EQ(texture->GetWidth(), 2);
    EXPECT_EQ(texture->GetHeight(), 4);
    EXPECT_EQ(texture->GetHandle(), 0u);
    EXPECT_TRUE(texture->HasMipmaps());
    EXPECT_EQ(LoadTexture(TestImage("Missing.png"), false)->GetWidth(), 256);
}

using TextureCache_ = RendererFixture;

TEST_F(TextureCache_, SharesOneTexturePerExactName) {
    const Core::Pointer<ITexture> first = LoadTexture(TestImage("Rows.png"), false);
    const Core::Pointer<ITexture> again = LoadTexture(TestImage("Rows.png"), true);
    EXPECT_EQ(first, again);
    EXPECT_FALSE(again->HasMipmaps());
    const Core::Pointer<ITexture> otherCase = LoadTexture(TestImage("ROWS.png"), false);
    EXPECT_NE(first, otherCase);
    EXPECT_EQ(otherCase->GetWidth(), 256); // no such file on a case-sensitive system
    EXPECT_EQ(first->GetType(), 1);
    EXPECT_EQ(first->GetFormat(), 0);
    EXPECT_EQ(gl_->GetTextureCache()->GetTextures().size(), 2u);
}

TEST_F(TextureCache_, TheLastReferenceTakesTheTextureOutOfTheCache) {
    TextureCache* const cache = gl_->GetTextureCache();
    const Core::String name = TestImage("Square64.png");
    Core::Pointer<ITexture> texture = LoadTexture(name, false);
    const GLuint oldName = texture->GetHandle();
    EXPECT_EQ(cache->Find(name), texture.Get());
    texture = nullptr;
    EXPECT_EQ(cache->Find(name), nullptr);
    EXPECT_TRUE(cache->GetTextures().empty());
    EXPECT_EQ(glIsTexture(oldName), GL_FALSE);

    texture = LoadTexture(name, false);
    EXPECT_EQ(glIsTexture(texture->GetHandle()), GL_TRUE);
    EXPECT_EQ(cache->Find(name), texture.Get());
}

TEST_F(TextureCache_, UploadsLevelsBottomRowFirstWithTransparentPixelsBled) {
    const Core::Pointer<ITexture> rows = LoadTexture(TestImage("Rows.png"), false);
    unsigned char texels[2 * 4 * 4] = {};
    glBindTexture(GL_TEXTURE_2D, rows->GetHandle());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // Texel row 0 is the image's bottom row (60 x 3 + 10).
    EXPECT_EQ(texels[0], 190);
    EXPECT_EQ(texels[3 * 8], 10);

    const Core::Pointer<ITexture> two = LoadTexture(TestImage("TwoPixels.png"), false);
    unsigned char pair[8] = {};
    glBindTexture(GL_TEXTURE_2D, two->GetHandle());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pair);
    EXPECT_EQ(std::vector<int>(pair + 4, pair + 8), (std::vector<int>{10, 20, 30, 0}));
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(TextureCache_, MipmapsRunDownToOneByOne) {
    const Core::Pointer<ITexture> strip = LoadTexture(TestImage("Strip256x64.png"), true);
    EXPECT_TRUE(strip->HasMipmaps());
    EXPECT_EQ(Levels(strip), (std::vector<Size>{{256, 64}, {128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1},
                                               {2, 1}, {1, 1}}));
    EXPECT_EQ(Levels(LoadTexture(TestImage("Square64.png"), false)), (std::vector<Size>{{64, 64}}));
    // The missing file's pattern is a power of two, uploaded at its own size, mipmaps built by GLU.
    const Core::Pointer<ITexture> missing = LoadTexture(TestImage("Missing.png"), true);
    EXPECT_EQ(LevelSize(missing, 0), Size(256, 256));
    EXPECT_EQ(LevelSize(missing, 8), Size(1, 1));
}

// A preload prepares its files on worker threads; the loads that take them must upload what a
// load of its own would have, level for level and byte for byte, whichever files it holds.
TEST_F(TextureCache_, PreloadedTexturesEqualTexturesLoadedOneByOne) {
    struct Case {
        const char* file;
        bool mipmaps;
    };
    // The large image's levels are made on several threads; one file is loaded without the
    // preload's mipmaps, one is not an image, one is missing, one is listed twice.
    const Case cases[] = {{"Wide1280x720.png", true}, {"Strip256x64.png", true}, {"Transparent.png", true},
                          {"Rows.bmp", true},         {"Grey.jpg", true},        {"Square64.png", false},
                          {"Raw3x3.raw", true},       {"Missing.png", true},     {"Rows.png", true}};
    std::vector<Core::String> files;
    for (const Case& c : cases) files.push_back(TestImage(c.file));
    files.push_back(TestImage("Rows.png"));

    std::vector<std::vector<LevelTexels>> alone;
    for (const Case& c : cases) alone.push_back(ReadLevels(LoadTexture(TestImage(c.file), c.mipmaps)));
    ASSERT_TRUE(gl_->GetTextureCache()->GetTextures().empty());

    std::vector<Core::Pointer<ITexture>> held;
    {
        const TexturePreload preload(files, true);
        EXPECT_NE(gl_->GetTextureCache()->GetPreload(), nullptr);
        for (const Case& c : cases) held.push_back(LoadTexture(TestImage(c.file), c.mipmaps));
    }
    EXPECT_EQ(gl_->GetTextureCache()->GetPreload(), nullptr);
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_TRUE(ReadLevels(held[i]) == alone[i]) << cases[i].file;
        EXPECT_EQ(held[i]->HasMipmaps(), cases[i].mipmaps) << cases[i].file;
    }
    EXPECT_EQ(held[0]->GetWidth(), 1280);
    EXPECT_EQ(Levels(held[0]).size(), 11u);
}

// Each prepared file goes to the first load that asks for it with the preload's mipmaps and
// limits; files the cache holds are not prepared again, and a preload while another is in
// place (or a preload left unused) does nothing but wait for its work.
TEST_F(TextureCache_, APreloadHandsEachFileToOneMatchingLoad) {
    TextureCache* const cache = gl_->GetTextureCache();
    const Core::String strip = TestImage("Strip256x64.png");
    const Core::String rows = TestImage("Rows.png");
    const Internal::TextureLimits limits = cache->GetLimits();
    {
        Internal::PreloadWork work({strip, rows, TestImage("Missing.png")}, true, limits);
        EXPECT_EQ(work.Take(strip, false, limits), nullptr);
        const Internal::TextureLimits smaller{limits.maxSize / 2, limits.nonPowerOfTwo};
        EXPECT_EQ(work.Take(strip, true, smaller), nullptr);
        EXPECT_EQ(work.Take(TestImage("Square64.png"), true, limits), nullptr);
        const std::shared_ptr<Internal::PreparedFile> taken = work.Take(strip, true, limits);
        ASSERT_NE(taken, nullptr);
        const Internal::PreparedTexture decoded = taken->WaitForDecoding();
        EXPECT_TRUE(decoded.decoded);
        EXPECT_EQ(decoded.width, 256);
        EXPECT_EQ(taken->TakeLevels().size(), 9u);
        EXPECT_TRUE(taken->TakeLevels().empty());
        EXPECT_EQ(work.Take(strip, true, limits), nullptr);
        const std::shared_ptr<Internal::PreparedFile> missing = work.Take(TestImage("Missing.png"), true, limits);
        ASSERT_NE(missing, nullptr);
        EXPECT_FALSE(missing->WaitForDecoding().decoded);
        EXPECT_TRUE(missing->HasLevels());
        // Rows.png is left to the destructor.
    }
    const Core::Pointer<ITexture> held = LoadTexture(rows, true);
    {
        const TexturePreload cached({rows}, true);
        EXPECT_EQ(cache->GetPreload(), nullptr);
        const TexturePreload outer({strip}, true);
        Internal::PreloadWork* const placed = cache->GetPreload();
        EXPECT_NE(placed, nullptr);
        {
            const TexturePreload inner({TestImage("Square64.png")}, true);
            EXPECT_EQ(cache->GetPreload(), placed);
        }
        EXPECT_EQ(cache->GetPreload(), placed);
    }
    EXPECT_EQ(cache->GetPreload(), nullptr);
}

// A texture taken from a preload knows its size at once and holds its levels back: a draw that
// OpenGL really makes uploads the textures bound for it (a draw left out uploads nothing), the
// spare-time uploads go a level at a time in creation order, and asking for the OpenGL name
// finishes the upload. Each way ends with the levels a load of its own makes.
TEST_F(TextureCache_, PreloadedTexturesUploadTheirLevelsWhenDrawnOrAtASpareMoment) {
    const char* const files[] = {"Strip256x64.png", "Rows.png", "Wide1280x720.png", "Square64.png"};
    std::vector<std::vector<LevelTexels>> alone;
    for (const char* file : files) alone.push_back(ReadLevels(LoadTexture(TestImage(file), true)));
    std::vector<Core::Pointer<ITexture>> held;
    {
        std::vector<Core::String> names;
        for (const char* file : files) names.push_back(TestImage(file));
        const TexturePreload preload(names, true);
        for (const char* file : files) held.push_back(LoadTexture(TestImage(file), true));
    }
    for (const Core::Pointer<ITexture>& texture : held) {
        EXPECT_TRUE(texture->IsUploadPending());
        EXPECT_NE(texture->GetBindName(), 0u);
    }
    EXPECT_EQ(held[2]->GetWidth(), 1280);
    EXPECT_EQ(held[2]->GetHeight(), 720);

    const float vertices[9] = {-1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    renderer_->SetVertexPointer(vertices);
    renderer_->SetPrimitiveType(PrimitiveTriangles);
    AlphaTestingState test;
    test.enabled = true;
    test.function = CompareNotEqual;
    renderer_->SetAlphaTestingState(test);
    renderer_->SetTexture(0, held[0]);
    renderer_->SetCurrentColor(Math::Color(1.0f, 1.0f, 1.0f, 0.0f));
    renderer_->DrawRange(0, 2);
    EXPECT_TRUE(held[0]->IsUploadPending());
    renderer_->SetCurrentColor(Math::Color(1.0f, 1.0f, 1.0f, 1.0f));
    renderer_->DrawRange(0, 2);
    EXPECT_FALSE(held[0]->IsUploadPending());
    renderer_->SetTexture(0, nullptr);

    // With no time to spare nothing goes up. With a millisecond, Rows.png's 3 levels go one a
    // call, then, the wide image's first level (3.5 MB) being too large for it, Square64.png's 7.
    EXPECT_FALSE(UploadPendingTextureLevel(0.0));
    EXPECT_TRUE(held[1]->IsUploadPending());
    for (int call = 0; call < 10; ++call) {
        ASSERT_TRUE(UploadPendingTextureLevel(1.0)) << call;
        EXPECT_EQ(held[1]->IsUploadPending(), call < 2) << call;
    }
    EXPECT_FALSE(held[3]->IsUploadPending());
    EXPECT_FALSE(UploadPendingTextureLevel(1.0));
    // Given the time, the wide image's levels go one a call; asking for its name finishes it.
    for (int call = 0; call < 5; ++call) ASSERT_TRUE(UploadPendingTextureLevel(1e9)) << call;
    EXPECT_TRUE(held[2]->IsUploadPending());
    held[2]->GetHandle();
    EXPECT_FALSE(held[2]->IsUploadPending());
    EXPECT_FALSE(UploadPendingTextureLevel(1e9));
    for (std::size_t i = 0; i < held.size(); ++i) EXPECT_TRUE(ReadLevels(held[i]) == alone[i]) << files[i];
}

// Held-back levels go with the texture: released, reloaded or dropped before they came, even
// while a worker may still be making them.
TEST_F(TextureCache_, ATextureLetsGoOfLevelsItHasNotUploaded) {
    const Core::String wide = TestImage("Wide1280x720.png");
    const Core::String strip = TestImage("Strip256x64.png");
    {
        const TexturePreload preload({wide, strip, TestImage("Rows.png")}, true);
        Core::Pointer<ITexture> dropped = LoadTexture(wide, true);
        const Core::Pointer<ITexture> released = LoadTexture(strip, true);
        const Core::Pointer<ITexture> reloaded = LoadTexture(TestImage("Rows.png"), true);
        dropped = nullptr;
        released->Release();
        EXPECT_FALSE(released->IsUploadPending());
        EXPECT_EQ(released->GetHandle(), 0u);
        reloaded->Reload();
        EXPECT_FALSE(reloaded->IsUploadPending());
        EXPECT_EQ(LevelSize(reloaded, 0), Size(2, 4));
    }
    EXPECT_FALSE(UploadPendingTextureLevel(1e9));
}

TEST_F(TextureCache_, LoadingTexturesLeavesTheRenderersBindingAlone) {
    RendererTest::FakeTexture* const fake = new RendererTest::FakeTexture(false);
    renderer_->SetTexture(0, fake);
    LoadTexture(TestImage("Square64.png"), false);
    EXPECT_EQ(static_cast<GLuint>(Integer(GL_TEXTURE_BINDING_2D)), fake->GetHandle());
    EXPECT_EQ(Integer(GL_UNPACK_ALIGNMENT), 4);
    renderer_->SetTexture(0, nullptr);
}

TEST_F(TextureCache_, ReleaseForgetsTheNameAndReloadReplacesIt) {
    Core::Pointer<ITexture> texture = LoadTexture(TestImage("Square64.png"), false);
    const GLuint first = texture->GetHandle();
    texture->Reload();
    const GLuint second = texture->GetHandle();
    EXPECT_EQ(glIsTexture(second), GL_TRUE);
    // The first name was deleted (or handed out again for the reload).
    EXPECT_TRUE(glIsTexture(first) == GL_FALSE || first == second);
    EXPECT_EQ(LevelSize(texture, 0), Size(64, 64));

    texture->Release();
    EXPECT_EQ(texture->GetHandle(), 0u);
    EXPECT_EQ(glIsTexture(second), GL_FALSE);
    // Whatever now owns the freed name survives the texture's destruction.
    GLuint reused = 0;
    glGenTextures(1, &reused);
    glBindTexture(GL_TEXTURE_2D, reused);
    glBindTexture(GL_TEXTURE_2D, 0);
    texture = nullptr;
    EXPECT_EQ(glIsTexture(reused), GL_TRUE);
    glDeleteTextures(1, &reused);
}

TEST_F(TextureCache_, TexturesOutlivingTheRendererGiveUpTheirNames) {
    Core::Pointer<ITexture> texture = LoadTexture(TestImage("Square64.png"), false);
    renderer_ = nullptr;
    gl_ = nullptr;
    EXPECT_EQ(TextureCache::GetCurrent(), nullptr);
    EXPECT_EQ(texture->GetHandle(), 0u);
    texture->Reload(); // no context: only the size is read
    EXPECT_EQ(texture->GetWidth(), 64);
    EXPECT_EQ(texture->GetHandle(), 0u);
}

// Without the non-power-of-two extension every size becomes the nearest power of two.
class TextureWithoutNonPowerOfTwo : public RendererFixture {
protected:
    void Prepare() override { reports_.glExtensions = "GL_ARB_multitexture GL_EXT_secondary_color"; }
};

TEST_F(TextureWithoutNonPowerOfTwo, RescalesToTheNearestPowerOfTwo) {
    EXPECT_FALSE(gl_->GetTextureCache()->HasNonPowerOfTwo());
    const Core::Pointer<ITexture> wide = LoadTexture(TestImage("Wide1280x720.png"), false);
    EXPECT_EQ(wide->GetWidth(), 1280);
    EXPECT_EQ(wide->GetHeight(), 720);
    EXPECT_EQ(Levels(wide), (std::vector<Size>{{1024, 512}}));
    // A raw 3 x 3 image goes through GLU's scaling.
    const Core::Pointer<ITexture> raw = LoadTexture(TestImage("Raw3x3.raw"), false);
    EXPECT_EQ(raw->GetWidth(), 3);
    EXPECT_EQ(Levels(raw), (std::vector<Size>{{4, 4}}));
}

// With the extension, only the maximum size limits.
class TextureWithSmallMaximum : public RendererFixture {
protected:
    void Prepare() override {
        reports_.glExtensions = "GL_ARB_multitexture GL_ARB_texture_non_power_of_two";
        reports_.maxTextureSize = 1024;
    }
};

TEST_F(TextureWithSmallMaximum, ClampsToTheMaximumAndKeepsOtherSizes) {
    EXPECT_TRUE(gl_->GetTextureCache()->HasNonPowerOfTwo());
    EXPECT_EQ(Levels(LoadTexture(TestImage("Wide1280x720.png"), false)), (std::vector<Size>{{1024, 720}}));
    EXPECT_EQ(Levels(LoadTexture(TestImage("Raw3x3.raw"), false)), (std::vector<Size>{{3, 3}}));
}

} // namespace
