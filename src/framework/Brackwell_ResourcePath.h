#pragma once
// Where the framework finds the files that saved games name: every resource folder lies below
// "\Resources" in the program's folder, and a name read back from a saved game only ever reaches
// a file inside the folder it belongs to.

#include "Core_String.h"

namespace Brackwell {

// <program directory>\Resources
Core::String GetResourcesDirectory();

// <program directory>\Resources\<folder>
Core::String GetResourceFolder(const char* folder);

// <resource folder>\<name> through the engine's resolver. False (out untouched) for an empty
// name, one that starts with a separator and one with a ".." component.
bool ResolveResourceName(const char* folder, const Core::String& name, Core::String& out);

// Points the application's resource root at a folder while engine resources are written or
// read through a stream, so that their files are named relative to that folder and found there
// again wherever the program runs from. The previous root comes back at the end of the scope;
// without an application it does nothing.
class ResourceRootScope {
public:
    explicit ResourceRootScope(const Core::String& root);
    ~ResourceRootScope();
    ResourceRootScope(const ResourceRootScope&) = delete;
    ResourceRootScope& operator=(const ResourceRootScope&) = delete;

private:
    Core::String previous_;
    bool set_ = false;
};

} // namespace Brackwell
