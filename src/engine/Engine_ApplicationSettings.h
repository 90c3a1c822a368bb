#pragma once
// What the game's factory asks of the rendering application at start-up.

#include <cstdint>

namespace Engine {

struct ApplicationSettings {
    std::int32_t width = 1280;  // client width of the window and back buffer, pixels
    std::int32_t height = 720;  // pixels
    std::int32_t refreshRate = 60; // Hz, asked for in full screen
    std::int32_t multisampleSamples = 0;
    bool fullScreen = true;
    bool vsync = true;
};

} // namespace Engine
