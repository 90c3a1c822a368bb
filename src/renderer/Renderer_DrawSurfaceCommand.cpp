/*
 * Holds one surface-copy request and, when run, hands every stored field to the OpenGL renderer,
 * which performs the copy.
 */
#include "Renderer_DrawSurfaceCommand.h"

#include "Internal_OGLRenderer.h"

namespace Renderer {

// The surface pointer is moved in, so the command owns its counted reference until it is
// destroyed.
DrawSurfaceCommand::DrawSurfaceCommand(Core::Pointer<Surface> surface_, int x_, int y_, int sourceX_, int sourceY_,
                                       int width_, int height_, bool flipX_, bool flipY_)
    : surface(std::move(surface_)), x(x_), y(y_), sourceX(sourceX_), sourceY(sourceY_), width(width_),
      height(height_), flipX(flipX_), flipY(flipY_) {}

DrawSurfaceCommand::~DrawSurfaceCommand() = default;

void DrawSurfaceCommand::Execute(IRenderer* renderer) {
    OGLRenderer* const gl = dynamic_cast<OGLRenderer*>(renderer);
    // Get passes a raw pointer; the command's own reference keeps the surface alive for the whole
    // call.
    if (gl != nullptr) gl->ExecuteDrawSurface(surface.Get(), x, y, sourceX, sourceY, width, height, flipX, flipY);
}

} // namespace Renderer
