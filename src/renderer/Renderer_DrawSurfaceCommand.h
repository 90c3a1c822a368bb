#pragma once
// Copies a region of a surface into the back buffer. It keeps the surface alive until it runs.

#include "Renderer_RasterCommand.h"
#include "Renderer_Surface.h"

namespace Renderer {

class DrawSurfaceCommand : public RasterCommand {
public:
    DrawSurfaceCommand(Core::Pointer<Surface> surface, int x, int y, int sourceX, int sourceY, int width, int height,
                       bool flipX, bool flipY);
    ~DrawSurfaceCommand() override;

    // Draws through the OpenGL renderer; any other renderer draws nothing.
    void Execute(IRenderer* renderer) override;

    Core::Pointer<Surface> surface;
    int x = 0; // destination in window pixels, origin at the viewport's bottom left
    int y = 0;
    int sourceX = 0; // first column and row of the region; row 0 is the surface's bottom row
    int sourceY = 0;
    int width = 0; // pixels
    int height = 0;
    bool flipX = false;
    bool flipY = false;
};

} // namespace Renderer
