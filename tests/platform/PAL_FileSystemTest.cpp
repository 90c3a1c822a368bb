/*
 * Checks that the executable's name and directory come back in the backslash-separated engine
 * form. Also checks how ListDirectory, IsDirectory and IsSystemFile treat a fresh empty directory,
 * the same path once it is removed, and an ordinary file.
 */
#include "Core_Path.h"
#include "PAL_FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

TEST(FileSystem, ExecutableNameAndDirectoryInEngineForm) {
    const Core::String name = PAL::GetExecutableName();
    const Core::String directory = PAL::GetExecutableDirectory();
    EXPECT_EQ(name, "test_platform");
    EXPECT_TRUE(directory.EndsWith("\\bin")) << directory;
    EXPECT_EQ(directory.find('/'), Core::String::npos);
    EXPECT_TRUE(PAL::IsDirectory(directory));
    // Directory, backslash and name give back the executable's own path.
    char target[1024] = {};
    // readlink writes no terminator; the zeroed buffer and the size minus one leave one for it.
    ASSERT_GT(readlink("/proc/self/exe", target, sizeof(target) - 1), 0);
    // Converting the engine-form path back to native must give exactly the link target.
    EXPECT_EQ(Core::ToNativePath(directory + "\\" + name), std::string(target));
}

TEST(FileSystem, ListingAnEmptyDirectoryGivesTheDotEntriesOnly) {
    char native[] = "/tmp/brk_listXXXXXX";
    ASSERT_NE(mkdtemp(native), nullptr);
    Core::String directory(native);
    // Engine paths use backslashes, so the native temp path is converted before use.
    std::replace(directory.begin(), directory.end(), '/', '\\');

    // The existing "kept" entry must survive, so ListDirectory appends to the vector rather than
    // replacing it.
    std::vector<Core::String> names{"kept"};
    PAL::ListDirectory(directory, names);
    // The order of listed entries is not fixed, so everything after "kept" is sorted.
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<Core::String>{"kept", ".", ".."}));

    EXPECT_TRUE(PAL::IsDirectory(directory));
    EXPECT_FALSE(PAL::IsSystemFile(directory));
    rmdir(native);

    // Gone: nothing is listed and the path is neither a directory nor a system file.
    names.clear();
    // A missing directory adds nothing to the list.
    PAL::ListDirectory(directory, names);
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(PAL::IsDirectory(directory));
    EXPECT_FALSE(PAL::IsSystemFile(directory));
}

TEST(FileSystem, FilesAreNotDirectories) {
    Core::String self = PAL::GetExecutableDirectory();
    self += "\\";
    self += PAL::GetExecutableName();
    EXPECT_FALSE(PAL::IsDirectory(self));
    EXPECT_FALSE(PAL::IsSystemFile(self));
}

} // namespace
