/*
 * Loads a DejaVu face from its fixed system path the first time its style is asked for, keeps it
 * for the rest of the run and hands out pointers to it. Each face's file bytes sit in one heap
 * object beside the stbtt_fontinfo that points into them, and that object is never moved or freed.
 * This keeps both the returned Face pointer and stb's pointer into the bytes valid. A mutex
 * serialises loading across the generator threads.
 */
#include "ResGen_TrueType.h"

// The header above declares; this second inclusion compiles stb_truetype's functions.
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace ResGen {

namespace {

struct FaceFile {
    FaceStyle style;
    const char* path;
    const char16_t* name;
};

const FaceFile kFaceFiles[] = {
    {FaceStyle::Mono, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", u"DejaVu Sans Mono"},
    {FaceStyle::Sans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", u"DejaVu Sans"},
    {FaceStyle::SansBold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", u"DejaVu Sans Bold"},
    {FaceStyle::SerifBold, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", u"DejaVu Serif Bold"},
};

// This object is held by unique_ptr, so its data buffer stays at one address for as long as the
// face is used.
struct LoadedFace {
    std::vector<unsigned char> data; // stb_truetype reads the file's bytes in place
    Face face;
};

bool ReadFontFile(const char* path, std::vector<unsigned char>& data) {
    std::FILE* const f = std::fopen(path, "rb");
    if (f == nullptr) {
        std::fprintf(stderr, "resgen: cannot read %s (install fonts-dejavu-core)\n", path);
        return false;
    }
    unsigned char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) data.insert(data.end(), buffer, buffer + n);
    std::fclose(f);
    // An empty file counts as a failure.
    return !data.empty();
}

} // namespace

const Face* LoadFace(FaceStyle style) {
    // Generators run on threads of their own; the first to ask loads the face.
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    // There is one slot per kFaceFiles entry, matched by index. A failed load leaves its slot
    // empty, so a later call tries again and prints its message again.
    static std::unique_ptr<LoadedFace> loaded[sizeof(kFaceFiles) / sizeof(kFaceFiles[0])];
    for (std::size_t i = 0; i < sizeof(kFaceFiles) / sizeof(kFaceFiles[0]); ++i) {
        if (kFaceFiles[i].style != style) continue;
        if (loaded[i]) return &loaded[i]->face;
        auto entry = std::make_unique<LoadedFace>();
        if (!ReadFontFile(kFaceFiles[i].path, entry->data)) return nullptr;
        // Only the first font in the file, index 0, is used.
        const int offset = stbtt_GetFontOffsetForIndex(entry->data.data(), 0);
        if (offset < 0 || stbtt_InitFont(&entry->face.info, entry->data.data(), offset) == 0) {
            std::fprintf(stderr, "resgen: %s is not a font\n", kFaceFiles[i].path);
            return nullptr;
        }
        int ascent = 0;
        int descent = 0;
        int lineGap = 0;
        stbtt_GetFontVMetrics(&entry->face.info, &ascent, &descent, &lineGap);
        entry->face.ascent = static_cast<float>(ascent);
        entry->face.descent = static_cast<float>(descent);
        entry->face.name = kFaceFiles[i].name;
        loaded[i] = std::move(entry);
        return &loaded[i]->face;
    }
    // A style with no kFaceFiles entry gives null without a message.
    return nullptr;
}

// stb divides the pixel height by ascent minus descent. For example, ascent 800 and descent -200
// at 20 pixels give a scale of 0.02.
float ScaleForHeight(const Face& face, float pixelHeight) { return stbtt_ScaleForPixelHeight(&face.info, pixelHeight); }

} // namespace ResGen
