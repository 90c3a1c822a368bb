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
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == String::npos) end = path.size();
        if (end - start == 2 && path.compare(start, 2, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

} // namespace Core
