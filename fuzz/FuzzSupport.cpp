/*
 * Helpers the fuzz targets share: a scratch folder made once per process under /tmp, files written
 * into it and returned as engine paths, a read-then-save round over serialised objects, and a
 * message-box handler that answers Ok at once.
 */
#include "FuzzSupport.h"

#include "Core_File.h"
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
        // If mkdtemp fails, files go straight into /tmp.
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return folder;
}

PAL::MessageBoxChoice Answer(const PAL::MessageBoxRequest&) { return PAL::MessageBoxChoice::Ok; }

} // namespace

Core::String WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::string native = ScratchFolder() + "/" + name;
    if (std::FILE* const file = std::fopen(native.c_str(), "wb")) {
        // A failed open writes nothing, yet the path is still returned. A size of zero leaves an
        // empty file.
        if (size > 0) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    std::string engine = native;
    for (char& c : engine) {
        if (c == '/') c = '\\';
    }
    return Core::String(engine.c_str());
}

void ReadAndSaveObjects(const std::uint8_t* data, std::size_t size) {
    Core::MemoryFile in(data, static_cast<int>(size));
    for (int i = 0; i < 8 && in.Remaining() > 0 && !in.Failed(); ++i) {
        const Core::Pointer<Core::Object> object(in.ReadObject());
        // A null read is skipped but still counts toward the eight tries.
        if (!object) continue;
        Core::MemoryFile out;
        out.WriteObject(object.Get());
    }
}

void SilenceMessageBoxes() { PAL::SetMessageBoxHandler(&Answer); }

} // namespace Fuzz
