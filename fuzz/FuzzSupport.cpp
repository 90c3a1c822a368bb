#include "FuzzSupport.h"

#include "PAL_MessageBox.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace Fuzz {

namespace {

const std::string& ScratchFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/brk_fuzz_XXXXXX";
        const char* const made = mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return folder;
}

PAL::MessageBoxChoice Answer(const PAL::MessageBoxRequest&) { return PAL::MessageBoxChoice::Ok; }

} // namespace

Core::String WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::string native = ScratchFolder() + "/" + name;
    if (std::FILE* const file = std::fopen(native.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    std::string engine = native;
    for (char& c : engine) {
        if (c == '/') c = '\\';
    }
    return Core::String(engine.c_str());
}

void SilenceMessageBoxes() { PAL::SetMessageBoxHandler(&Answer); }

} // namespace Fuzz
