#pragma once
// Records the adapter and its drivers pass around: one display mode, and the pixel format the
// renderer asks for and the one the window was made with.

namespace Renderer {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 0; // Hz

    bool operator==(const DisplayMode& other) const {
        return width == other.width && height == other.height && bitsPerPixel == other.bitsPerPixel &&
               refreshRate == other.refreshRate;
    }
    bool operator!=(const DisplayMode& other) const { return !(*this == other); }
};

struct PixelFormatDescription {
    int formatNumber = 0;
    int colorBits = 0;
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int samples = 0;
    bool sampleBuffers = false;
    int swapMethod = 0; // 0 none, 1 exchange, 2 copy, 3 undefined
};

} // namespace Renderer
