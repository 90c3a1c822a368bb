#include "Engine_ResourcePath.h"

namespace Engine {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasParentComponent(const Core::String& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        if (end - start == 2 && path[start] == '.' && path[start + 1] == '.') return true;
        start = end + 1;
    }
    return false;
}

} // namespace

bool ResolveResourcePath(const Core::String& root, const Core::String& name, Core::String& out) {
    if (name.empty() || IsSeparator(name[0]) || HasParentComponent(name)) return false;
    out = root + "\\" + name;
    return true;
}

bool IsBelowDirectory(const Core::String& directory, const Core::String& path) {
    if (directory.empty() || path.size() <= directory.size() + 1) return false;
    if (path.compare(0, directory.size(), directory) != 0 || !IsSeparator(path[directory.size()])) return false;
    return !HasParentComponent(path);
}

} // namespace Engine
