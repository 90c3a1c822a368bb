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
// The pen advance of `text` in pixels at `scale`, kerning included.
float TextWidth(const Face& face, float scale, const std::string& text);

} // namespace ResGen
