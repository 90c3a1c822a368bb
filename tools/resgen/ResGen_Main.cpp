/*
 * Collects the generator functions that Registration objects add to a shared list, then runs each
 * of them on its own thread against the Resources folder named on the command line and reports
 * every one that fails by name. MakeDirectories and WriteFile create any missing parent folders,
 * so a generator can write straight to a nested path.
 */
#include "ResGen.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

namespace ResGen {

namespace {
// The list is a function-local static, so it is built on first use, even when a Registration in
// another file is constructed before this file's globals.
std::vector<std::pair<const char*, GenerateFunction>>& Generators() {
    static std::vector<std::pair<const char*, GenerateFunction>> generators;
    return generators;
}
} // namespace

const char* const kPlayLevelGridFolders[kPlayLevelCount] = {"level_0/grid953",  "level_1/grid148",
                                                            "level_2/grid620",  "level_3/grid623",
                                                            "level_4/grid1167", "level_5/grid1168"};

Registration::Registration(const char* name, GenerateFunction generate) { Generators().emplace_back(name, generate); }

bool MakeDirectories(const std::string& path) {
    // Starting at 1 skips the empty prefix of an absolute path. For "a/b" this creates "a" at i =
    // 1, then "a/b" at i = 3.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i != path.size() && path[i] != '/') continue;
        const std::string part = path.substr(0, i);
        // A folder that already exists counts as success, so repeated runs pass.
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "resgen: cannot create %s\n", part.c_str());
            return false;
        }
    }
    return true;
}

bool WriteFile(const std::string& path, const void* data, std::size_t size) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && !MakeDirectories(path.substr(0, slash))) return false;
    std::FILE* const f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "resgen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(data, 1, size, f) == size;
    // The fclose result is checked too, because a buffered write can fail only when it is flushed.
    return std::fclose(f) == 0 && ok;
}

} // namespace ResGen

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brk_resgen <Resources folder>\n");
        return 2;
    }
    const std::string resources = argv[1];
    if (!ResGen::MakeDirectories(resources)) return 1;
    // The families write files of their own, so they run side by side.
    const auto& generators = ResGen::Generators();
    // This is a vector of char rather than bool, so each thread writes its own byte and no
    // neighbouring elements share one.
    std::vector<char> succeeded(generators.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < generators.size(); ++i) {
        threads.emplace_back([&generators, &succeeded, &resources, i] {
            succeeded[i] = generators[i].second(resources) ? 1 : 0;
        });
    }
    // Every thread is joined before any result is read.
    for (std::thread& thread : threads) thread.join();
    int status = 0;
    for (std::size_t i = 0; i < generators.size(); ++i) {
        if (succeeded[i] == 0) {
            std::fprintf(stderr, "resgen: %s failed\n", generators[i].first);
            status = 1;
        }
    }
    return status;
}
