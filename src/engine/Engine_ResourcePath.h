#pragma once
// Names of resources read from files and streams (a saved texture or font name) only ever reach
// files below the folder they are meant for: a name that climbs out with ".." is refused.

#include "Core_String.h"

namespace Engine {

// root + "\" + name. False (and `out` untouched) for an empty name, a name that starts with a
// separator, or one with a ".." component ('\' and '/' both separate).
bool ResolveResourcePath(const Core::String& root, const Core::String& name, Core::String& out);

// The full path lies below `directory` (a prefix ending at a separator) and has no ".."
// component.
bool IsBelowDirectory(const Core::String& directory, const Core::String& path);

} // namespace Engine
