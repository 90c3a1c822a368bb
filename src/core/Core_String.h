#pragma once
// The engine-wide byte string. Its storage comes from the engine's pool allocator.

#include "Core_Memory.h"

#include <functional>
#include <string>

namespace Core {

using StringBase = std::basic_string<char, std::char_traits<char>, Allocator<char>>;

class String : public StringBase {
public:
    String() = default;
    String(const char* s); // NOLINT: implicit, as literals become strings everywhere
    String(const char* s, std::size_t count) : StringBase(s, count) {}
    explicit String(unsigned capacity);
    String(const StringBase& s) : StringBase(s) {} // NOLINT
    String(StringBase&& s) : StringBase(std::move(s)) {} // NOLINT
    String(std::size_t count, char c) : StringBase(count, c) {}

    static String FromInt(int value);
    static String FromUInt(unsigned value);
    int ToInt() const;
    String& ToUpper();
    std::u16string ToWide() const;

    char CharAt(unsigned i) const { return (*this)[i]; }
    bool EndsWith(const String& suffix) const;

    // Ranges that run past the end give the empty string; they are not clamped.
    String Substring(unsigned start) const;
    String Substring(unsigned start, unsigned count) const;
    // Leaves the string unchanged when the range is empty or runs past the end.
    String& Erase(unsigned start, int count);

    const char* CStr() const { return c_str(); }
    unsigned Length() const { return static_cast<unsigned>(size()); }
    std::string ToStd() const { return std::string(data(), size()); }
};

String operator+(const String& a, const String& b);
String operator+(const String& a, const char* b);
String operator+(const char* a, const String& b);
String operator+(const String& a, char b);

// The part of a path after the last backslash.
String GetFileName(const String& path);

} // namespace Core

template <>
struct std::hash<Core::String> {
    std::size_t operator()(const Core::String& s) const noexcept {
        return std::hash<std::string_view>()(std::string_view(s.data(), s.size()));
    }
};
