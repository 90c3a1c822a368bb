/*
 * Loads a font from two files sharing a base path: a PNG atlas and a binary .fbf metrics file. The
 * metrics are loaded before the texture coordinates are built, because the grid cell size comes
 * from the metrics header. Coordinates place each glyph in a 10-column grid. MeasureString lays
 * glyphs out with the header and glyph metrics and returns the extent of everything placed.
 */
#include "Engine_BitmapFont.h"

#include "Core_File.h"
#include "Core_LoadReport.h"
#include "PAL_FileSystem.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// A record is a uint16 code plus eight 4-byte fields at offsets 2, 6, …, 30, which makes 30 + 4 =
// 34 bytes.
constexpr int kGlyphRecordSize = 34;  // bytes
constexpr int kMaxCellSize = 16384;   // pixels
// File order of the eight header values.
constexpr int kHeaderFileOrder[8] = {0, 1, 2, 3, 4, 5, 9, 8};

template <typename T>
T ReadLittleEndian(const unsigned char* bytes) {
    T value{};
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// A box of the measured text: left and top, growing right and down, pixels.
struct Box {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

Box MakeBox(float left, float top, float width, float height) { return Box{left, top, left + width, top + height}; }

Box Union(const Box& a, const Box& b) {
    return Box{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

} // namespace

BitmapFont::BitmapFont(const Core::String& path) {
    // An empty path falls back to the default font.
    path_ = path.empty() ? GetDefaultFontPath() : path;
    atlas_ = Renderer::LoadTexture(path_ + ".png", true);
    const Core::String metricsPath = path_ + ".fbf";
    const char* const problem = LoadMetrics(metricsPath);
    hasMetrics_ = problem == nullptr;
    // A failed metrics load is reported, but the font is still built: it keeps zeroed metrics and
    // hasMetrics_ is false.
    if (problem != nullptr) Core::ReportLoadFailure(metricsPath, problem);
    BuildTexCoords();
}

BitmapFont::~BitmapFont() = default;

Core::String BitmapFont::GetDefaultFontPath() {
    return Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\Fonts\\DefaultFont\\DefaultFont";
}

const char* BitmapFont::LoadMetrics(const Core::String& fileName) {
    Core::DiskFile file(fileName, Core::DiskFile::ModeRead);
    if (file.Failed()) return Core::DescribeFileAccess(fileName, "cannot open file");
    std::int32_t nameLength = 0;
    if (!file.ReadValue(nameLength)) return "truncated header";
    // The name takes two bytes per counted unit and is checked against what is left before the
    // full size is computed.
    if (nameLength < 0 || static_cast<std::uint64_t>(nameLength) * 2u > file.Remaining()) return "bad name length";
    const std::uint64_t needed = static_cast<std::uint64_t>(nameLength) * 2u + 8u * 4u +
                                 static_cast<std::uint64_t>(kGlyphCount) * kGlyphRecordSize;
    if (file.Remaining() < needed) return "truncated metrics";

    // Read whole before anything is kept: a bad file leaves the font's zeroes.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(needed));
    if (!file.Read(bytes.data(), static_cast<int>(bytes.size()))) return "cannot read file";
    // The name bytes are skipped and not kept.
    const unsigned char* at = bytes.data() + static_cast<std::size_t>(nameLength) * 2u;

    std::int32_t header[kHeaderCount] = {};
    for (const int index : kHeaderFileOrder) {
        header[index] = ReadLittleEndian<std::int32_t>(at);
        at += 4;
    }
    // header[3] is the grid cell size that BuildTexCoords and MeasureString divide the atlas and
    // lay out lines by.
    if (header[3] <= 0 || header[3] > kMaxCellSize) return "glyph cell size out of range";

    // The records are decoded into a local array so a failure cannot leave a partly filled font.
    Glyph glyphs[kGlyphCount];
    for (Glyph& g : glyphs) {
        g.code = ReadLittleEndian<std::uint16_t>(at);
        g.width = ReadLittleEndian<std::int32_t>(at + 2);
        g.advance = ReadLittleEndian<std::int32_t>(at + 6);
        g.height = ReadLittleEndian<std::int32_t>(at + 10);
        g.unused0 = ReadLittleEndian<std::int32_t>(at + 14);
        g.unused1 = ReadLittleEndian<std::int32_t>(at + 18);
        g.xOffset = ReadLittleEndian<float>(at + 22);
        g.spacing = ReadLittleEndian<std::int32_t>(at + 26);
        g.yOffset = ReadLittleEndian<std::int32_t>(at + 30);
        at += kGlyphRecordSize;
    }
    std::copy(std::begin(header), std::end(header), header_);
    std::copy(std::begin(glyphs), std::end(glyphs), glyphs_);
    return nullptr;
}

void BitmapFont::BuildTexCoords() {
    // The atlas is square: its width serves for v as well.
    const float w = static_cast<float>(atlas_->GetWidth());
    // Without a usable atlas width the coordinates keep their previous values.
    if (w <= 0.0f) return;
    const float inverse = 1.0f / w;
    const float c = static_cast<float>(header_[3]);
    for (int i = 0; i < kGlyphCount; ++i) {
        const float column = static_cast<float>(i % 10);
        const float row = static_cast<float>(i / 10);
        const float u0 = inverse * (column * c);
        const float u1 = inverse * (column * c + c);
        // Rows count down from the top while v grows upward. For example, with w 256, cell 16 and
        // glyph 23 (column 3, row 2): u 0.1875 to 0.25 and v 0.8125 to 0.875.
        const float vTop = inverse * (w - row * c);
        const float vBottom = inverse * (w - row * c - c);
        // The corners go bottom-left, bottom-right, top-right, top-left.
        const float coords[8] = {u0, vBottom, u1, vBottom, u1, vTop, u0, vTop};
        std::copy(std::begin(coords), std::end(coords), glyphTexCoords_[i]);
    }
}

int BitmapFont::GlyphIndex(int character) {
    // Any code outside the font's range, including negative char values, maps to the first glyph.
    if (character < kFirstCharacter || character >= kFirstCharacter + kGlyphCount) return 0;
    return character - kFirstCharacter;
}

void BitmapFont::GetGlyph(int character, Glyph& out) const { out = glyphs_[GlyphIndex(character)]; }

void BitmapFont::GetGlyphTexCoords(int character, float out[8]) const {
    const float(&coords)[8] = glyphTexCoords_[GlyphIndex(character)];
    std::copy(std::begin(coords), std::end(coords), out);
}

void BitmapFont::MeasureString(const Core::String& text, float& width, float& height) const {
    width = 0.0f;
    height = 0.0f;
    if (text.empty()) return;

    const float cell = static_cast<float>(header_[3]);
    // header[9] is the line step, header[1] lifts spaces and tabs, and header[5] plus header[1]
    // lifts inked glyphs.
    const float lineHeight = static_cast<float>(header_[9]);
    const float shift = static_cast<float>(header_[1]);
    const float inkShift = static_cast<float>(header_[5]) + shift;
    const float spaceAdvance = static_cast<float>(glyphs_[0].advance);
    const float tabAdvance = 4.0f * spaceAdvance;

    float x = 0.0f;
    // The first line starts one cell down, and every line end moves y down by lineHeight.
    float y = cell;
    Box rectangle;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char character = text[i];
        Box box;
        // A carriage return returns to the line start and adds no box.
        if (character == '\r') {
            x = 0.0f;
            continue;
        }
        if (character == '\n') {
            // A line end adds a 1-pixel-wide box one line high at the current x.
            box = MakeBox(x, y, 1.0f, lineHeight);
            y += lineHeight;
        } else {
            Glyph g;
            GetGlyph(character, g);
            // Spacing is added before every glyph but the first on a line. Inked glyphs subtract
            // it again from their advance.
            if (x != 0.0f) x += static_cast<float>(g.spacing);
            if (character == ' ') {
                box = MakeBox(x, y - shift, spaceAdvance, 1.0f);
                x += spaceAdvance;
            } else if (character == '\t') {
                box = MakeBox(x, y - shift, tabAdvance, 1.0f);
                x += tabAdvance;
            } else {
                box = MakeBox(x, y - inkShift + static_cast<float>(g.yOffset), static_cast<float>(g.width),
                              static_cast<float>(g.height));
                x += static_cast<float>(g.advance) - static_cast<float>(g.spacing);
            }
        }
        // When the text starts with '\r' nothing seeds the rectangle, so the default zero box at
        // the origin stays part of the union.
        if (i == 0) rectangle = box;
        rectangle = Union(rectangle, box);
    }
    // The result is the size of the union of all boxes, not the final pen position.
    width = rectangle.right - rectangle.left;
    height = rectangle.bottom - rectangle.top;
}

} // namespace Engine
