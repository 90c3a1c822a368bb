/*
 * Implements the engine String's number conversions, case and wide conversions, bounded substring
 * and erase helpers, concatenation and file-name extraction over the pool-backed basic_string.
 */
#include "Core_String.h"

#include <cstdio>
#include <cstdlib>

namespace Core {

String::String(const char* s) {
    if (s != nullptr) assign(s);
}

String::String(unsigned capacity) {
    if (capacity > 0) reserve(capacity);
}

String String::FromInt(int value) {
    // Sixteen bytes hold the text of any 32-bit value: at most 11 characters plus the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%i", value);
    return String(buffer);
}

String String::FromUInt(unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%u", value);
    return String(buffer);
}

// atoi gives 0 for text that does not start with a number.
int String::ToInt() const { return std::atoi(c_str()); }

String& String::ToUpper() {
    // Only ASCII a to z change; every other byte stays as it is.
    for (char& c : *this) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return *this;
}

std::u16string String::ToWide() const {
    std::u16string wide(size(), u'\0');
    for (std::size_t i = 0; i < size(); ++i) {
        wide[i] = static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>((*this)[i])));
    }
    return wide;
}

bool String::EndsWith(const String& suffix) const {
    // An empty suffix always matches.
    return suffix.size() <= size() && compare(size() - suffix.size(), suffix.size(), suffix) == 0;
}

String String::Substring(unsigned start) const {
    if (empty() || start >= size()) return String();
    return String(substr(start));
}

String String::Substring(unsigned start, unsigned count) const {
    // The sum is taken in size_t so that start 1 with count 0xFFFFFFFF cannot wrap to 0 and pass.
    // "abc".Substring(1, 5) is empty, not "bc".
    if (empty() || count == 0 || start >= size() || static_cast<std::size_t>(start) + count > size()) return String();
    return String(substr(start, count));
}

String& String::Erase(unsigned start, int count) {
    if (empty() || count <= 0 || start >= size() || static_cast<std::size_t>(start) + static_cast<unsigned>(count) > size())
        return *this;
    erase(start, static_cast<std::size_t>(count));
    return *this;
}

String operator+(const String& a, const String& b) {
    // Reserving the combined length first lets both appends fit without a second allocation.
    String result(static_cast<unsigned>(a.size() + b.size()));
    result.append(a);
    result.append(b);
    return result;
}

String operator+(const String& a, const char* b) { return a + String(b); }
String operator+(const char* a, const String& b) { return String(a) + b; }
String operator+(const String& a, char b) { return a + String(1, b); }

String GetFileName(const String& path) {
    // Only a backslash separates here, so "a/b.txt" comes back whole.
    const std::size_t slash = path.rfind('\\');
    if (slash == StringBase::npos) return path;
    return String(path.substr(slash + 1));
}

} // namespace Core
