#include "Core_LeakSuppressions.h"

#include <string>

namespace Core {

namespace {

// Built on first use, so registrations from any static initialiser find it; never destroyed, so
// the check at exit still reads it.
std::string& Patterns() {
    static std::string* const patterns = new std::string;
    return *patterns;
}

} // namespace

void RegisterLeakSuppression(const char* pattern) {
    if (pattern == nullptr) return;
    Patterns() += pattern;
    Patterns() += '\n';
}

} // namespace Core

// Only a leak-checking build calls this hook.
extern "C" const char* __lsan_default_suppressions() { return Core::Patterns().c_str(); }
