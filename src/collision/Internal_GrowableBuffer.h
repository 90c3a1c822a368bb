#pragma once
// The growable record buffers of the contact records and of the per-object results: a vector of
// records beside a count of records in use, a capacity and a growth step. The record at index
// count (the current one) always exists, because a buffer grows one step early; writers fill
// it in place and then advance. Buffers never shrink, so a steady frame allocates nothing.
//
// A buffer may be made on first use: until then its vector holds no records and stands for
// `capacity` default records, of which none is in use. Writers reach the current record
// through CurrentRecord and advance through AdvanceBuffer, which make it.

#include "Core_File.h"

#include <cstdint>
#include <vector>

namespace Collision2D {
namespace Internal {

// Largest capacity or growth step a saved buffer may claim. Far above what a frame produces
// (a buffer grows only by the contacts of one object in one frame), and small enough that a
// corrupt count cannot make a load allocate without bound.
constexpr std::int64_t kMaxBufferCapacity = 4096;

// Gives a buffer not made yet its capacity's worth of default records; a made buffer holds at
// least that many already.
template <typename Record, typename Count>
void MakeBuffer(std::vector<Record>& records, Count capacity) {
    if (records.size() < static_cast<std::size_t>(capacity)) records.resize(static_cast<std::size_t>(capacity));
}

// The record at index count, the buffer made first when needed.
template <typename Record, typename Count>
Record& CurrentRecord(std::vector<Record>& records, Count count, Count capacity) {
    if (records.size() <= static_cast<std::size_t>(count)) MakeBuffer(records, capacity);
    return records[static_cast<std::size_t>(count)];
}

// Notes that the record at index `current` was handed out: `reached` becomes at least
// current + 1.
template <typename Count>
void Reach(Count& reached, Count current) {
    if (reached <= current) reached = current + 1;
}

// Number of records from the start that a writer can have filled since the buffer was last
// cleared: those in use and those handed out as current (`reached`), as far as they exist.
template <typename Record, typename Count>
std::size_t WrittenRecords(const std::vector<Record>& records, Count count, Count reached) {
    const auto written = static_cast<std::size_t>(count > reached ? count : reached);
    // A buffer nothing touched is not looked at.
    if (written == 0) return 0;
    return records.size() < written ? records.size() : written;
}

// Takes the current record into use; when the count reaches the capacity, appends `delta`
// default records and raises the capacity by as much. Records are addressed by index: the
// vector may move here.
template <typename Record, typename Count>
void AdvanceBuffer(std::vector<Record>& records, Count& count, Count& capacity, Count delta) {
    MakeBuffer(records, capacity);
    ++count;
    if (count >= capacity) {
        records.resize(records.size() + static_cast<std::size_t>(delta));
        capacity += delta;
    }
}

// A saved count and capacity keep the current record in the buffer: 0 <= count < capacity,
// and the capacity stays within the bound.
template <typename Count>
bool IsValidBufferSize(Count count, Count capacity) {
    const auto c = static_cast<std::int64_t>(count);
    const auto cap = static_cast<std::int64_t>(capacity);
    return c >= 0 && c < cap && cap <= kMaxBufferCapacity;
}

// A growth step must make room (at least 1) and stay within the bound.
template <typename Count>
bool IsValidGrowthStep(Count delta) {
    const auto d = static_cast<std::int64_t>(delta);
    return d >= 1 && d <= kMaxBufferCapacity;
}

// Writes the first `count` records with their own Save.
template <typename Record, typename Count>
bool SaveRecords(Core::File* file, const std::vector<Record>& records, Count count) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        if (!records[i].Save(file)) return false;
    }
    return true;
}

// Reads `count` records into the first positions with their own Load.
template <typename Record, typename Count>
bool LoadRecords(Core::File* file, std::vector<Record>& records, Count count) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        if (!records[i].Load(file)) return false;
    }
    return true;
}

// A buffer in its saved form: the capacity, the count, then the counted records.
template <typename Record, typename Count>
bool SaveBuffer(Core::File* file, const std::vector<Record>& records, Count count, Count capacity) {
    return file->WriteValue(capacity) && file->WriteValue(count) && SaveRecords(file, records, count);
}

// What a load does with the records a buffer already holds.
enum class LoadMode {
    Append,   // keep them and append the capacity's worth after them
    Replace,  // destroy them and hold exactly the capacity's worth, made on first use when
              // no record is in use
};

// Reads a buffer saved by SaveBuffer: refuses a count or capacity that is not valid (nothing
// changed), then makes room for the capacity's worth of default records and loads the counted
// ones into the first positions.
template <typename Record, typename Count>
bool LoadBuffer(Core::File* file, std::vector<Record>& records, Count& count, Count& capacity, LoadMode mode) {
    Count readCapacity = 0;
    Count readCount = 0;
    if (!file->ReadValue(readCapacity) || !file->ReadValue(readCount) ||
        !IsValidBufferSize(readCount, readCapacity)) {
        return false;
    }
    capacity = readCapacity;
    count = readCount;
    if (mode == LoadMode::Replace) {
        std::vector<Record>().swap(records);
        if (readCount == 0) return true;
    }
    records.resize(records.size() + static_cast<std::size_t>(readCapacity));
    return LoadRecords(file, records, readCount);
}

} // namespace Internal
} // namespace Collision2D
