#pragma once
// Leak reports that are not the engine's: memory a third-party library keeps where its callers
// cannot free it. The layer that wraps such a library registers the pattern of that report (in
// LeakSanitizer's "leak:<module or function>" form) from a static object beside its calls, with
// the reason; a leak-checking build reads every registered pattern when it checks.

namespace Core {

// Adds one suppression line. Meant for static initialisation.
void RegisterLeakSuppression(const char* pattern);

struct LeakSuppression {
    explicit LeakSuppression(const char* pattern) { RegisterLeakSuppression(pattern); }
};

} // namespace Core
