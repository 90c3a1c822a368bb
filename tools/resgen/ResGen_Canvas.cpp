/*
 * Implements a software RGBA canvas for generating resource images, with antialiased shapes, text
 * and sprite sheets. Pixels are kept as one row-major byte vector, four bytes per pixel in r, g,
 * b, a order. Most drawing ends in Blend, a straight-alpha source-over blend weighted by a
 * coverage fraction; Paste is the exception and copies raw bytes. Curved and polygonal shapes hand
 * an inside-test lambda to FillCoverage, which supersamples each pixel. Text goes through
 * stb_truetype and the font helpers, and AssembleSheet plus WriteCanvas turn finished frames into
 * a PNG.
 */
#include "ResGen_Canvas.h"

#include "ResGen_Png.h"

#include <algorithm>
#include <cmath>

namespace ResGen {

namespace {

// A 3 by 3 grid gives 9 samples per pixel, so coverage from sampling moves in steps of one ninth.
constexpr int kSamples = 3; // per pixel side
constexpr float kPi = 3.14159265358979f;

// Clamps first, then rounds to nearest: 300 gives 255, -2 gives 0, and 127.5 gives 128 because
// lround rounds halves away from zero.
unsigned char ToByte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// Projects p onto the segment and clamps the parameter t to 0..1, so points past an end measure to
// that endpoint. For a=(0,0), b=(10,0), p=(15,3): t=150/100=1.5 clamps to 1, giving
// sqrt(25+9)≈5.83. A zero-length segment keeps t at 0 and measures to a.
float DistanceToSegment(Point p, Point a, Point b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    float t = 0.0f;
    if (lengthSquared > 0.0f) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0f, 1.0f);
    const float ex = p.x - (a.x + t * dx);
    const float ey = p.y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

// Only alpha changes. Opacity 0.5 on alpha 200 gives 100.
Rgba Faded(Rgba colour, float opacity) {
    colour.a = ToByte(static_cast<float>(colour.a) * opacity);
    return colour;
}

// Interpolates every channel, alpha included. t is not clamped, so values outside 0..1 extrapolate
// and ToByte clamps the result. t=0.25 from 0 to 200 gives 50.
Rgba Mix(Rgba a, Rgba b, float t) {
    const auto lerp = [t](unsigned char x, unsigned char y) {
        return ToByte(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return Rgba{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// A positive amount mixes toward white and a negative one toward black, keeping the original
// alpha. With -0.45, each colour channel moves 45% of the way to 0.
Rgba Shade(Rgba colour, float amount) {
    const Rgba target = amount >= 0.0f ? Rgba{255, 255, 255, colour.a} : Rgba{0, 0, 0, colour.a};
    return Mix(colour, target, std::fabs(amount));
}

// Every pixel starts as fill. The byte count is width*height*4.
Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Rgba Canvas::At(int x, int y) const {
    // Reads outside the canvas return kTransparent instead of indexing out of range.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kTransparent;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
    return Rgba{pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

// Writes outside the canvas and zero coverage are ignored. Coverage scales the source alpha and is
// capped at 1. Example: opaque red at coverage 0.5 over opaque blue gives sa=0.5, da=1, oa=1, so
// red and blue both become 128 and alpha stays 255.
void Canvas::Blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    unsigned char* const p =
        &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u];
    // A fully opaque, fully covering colour simply replaces the pixel.
    if (colour.a == 255 && coverage >= 1.0f) {
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
        p[3] = 255;
        return;
    }
    const float sa = static_cast<float>(colour.a) / 255.0f * std::min(coverage, 1.0f);
    const float da = static_cast<float>(p[3]) / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    // oa is zero only when both source and destination are transparent. Returning here avoids
    // dividing by zero below.
    if (oa <= 0.0f) return;
    const auto channel = [&](unsigned char s, unsigned char d) {
        return ToByte((static_cast<float>(s) * sa + static_cast<float>(d) * da * (1.0f - sa)) / oa);
    };
    p[0] = channel(colour.r, p[0]);
    p[1] = channel(colour.g, p[1]);
    p[2] = channel(colour.b, p[2]);
    p[3] = ToByte(oa * 255.0f);
}

// Copies bytes without blending, so destination alpha is replaced too. Rows and columns falling
// outside this canvas are skipped.
void Canvas::Paste(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        for (int sx = 0; sx < source.width_; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= width_) continue;
            const std::size_t from = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(source.width_) +
                                      static_cast<std::size_t>(sx)) * 4u;
            const std::size_t to =
                (static_cast<std::size_t>(ty) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(tx)) * 4u;
            std::copy(source.pixels_.begin() + static_cast<std::ptrdiff_t>(from),
                      source.pixels_.begin() + static_cast<std::ptrdiff_t>(from + 4),
                      pixels_.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
}

// Unlike Paste, this blends each source pixel over the destination. Blend drops pixels that land
// off the canvas.
void Canvas::Composite(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        for (int sx = 0; sx < source.width_; ++sx) Blend(x + sx, y + sy, source.At(sx, sy));
    }
}

// Clips the float bounding box to the canvas, then estimates how much of each pixel the inside
// predicate covers.
template <typename Inside>
void Canvas::FillCoverage(float x0, float y0, float x1, float y1, Rgba colour, bool convex, Inside inside) {
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(width_, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(height_, static_cast<int>(std::ceil(y1)));
    if (left >= right || top >= bottom) return;
    constexpr float kStep = 1.0f / kSamples;
    // Whether each pixel corner of the current and the next row lies inside.
    const std::size_t corners = static_cast<std::size_t>(right - left + 1);
    std::vector<char> upper(corners);
    std::vector<char> lower(corners);
    const auto cornerRow = [&](int y, std::vector<char>& out) {
        for (std::size_t i = 0; i < corners; ++i) {
            out[i] = inside(Point{static_cast<float>(left + static_cast<int>(i)), static_cast<float>(y)}) ? 1 : 0;
        }
    };
    if (convex) cornerRow(top, upper);
    for (int y = top; y < bottom; ++y) {
        // y+1 may equal bottom, which is still a valid corner row at the box's lower edge.
        if (convex) cornerRow(y + 1, lower);
        for (int x = left; x < right; ++x) {
            if (convex) {
                // A convex shape holds the whole pixel when it holds its four corners; it misses
                // the pixel when it holds none of them, unless it is thinner than a pixel.
                const std::size_t i = static_cast<std::size_t>(x - left);
                const int held = upper[i] + upper[i + 1] + lower[i] + lower[i + 1];
                if (held == 4) {
                    Blend(x, y, colour);
                    continue;
                }
                if (held == 0) continue;
            }
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Point p{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * kStep,
                                  static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * kStep};
                    hits += inside(p) ? 1 : 0;
                }
            }
            // Coverage is hits/9. For example, 4 hits blend the colour at about 0.444 weight.
            if (hits > 0) Blend(x, y, colour, static_cast<float>(hits) / (kSamples * kSamples));
        }
        // This row's lower corners become the next row's upper corners, so each corner row is
        // evaluated only once.
        if (convex) std::swap(upper, lower);
    }
}

// Pixels at a fractional edge get their overlap area. For x0=1.25, x1=3.5, columns 1, 2 and 3 get
// widths 0.75, 1 and 0.5, multiplied by the row's height.
void Canvas::FillRect(float x0, float y0, float x1, float y1, Rgba colour) {
    // Exact coverage: the overlap of each pixel with the rectangle.
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(width_, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(height_, static_cast<int>(std::ceil(y1)));
    for (int y = top; y < bottom; ++y) {
        const float cy = std::min(y1, static_cast<float>(y + 1)) - std::max(y0, static_cast<float>(y));
        for (int x = left; x < right; ++x) {
            const float cx = std::min(x1, static_cast<float>(x + 1)) - std::max(x0, static_cast<float>(x));
            Blend(x, y, colour, cx * cy);
        }
    }
}

// Draws one strip per pixel row, each coloured at its centre: t=(y+0.5-y0)/(y1-y0). For y0=0, y1=4
// the rows use t=0.125, 0.375, 0.625 and 0.875. With zero height every row uses the top colour.
// Clipping is left to FillRect.
void Canvas::FillGradient(float x0, float y0, float x1, float y1, Rgba top, Rgba bottom) {
    const int first = static_cast<int>(std::floor(y0));
    const int last = static_cast<int>(std::ceil(y1));
    for (int y = first; y < last; ++y) {
        const float t = y1 > y0 ? (static_cast<float>(y) + 0.5f - y0) / (y1 - y0) : 0.0f;
        FillRect(x0, std::max(y0, static_cast<float>(y)), x1, std::min(y1, static_cast<float>(y + 1)),
                 Mix(top, bottom, std::clamp(t, 0.0f, 1.0f)));
    }
}

void Canvas::FillRoundRect(float x0, float y0, float x1, float y1, float radius, Rgba colour) {
    // Caps the radius at half the shorter side so corner arcs cannot overlap. At that cap the
    // short ends become semicircles.
    radius = std::min({radius, (x1 - x0) / 2.0f, (y1 - y0) / 2.0f});
    // Clamping p into the rectangle shrunk by radius finds the nearest point of that inner
    // rectangle. p is inside when it lies within radius of it, and inner points have distance 0.
    FillCoverage(x0, y0, x1, y1, colour, true, [=](Point p) {
        if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) return false;
        const float cx = std::clamp(p.x, x0 + radius, x1 - radius);
        const float cy = std::clamp(p.y, y0 + radius, y1 - radius);
        const float dx = p.x - cx;
        const float dy = p.y - cy;
        return dx * dx + dy * dy <= radius * radius;
    });
}

// The edge shape is drawn at full size and the fill is inset by border on top of it. Reducing the
// inner radius by border keeps the border width even around the corners. A translucent fill lets
// the edge colour show through.
void Canvas::Panel(float x0, float y0, float x1, float y1, float radius, float border, Rgba edge, Rgba fill) {
    FillRoundRect(x0, y0, x1, y1, radius, edge);
    FillRoundRect(x0 + border, y0 + border, x1 - border, y1 - border, std::max(0.0f, radius - border), fill);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba colour) {
    // Non-positive radii would divide by zero in the predicate.
    if (rx <= 0.0f || ry <= 0.0f) return;
    FillCoverage(cx - rx, cy - ry, cx + rx, cy + ry, colour, true, [=](Point p) {
        const float dx = (p.x - cx) / rx;
        const float dy = (p.y - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
    });
}

void Canvas::Ring(float cx, float cy, float outer, float inner, Rgba colour) {
    // Passed as non-convex because a pixel whose four corners all lie in the band can still
    // contain part of the hole. Every pixel is therefore sampled.
    FillCoverage(cx - outer, cy - outer, cx + outer, cy + outer, colour, false, [=](Point p) {
        const float d = (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy);
        return d <= outer * outer && d >= inner * inner;
    });
}

// The shape is every point within width/2 of the segment, which gives round caps. The box is
// padded by that half-width.
void Canvas::Line(Point a, Point b, float width, Rgba colour) {
    const float h = width / 2.0f;
    FillCoverage(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h,
                 colour, true, [=](Point p) { return DistanceToSegment(p, a, b) <= h; });
}

// The caller states convexity. A concave polygon passed as convex could lose pixels to the corner
// shortcut.
void Canvas::FillPolygon(const std::vector<Point>& points, Rgba colour, bool convex) {
    if (points.size() < 3) return;
    float x0 = points[0].x;
    float y0 = points[0].y;
    float x1 = x0;
    float y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    FillCoverage(x0, y0, x1, y1, colour, convex, [&points](Point p) {
        bool inside = false;
        // Even-odd crossing test, with j trailing i and starting at the last vertex to close the
        // polygon. The straddle check guarantees b.y != a.y, so the division is safe.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    });
}

// Four calls drawn back to front. Each is smaller and shifted further up-left by a fraction of r,
// going from a darkened colour to the colour itself, a lightened one, then translucent white.
// Later layers blend over earlier ones.
void Canvas::Orb(float cx, float cy, float r, Rgba colour) {
    FillCircle(cx, cy, r, Shade(colour, -0.45f));
    FillCircle(cx - r * 0.08f, cy - r * 0.08f, r * 0.84f, colour);
    FillCircle(cx - r * 0.22f, cy - r * 0.22f, r * 0.5f, Shade(colour, 0.3f));
    FillCircle(cx - r * 0.35f, cy - r * 0.35f, r * 0.2f, Faded(kWhite, 0.85f));
}

float Canvas::Text(const Face& face, float pixelHeight, const std::string& text, float x, float baseline, Rgba colour,
                   Align align) {
    const float scale = ScaleForHeight(face, pixelHeight);
    const float width = TextWidth(face, scale, text);
    // For width 40 and x=100, Left starts at 100, Centre at 80 and Right at 60.
    const float start = align == Align::Left ? x : align == Align::Centre ? x - width / 2.0f : x - width;
    std::vector<unsigned char> coverage;
    LayOut(face, scale, text, [&](int c, float offset) {
        const float pen = start + offset;
        // The fractional part of the pen is rendered as a subpixel shift. Only the floored part
        // moves the glyph box, so glyph spacing keeps sub-pixel precision.
        const float shift = pen - std::floor(pen);
        int gx0 = 0;
        int gy0 = 0;
        int gx1 = 0;
        int gy1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&face.info, c, scale, scale, shift, 0.0f, &gx0, &gy0, &gx1, &gy1);
        const int w = gx1 - gx0;
        const int h = gy1 - gy0;
        // Glyphs with empty boxes, such as spaces, draw nothing but still advance through LayOut's
        // offsets.
        if (w <= 0 || h <= 0) return;
        // One buffer is reused and zeroed for each glyph.
        coverage.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        stbtt_MakeCodepointBitmapSubpixel(&face.info, coverage.data(), w, h, w, scale, scale, shift, 0.0f, c);
        const int left = static_cast<int>(std::floor(pen)) + gx0;
        const int top = static_cast<int>(std::lround(baseline)) + gy0;
        for (int y = 0; y < h; ++y) {
            for (int xx = 0; xx < w; ++xx) {
                const unsigned char v =
                    coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(xx)];
                if (v != 0) Blend(left + xx, top + y, colour, static_cast<float>(v) / 255.0f);
            }
        }
    });
    return width;
}

void Canvas::Label(const Face& face, float pixelHeight, const std::string& text, float cx, float cy, Rgba colour,
                   float outline, Rgba outlineColour) {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The top of the 'H' box in font units, times the scale, gives the cap height. With y growing
    // downward, a baseline at cy plus half of it centres capital letters on cy.
    stbtt_GetCodepointBox(&face.info, 'H', &x0, &y0, &x1, &y1);
    const float capHeight = static_cast<float>(y1) * ScaleForHeight(face, pixelHeight);
    const float baseline = cy + capHeight / 2.0f;
    if (outline > 0.0f) {
        // Sixteen copies are offset by outline every 22.5 degrees around a circle. They are drawn
        // before the main text so it covers the middle.
        constexpr int kDirections = 16;
        for (int i = 0; i < kDirections; ++i) {
            const float angle = 2.0f * kPi * static_cast<float>(i) / kDirections;
            Text(face, pixelHeight, text, cx + outline * std::cos(angle), baseline + outline * std::sin(angle),
                 outlineColour, Align::Centre);
        }
    }
    Text(face, pixelHeight, text, cx, baseline, colour, Align::Centre);
}

float Canvas::FitHeight(const Face& face, float pixelHeight, const std::string& text, float maxWidth) {
    const float width = TextWidth(face, ScaleForHeight(face, pixelHeight), text);
    // Assumes width scales linearly with height. Text 200 wide at 20 px with maxWidth 150 gets 15
    // px.
    return width <= maxWidth ? pixelHeight : pixelHeight * maxWidth / width;
}

Canvas AssembleSheet(const std::vector<Canvas>& frames, int columns, int rows) {
    // Every frame is laid out at the first frame's size, and an empty list gives a 0 by 0 sheet.
    const int frameWidth = frames.empty() ? 0 : frames[0].Width();
    const int frameHeight = frames.empty() ? 0 : frames[0].Height();
    Canvas sheet(frameWidth * columns, frameHeight * rows);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // Frames fill row-major, with row 0 at the bottom. With 4 columns and 2 rows, frame 0
        // lands at (0, frameHeight) and frame 5 at (frameWidth, 0). Frames beyond columns*rows
        // land at negative y and are clipped away by Paste.
        sheet.Paste(frames[i], column * frameWidth, (rows - 1 - row) * frameHeight);
    }
    return sheet;
}

bool WriteCanvas(const std::string& path, const Canvas& canvas) {
    // The result is whatever WritePng reports for the raw RGBA buffer.
    return WritePng(path, canvas.Width(), canvas.Height(), canvas.Pixels());
}

} // namespace ResGen
