/*
 * Runs the engine's file-system queries with POSIX calls and converts between the engine's
 * backslash paths and native ones. The executable's path is read from /proc/self/exe, and its
 * slashes are turned into backslashes. Every other path goes through Core::ToNativePath before
 * stat, mkdir or opendir sees it. GetExecutableName and GetExecutableDirectory each fill a static
 * buffer of their own, so a later call overwrites the text that an earlier call returned.
 */
#include "PAL_FileSystem.h"

#include "Core_Path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace PAL {

namespace {

constexpr std::size_t kPathBufferSize = 1024;

// The executable's path in the engine's form, or the empty text when it cannot be read whole.
void ReadExecutablePath(char (&path)[kPathBufferSize]) {
    path[0] = '\0';
    const ssize_t length = readlink("/proc/self/exe", path, kPathBufferSize);
    // readlink adds no terminator and silently truncates the result. A length equal to the buffer
    // size, such as 1024 for a 1024-byte buffer, may therefore be a cut path, so it is treated as
    // unreadable and the empty text is returned.
    if (length <= 0 || static_cast<std::size_t>(length) >= kPathBufferSize) {
        path[0] = '\0';
        return;
    }
    path[length] = '\0';
    for (char* c = path; *c != '\0'; ++c) {
        if (*c == '/') *c = '\\';
    }
}

} // namespace

const char* GetExecutableName() {
    static char buffer[kPathBufferSize];
    char path[kPathBufferSize] = {};
    ReadExecutablePath(path);
    const char* const slash = std::strrchr(path, '\\');
    // If the path has no separator, the whole path is copied as the name; that includes the empty
    // text when readlink failed.
    std::strcpy(buffer, slash != nullptr ? slash + 1 : path);
    return buffer;
}

const char* GetExecutableDirectory() {
    static char buffer[kPathBufferSize];
    ReadExecutablePath(buffer);
    char* const slash = std::strrchr(buffer, '\\');
    if (slash != nullptr) *slash = '\0';
    return buffer;
}

bool IsDirectory(const Core::String& path) {
    struct stat info {};
    if (stat(Core::ToNativePath(path).c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode);
}

bool IsSystemFile(const Core::String& /*path*/) { return false; }

bool CreateDirectory(const Core::String& path) {
    if (IsDirectory(path)) return true;
    // The result of mkdir is not read. The second IsDirectory call decides the answer, so a
    // directory that already exists, or that appears in the meantime, still counts as success.
    mkdir(Core::ToNativePath(path).c_str(), 0755);
    return IsDirectory(path);
}

void ListDirectory(const Core::String& directory, std::vector<Core::String>& names) {
    DIR* const listing = opendir(Core::ToNativePath(directory).c_str());
    if (listing == nullptr) return;
    for (const dirent* entry = readdir(listing); entry != nullptr; entry = readdir(listing)) {
        names.emplace_back(entry->d_name);
    }
    closedir(listing);
}

} // namespace PAL
