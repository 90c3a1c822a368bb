#pragma once
// Extension names: the splitting of a driver's extension string and the look-ups in the lists.

#include "Core_String.h"

#include <vector>

namespace Renderer {

// Empties `names`, then cuts `text` at every space, keeping the order. Two spaces in a row give
// an empty name; a trailing space gives nothing more; a null text leaves the list empty.
void SplitExtensionString(const char* text, std::vector<Core::String>& names);

// Exact, case-sensitive.
bool HasExtensionName(const std::vector<Core::String>& names, const char* name);

// The name is in the renderer's GL list; false while there is no renderer.
bool HasGLExtension(const Core::String& name);

} // namespace Renderer
