#pragma once
// The engine writes paths with backslashes ("\Resources\..."). This is the one place where
// they become the operating system's form; every file the project opens goes through it.

#include "Core_String.h"

#include <string>

namespace Core {

std::string ToNativePath(const String& enginePath);

// True when a component of the path (between '\' or '/' separators) is "..": such a name could
// climb out of the folder it is meant for.
bool HasParentComponent(const String& path);

// root + "\" + name. False (and `out` untouched) for an empty name, a name that starts with a
// separator, or one with a ".." component ('\' and '/' both separate).
bool ResolveResourcePath(const String& root, const String& name, String& out);

// The full path lies below `directory` (a prefix ending at a separator) and has no ".."
// component.
bool IsBelowDirectory(const String& directory, const String& path);

} // namespace Core
