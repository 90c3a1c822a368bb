#include "ResGen.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

namespace ResGen {

namespace {
std::vector<std::pair<const char*, GenerateFunction>>& Generators() {
    static std::vector<std::pair<const char*, GenerateFunction>> generators;
    return generators;
}
} // namespace

Registration::Registration(const char* name, GenerateFunction generate) { Generators().emplace_back(name, generate); }

bool MakeDirectories(const std::string& path) {
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i != path.size() && path[i] != '/') continue;
        const std::string part = path.substr(0, i);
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
    for (const auto& [name, generate] : ResGen::Generators()) {
        if (!generate(resources)) {
            std::fprintf(stderr, "resgen: %s failed\n", name);
            return 1;
        }
    }
    return 0;
}
