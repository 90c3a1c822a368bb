/*
 * Splits a driver's space-separated extension list into names and finds one by exact comparison.
 */
#include "Renderer_Extensions.h"

#include <cstring>

namespace Renderer {

void SplitExtensionString(const char* text, std::vector<Core::String>& names) {
    names.clear();
    if (text == nullptr) return;
    const char* start = text;
    while (*start != '\0') {
        // For "A B", the first pass stores A and steps past the space; the second finds no space
        // and stores B whole.
        const char* const space = std::strchr(start, ' ');
        if (space == nullptr) {
            names.emplace_back(start);
            return;
        }
        names.emplace_back(start, static_cast<std::size_t>(space - start));
        start = space + 1;
    }
}

bool HasExtensionName(const std::vector<Core::String>& names, const char* name) {
    for (const Core::String& candidate : names) {
        if (candidate == name) return true;
    }
    return false;
}

} // namespace Renderer
