#pragma once
// Placeholder resource generator: each family of resources registers one generator.

#include <string>

namespace ResGen {

// Writes its files below `resources` (a native path ending without a slash). Returns false
// and says why on stderr when a file cannot be written.
using GenerateFunction = bool (*)(const std::string& resources);

struct Registration {
    Registration(const char* name, GenerateFunction generate);
};

// Creates every missing folder of `path` (native form).
bool MakeDirectories(const std::string& path);
// Writes `size` bytes to the file at `path` (native form), creating its folder.
bool WriteFile(const std::string& path, const void* data, std::size_t size);

} // namespace ResGen

#define RESGEN_CONCAT_INNER(a, b) a##b
#define RESGEN_CONCAT(a, b) RESGEN_CONCAT_INNER(a, b)
#define RESGEN_REGISTER(name, function) \
    static const ::ResGen::Registration RESGEN_CONCAT(s_resgen_, __LINE__)((name), (function))
