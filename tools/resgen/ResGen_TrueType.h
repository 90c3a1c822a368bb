#pragma once
// The TrueType faces the generators draw text with: DejaVu from Debian's fonts-dejavu-core,
// read once per run and shared by the bitmap fonts and every picture that shows a word.

#include <stb_truetype.h>

#include <string>

namespace ResGen {

enum class FaceStyle { Mono, Sans, SansBold, SerifBold };

struct Face {
    stbtt_fontinfo info{};
    const char16_t* name = u""; // the family and style, as the metrics files record it
    float ascent = 0.0f;        // font units above the baseline, at scale 1
    float descent = 0.0f;       // negative
};

// The face, loaded on first use; null (said on stderr) when its file cannot be read.
const Face* LoadFace(FaceStyle style);

// The scale that makes ascent to descent `pixelHeight` pixels.
float ScaleForHeight(const Face& face, float pixelHeight);

// Walks `text` at `scale`: place(character, pen) for each character, pen being where it starts in
// pixels from the text's start. Returns the pen advance of the whole text, kerning included.
template <typename Place>
float LayOut(const Face& face, float scale, const std::string& text, Place place) {
    float pen = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        place(c, pen);
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&face.info, c, &advance, &bearing);
        pen += static_cast<float>(advance) * scale;
        if (i + 1 < text.size()) {
            const int next = static_cast<unsigned char>(text[i + 1]);
            pen += static_cast<float>(stbtt_GetCodepointKernAdvance(&face.info, c, next)) * scale;
        }
    }
    return pen;
}

inline float TextWidth(const Face& face, float scale, const std::string& text) {
    return LayOut(face, scale, text, [](int, float) {});
}

} // namespace ResGen
