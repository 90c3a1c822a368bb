/*
 * Checks Core::String construction, slicing, erasing, suffix tests, number and case conversion,
 * widening and concatenation, along with the path helpers GetFileName, ToNativePath and
 * HasParentComponent. Each table of cases streams its inputs into the failure message, so a
 * mismatch names the arguments that caused it.
 */
#include "Core_Path.h"
#include "Core_String.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Core::String;

TEST(String, NullPointerGivesEmpty) {
    const String s(static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.Length(), 0u);
}

TEST(String, SubstringAndErase) {
    const String abc("abcdef");
    struct Case { unsigned start, count; const char* expected; };
    const Case substrings[] = {
        {2, 3, "cde"}, {4, 3, ""}, {2, 0, ""}, {6, 1, ""}, {0, 6, "abcdef"},
    };
    for (const Case& c : substrings) EXPECT_EQ(abc.Substring(c.start, c.count), c.expected) << c.start << "," << c.count;
    EXPECT_EQ(abc.Substring(2), "cdef");
    EXPECT_EQ(abc.Substring(6), "");
    EXPECT_EQ(String().Substring(0), "");

    struct EraseCase { unsigned start; int count; const char* expected; };
    // Erase changes the string only when the whole range lies inside it: (1, 2) removes "bc",
    // while (1, 6), a negative count and a start at the end leave the string whole.
    const EraseCase erases[] = {{1, 2, "adef"}, {1, 6, "abcdef"}, {1, -1, "abcdef"}, {6, 1, "abcdef"}, {0, 0, "abcdef"}};
    for (const EraseCase& c : erases) {
        String s("abcdef");
        EXPECT_EQ(s.Erase(c.start, c.count), c.expected) << c.start << "," << c.count;
    }
}

TEST(String, EndsWithAndFileName) {
    EXPECT_TRUE(String("sprite.png").EndsWith(".png"));
    EXPECT_FALSE(String("png").EndsWith(".png"));
    EXPECT_TRUE(String("").EndsWith(""));
    EXPECT_TRUE(String("x").EndsWith(""));
    EXPECT_EQ(Core::GetFileName("C:\\dir\\file.txt"), "file.txt");
    EXPECT_EQ(Core::GetFileName("file.txt"), "file.txt");
    EXPECT_EQ(Core::GetFileName("dir\\"), "");
    EXPECT_EQ(Core::GetFileName("a/b.txt"), "a/b.txt"); // forward slashes are not separators
}

TEST(String, Conversions) {
    EXPECT_EQ(String::FromInt(-12), "-12");
    EXPECT_EQ(String::FromUInt(UINT_MAX), "4294967295");
    EXPECT_EQ(String("  42abc").ToInt(), 42);
    EXPECT_EQ(String("-7").ToInt(), -7);
    EXPECT_EQ(String("abc").ToInt(), 0);
    String mixed("ab1\xE9z");
    // Only ASCII letters change case; the byte 0xE9 passes through unchanged.
    EXPECT_EQ(mixed.ToUpper(), "AB1\xE9Z");
    const std::u16string wide = String("A\xE9").ToWide();
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0], u'A');
    // Each byte is widened on its own, and 0xE9 is sign-extended from char to 0xFFE9 rather than
    // decoded.
    EXPECT_EQ(wide[1], static_cast<char16_t>(0xFFE9));
}

TEST(String, ConcatenationAndNativePath) {
    const String dir("\\Resources");
    EXPECT_EQ(dir + "\\Fonts" + String("\\a.fbf"), "\\Resources\\Fonts\\a.fbf");
    EXPECT_EQ("x" + dir, "x\\Resources");
    // Backslashes become forward slashes, and spaces in names are kept.
    EXPECT_EQ(Core::ToNativePath("\\Resources\\Layers Collisions\\level0_layer0.txt"),
              "/Resources/Layers Collisions/level0_layer0.txt");
}

TEST(Path, ParentComponents) {
    struct Case { const char* path; bool parent; };
    const Case cases[] = {
        {"..", true}, {"a\\..\\b", true}, {"a/../b", true}, {"\\..", true}, {"a\\..", true},
        {"..a", false}, {"a..", false}, {"a\\...\\b", false}, {"", false}, {"Fonts\\Default", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Core::HasParentComponent(c.path), c.parent) << c.path;
}

} // namespace
