/*
 * Defines the out-of-line destructor of the abstract raster command.
 */
#include "Renderer_RasterCommand.h"

namespace Renderer {

RasterCommand::~RasterCommand() = default;

} // namespace Renderer
