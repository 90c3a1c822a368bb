#pragma once
// A command that writes window pixels outside the 3D pipeline, queued by the renderer and run by
// its next Present over the finished frame.

#include "Core_Object.h"

namespace Renderer {

class IRenderer;

class RasterCommand : public Core::Object {
public:
    ~RasterCommand() override;
    virtual void Execute(IRenderer* renderer) = 0;
};

} // namespace Renderer
