#pragma once
// The rendering application's window. It keeps a list of objects alive for as long as the
// window exists (empty unless a user adds to it).

#include "Core_Object.h"
#include "PAL_Window.h"

#include <vector>

namespace Engine {

class RenderingWindow : public PAL::Window {
public:
    RenderingWindow(int clientWidth, int clientHeight, int multisampleSamples = 0);
    ~RenderingWindow() override;

    std::vector<Core::Pointer<Core::Object>, Core::Allocator<Core::Pointer<Core::Object>>>& GetObjects() {
        return objects_;
    }

private:
    std::vector<Core::Pointer<Core::Object>, Core::Allocator<Core::Pointer<Core::Object>>> objects_;
};

} // namespace Engine
