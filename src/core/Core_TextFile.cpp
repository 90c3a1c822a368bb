/*
 * Reads small text files and walks them field by field. ReadWholeFile loads the bytes under a size
 * cap and ToTextMode turns CR LF into LF; a TextCursor is then built over that text. The cursor
 * keeps a single position that every Skip and Read call advances. A failed call can leave the
 * position mid-line, so callers give up on the text rather than retry. ReadLineInteger and
 * ReadLineList sit on SkipLabel and ReadToken, and the free parse functions turn the tokens into
 * numbers.
 */
#include "Core_TextFile.h"

#include "Core_File.h"

#include <charconv>
#include <limits>

namespace Core {

namespace {

// 2^40 = 1099511627776. Clamping after every digit keeps value * 10 + 9 far below the int64
// maximum, so a long run of digits can never overflow.
constexpr std::int64_t kIntegerLimit = std::int64_t{1} << 40;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

} // namespace

std::int64_t ParseLeadingInteger(std::string_view token) {
    std::size_t i = 0;
    while (i < token.size() && IsBlank(token[i])) ++i;
    bool negative = false;
    // Only one sign is taken. For "+-5" the '+' is consumed, '-' is not a digit, and the result is
    // 0.
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    std::int64_t value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        value = value * 10 + (token[i] - '0');
        // For "99999999999999" the value passes 2^40 partway through and then stays pinned there.
        if (value > kIntegerLimit) value = kIntegerLimit;
    }
    // "-" alone, or a sign followed by no digits, yields 0 (and -0 is 0).
    return negative ? -value : value;
}

float ParseLeadingFloat(std::string_view token) {
    std::size_t i = 0;
    while (i < token.size() && IsBlank(token[i])) ++i;
    // std::from_chars refuses a leading '+', so one is skipped here. It is kept when a '-'
    // follows, so that "+-1" fails to parse and reads as 0.
    if (i < token.size() && token[i] == '+' && (i + 1 >= token.size() || token[i + 1] != '-')) ++i;
    float value = 0.0f;
    const char* const first = token.data() + i;
    const std::from_chars_result result = std::from_chars(first, token.data() + token.size(), value);
    // Any out-of-range result is reported as positive infinity, whatever the sign of the text.
    if (result.ec == std::errc::result_out_of_range) return std::numeric_limits<float>::infinity();
    // No number at the position (std::errc::invalid_argument) gives 0.0f; trailing characters
    // after the number are ignored.
    return result.ec == std::errc() ? value : 0.0f;
}

std::string ToTextMode(const char* text, std::size_t length) {
    std::string translated;
    // A null text gives an empty string whatever length says.
    if (text == nullptr) return translated;
    translated.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        // Only a CR that is directly followed by LF is dropped; other CRs stay. "a\r\r\nb" becomes
        // "a\r\nb": the first CR is kept because another CR follows it.
        if (text[i] == '\r' && i + 1 < length && text[i + 1] == '\n') continue;
        translated.push_back(text[i]);
    }
    return translated;
}

bool ReadWholeFile(const String& path, std::uint64_t maximumBytes, std::string& text) {
    DiskFile file(path, DiskFile::ModeRead);
    if (file.Failed()) return false;
    const std::uint64_t size = file.Remaining();
    // The cap at INT_MAX exists because DiskFile::Read takes an int byte count.
    if (size > maximumBytes || size > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    std::string read(static_cast<std::size_t>(size), '\0');
    // An empty file skips Read and yields an empty text.
    if (size > 0 && !file.Read(read.data(), static_cast<int>(size))) return false;
    // On any failure, text is left as the caller passed it.
    text = std::move(read);
    return true;
}

bool TextCursor::SkipLabel(std::size_t width) {
    for (std::size_t i = 0; i < width; ++i, ++pos_) {
        // A label cut short by a line end or by the end of the text fails. The cursor then sits on
        // that line end.
        if (pos_ >= text_.size() || text_[pos_] == '\n') return false;
    }
    return true;
}

bool TextCursor::SkipCharacter() {
    if (pos_ >= text_.size()) return false;
    ++pos_;
    return true;
}

bool TextCursor::SkipLine() {
    const std::size_t end = text_.find('\n', pos_);
    // A last line that has no LF fails, and the position does not change.
    if (end == std::string_view::npos) return false;
    pos_ = end + 1;
    return true;
}

bool TextCursor::SkipLineEnd() {
    if (pos_ >= text_.size() || text_[pos_] != '\n') return false;
    ++pos_;
    return true;
}

bool TextCursor::ReadToken(std::string_view delimiters, std::size_t maxLength, std::string_view& token,
                           char& delimiter) {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && delimiters.find(text_[pos_]) == std::string_view::npos) {
        // The line-end test only applies when '\n' is not a delimiter, because a delimiter already
        // stops the loop. With maxLength 3, "123\n" passes and "1234\n" fails on its fourth
        // character.
        if (text_[pos_] == '\n' || pos_ - start >= maxLength) return false;
        ++pos_;
    }
    // Running off the end without meeting a delimiter fails, so the last field needs its
    // terminator.
    if (pos_ >= text_.size()) return false;
    token = text_.substr(start, pos_ - start);
    // The delimiter is consumed, so the next read starts just after it.
    delimiter = text_[pos_++];
    return true;
}

bool TextCursor::ReadLineInteger(std::size_t labelWidth, std::size_t maxLength, std::int64_t& value) {
    std::string_view token;
    char delimiter = '\0';
    // On failure value is not written; the token must run up to the LF that ends the line.
    if (!SkipLabel(labelWidth) || !ReadToken("\n", maxLength, token, delimiter)) return false;
    value = ParseLeadingInteger(token);
    return true;
}

} // namespace Core
