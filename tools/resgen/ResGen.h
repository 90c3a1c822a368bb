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

// The grid folders of the six play levels below "Resources/TileMaps", "level_0" first: the
// level builders read a level's atlas, rendering grid and collision grid from its folder.
constexpr int kPlayLevelCount = 6;
extern const char* const kPlayLevelGridFolders[kPlayLevelCount];

// The frame size in pixels of the animation sheet `file` (a name below "Animations", such as
// "Gate_V4.png"); false for a sheet the generator does not draw.
bool FindSheetFrameSize(const char* file, int& width, int& height);

} // namespace ResGen

#define RESGEN_CONCAT_INNER(a, b) a##b
#define RESGEN_CONCAT(a, b) RESGEN_CONCAT_INNER(a, b)
#define RESGEN_REGISTER(name, function) \
    static const ::ResGen::Registration RESGEN_CONCAT(s_resgen_, __LINE__)((name), (function))
