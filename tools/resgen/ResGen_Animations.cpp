// The game's animation sheets below "Resources/Animations": one row of kSheets per file, with
// the grid the level data cuts it into, the size of one frame and the painter that draws each
// frame. The image is frame size x grid; frame i sits at column i mod columns and row i div
// columns, row 0 being the bottom row of the image, as the engine cuts sheets. Every frame is a
// placeholder a player can tell apart at a glance: the blue and the red player, orbs by colour,
// enemies by kind, switches off and on, gates, bridges, the chest, the goal, the HUD bars, and
// buttons, logos and screens with their words drawn in.

#include "ResGen.h"
#include "ResGen_Canvas.h"

#include "Core_Random.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using ResGen::Align;
using ResGen::Canvas;
using ResGen::Face;
using ResGen::Point;
using ResGen::Rgba;

constexpr float kPi = 3.14159265358979f;

struct SheetRow;
// Draws frame `index` of the row into `frame`, a transparent canvas of the row's frame size.
using Painter = void (*)(Canvas& frame, int index, const SheetRow& row);

struct SheetRow {
    const char* file; // below Resources/Animations
    int columns;
    int rows;
    int frames;
    int frameWidth;  // pixels
    int frameHeight; // pixels
    Painter paint;
    const char* text;   // the words the frames show, if any
    const char* detail; // a second line, the words of the second state, or "flash" for a lit menu entry
    Rgba colour;        // the main colour
};

// The faces, loaded before any painter runs.
struct Faces {
    const Face* sans = nullptr;
    const Face* bold = nullptr;
    const Face* serif = nullptr;
};
Faces g_faces;

const Face& Bold() { return *g_faces.bold; }
const Face& Sans() { return *g_faces.sans; }
const Face& Serif() { return *g_faces.serif; }

float W(const Canvas& c) { return static_cast<float>(c.Width()); }
float H(const Canvas& c) { return static_cast<float>(c.Height()); }

const Rgba kOutline{28, 22, 30, 255};
const Rgba kDarkPanel{34, 42, 86, 255};
const Rgba kPanelEdge{150, 170, 230, 255};
const Rgba kGold{250, 200, 60, 255};
const Rgba kParchment{248, 238, 212, 255};
const Rgba kWood{150, 92, 42, 255};

// ---- shared pieces ----

// A labelled button face: dark with light words, or lit (selected) with dark words.
void ButtonFace(Canvas& c, const char* words, bool lit, float border) {
    const float r = H(c) * 0.22f;
    if (lit) {
        c.Panel(0.0f, 0.0f, W(c), H(c), r, border, ResGen::kWhite, kGold);
        c.FillRoundRect(border, border, W(c) - border, H(c) * 0.45f, r * 0.6f, ResGen::Faded(ResGen::kWhite, 0.25f));
    } else {
        c.Panel(0.0f, 0.0f, W(c), H(c), r, border, kPanelEdge, kDarkPanel);
        c.FillRoundRect(border, border, W(c) - border, H(c) * 0.45f, r * 0.6f, ResGen::Faded(ResGen::kWhite, 0.08f));
    }
    const float size = Canvas::FitHeight(Bold(), H(c) * 0.62f, words, W(c) * 0.86f);
    c.Label(Bold(), size, words, W(c) / 2.0f, H(c) / 2.0f, lit ? Rgba{70, 30, 0, 255} : ResGen::kWhite);
}

// A title in big letters with an outline, fitted into `width`, centred on (cx, cy).
void Title(Canvas& c, const Face& face, const std::string& words, float cx, float cy, float height, float width,
           Rgba colour) {
    const float size = Canvas::FitHeight(face, height, words, width);
    c.Label(face, size, words, cx, cy, colour, size * 0.05f, kOutline);
}

// A five-pointed star, or any spiky ring: `points` tips at radius `outer`, notches at `inner`.
std::vector<Point> Star(float cx, float cy, int points, float outer, float inner, float turn) {
    std::vector<Point> out;
    for (int k = 0; k < 2 * points; ++k) {
        const float angle = turn + kPi * static_cast<float>(k) / static_cast<float>(points) - kPi / 2.0f;
        const float r = k % 2 == 0 ? outer : inner;
        out.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return out;
}

void Eyes(Canvas& c, float cx, float cy, float spread, float size, float lookX) {
    for (const float side : {-1.0f, 1.0f}) {
        c.FillCircle(cx + side * spread, cy, size, ResGen::kWhite);
        c.FillCircle(cx + side * spread + lookX * size * 0.35f, cy + size * 0.1f, size * 0.5f, ResGen::kBlack);
    }
}

// ---- painters ----

void PaintSolid(Canvas& c, int, const SheetRow& row) { c.FillRect(0.0f, 0.0f, W(c), H(c), row.colour); }

void PaintGear(Canvas& c, int, const SheetRow& row) {
    const float cx = W(c) / 2.0f;
    const float cy = H(c) / 2.0f;
    const float outer = W(c) * 0.48f;
    const float inner = W(c) * 0.37f;
    constexpr int kTeeth = 10;
    const float step = 2.0f * kPi / kTeeth;
    std::vector<Point> outline;
    for (int k = 0; k < kTeeth; ++k) {
        const float a = step * static_cast<float>(k);
        for (const auto& [fraction, radius] : {std::pair<float, float>{0.0f, inner}, {0.18f, inner}, {0.3f, outer},
                                               {0.7f, outer}, {0.82f, inner}}) {
            outline.push_back({cx + radius * std::cos(a + fraction * step), cy + radius * std::sin(a + fraction * step)});
        }
    }
    c.FillPolygon(outline, ResGen::Shade(row.colour, -0.35f));
    c.FillCircle(cx, cy, inner - 3.0f, row.colour);
    c.Ring(cx, cy, inner * 0.62f, inner * 0.45f, ResGen::Shade(row.colour, -0.25f));
    c.FillCircle(cx, cy, inner * 0.3f, Rgba{40, 40, 52, 255});
}

void PaintPanelButton(Canvas& c, int, const SheetRow&) {
    c.Panel(2.0f, 2.0f, W(c) - 2.0f, H(c) - 2.0f, 26.0f, 5.0f, kPanelEdge, kDarkPanel);
    c.FillRoundRect(7.0f, 7.0f, W(c) - 7.0f, H(c) * 0.42f, 20.0f, ResGen::Faded(ResGen::kWhite, 0.1f));
}

void PaintCheckBox(Canvas& c, int index, const SheetRow&) {
    c.Panel(6.0f, 6.0f, W(c) - 6.0f, H(c) - 6.0f, 14.0f, 6.0f, kPanelEdge, Rgba{245, 245, 250, 255});
    if (index == 0) {
        // On: a green tick.
        const Rgba green{30, 170, 60, 255};
        c.Line({W(c) * 0.24f, H(c) * 0.52f}, {W(c) * 0.43f, H(c) * 0.72f}, 11.0f, green);
        c.Line({W(c) * 0.43f, H(c) * 0.72f}, {W(c) * 0.78f, H(c) * 0.28f}, 11.0f, green);
    } else {
        // Off: a red cross.
        const Rgba red{200, 40, 40, 255};
        c.Line({W(c) * 0.3f, H(c) * 0.3f}, {W(c) * 0.7f, H(c) * 0.7f}, 9.0f, red);
        c.Line({W(c) * 0.7f, H(c) * 0.3f}, {W(c) * 0.3f, H(c) * 0.7f}, 9.0f, red);
    }
}

void PaintBackground(Canvas& c, int, const SheetRow& row) {
    c.FillGradient(0.0f, 0.0f, W(c), H(c), row.colour, Rgba{58, 28, 74, 255});
    // Faint diagonal bands and a sprinkle of stars.
    for (float x = -H(c); x < W(c); x += 160.0f) {
        c.FillPolygon({{x, H(c)}, {x + 60.0f, H(c)}, {x + 60.0f + H(c), 0.0f}, {x + H(c), 0.0f}},
                      ResGen::Faded(ResGen::kWhite, 0.035f), true);
    }
    Core::Random random(35);
    for (int i = 0; i < 140; ++i) {
        const float x = static_cast<float>(random.Next() % c.Width());
        const float y = static_cast<float>(random.Next() % c.Height());
        const float r = 0.8f + static_cast<float>(random.Next() % 100) / 60.0f;
        c.FillCircle(x, y, r, ResGen::Faded(ResGen::kWhite, 0.3f + static_cast<float>(random.Next() % 50) / 100.0f));
    }
    // A thin gold frame.
    const Rgba frame = ResGen::Faded(kGold, 0.6f);
    c.FillRect(24.0f, 24.0f, W(c) - 24.0f, 27.0f, frame);
    c.FillRect(24.0f, H(c) - 27.0f, W(c) - 24.0f, H(c) - 24.0f, frame);
    c.FillRect(24.0f, 27.0f, 27.0f, H(c) - 27.0f, frame);
    c.FillRect(W(c) - 27.0f, 27.0f, W(c) - 24.0f, H(c) - 27.0f, frame);
}

// The maker's mark: a red disc with its letter beside the name and a line below it.
void PaintMakerLogo(Canvas& c, int, const SheetRow& row) {
    const float r = H(c) * 0.4f;
    const float cx = r + 20.0f;
    const float cy = H(c) / 2.0f;
    c.FillCircle(cx, cy, r, Rgba{110, 10, 20, 255});
    c.FillCircle(cx, cy, r * 0.9f, row.colour);
    c.Label(Bold(), r * 1.3f, "M", cx, cy, ResGen::kWhite);
    const float left = cx + r + 40.0f;
    const float width = W(c) - left - 20.0f;
    Title(c, Bold(), row.text, left + width / 2.0f, H(c) * 0.4f, H(c) * 0.45f, width, ResGen::kWhite);
    Title(c, Sans(), row.detail, left + width / 2.0f, H(c) * 0.78f, H(c) * 0.16f, width, row.colour);
}

// A name in big letters over a line of small ones, on a soft plate.
void PaintWordmark(Canvas& c, int, const SheetRow& row) {
    c.FillRoundRect(4.0f, 4.0f, W(c) - 4.0f, H(c) - 4.0f, H(c) * 0.2f, ResGen::Faded(ResGen::Shade(row.colour, -0.75f), 0.85f));
    c.Ring(H(c) * 0.5f, H(c) * 0.5f, H(c) * 0.36f, H(c) * 0.28f, row.colour);
    c.FillCircle(H(c) * 0.5f, H(c) * 0.5f, H(c) * 0.16f, row.colour);
    const float left = H(c);
    const float width = W(c) - left - H(c) * 0.25f;
    Title(c, Bold(), row.text, left + width / 2.0f, H(c) * 0.42f, H(c) * 0.5f, width, row.colour);
    Title(c, Sans(), row.detail, left + width / 2.0f, H(c) * 0.78f, H(c) * 0.17f, width, ResGen::kWhite);
}

// A full-screen card: a framed dark field with a title and a line of words.
void PaintCard(Canvas& c, int, const SheetRow& row) {
    c.Panel(10.0f, 10.0f, W(c) - 10.0f, H(c) - 10.0f, 40.0f, 8.0f, row.colour, Rgba{20, 26, 40, 255});
    Title(c, Bold(), row.text, W(c) / 2.0f, H(c) * 0.42f, H(c) * 0.22f, W(c) * 0.85f, row.colour);
    Title(c, Sans(), row.detail, W(c) / 2.0f, H(c) * 0.66f, H(c) * 0.07f, W(c) * 0.85f, ResGen::kWhite);
}

void PaintCaption(Canvas& c, int, const SheetRow& row) {
    const float size = Canvas::FitHeight(Sans(), H(c) * 0.8f, row.text, W(c) * 0.98f);
    c.Label(Sans(), size, row.text, W(c) / 2.0f, H(c) / 2.0f, row.colour);
}

// A gamepad seen from above with its face buttons lettered, under a line of words.
void PaintController(Canvas& c, int, const SheetRow& row) {
    const float cx = W(c) / 2.0f;
    const float cy = H(c) * 0.58f;
    const Rgba body{70, 74, 86, 255};
    c.FillRoundRect(cx - 330.0f, cy - 170.0f, cx - 150.0f, cy - 120.0f, 20.0f, Rgba{50, 52, 60, 255});
    c.FillRoundRect(cx + 150.0f, cy - 170.0f, cx + 330.0f, cy - 120.0f, 20.0f, Rgba{50, 52, 60, 255});
    c.FillEllipse(cx - 230.0f, cy + 40.0f, 150.0f, 190.0f, body);
    c.FillEllipse(cx + 230.0f, cy + 40.0f, 150.0f, 190.0f, body);
    c.FillRoundRect(cx - 260.0f, cy - 150.0f, cx + 260.0f, cy + 90.0f, 90.0f, body);
    c.FillRoundRect(cx - 250.0f, cy - 140.0f, cx + 250.0f, cy - 100.0f, 40.0f, ResGen::Faded(ResGen::kWhite, 0.08f));
    // Sticks and the cross.
    for (const Point& stick : {Point{cx - 230.0f, cy - 30.0f}, Point{cx + 110.0f, cy + 70.0f}}) {
        c.FillCircle(stick.x, stick.y, 52.0f, Rgba{30, 30, 36, 255});
        c.FillCircle(stick.x, stick.y, 38.0f, Rgba{100, 104, 116, 255});
    }
    const Point pad{cx - 110.0f, cy + 70.0f};
    c.FillRect(pad.x - 16.0f, pad.y - 50.0f, pad.x + 16.0f, pad.y + 50.0f, Rgba{30, 30, 36, 255});
    c.FillRect(pad.x - 50.0f, pad.y - 16.0f, pad.x + 50.0f, pad.y + 16.0f, Rgba{30, 30, 36, 255});
    struct Button {
        float dx, dy;
        const char* letter;
        Rgba colour;
    };
    const Button buttons[] = {{0.0f, 55.0f, "A", {40, 170, 60, 255}},
                              {55.0f, 0.0f, "B", {210, 50, 50, 255}},
                              {-55.0f, 0.0f, "X", {50, 100, 220, 255}},
                              {0.0f, -55.0f, "Y", {230, 190, 40, 255}}};
    for (const Button& b : buttons) {
        c.FillCircle(cx + 230.0f + b.dx, cy - 30.0f + b.dy, 28.0f, b.colour);
        c.Label(Bold(), 38.0f, b.letter, cx + 230.0f + b.dx, cy - 30.0f + b.dy, ResGen::kWhite);
    }
    Title(c, Bold(), row.text, cx, H(c) * 0.12f, 70.0f, W(c) * 0.9f, ResGen::kWhite);
}

// A main-menu entry: plain, or lit (the picture the menu shows for the selected entry) when its
// row carries "flash" as detail.
void PaintMenuEntry(Canvas& c, int, const SheetRow& row) {
    ButtonFace(c, row.text, row.detail != nullptr, 16.0f);
}

void PaintTreasure(Canvas& c, int, const SheetRow&);

// The game's title over a treasure chest.
void PaintGameLogo(Canvas& c, int, const SheetRow& row) {
    Canvas chest(120, 100);
    PaintTreasure(chest, 0, row);
    c.FillEllipse(W(c) / 2.0f, H(c) * 0.6f, W(c) * 0.48f, H(c) * 0.36f, ResGen::Faded(Rgba{20, 60, 40, 255}, 0.85f));
    c.Composite(chest, c.Width() / 2 - chest.Width() / 2, static_cast<int>(H(c) * 0.58f));
    Title(c, Serif(), row.text, W(c) / 2.0f, H(c) * 0.3f, 80.0f, W(c) * 0.95f, kGold);
    Title(c, Sans(), row.detail, W(c) / 2.0f, H(c) * 0.5f, 24.0f, W(c) * 0.8f, ResGen::kWhite);
}

void PaintPauseMenu(Canvas& c, int, const SheetRow& row) {
    c.Panel(4.0f, 4.0f, W(c) - 4.0f, H(c) - 4.0f, 36.0f, 8.0f, kGold, Rgba{24, 30, 62, 255});
    Title(c, Bold(), row.text, W(c) / 2.0f, 70.0f, 72.0f, W(c) * 0.8f, kGold);
    c.FillRect(60.0f, 122.0f, W(c) - 60.0f, 126.0f, ResGen::Faded(kGold, 0.7f));
}

// The panel behind a player's bars and orb slots: two dark troughs on the left for the health
// and combo bars, light room on the right for the orb indicators and their counts.
void PaintHud(Canvas& c, int, const SheetRow&) {
    c.Panel(0.0f, 0.0f, W(c), H(c), 10.0f, 3.0f, Rgba{90, 70, 40, 255}, kParchment);
    c.FillRoundRect(2.0f, 3.0f, 126.0f, 31.0f, 6.0f, Rgba{60, 50, 40, 255});
    c.FillRoundRect(2.0f, 32.0f, 126.0f, 60.0f, 6.0f, Rgba{60, 50, 40, 255});
    for (const float y : {10.0f, 32.0f, 53.0f}) c.Ring(138.0f, y, 10.5f, 8.5f, Rgba{180, 160, 120, 255});
}

void PaintBar(Canvas& c, int, const SheetRow& row) {
    c.FillRoundRect(0.0f, 0.0f, W(c), H(c), H(c) * 0.35f, ResGen::Shade(row.colour, -0.5f));
    c.FillGradient(2.0f, 2.0f, W(c) - 2.0f, H(c) - 2.0f, ResGen::Shade(row.colour, 0.35f), ResGen::Shade(row.colour, -0.2f));
    c.FillRect(4.0f, 3.0f, W(c) - 4.0f, 3.0f + H(c) * 0.2f, ResGen::Faded(ResGen::kWhite, 0.35f));
    if (row.text != nullptr) {
        const float size = Canvas::FitHeight(Bold(), H(c) * 0.75f, row.text, W(c) * 0.9f);
        c.Label(Bold(), size, row.text, W(c) / 2.0f, H(c) / 2.0f, ResGen::kWhite, 1.2f, kOutline);
    }
}

// The running combo: stripes that move along the bar from frame to frame, and a pulse.
void PaintComboActive(Canvas& c, int index, const SheetRow& row) {
    const float pulse = 0.15f * std::sin(static_cast<float>(index) * kPi / 3.0f);
    c.FillRoundRect(0.0f, 0.0f, W(c), H(c), 8.0f, Rgba{120, 40, 0, 255});
    c.FillGradient(2.0f, 2.0f, W(c) - 2.0f, H(c) - 2.0f, ResGen::Shade(row.colour, 0.3f + pulse), ResGen::Shade(row.colour, -0.15f));
    for (float x = -H(c) + static_cast<float>(index) * 5.0f; x < W(c); x += 20.0f) {
        c.FillPolygon({{x, H(c) - 2.0f}, {x + 8.0f, H(c) - 2.0f}, {x + 8.0f + H(c) - 4.0f, 2.0f}, {x + H(c) - 4.0f, 2.0f}},
                      ResGen::Faded(ResGen::kWhite, 0.3f));
    }
    c.Label(Bold(), 17.0f, row.text, W(c) / 2.0f, H(c) / 2.0f, ResGen::kWhite, 1.5f, Rgba{120, 30, 0, 255});
}

const Rgba kRedOrb{225, 40, 40, 255};
const Rgba kGreenOrb{40, 190, 60, 255};
const Rgba kBlueOrb{45, 105, 240, 255};

// Slot indicator: empty, then green, blue and red, the frames the HUD shows for the kinds.
void PaintOrbIndicator(Canvas& c, int index, const SheetRow&) {
    const float r = W(c) / 2.0f;
    if (index == 0) {
        c.Ring(r, r, r - 1.0f, r - 3.5f, Rgba{90, 80, 70, 255});
        c.FillCircle(r, r, r - 3.5f, Rgba{90, 80, 70, 70});
        return;
    }
    const Rgba colours[4] = {{}, kGreenOrb, kBlueOrb, kRedOrb};
    c.Orb(r, r, r - 1.0f, colours[index]);
}

void PaintOrb(Canvas& c, int, const SheetRow& row) { c.Orb(W(c) / 2.0f, H(c) / 2.0f, W(c) / 2.0f - 1.0f, row.colour); }

// A player seen from above, facing right: body in the player's colour, its number on it.
void PaintPlayer(Canvas& c, int, const SheetRow& row) {
    const float cx = W(c) / 2.0f;
    const float cy = H(c) / 2.0f;
    c.FillCircle(cx - 6.0f, cy - 19.0f, 8.0f, kOutline); // hands
    c.FillCircle(cx - 6.0f, cy + 19.0f, 8.0f, kOutline);
    c.FillCircle(cx - 6.0f, cy - 19.0f, 6.0f, ResGen::Shade(row.colour, 0.4f));
    c.FillCircle(cx - 6.0f, cy + 19.0f, 6.0f, ResGen::Shade(row.colour, 0.4f));
    c.FillCircle(cx, cy, 25.0f, kOutline);
    c.FillCircle(cx, cy, 22.5f, row.colour);
    c.FillCircle(cx - 5.0f, cy - 5.0f, 12.0f, ResGen::Faded(ResGen::kWhite, 0.2f));
    // A visor toward the facing direction.
    c.FillPolygon({{cx + 12.0f, cy - 12.0f}, {cx + 25.0f, cy - 6.0f}, {cx + 25.0f, cy + 6.0f}, {cx + 12.0f, cy + 12.0f}},
                  ResGen::Shade(row.colour, 0.65f));
    c.Label(Bold(), 30.0f, row.text, cx - 3.0f, cy, ResGen::kWhite, 2.0f, kOutline);
}

// The pause dialog's two buttons: frames 0 and 1 the plain entry, 2 and 3 the confirmation's
// answer; odd frames are the selected look.
void PaintDialogButton(Canvas& c, int index, const SheetRow& row) {
    ButtonFace(c, index < 2 ? row.text : row.detail, index % 2 == 1, 6.0f);
}

// The end-of-level dialog: frame 0 lost, frame 1 won.
void PaintEndDialog(Canvas& c, int index, const SheetRow&) {
    const bool won = index == 1;
    const Rgba accent = won ? Rgba{30, 140, 50, 255} : Rgba{180, 30, 30, 255};
    c.Panel(3.0f, 3.0f, W(c) - 3.0f, H(c) - 3.0f, 30.0f, 8.0f, accent, kParchment);
    Title(c, Bold(), won ? "LEVEL COMPLETE!" : "YOU LOSE", W(c) / 2.0f, 80.0f, 64.0f, W(c) * 0.85f, accent);
    const char* const line = won ? "Press any key to go on" : "Press any key to try again";
    c.Label(Sans(), 26.0f, line, W(c) / 2.0f, H(c) - 60.0f, Rgba{50, 40, 30, 255});
}

void PaintBomb(Canvas& c, int, const SheetRow&) {
    c.Line({15.0f, 7.0f}, {19.0f, 3.0f}, 2.0f, Rgba{120, 90, 50, 255});
    c.Orb(11.0f, 14.0f, 9.0f, Rgba{60, 62, 74, 255});
    c.FillPolygon(Star(19.5f, 3.5f, 5, 3.5f, 1.5f, 0.0f), Rgba{255, 200, 40, 255});
}

void PaintExplosion(Canvas& c, int index, const SheetRow&) {
    const float cx = W(c) / 2.0f;
    const float cy = H(c) / 2.0f;
    if (index == 0) {
        c.FillPolygon(Star(cx, cy, 8, 20.0f, 11.0f, 0.0f), Rgba{255, 150, 30, 255});
        c.FillCircle(cx, cy, 10.0f, Rgba{255, 240, 160, 255});
    } else if (index == 1) {
        c.FillPolygon(Star(cx, cy, 10, 31.0f, 19.0f, 0.3f), Rgba{230, 80, 20, 255});
        c.FillCircle(cx, cy, 19.0f, Rgba{255, 170, 40, 255});
        c.FillCircle(cx, cy, 10.0f, Rgba{255, 240, 170, 255});
    } else {
        for (int k = 0; k < 7; ++k) {
            const float a = static_cast<float>(k) * 2.0f * kPi / 7.0f;
            c.FillCircle(cx + 16.0f * std::cos(a), cy + 16.0f * std::sin(a), 13.0f, Rgba{90, 80, 80, 170});
        }
        c.FillCircle(cx, cy, 14.0f, Rgba{160, 60, 20, 150});
    }
}

// A cave mouth: a stone rim round a swirling dark purple hole.
void PaintEnemySpawner(Canvas& c, int, const SheetRow&) {
    const float cx = W(c) / 2.0f;
    const float cy = H(c) / 2.0f;
    c.FillEllipse(cx, cy, W(c) / 2.0f - 1.0f, H(c) / 2.0f - 1.0f, Rgba{60, 55, 50, 255});
    c.FillEllipse(cx, cy, W(c) / 2.0f - 3.0f, H(c) / 2.0f - 3.0f, Rgba{125, 115, 100, 255});
    c.FillEllipse(cx, cy, W(c) / 2.0f - 8.0f, H(c) / 2.0f - 8.0f, Rgba{50, 10, 70, 255});
    c.Ring(cx, cy, 9.0f, 7.0f, Rgba{200, 70, 230, 255});
    c.Ring(cx, cy, 4.5f, 3.0f, Rgba{240, 140, 255, 255});
}

// A down arrow that points at the goal.
void PaintArrowDown(Canvas& c, int, const SheetRow& row) {
    const float cx = W(c) / 2.0f;
    const std::vector<Point> arrow = {{cx - 5.0f, 2.0f},  {cx + 5.0f, 2.0f},  {cx + 5.0f, 34.0f},
                                      {cx + 12.0f, 34.0f}, {cx, 56.0f},        {cx - 12.0f, 34.0f},
                                      {cx - 5.0f, 34.0f}};
    c.FillPolygon(arrow, kOutline);
    std::vector<Point> inner = {{cx - 3.0f, 4.0f},  {cx + 3.0f, 4.0f},  {cx + 3.0f, 36.0f},
                                {cx + 8.5f, 36.0f}, {cx, 52.0f},        {cx - 8.5f, 36.0f},
                                {cx - 3.0f, 36.0f}};
    c.FillPolygon(inner, row.colour);
}

void PaintBullet(Canvas& c, int, const SheetRow&) {
    c.FillCircle(6.0f, 6.0f, 6.0f, Rgba{255, 170, 30, 200});
    c.FillCircle(6.0f, 6.0f, 4.0f, Rgba{255, 240, 120, 255});
    c.FillCircle(6.0f, 6.0f, 2.0f, ResGen::kWhite);
}

// The controls, for keyboards (frame 0) and for two gamepads (frame 1): a small plate that fits
// between the players' start spots and below the first level's hints.
void PaintInstructions(Canvas& c, int index, const SheetRow& row) {
    c.Panel(2.0f, 2.0f, W(c) - 2.0f, H(c) - 2.0f, 16.0f, 4.0f, Rgba{120, 90, 50, 255}, kParchment);
    Title(c, Bold(), row.text, W(c) / 2.0f, 24.0f, 28.0f, W(c) * 0.8f, kGold);
    const Rgba blue{30, 80, 200, 255};
    const Rgba red{190, 40, 40, 255};
    const Rgba ink{50, 40, 30, 255};
    struct Line {
        const char* words;
        Rgba colour;
    };
    const Line keyboard[] = {{"Blue: W A S D move, T fire", blue},
                             {"Y pass an orb, U grab", blue},
                             {"Red: arrows move, Num 1 fire", red},
                             {"Num 2 pass an orb, Num 3 grab", red},
                             {"Push the chest onto the X!", ink}};
    const Line pads[] = {{"Left stick: move", ink},
                         {"Right stick: aim, RT: fire", ink},
                         {"LT: pass an orb", ink},
                         {"A: grab the chest, use switches", ink},
                         {"Push the chest onto the X!", ink}};
    const Line* const lines = index == 0 ? keyboard : pads;
    for (int i = 0; i < 5; ++i) {
        const float size = Canvas::FitHeight(Sans(), 21.0f, lines[i].words, W(c) * 0.9f);
        c.Label(Sans(), size, lines[i].words, W(c) / 2.0f, 62.0f + 33.0f * static_cast<float>(i), lines[i].colour);
    }
}

// A spiked floor trap in a hazard-striped frame.
void PaintTrap(Canvas& c, int, const SheetRow&) {
    c.FillRect(0.0f, 0.0f, W(c), H(c), Rgba{30, 30, 30, 255});
    for (float x = -H(c); x < W(c); x += 12.0f) {
        c.FillPolygon({{x, H(c)}, {x + 6.0f, H(c)}, {x + 6.0f + H(c), 0.0f}, {x + H(c), 0.0f}}, Rgba{240, 200, 30, 255},
                      true);
    }
    c.FillRect(5.0f, 5.0f, W(c) - 5.0f, H(c) - 5.0f, Rgba{95, 95, 105, 255});
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 5; ++k) {
            const float x = 9.0f + 11.5f * static_cast<float>(k);
            const float base = 23.0f + 16.0f * static_cast<float>(row);
            c.FillPolygon({{x - 5.0f, base}, {x + 5.0f, base}, {x, base - 14.0f}}, Rgba{220, 222, 230, 255});
            c.FillPolygon({{x, base}, {x + 5.0f, base}, {x, base - 14.0f}}, Rgba{150, 152, 165, 255});
        }
    }
}

// A floor lever: frame 0 off (lever left, red lamp), frame 1 on (lever right, green lamp).
void PaintSwitch(Canvas& c, int index, const SheetRow&) {
    const bool on = index == 1;
    c.FillRoundRect(1.0f, 16.0f, W(c) - 1.0f, H(c) - 1.0f, 4.0f, kOutline);
    c.FillRoundRect(3.0f, 18.0f, W(c) - 3.0f, H(c) - 3.0f, 3.0f, Rgba{120, 120, 135, 255});
    const Point pivot{W(c) / 2.0f, 21.0f};
    const Point knob{on ? W(c) - 7.0f : 7.0f, 6.0f};
    c.Line(pivot, knob, 3.5f, kOutline);
    c.FillCircle(knob.x, knob.y, 5.0f, kOutline);
    c.FillCircle(knob.x, knob.y, 3.8f, on ? Rgba{60, 220, 80, 255} : Rgba{230, 50, 50, 255});
    c.FillCircle(W(c) / 2.0f, 24.5f, 3.0f, on ? Rgba{120, 255, 120, 255} : Rgba{255, 90, 90, 255});
}

// An iron gate: bars along its long side, cross bars, and hazard-striped ends.
void PaintGate(Canvas& c, int, const SheetRow&) {
    const bool tall = c.Height() > c.Width();
    const float length = tall ? H(c) : W(c);
    const float breadth = tall ? W(c) : H(c);
    // (along, across) in the gate's own axes to canvas coordinates.
    const auto rect = [&](float a0, float b0, float a1, float b1, Rgba colour) {
        if (tall) {
            c.FillRect(b0, a0, b1, a1, colour);
        } else {
            c.FillRect(a0, b0, a1, b1, colour);
        }
    };
    rect(0.0f, 0.0f, length, breadth, Rgba{25, 25, 32, 150});
    for (float b = 6.0f; b < breadth - 4.0f; b += 13.0f) {
        rect(0.0f, b, length, b + 6.0f, Rgba{70, 72, 84, 255});
        rect(0.0f, b + 1.0f, length, b + 3.0f, Rgba{150, 155, 170, 255});
    }
    for (float a = 24.0f; a < length - 16.0f; a += 40.0f) {
        rect(a, 0.0f, a + 8.0f, breadth, Rgba{70, 72, 84, 255});
        rect(a + 1.0f, 0.0f, a + 3.0f, breadth, Rgba{150, 155, 170, 255});
    }
    for (const float a0 : {0.0f, length - 14.0f}) {
        rect(a0, 0.0f, a0 + 14.0f, breadth, Rgba{30, 30, 30, 255});
        for (float b = 0.0f; b < breadth; b += 16.0f) rect(a0 + 2.0f, b, a0 + 12.0f, b + 8.0f, Rgba{240, 200, 30, 255});
    }
}

// FAST ENEMY: a spinning purple spike ball; the spikes turn between the frames.
void PaintFastEnemy(Canvas& c, int index, const SheetRow& row) {
    const float cx = W(c) / 2.0f;
    const float cy = H(c) / 2.0f;
    const float turn = index == 0 ? 0.0f : kPi / 8.0f;
    c.FillPolygon(Star(cx, cy, 8, 31.0f, 17.0f, turn), kOutline);
    c.FillPolygon(Star(cx, cy, 8, 28.0f, 15.0f, turn), row.colour);
    c.FillCircle(cx, cy, 15.0f, ResGen::Shade(row.colour, 0.2f));
    Eyes(c, cx, cy - 2.0f, 6.5f, 5.0f, 1.0f);
    c.Line({cx - 12.0f, cy - 10.0f}, {cx - 3.0f, cy - 7.0f}, 2.5f, kOutline); // angry brows
    c.Line({cx + 12.0f, cy - 10.0f}, {cx + 3.0f, cy - 7.0f}, 2.5f, kOutline);
}

// SLOW ENEMY: a big green slime that squashes between the frames.
void PaintSlowEnemy(Canvas& c, int index, const SheetRow& row) {
    const float cx = W(c) / 2.0f;
    const float squash = index == 0 ? 0.0f : 4.0f;
    const float rx = 27.0f + squash;
    const float ry = 24.0f - squash;
    const float cy = H(c) - 4.0f - ry;
    c.FillEllipse(cx, cy, rx + 2.5f, ry + 2.5f, kOutline);
    c.FillEllipse(cx, cy, rx, ry, row.colour);
    c.FillEllipse(cx - 8.0f, cy - ry * 0.45f, rx * 0.35f, ry * 0.25f, ResGen::Faded(ResGen::kWhite, 0.35f));
    Eyes(c, cx, cy - 2.0f, 9.0f, 6.0f, 0.0f);
    c.FillEllipse(cx, cy + 10.0f, 7.0f, 3.0f, kOutline);
}

// ENEMY: an orange beetle whose legs swap between the frames.
void PaintBeetle(Canvas& c, int index, const SheetRow& row) {
    const float cx = W(c) / 2.0f;
    const float cy = H(c) / 2.0f;
    const float swing = index == 0 ? 5.0f : -5.0f;
    for (int k = -1; k <= 1; ++k) {
        const float x = cx + 10.0f * static_cast<float>(k);
        const float s = (k % 2 == 0 ? swing : -swing);
        c.Line({x, cy}, {x + s, cy - 27.0f}, 3.0f, kOutline);
        c.Line({x, cy}, {x - s, cy + 27.0f}, 3.0f, kOutline);
    }
    c.FillEllipse(cx, cy, 24.0f, 18.0f, kOutline);
    c.FillEllipse(cx, cy, 21.5f, 15.5f, row.colour);
    c.Line({cx - 18.0f, cy}, {cx + 12.0f, cy}, 2.0f, ResGen::Shade(row.colour, -0.4f));
    c.FillCircle(cx + 21.0f, cy, 9.0f, kOutline);
    c.FillCircle(cx + 21.0f, cy, 7.0f, ResGen::Shade(row.colour, -0.3f));
    c.FillCircle(cx + 24.0f, cy - 3.5f, 2.2f, ResGen::kWhite);
    c.FillCircle(cx + 24.0f, cy + 3.5f, 2.2f, ResGen::kWhite);
}

// The goal mark: a painted red X with its name under it.
void PaintGoal(Canvas& c, int, const SheetRow& row) {
    const float s = W(c);
    c.Line({7.0f, 7.0f}, {s - 7.0f, s - 7.0f}, 13.0f, kOutline);
    c.Line({s - 7.0f, 7.0f}, {7.0f, s - 7.0f}, 13.0f, kOutline);
    c.Line({7.0f, 7.0f}, {s - 7.0f, s - 7.0f}, 9.0f, row.colour);
    c.Line({s - 7.0f, 7.0f}, {7.0f, s - 7.0f}, 9.0f, row.colour);
    c.Label(Bold(), 13.0f, row.text, s / 2.0f, H(c) - 6.0f, ResGen::kWhite, 1.5f, kOutline);
}

// A floor pad from which orbs appear: a ring with the three orb colours.
void PaintAmmoSpawner(Canvas& c, int, const SheetRow&) {
    c.Ring(16.0f, 16.0f, 15.0f, 11.0f, Rgba{90, 90, 110, 255});
    c.FillCircle(16.0f, 16.0f, 11.0f, Rgba{60, 60, 75, 200});
    c.FillCircle(16.0f, 10.0f, 3.5f, kRedOrb);
    c.FillCircle(11.0f, 19.0f, 3.5f, kGreenOrb);
    c.FillCircle(21.0f, 19.0f, 3.5f, kBlueOrb);
}

void PaintTreasure(Canvas& c, int, const SheetRow&) {
    const float w = W(c);
    const float h = H(c);
    const float lid = h * 0.4f;
    c.FillRoundRect(1.0f, 1.0f, w - 1.0f, h - 1.0f, w * 0.12f, kOutline);
    c.FillRoundRect(3.0f, 3.0f, w - 3.0f, lid, w * 0.1f, ResGen::Shade(kWood, 0.12f));
    c.FillRect(3.0f, lid, w - 3.0f, h - 3.0f, kWood);
    for (float y = lid + (h - lid) / 3.0f; y < h - 4.0f; y += (h - lid) / 3.0f) {
        c.FillRect(3.0f, y, w - 3.0f, y + 1.5f, ResGen::Shade(kWood, -0.35f));
    }
    c.FillRect(3.0f, lid - 2.0f, w - 3.0f, lid + 2.0f, kGold);
    for (const float x : {w * 0.18f, w * 0.82f}) c.FillRect(x - w * 0.05f, 3.0f, x + w * 0.05f, h - 3.0f, kGold);
    c.FillRoundRect(w * 0.42f, lid - h * 0.08f, w * 0.58f, lid + h * 0.16f, 2.0f, Rgba{255, 225, 110, 255});
    c.FillCircle(w * 0.5f, lid + h * 0.02f, w * 0.025f, kOutline);
}

// An aim arrow in the player's colour, pointing left (-x): the game mirrors and turns it from
// there toward the way the player faces.
void PaintAim(Canvas& c, int, const SheetRow& row) {
    const std::vector<Point> arrow = {{19.0f, 7.0f}, {10.0f, 7.0f}, {10.0f, 2.0f}, {1.0f, 10.0f},
                                      {10.0f, 18.0f}, {10.0f, 13.0f}, {19.0f, 13.0f}};
    c.FillPolygon(arrow, ResGen::kWhite);
    const std::vector<Point> inner = {{17.5f, 8.5f}, {8.5f, 8.5f}, {8.5f, 5.2f}, {3.2f, 10.0f},
                                      {8.5f, 14.8f}, {8.5f, 11.5f}, {17.5f, 11.5f}};
    c.FillPolygon(inner, row.colour);
}

// A keyboard key with its letter.
void PaintKey(Canvas& c, int, const SheetRow& row) {
    c.FillRoundRect(1.0f, 1.0f, W(c) - 1.0f, H(c) - 1.0f, 6.0f, kOutline);
    c.FillRoundRect(2.5f, 2.5f, W(c) - 2.5f, H(c) - 2.5f, 5.0f, Rgba{150, 150, 160, 255});
    c.FillRoundRect(4.0f, 3.0f, W(c) - 4.0f, H(c) - 7.0f, 4.0f, Rgba{235, 235, 240, 255});
    c.Label(Bold(), 19.0f, row.text, W(c) / 2.0f, H(c) / 2.0f - 2.0f, kOutline);
}

// A gamepad face button with its letter.
void PaintPadButton(Canvas& c, int, const SheetRow& row) {
    c.FillCircle(16.0f, 16.0f, 15.0f, kOutline);
    c.FillCircle(16.0f, 16.0f, 13.0f, row.colour);
    c.FillCircle(13.0f, 12.0f, 6.0f, ResGen::Faded(ResGen::kWhite, 0.25f));
    c.Label(Bold(), 20.0f, row.text, 16.0f, 16.0f, ResGen::kWhite);
}

// A speech bubble over a player holding the chest: frame 0 pushing, frame 1 pulling.
void PaintHoldBubble(Canvas& c, int index, const SheetRow& row) {
    c.FillPolygon({{20.0f, 38.0f}, {32.0f, 38.0f}, {22.0f, 52.0f}}, kOutline);
    c.FillRoundRect(1.0f, 1.0f, W(c) - 1.0f, 41.0f, 10.0f, kOutline);
    c.FillRoundRect(3.0f, 3.0f, W(c) - 3.0f, 39.0f, 8.0f, ResGen::kWhite);
    c.FillPolygon({{22.0f, 37.0f}, {30.0f, 37.0f}, {23.0f, 48.0f}}, ResGen::kWhite);
    const char* const words = index == 0 ? row.text : row.detail;
    c.Label(Bold(), 14.0f, words, W(c) / 2.0f, 13.0f, kOutline);
    // The way the chest goes: away from the player when pushing, toward it when pulling.
    const float dir = index == 0 ? 1.0f : -1.0f;
    const float cx = W(c) / 2.0f;
    c.Line({cx - 12.0f * dir, 29.0f}, {cx + 8.0f * dir, 29.0f}, 3.0f, row.colour);
    c.FillPolygon({{cx + 14.0f * dir, 29.0f}, {cx + 6.0f * dir, 23.0f}, {cx + 6.0f * dir, 35.0f}}, row.colour);
}

void PaintSign(Canvas& c, int, const SheetRow&) {
    c.FillRect(14.0f, 14.0f, 18.0f, H(c), Rgba{90, 55, 25, 255});
    c.FillRoundRect(1.0f, 1.0f, W(c) - 1.0f, 18.0f, 3.0f, Rgba{90, 55, 25, 255});
    c.FillRoundRect(2.5f, 2.5f, W(c) - 2.5f, 16.5f, 2.0f, Rgba{220, 170, 100, 255});
    for (const float y : {6.5f, 10.0f, 13.5f}) c.FillRect(6.0f, y, W(c) - 7.0f, y + 1.2f, Rgba{110, 70, 40, 255});
}

// A rope bridge seen from above: planks across, ropes along both sides.
void PaintBridge(Canvas& c, int, const SheetRow&) {
    for (float y = 0.0f; y < H(c); y += 16.0f) {
        const int plank = static_cast<int>(y / 16.0f);
        const Rgba wood = plank % 2 == 0 ? Rgba{170, 115, 60, 255} : Rgba{150, 100, 50, 255};
        c.FillRect(10.0f, y + 1.0f, W(c) - 10.0f, y + 15.0f, wood);
        c.FillRect(10.0f, y + 13.0f, W(c) - 10.0f, y + 15.0f, ResGen::Shade(wood, -0.3f));
        c.FillCircle(18.0f, y + 8.0f, 1.5f, kOutline);
        c.FillCircle(W(c) - 18.0f, y + 8.0f, 1.5f, kOutline);
    }
    for (const float x : {6.0f, W(c) - 6.0f}) {
        c.FillRect(x - 4.0f, 0.0f, x + 4.0f, H(c), Rgba{90, 60, 30, 255});
        c.FillRect(x - 1.5f, 0.0f, x + 0.5f, H(c), Rgba{200, 160, 100, 255});
    }
}

void PaintPillar(Canvas& c, int, const SheetRow&) {
    c.FillRect(0.0f, 0.0f, W(c), H(c), Rgba{70, 70, 78, 255});
    c.FillRect(1.5f, 1.5f, W(c) - 1.5f, H(c) - 1.5f, Rgba{150, 148, 140, 255});
    for (float y = 12.0f; y < H(c); y += 12.0f) c.FillRect(1.5f, y, W(c) - 1.5f, y + 1.5f, Rgba{95, 92, 88, 255});
    c.FillRect(3.0f, 1.5f, 5.0f, H(c) - 1.5f, ResGen::Faded(ResGen::kWhite, 0.3f));
}

// Grid, frame count and frame size as the level data gives them, but for three sheets sized to
// their places in the play levels: the pause buttons stand inside the pause panel, and the
// instructions leave the first level's hints and the players' start spots uncovered.
const SheetRow kSheets[] = {
    {"Gear.png", 1, 1, 1, 106, 106, &PaintGear, nullptr, nullptr, {165, 175, 195, 255}},
    {"SettingBtn.png", 1, 1, 1, 536, 106, &PaintPanelButton, nullptr, nullptr, {}},
    {"CheckBox.png", 2, 1, 2, 92, 92, &PaintCheckBox, nullptr, nullptr, {}},
    {"Blank.png", 1, 1, 1, 1, 1, &PaintSolid, nullptr, nullptr, {255, 255, 255, 255}},
    {"background.png", 1, 1, 1, 1280, 720, &PaintBackground, nullptr, nullptr, {18, 24, 52, 255}},
    {"MorvaneRedLogo.png", 1, 1, 1, 1524, 444, &PaintMakerLogo, "MORVANE RED", "GAMES", {215, 35, 45, 255}},
    {"CopyRight.png", 1, 1, 1, 1328, 36, &PaintCaption,
     "(c) Morvane Red. Tambervale, made with the Brackwell engine. All rights reserved.", nullptr, {220, 220, 230, 255}},
    {"BrackwellLogo.png", 1, 1, 1, 800, 180, &PaintWordmark, "BRACKWELL", "game engine", {110, 170, 240, 255}},
    {"TeamLogo.png", 1, 1, 1, 1024, 768, &PaintCard, "HOLLOWFEN", "the team", {120, 200, 110, 255}},
    {"Hollowfen.png", 1, 1, 1, 419, 140, &PaintWordmark, "HOLLOWFEN", "the team", {120, 200, 110, 255}},
    {"Controller.png", 1, 1, 1, 1024, 768, &PaintController, "Best played with two gamepads", nullptr, {}},
    {"Start.png", 1, 1, 1, 700, 334, &PaintMenuEntry, "START", nullptr, {}},
    {"StartFlash.png", 1, 1, 1, 700, 334, &PaintMenuEntry, "START", "flash", {}},
    {"Options.png", 1, 1, 1, 700, 334, &PaintMenuEntry, "OPTIONS", nullptr, {}},
    {"OptionsFlash.png", 1, 1, 1, 700, 334, &PaintMenuEntry, "OPTIONS", "flash", {}},
    {"Credits.png", 1, 1, 1, 700, 334, &PaintMenuEntry, "CREDITS", nullptr, {}},
    {"CreditsFlash.png", 1, 1, 1, 700, 334, &PaintMenuEntry, "CREDITS", "flash", {}},
    {"Quit.png", 1, 1, 1, 700, 334, &PaintMenuEntry, "QUIT", nullptr, {}},
    {"QuitFlash.png", 1, 1, 1, 700, 334, &PaintMenuEntry, "QUIT", "flash", {}},
    {"Game Logo.png", 1, 1, 1, 415, 296, &PaintGameLogo, "TAMBERVALE", "a treasure hunt for two", {}},
    {"PauseMenu.png", 1, 1, 1, 628, 590, &PaintPauseMenu, "PAUSED", nullptr, {}},
    {"HUD.png", 1, 1, 1, 174, 64, &PaintHud, nullptr, nullptr, {}},
    {"HealthBar.png", 1, 1, 1, 120, 24, &PaintBar, nullptr, nullptr, {60, 200, 70, 255}},
    {"ComboActivated.png", 3, 2, 6, 120, 24, &PaintComboActive, "COMBO!", nullptr, {255, 150, 20, 255}},
    {"ComboNone.png", 1, 1, 1, 120, 24, &PaintBar, "combo", nullptr, {90, 90, 100, 255}},
    {"OrbIndicator.png", 2, 2, 4, 20, 20, &PaintOrbIndicator, nullptr, nullptr, {}},
    {"PlayerBlue.png", 1, 1, 1, 64, 64, &PaintPlayer, "1", nullptr, {40, 110, 235, 255}},
    {"PlayerRed.png", 1, 1, 1, 64, 64, &PaintPlayer, "2", nullptr, {225, 45, 45, 255}},
    {"MenuBtn.png", 2, 2, 4, 400, 84, &PaintDialogButton, "MAIN MENU", "NO", {}},
    {"ResumeBtn.png", 2, 2, 4, 400, 84, &PaintDialogButton, "RESUME", "YES", {}},
    {"LoseScreen.png", 2, 1, 2, 542, 306, &PaintEndDialog, nullptr, nullptr, {}},
    {"Bomb.png", 1, 1, 1, 24, 24, &PaintBomb, nullptr, nullptr, {}},
    {"Explosion.png", 2, 2, 3, 64, 64, &PaintExplosion, nullptr, nullptr, {}},
    {"Blue Orb.png", 1, 1, 1, 24, 24, &PaintOrb, nullptr, nullptr, kBlueOrb},
    {"Green Orb.png", 1, 1, 1, 24, 24, &PaintOrb, nullptr, nullptr, kGreenOrb},
    {"Red Orb.png", 1, 1, 1, 24, 24, &PaintOrb, nullptr, nullptr, kRedOrb},
    {"EnemySpawner.png", 1, 1, 1, 50, 38, &PaintEnemySpawner, nullptr, nullptr, {}},
    {"XLabel.png", 1, 1, 1, 26, 59, &PaintArrowDown, nullptr, nullptr, {255, 215, 40, 255}},
    {"TimerBarBG.png", 1, 1, 1, 56, 16, &PaintSolid, nullptr, nullptr, {30, 30, 36, 255}},
    {"TimerBar.png", 1, 1, 1, 50, 10, &PaintBar, nullptr, nullptr, {250, 215, 40, 255}},
    {"Bullet.png", 1, 1, 1, 12, 12, &PaintBullet, nullptr, nullptr, {}},
    {"Instruction.png", 2, 1, 2, 280, 210, &PaintInstructions, "HOW TO PLAY", nullptr, {}},
    {"Trap.png", 1, 1, 1, 64, 48, &PaintTrap, nullptr, nullptr, {}},
    {"Switch.png", 2, 1, 2, 32, 30, &PaintSwitch, nullptr, nullptr, {}},
    {"Gate_V8.png", 1, 1, 1, 64, 256, &PaintGate, nullptr, nullptr, {}},
    {"FAST ENEMY.png", 2, 1, 2, 64, 64, &PaintFastEnemy, nullptr, nullptr, {160, 60, 210, 255}},
    {"SLOW ENEMY.png", 2, 1, 2, 64, 64, &PaintSlowEnemy, nullptr, nullptr, {80, 180, 60, 255}},
    {"ENEMY.png", 2, 1, 2, 64, 64, &PaintBeetle, nullptr, nullptr, {235, 125, 30, 255}},
    {"X.png", 1, 1, 1, 52, 64, &PaintGoal, "GOAL", nullptr, {225, 30, 30, 255}},
    {"AmmoSpawner.png", 1, 1, 1, 32, 32, &PaintAmmoSpawner, nullptr, nullptr, {}},
    {"Treasure.png", 1, 1, 1, 64, 54, &PaintTreasure, nullptr, nullptr, {}},
    {"Aim2.png", 1, 1, 1, 20, 20, &PaintAim, nullptr, nullptr, {225, 45, 45, 255}},
    {"Aim1.png", 1, 1, 1, 20, 20, &PaintAim, nullptr, nullptr, {40, 110, 235, 255}},
    {"Key3.png", 1, 1, 1, 32, 32, &PaintKey, "3", nullptr, {}},
    {"KeyU.png", 1, 1, 1, 32, 32, &PaintKey, "U", nullptr, {}},
    {"KeyA.png", 1, 1, 1, 32, 32, &PaintPadButton, "A", nullptr, {40, 170, 60, 255}},
    {"TreasureFeedback.png", 2, 1, 2, 54, 54, &PaintHoldBubble, "PUSH", "PULL", {150, 92, 42, 255}},
    {"Sign.png", 1, 1, 1, 32, 28, &PaintSign, nullptr, nullptr, {}},
    {"Gate_H4.png", 1, 1, 1, 128, 64, &PaintGate, nullptr, nullptr, {}},
    {"Gate_V4.png", 1, 1, 1, 64, 128, &PaintGate, nullptr, nullptr, {}},
    {"Gate_H8.png", 1, 1, 1, 256, 64, &PaintGate, nullptr, nullptr, {}},
    {"Bridge_8x4.png", 1, 1, 1, 128, 256, &PaintBridge, nullptr, nullptr, {}},
    {"Bridge_Pillar.png", 1, 1, 1, 16, 64, &PaintPillar, nullptr, nullptr, {}},
};

} // namespace

bool ResGen::FindSheetFrameSize(const char* file, int& width, int& height) {
    for (const SheetRow& row : kSheets) {
        if (std::strcmp(row.file, file) == 0) {
            width = row.frameWidth;
            height = row.frameHeight;
            return true;
        }
    }
    return false;
}

namespace {

bool GenerateAnimations(const std::string& resources) {
    g_faces.sans = ResGen::LoadFace(ResGen::FaceStyle::Sans);
    g_faces.bold = ResGen::LoadFace(ResGen::FaceStyle::SansBold);
    g_faces.serif = ResGen::LoadFace(ResGen::FaceStyle::SerifBold);
    if (g_faces.sans == nullptr || g_faces.bold == nullptr || g_faces.serif == nullptr) return false;
    for (const SheetRow& row : kSheets) {
        std::vector<Canvas> frames;
        for (int i = 0; i < row.frames; ++i) {
            frames.emplace_back(row.frameWidth, row.frameHeight);
            row.paint(frames.back(), i, row);
        }
        const std::string path = resources + "/Animations/" + row.file;
        const bool written = frames.size() == 1 && row.columns == 1 && row.rows == 1
                                 ? ResGen::WriteCanvas(path, frames[0])
                                 : ResGen::WriteCanvas(path, ResGen::AssembleSheet(frames, row.columns, row.rows));
        if (!written) return false;
    }
    return true;
}

} // namespace

RESGEN_REGISTER("animation sheets", &GenerateAnimations);
