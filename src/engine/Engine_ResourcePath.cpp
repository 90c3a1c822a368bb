#include "Engine_ResourcePath.h"

#include "Core_Path.h"
#include "Engine_RenderingApplication.h"
#include "PAL_FileSystem.h"

namespace Engine {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

} // namespace

bool ResolveResourcePath(const Core::String& root, const Core::String& name, Core::String& out) {
    if (name.empty() || IsSeparator(name[0]) || Core::HasParentComponent(name)) return false;
    out = root + "\\" + name;
    return true;
}

bool IsBelowDirectory(const Core::String& directory, const Core::String& path) {
    if (directory.empty() || path.size() <= directory.size() + 1) return false;
    if (path.compare(0, directory.size(), directory) != 0 || !IsSeparator(path[directory.size()])) return false;
    return !Core::HasParentComponent(path);
}

Core::String GetStreamResourceRoot() {
    const RenderingApplication* const application = RenderingApplication::GetInstance();
    if (application != nullptr && !application->GetResourceRoot().empty()) return application->GetResourceRoot();
    return Core::String(PAL::GetExecutableDirectory()) + "\\Resources";
}

Core::String MakeStreamResourceName(const Core::String& fileName) {
    const Core::String root = GetStreamResourceRoot();
    if (!IsBelowDirectory(root, fileName)) return fileName;
    return fileName.substr(root.size() + 1);
}

bool ResolveStreamResourceName(const Core::String& name, Core::String& out) {
    if (name.empty() || !IsSeparator(name[0])) return ResolveResourcePath(GetStreamResourceRoot(), name, out);
    if (!IsBelowDirectory(Core::String(PAL::GetExecutableDirectory()), name)) return false;
    out = name;
    return true;
}

} // namespace Engine
