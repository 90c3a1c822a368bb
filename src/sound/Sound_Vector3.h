#pragma once
// A position in the sound engine's 3D space (listener and sources). The sound engine rests on
// Core alone, so callers convert their own vector types to this one.

namespace Sound {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

} // namespace Sound
