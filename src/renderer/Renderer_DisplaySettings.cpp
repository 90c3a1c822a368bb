/*
 * Sizes the settings as asked and takes the refresh rate and colour bits from the desktop's mode;
 * both are zero when no display answers.
 */
#include "Renderer_DisplaySettings.h"

#include "Renderer_AdapterInformation.h"

namespace Renderer {

DisplaySettings::DisplaySettings(int width_, int height_) : width(width_), height(height_) {
    const DisplayMode desktop = DisplayModes::GetCurrentDisplayMode();
    refreshRate = desktop.refreshRate;
    colorBits = desktop.bitsPerPixel;
}

} // namespace Renderer
