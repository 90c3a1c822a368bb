#pragma once
// Small text files of a fixed layout (the grid files of tile maps): read whole with a size
// limit, their line ends as the C library's text mode gives them, and a cursor that skips
// fixed-width labels and reads the values between delimiters. Numbers convert as the C
// library's atoi and atof read them, without their overflow and without the locale.

#include "Core_String.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Core {

// Blanks, a sign, then the digits up to the first other character; no digits read as 0. The
// value saturates at +-2^40, far past every range a caller checks it against.
std::int64_t ParseLeadingInteger(std::string_view token);

// Blanks, an optional '+', then the longest decimal number; no number reads as 0 and a number
// beyond the float range as infinity (so a check for a finite value refuses it).
float ParseLeadingFloat(std::string_view token);

// The text with every carriage return that precedes a line feed dropped.
std::string ToTextMode(const char* text, std::size_t length);

// The whole file at an engine path. False when it cannot be opened or read, or holds more than
// maximumBytes.
bool ReadWholeFile(const String& path, std::uint64_t maximumBytes, std::string& text);

// A read position in a text. Every read fails at the end of the text.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : text_(text) {}

    // A label of `width` characters: anything but a line end.
    bool SkipLabel(std::size_t width);
    // One character, whatever it is.
    bool SkipCharacter();
    // Up to and including the next line end.
    bool SkipLine();
    // The characters up to the first of `delimiters` (consumed and returned in `delimiter`): at
    // most `maxLength` of them, and no line end unless the delimiters hold one.
    bool ReadToken(std::string_view delimiters, std::size_t maxLength, std::string_view& token, char& delimiter);
    // A label, then an integer of at most `maxLength` characters that ends its line.
    bool ReadLineInteger(std::size_t labelWidth, std::size_t maxLength, std::int64_t& value);
    // A label, then exactly `count` values of 1 to `maxLength` characters separated by single
    // spaces, the last ending its line (a count of 0: the line ends right after the label).
    // `convert` takes each value's text and answers whether it is acceptable.
    template <typename Convert>
    bool ReadLineList(std::size_t labelWidth, std::int64_t count, std::size_t maxLength, const Convert& convert) {
        if (!SkipLabel(labelWidth)) return false;
        if (count <= 0) return SkipLineEnd();
        for (std::int64_t i = 0; i < count; ++i) {
            std::string_view token;
            char delimiter = '\0';
            if (!ReadToken(" \n", maxLength, token, delimiter) || token.empty()) return false;
            const char expected = i + 1 < count ? ' ' : '\n';
            if (delimiter != expected || !convert(token)) return false;
        }
        return true;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }

private:
    // The line end itself.
    bool SkipLineEnd();

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace Core
