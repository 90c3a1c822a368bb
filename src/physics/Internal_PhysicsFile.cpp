#include "Internal_PhysicsFile.h"

namespace Physics2D {
namespace Internal {

void FailStream(Core::File* file) {
    // A negative count is refused by every stream, which marks it failed.
    file->Read(nullptr, -1);
}

void WriteFloats(Core::File* file, const float* values, int count) {
    for (int i = 0; i < count; ++i) file->WriteValue(values[i]);
}

bool ReadFloats(Core::File* file, float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!file->ReadValue(values[i])) return false;
    }
    return true;
}

bool ReadCount(Core::File* file, std::uint32_t& count, std::uint32_t minimumItemBytes) {
    count = 0;
    if (!file->ReadValue(count)) return false;
    if (static_cast<std::uint64_t>(count) * minimumItemBytes > file->Remaining()) {
        FailStream(file);
        return false;
    }
    return true;
}

} // namespace Internal
} // namespace Physics2D
