#include "Core_Path.h"

namespace Core {

std::string ToNativePath(const String& enginePath) {
    std::string path(enginePath.data(), enginePath.size());
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

} // namespace Core
