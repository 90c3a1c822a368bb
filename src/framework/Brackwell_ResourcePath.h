#pragma once
// Where the framework finds the files that saved games name: every resource folder lies below
// "\Resources" in the program's folder, and a name read back from a saved game only ever reaches
// a file inside the folder it belongs to.

#include "Core_String.h"

namespace Brackwell {

// <program directory>\Resources\<folder>
Core::String GetResourceFolder(const char* folder);

// <resource folder>\<name> through the engine's resolver. False (out untouched) for an empty
// name, one that starts with a separator and one with a ".." component.
bool ResolveResourceName(const char* folder, const Core::String& name, Core::String& out);

} // namespace Brackwell
