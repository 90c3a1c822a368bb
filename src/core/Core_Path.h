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

} // namespace Core
