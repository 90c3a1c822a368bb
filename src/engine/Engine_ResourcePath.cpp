/*
 * Keeps saved resource names inside their folder. Relative names resolve against the stream
 * resource root, and full names must lie below the executable's directory. Both '\\' and '/' count
 * as separators.
 */
#include "Engine_ResourcePath.h"

#include "Core_Path.h"
#include "Engine_RenderingApplication.h"
#include "PAL_FileSystem.h"

namespace Engine {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

} // namespace

Core::String GetStreamResourceRoot() {
    const RenderingApplication* const application = RenderingApplication::GetInstance();
    if (application != nullptr && !application->GetResourceRoot().empty()) return application->GetResourceRoot();
    return Core::String(PAL::GetExecutableDirectory()) + "\\Resources";
}

Core::String MakeStreamResourceName(const Core::String& fileName) {
    const Core::String root = GetStreamResourceRoot();
    // For example, root "D:\\G\\Res" and file "D:\\G\\Res\\a\\b.png" give "a\\b.png": the +1 drops
    // the separator after the root.
    if (!Core::IsBelowDirectory(root, fileName)) return fileName;
    return fileName.substr(root.size() + 1);
}

bool ResolveStreamResourceName(const Core::String& name, Core::String& out) {
    // An empty name also takes this path.
    if (name.empty() || !IsSeparator(name[0])) return Core::ResolveResourcePath(GetStreamResourceRoot(), name, out);
    if (!Core::IsBelowDirectory(Core::String(PAL::GetExecutableDirectory()), name)) return false;
    out = name;
    return true;
}

} // namespace Engine
