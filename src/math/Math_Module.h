#pragma once
// Start-up and shutdown of the math module. The main function calls Initialize right after
// Core has started and Shutdown after the application is released, just before Core stops.
// All they manage is the scratch pair of Math::MergeBoundingBoxPair.

namespace Math {

void Initialize();
// Frees the scratch; safe when nothing was created.
void Shutdown();
bool IsInitialized();

} // namespace Math
