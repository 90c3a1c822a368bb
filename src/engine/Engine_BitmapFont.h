#pragma once
// A fixed-cell bitmap font: an atlas of square cells, ten per row from the top, holding the 96
// characters 32 to 127 in order ("<base>.png"), and the characters' metrics ("<base>.fbf").
//
// Metrics file, little-endian: int32 n, n UTF-16 code units of the font's name, eight int32
// header values (in file order header 0, 1, 2, 3, 4, 5, 9, 8), then 96 records of 34 bytes:
// uint16 code, int32 width, advance, height, two unused int32, float32 xOffset, int32 spacing,
// int32 yOffset. Anything after the last record is ignored.

#include "Core_Object.h"
#include "Core_String.h"
#include "Renderer_ITexture.h"

#include <cstdint>

namespace Engine {

struct Glyph {
    std::uint16_t code = 0;     // as stored; nothing reads it
    std::int32_t width = 0;     // ink width, pixels (measuring only)
    std::int32_t advance = 0;   // pixels the pen moves after the glyph
    std::int32_t height = 0;    // ink height, pixels (measuring only)
    std::int32_t unused0 = 0;
    std::int32_t unused1 = 0;
    float xOffset = 0.0f;       // pixels the glyph's quad is shifted left of the pen
    std::int32_t spacing = 0;   // pixels added before a glyph that does not start a line, taken back after it
    std::int32_t yOffset = 0;   // vertical offset of the ink, pixels (measuring only)
};

class BitmapFont : public Core::Object {
public:
    static constexpr int kFirstCharacter = 32;
    static constexpr int kGlyphCount = 96;
    static constexpr int kHeaderCount = 10;

    // Loads "<path>.png" (with mipmaps, through the texture cache) and "<path>.fbf". An empty
    // path loads the default font below the executable's directory. A metrics file that is
    // missing or malformed leaves every glyph and header value zero.
    explicit BitmapFont(const Core::String& path);
    ~BitmapFont() override;

    // Characters outside 32 to 127 (bytes above 127 arrive negative) give the space's.
    void GetGlyph(int character, Glyph& out) const;
    void GetGlyphTexCoords(int character, float out[8]) const;

    float GetLineHeight() const { return static_cast<float>(header_[9]); }
    // The edge of an atlas cell and of every glyph quad, pixels.
    int GetCellSize() const { return header_[3]; }
    // Header values 0 to 9 (6 and 7 are never set).
    int GetHeaderValue(int index) const { return header_[index]; }
    Core::Pointer<Renderer::ITexture> GetTexture() const { return atlas_; }
    const Core::String& GetPath() const { return path_; }
    // The metrics file was read whole.
    bool HasMetrics() const { return hasMetrics_; }

    // The size of the rectangle enclosing the glyphs' ink boxes. '\r' returns to x 0; '\n' moves
    // one line down without returning; a tab is four spaces.
    void MeasureString(const Core::String& text, float& width, float& height) const;

    // The default font's base path below the executable's directory.
    static Core::String GetDefaultFontPath();

private:
    // Null once the metrics are read; else what is wrong with the file (nothing is kept).
    const char* LoadMetrics(const Core::String& fileName);
    void BuildTexCoords();
    static int GlyphIndex(int character);

    Glyph glyphs_[kGlyphCount];
    float glyphTexCoords_[kGlyphCount][8] = {};
    Core::String path_;
    std::int32_t header_[kHeaderCount] = {};
    Core::Pointer<Renderer::ITexture> atlas_;
    bool hasMetrics_ = false;
};

} // namespace Engine
