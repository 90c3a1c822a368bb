#pragma once
// The executable's own path and the file-system queries of the engine. Paths come and go in
// the engine's backslash form.

#include "Core_String.h"

#include <vector>

namespace PAL {

// The running executable's file name, and its directory without a trailing backslash
// ("\work\game\bin"). Each call recomputes the value into its own buffer and returns it.
const char* GetExecutableName();
const char* GetExecutableDirectory();

// False for a path that cannot be read (missing). Linux files have no system attribute.
bool IsDirectory(const Core::String& path);
bool IsSystemFile(const Core::String& path);

// Creates the directory (its parent must exist); true when it exists afterwards.
bool CreateDirectory(const Core::String& path);

// Appends the name of every entry of the directory, "." and ".." included, in the order the
// system reports them; nothing when it cannot be listed.
void ListDirectory(const Core::String& directory, std::vector<Core::String>& names);

} // namespace PAL
