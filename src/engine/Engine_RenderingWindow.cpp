#include "Engine_RenderingWindow.h"

namespace Engine {

RenderingWindow::RenderingWindow(int clientWidth, int clientHeight, int multisampleSamples)
    : PAL::Window(clientWidth, clientHeight, multisampleSamples) {}

// The references go before the window does.
RenderingWindow::~RenderingWindow() { objects_.clear(); }

} // namespace Engine
