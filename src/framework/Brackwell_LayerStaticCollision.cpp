// The static-collision file of a layer: a section word, a segment count and that many entries
// "x1 sep y1 sep x2 sep y2 sep z sep id", a second section word, a circle count and that many
// entries "x sep y sep r sep z sep id". Items are separated by any whitespace (line breaks, LF or
// CRLF, mean nothing); a separator is one character that is neither whitespace nor part of a
// number. Anything after the last circle is ignored.
//
// The file comes from outside, so it is read whole and checked before anything is added: a
// number longer than 11 characters or not finite, a z outside the 32-bit integers, a missing
// separator, a count larger than the rest of the file can hold, or an entry cut short refuses the
// whole file and leaves the layer as it was.

#include "Brackwell_Layer.h"
#include "Collision_Engine.h"
#include "Core_File.h"
#include "Core_LoadReport.h"
#include "Internal_FrameworkServices.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Brackwell {

namespace {

// Longer files are not static-collision files.
constexpr std::uint64_t kMaximumFileSize = 16u << 20;
// The longest number text an entry may hold.
constexpr std::size_t kMaximumNumberLength = 11;
// The fewest characters a segment (circle) entry can take: one per number and separator.
constexpr std::size_t kMinimumSegmentEntry = 11;
constexpr std::size_t kMinimumCircleEntry = 9;

struct SegmentEntry {
    Math::Point2D a;
    Math::Point2D b;
    std::uint8_t z = 0;
    std::int32_t userId = 0;
};

struct CircleEntry {
    Math::Point2D centre;
    float radius = 0.0f;
    std::uint8_t z = 0;
    std::int32_t userId = 0;
};

class StaticCollisionReader {
public:
    StaticCollisionReader(const char* text, std::size_t size) : text_(text), size_(size) {}

    bool Read(std::vector<SegmentEntry>& segments, std::vector<CircleEntry>& circles) {
        std::size_t count = 0;
        if (!SkipWord() || !ReadCount(kMinimumSegmentEntry, count)) return false;
        for (std::size_t i = 0; i < count; ++i) {
            SegmentEntry entry;
            if (!ReadNumber(entry.a.x) || !ReadSeparator() || !ReadNumber(entry.a.y) || !ReadSeparator() ||
                !ReadNumber(entry.b.x) || !ReadSeparator() || !ReadNumber(entry.b.y) || !ReadSeparator() ||
                !ReadGroup(entry.z) || !ReadSeparator() || !ReadUserId(entry.userId)) {
                return false;
            }
            segments.push_back(entry);
        }
        if (!SkipWord() || !ReadCount(kMinimumCircleEntry, count)) return false;
        for (std::size_t i = 0; i < count; ++i) {
            CircleEntry entry;
            if (!ReadNumber(entry.centre.x) || !ReadSeparator() || !ReadNumber(entry.centre.y) || !ReadSeparator() ||
                !ReadNumber(entry.radius) || !ReadSeparator() || !ReadGroup(entry.z) || !ReadSeparator() ||
                !ReadUserId(entry.userId)) {
                return false;
            }
            circles.push_back(entry);
        }
        return true;
    }

private:
    static bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipSpace() {
        while (pos_ < size_ && IsSpace(text_[pos_])) ++pos_;
    }
    bool AtEnd() {
        SkipSpace();
        return pos_ >= size_;
    }

    // A section word: any item; a file that ends here has no more sections (count 0).
    bool SkipWord() {
        if (AtEnd()) {
            ended_ = true;
            return true;
        }
        while (pos_ < size_ && !IsSpace(text_[pos_])) ++pos_;
        return true;
    }

    // The characters of a decimal number from pos_: sign, digits, fraction, exponent. Empty
    // when no digit is there.
    std::string NumberText(bool allowFraction) {
        std::size_t end = pos_;
        if (end < size_ && (text_[end] == '+' || text_[end] == '-')) ++end;
        const std::size_t digitsStart = end;
        while (end < size_ && IsDigit(text_[end])) ++end;
        std::size_t digits = end - digitsStart;
        if (allowFraction) {
            if (end < size_ && text_[end] == '.') {
                ++end;
                const std::size_t fractionStart = end;
                while (end < size_ && IsDigit(text_[end])) ++end;
                digits += end - fractionStart;
            }
            if (digits > 0 && end < size_ && (text_[end] == 'e' || text_[end] == 'E')) {
                std::size_t exponent = end + 1;
                if (exponent < size_ && (text_[exponent] == '+' || text_[exponent] == '-')) ++exponent;
                const std::size_t exponentDigits = exponent;
                while (exponent < size_ && IsDigit(text_[exponent])) ++exponent;
                if (exponent > exponentDigits) end = exponent;
            }
        }
        if (digits == 0) return std::string();
        return std::string(text_ + pos_, end - pos_);
    }

    // A number item of at most 11 characters; consumed only when it is one.
    bool TakeNumber(bool allowFraction, std::string& out) {
        if (AtEnd()) return false;
        out = NumberText(allowFraction);
        if (out.empty() || out.size() > kMaximumNumberLength) return false;
        pos_ += out.size();
        return true;
    }

    bool ReadNumber(float& value) {
        std::string number;
        if (!TakeNumber(true, number)) return false;
        value = std::strtof(number.c_str(), nullptr);
        return std::isfinite(value);
    }

    // z: truncated toward zero to a 32-bit integer, whose low 8 bits are the Z collision group
    // (-1 gives 255). A value with no such integer (the float read at or past 2^31 or below
    // -2^31) refuses the file.
    bool ReadGroup(std::uint8_t& z) {
        float value = 0.0f;
        if (!ReadNumber(value) || !(value >= -2147483648.0f && value < 2147483648.0f)) return false;
        z = static_cast<std::uint8_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)) & 0xFFu);
        return true;
    }

    bool ReadUserId(std::int32_t& userId) {
        std::string number;
        if (!TakeNumber(false, number) || number[0] == '-' || number[0] == '+') return false;
        const unsigned long long value = std::strtoull(number.c_str(), nullptr, 10);
        if (value > 0xFFFFFFFFull) return false;
        userId = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        return true;
    }

    // One character that cannot start or continue a number: a missing separator is not read
    // as one.
    bool ReadSeparator() {
        if (AtEnd()) return false;
        const char c = text_[pos_];
        if (IsDigit(c) || c == '+' || c == '-' || c == '.') return false;
        ++pos_;
        return true;
    }

    // A count: at the end of the file it is 0; 0 or less reads no entries; more entries than
    // the rest of the file can hold refuses the file.
    bool ReadCount(std::size_t minimumEntrySize, std::size_t& count) {
        count = 0;
        if (ended_ || AtEnd()) return true;
        std::string number;
        if (!TakeNumber(false, number)) return false;
        const long long value = std::strtoll(number.c_str(), nullptr, 10);
        if (value <= 0) return true;
        const std::size_t remaining = size_ - pos_;
        if (static_cast<unsigned long long>(value) > remaining / minimumEntrySize + 1) return false;
        count = static_cast<std::size_t>(value);
        return true;
    }

    const char* text_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ended_ = false;
};

} // namespace

Layer::StaticCollisionResult Layer::ReadStaticCollisionText(const char* text, std::size_t size) {
    std::vector<SegmentEntry> segments;
    std::vector<CircleEntry> circles;
    StaticCollisionReader reader(text, size);
    if (!reader.Read(segments, circles)) return StaticCollisionMalformed;
    const Collision2D::CollisionEngine* const collisions = Internal::Collisions();
    if (collisions == nullptr || collisions->GetLayer(collisionLayerId) == nullptr) return StaticCollisionNoEngine;
    // File order, so the shapes' ids increase in file order.
    for (const SegmentEntry& entry : segments) {
        if (AddStaticLineSegment(entry.a, entry.b, entry.z, entry.userId) == 0) return StaticCollisionNoEngine;
    }
    for (const CircleEntry& entry : circles) {
        if (AddStaticCircle(entry.centre, entry.radius, entry.z, entry.userId) == 0) return StaticCollisionNoEngine;
    }
    return StaticCollisionRead;
}

Layer::StaticCollisionResult Layer::ReadInformation_StaticCollision(const Core::String& path) {
    Core::DiskFile file(path, Core::DiskFile::ModeRead);
    if (file.Failed()) {
        Core::ReportLoadFailure(path, Core::DescribeFileAccess(path, "cannot open file"));
        return StaticCollisionNoFile;
    }
    const std::uint64_t size = file.Remaining();
    if (size > kMaximumFileSize) {
        Core::ReportLoadFailure(path, "larger than a static-collision file can be");
        return StaticCollisionMalformed;
    }
    std::vector<char> bytes(static_cast<std::size_t>(size));
    if (size > 0 && !file.Read(bytes.data(), static_cast<int>(size))) {
        Core::ReportLoadFailure(path, "cannot read file");
        return StaticCollisionNoFile;
    }
    const StaticCollisionResult result = ReadStaticCollisionText(bytes.data(), bytes.size());
    if (result == StaticCollisionMalformed) {
        Core::ReportLoadFailure(path, "static collision data malformed: no shape added");
    } else if (result == StaticCollisionNoEngine) {
        Core::ReportLoadFailure(path, "no collision layer to take its shapes");
    }
    return result;
}

} // namespace Brackwell
