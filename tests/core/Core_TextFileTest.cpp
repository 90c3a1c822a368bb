/*
 * Checks the text helpers on literal inputs: leading-number parsing, carriage-return stripping,
 * fixed-count labelled lists read through a cursor, and whole-file reads bounded by a size limit.
 */
#include "Core_TextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

TEST(TextFileTest, NumbersReadAsTheCLibraryReadsThemWithoutOverflow) {
    struct IntegerCase {
        const char* text;
        std::int64_t value;
    };
    // Leading whitespace is skipped and parsing stops at the first non-digit. Text with no digits
    // gives 0. Twenty nines, past the 64-bit range, are expected to clamp to plus or minus 2^40.
    const IntegerCase integers[] = {
        {"42", 42},   {"  -7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0}, {"\t12 5", 12},
        {"99999999999999999999", std::int64_t{1} << 40}, {"-99999999999999999999", -(std::int64_t{1} << 40)},
    };
    for (const IntegerCase& c : integers) EXPECT_EQ(Core::ParseLeadingInteger(c.text), c.value) << c.text;

    struct FloatCase {
        const char* text;
        float value;
    };
    const FloatCase floats[] = {{"0.25", 0.25f}, {" +1.5e1", 15.0f}, {"-2", -2.0f}, {"x1", 0.0f}, {"3.5abc", 3.5f}};
    for (const FloatCase& c : floats) EXPECT_FLOAT_EQ(Core::ParseLeadingFloat(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isinf(Core::ParseLeadingFloat("1e39")));
    EXPECT_TRUE(std::isnan(Core::ParseLeadingFloat("nan")));
}

TEST(TextFileTest, TextModeDropsOnlyCarriageReturnsBeforeLineFeeds) {
    const char text[] = "a\r\nb\rc\r";
    // sizeof counts the closing NUL, hence minus 1. Only the \r before a \n goes; the lone \r and
    // the trailing \r stay.
    EXPECT_EQ(Core::ToTextMode(text, sizeof(text) - 1), "a\nb\rc\r");
    EXPECT_EQ(Core::ToTextMode(nullptr, 0), "");
}

TEST(TextFileTest, ListsNeedTheirExactCountAndEmptyListsEndAtTheLabel) {
    const auto read = [](const char* text, std::int64_t count) {
        Core::TextCursor cursor(text);
        int values = 0;
        // By the cases below, 3 fits the label ab: and 4 fits the longest value. The callback
        // always returns true, so the list format alone decides, and AtEnd rejects any leftover
        // text.
        const bool ok = cursor.ReadLineList(3, count, 4, [&values](std::string_view) { return ++values > 0; });
        return ok && cursor.AtEnd();
    };
    EXPECT_TRUE(read("ab:1 22 333\n", 3));
    EXPECT_FALSE(read("ab:1 22 333\n", 2));    // a space where the line should end
    EXPECT_FALSE(read("ab:1 22\n", 3));        // the line ends early
    EXPECT_FALSE(read("ab:1 22222 3\n", 3));   // a value past the longest
    EXPECT_TRUE(read("ab:\n", 0));
    EXPECT_FALSE(read("ab:1\n", 0));
    EXPECT_FALSE(read("a\n:1\n", 1));          // the label holds a line end
}

TEST(TextFileTest, WholeFilesAreReadUpToTheirLimit) {
    const std::string path = std::string(::testing::TempDir()) + "text_file_test.txt";
    std::ofstream(path, std::ios::binary) << "0123456789";
    std::string text;
    // Ten bytes exceed a limit of 9 and leave the output empty. The missing file later fails
    // without touching the text.
    EXPECT_FALSE(Core::ReadWholeFile(path.c_str(), 9, text));
    EXPECT_TRUE(text.empty());
    ASSERT_TRUE(Core::ReadWholeFile(path.c_str(), 10, text));
    EXPECT_EQ(text, "0123456789");
    EXPECT_FALSE(Core::ReadWholeFile("\\no\\such\\file.txt", 10, text));
    EXPECT_EQ(text, "0123456789");
}

} // namespace
