#pragma once
// A small RGBA drawing surface for the placeholder pictures: filled shapes with smoothed edges,
// drawn "over" what is there, and words in the TrueType faces. Pixels are 8-bit straight-alpha
// R, G, B, A, top row first; coordinates are pixels from the top-left corner, y down.

#include "ResGen_TrueType.h"

#include <string>
#include <vector>

namespace ResGen {

struct Rgba {
    unsigned char r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba kTransparent{0, 0, 0, 0};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// The colour with its alpha scaled by `opacity` (0 to 1).
Rgba Faded(Rgba colour, float opacity);
// The colour moved toward white (amount > 0) or black (amount < 0), amount in -1 to 1.
Rgba Shade(Rgba colour, float amount);
// The colour a fraction t (0 to 1) of the way from a to b.
Rgba Mix(Rgba a, Rgba b, float t);

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

enum class Align { Left, Centre, Right };

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = kTransparent);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<unsigned char>& Pixels() const { return pixels_; }
    Rgba At(int x, int y) const;

    // Blends `colour` over pixel (x, y) with the given coverage (0 to 1); outside pixels are ignored.
    void Blend(int x, int y, Rgba colour, float coverage = 1.0f);
    // Copies `source` with its top-left corner at (x, y), replacing the pixels.
    void Paste(const Canvas& source, int x, int y);
    // Draws `source` over the pixels with its top-left corner at (x, y).
    void Composite(const Canvas& source, int x, int y);

    void FillRect(float x0, float y0, float x1, float y1, Rgba colour);
    // A vertical gradient from `top` to `bottom` over the rectangle.
    void FillGradient(float x0, float y0, float x1, float y1, Rgba top, Rgba bottom);
    void FillRoundRect(float x0, float y0, float x1, float y1, float radius, Rgba colour);
    // A rounded panel: `border` wide edge in `edge`, the inside in `fill`.
    void Panel(float x0, float y0, float x1, float y1, float radius, float border, Rgba edge, Rgba fill);
    void FillEllipse(float cx, float cy, float rx, float ry, Rgba colour);
    void FillCircle(float cx, float cy, float r, Rgba colour) { FillEllipse(cx, cy, r, r, colour); }
    void Ring(float cx, float cy, float outer, float inner, Rgba colour);
    // A line of `width` pixels with round ends.
    void Line(Point a, Point b, float width, Rgba colour);
    // A closed polygon (even-odd rule); `convex` lets whole pixels inside or outside skip the
    // edge sampling.
    void FillPolygon(const std::vector<Point>& points, Rgba colour, bool convex = false);
    // A sphere-like disc: `colour` lit from the upper left, with a dark rim and a highlight.
    void Orb(float cx, float cy, float r, Rgba colour);

    // Draws `text` with its baseline at y; x is its left, centre or right by `align`. Returns
    // the drawn width.
    float Text(const Face& face, float pixelHeight, const std::string& text, float x, float baseline, Rgba colour,
               Align align = Align::Left);
    // Text centred on (cx, cy) (the middle of its capitals), with an outline of `outline` pixels
    // in `outlineColour` when outline > 0.
    void Label(const Face& face, float pixelHeight, const std::string& text, float cx, float cy, Rgba colour,
               float outline = 0.0f, Rgba outlineColour = kBlack);
    // The largest pixel height, up to `pixelHeight`, at which `text` is at most `maxWidth` wide.
    static float FitHeight(const Face& face, float pixelHeight, const std::string& text, float maxWidth);

private:
    // Fills the pixels of the box by the share of their sample points that lie inside (3 x 3
    // a pixel).
    template <typename Inside>
    void FillCoverage(float x0, float y0, float x1, float y1, Rgba colour, bool convex, Inside inside);

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

// Frames laid out as the engine cuts a sheet: frame i at column i mod columns and row i div
// columns, row 0 being the bottom row of the image. Unused cells stay transparent.
Canvas AssembleSheet(const std::vector<Canvas>& frames, int columns, int rows);

// Writes the canvas as a PNG (native path).
bool WriteCanvas(const std::string& path, const Canvas& canvas);

} // namespace ResGen
