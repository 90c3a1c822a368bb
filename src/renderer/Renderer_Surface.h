#pragma once
// The engine's in-memory image: 8-bit RGBA pixels, bottom row first (the order OpenGL takes for
// texture uploads and pixel rectangles). Loading from a file never fails: PNG, BMP and JPG
// files are decoded, any other file is read in the engine's raw format, and whatever cannot be
// read gives a grey test pattern.
//
// Raw image file, little-endian: int32 format, width, height, pitch, then width x height x 4
// bytes of R, G, B, A, bottom row first, rows packed whatever the pitch says.

#include "Core_Object.h"
#include "Core_String.h"

#include <vector>

namespace Renderer {

struct DecodedImage;

class Surface : public Core::Object {
public:
    // Zeroed pixels; pitch width x 4.
    Surface(int width, int height, int format);
    // Loads the file (engine path). A file that neither decodes nor reads as a raw image gives
    // a grey pattern and one line to the load report.
    explicit Surface(const Core::String& fileName);
    ~Surface() override;

    int GetFormat() const { return format_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetPitch() const { return pitch_; }
    unsigned char* GetPixels() { return pixels_.data(); }
    const unsigned char* GetPixels() const { return pixels_.data(); }

    // The colour a fully transparent pixel takes so that filtering shows no dark fringe: the
    // truncated average of its visible (alpha not 0) neighbours among the eight around (x, y),
    // with alpha 0; the pixel's own values when no neighbour is visible. `pixels` is a top-down
    // R, G, B, A image with rows `pitch` bytes apart; only it is read.
    static void BleedTransparentPixel(const unsigned char* pixels, int width, int height, int pitch, int x, int y,
                                      unsigned char& r, unsigned char& g, unsigned char& b, unsigned char& a);

    // Fills the surface from a decoded image: bottom row first, transparent pixels bled.
    void FillFromImage(const DecodedImage& image);
    // The pixels FillFromImage stores for a top-down R, G, B, A image of width x height with
    // tight rows, into `out` (replaced).
    static void StoreBottomUpBled(const unsigned char* topDown, int width, int height, std::vector<unsigned char>& out);

    // Decodes a PNG, BMP or JPG file into the surface; false (the surface unchanged) for any
    // other name or a file that does not decode.
    bool LoadImageFile(const Core::String& fileName);

private:
    // The raw format; false when the file is missing, short, or its header is out of bounds.
    bool LoadRawFile(const Core::String& fileName);
    void MakeFallbackPattern();

    int format_ = 0;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    std::vector<unsigned char> pixels_;
};

} // namespace Renderer
