/*
 * Converts backslashed engine paths to the system form, and rejects names with ".." components
 * before they are joined to a root or accepted below a directory.
 */
#include "Core_Path.h"

namespace Core {

std::string ToNativePath(const String& enginePath) {
    std::string path(enginePath.data(), enginePath.size());
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

bool HasParentComponent(const String& path) {
    std::size_t start = 0;
    // The loop runs while start <= size so that the last component is tested too. For "a\.." it
    // checks "a" and then "..", and returns true. "a..b" is a single component and passes.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == String::npos) end = path.size();
        if (end - start == 2 && path.compare(start, 2, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

} // namespace

bool ResolveResourcePath(const String& root, const String& name, String& out) {
    if (name.empty() || IsSeparator(name[0]) || HasParentComponent(name)) return false;
    out = root + "\\" + name;
    return true;
}

bool IsBelowDirectory(const String& directory, const String& path) {
    if (directory.empty() || path.size() <= directory.size() + 1) return false;
    if (path.compare(0, directory.size(), directory) != 0 || !IsSeparator(path[directory.size()])) return false;
    return !HasParentComponent(path);
}

} // namespace Core
