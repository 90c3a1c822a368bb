#pragma once
// Record helpers shared by the physics classes' Save and Load. A Load reads its whole record
// into temporaries and keeps it only when every value arrived and made sense; anything else
// fails the stream, so the caller that started the read sees Failed() and the object being
// loaded keeps what it had.

#include "Core_File.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Physics2D {
namespace Internal {

// Marks the stream as failed; every later read of it fails too.
void FailStream(Core::File* file);

void WriteFloats(Core::File* file, const float* values, int count);
bool ReadFloats(Core::File* file, float* values, int count);

// A record of float fields: the floats the fields point at, in order. ReadFields stores through
// the fields only when every value arrived.
template <std::size_t N>
void WriteFields(Core::File* file, const std::array<const float*, N>& fields) {
    for (const float* const field : fields) file->WriteValue(*field);
}
template <std::size_t N>
bool ReadFields(Core::File* file, const std::array<float*, N>& fields) {
    float values[N] = {};
    if (!ReadFloats(file, values, static_cast<int>(N))) return false;
    for (std::size_t i = 0; i < N; ++i) *fields[i] = values[i];
    return true;
}

// Reads a uint32 item count and fails the stream when that many items of at least
// `minimumItemBytes` each cannot be left in it, so a corrupt count never sizes an allocation.
bool ReadCount(Core::File* file, std::uint32_t& count, std::uint32_t minimumItemBytes);

// Reads one object reference that must be null or a new object of class T, read for the first
// time by this reference; T's own record must hold no object references. Anything else (another
// class, an object already held elsewhere) fails the stream and gives false. What the stream
// created is held by its object table, which frees it when the read fails.
template <typename T>
bool ReadNewObject(Core::File* file, T*& result) {
    result = nullptr;
    Core::Object* const object = file->ReadObject();
    if (object == nullptr) return !file->Failed();
    T* const typed = dynamic_cast<T*>(object);
    if (typed == nullptr || !file->IsHeldOnlyByStream(typed)) {
        FailStream(file);
        return false;
    }
    if (file->Failed()) return false;
    result = typed;
    return true;
}

// Reads one object reference that must be null or an object of class T that may be shared: a
// new one, or one read earlier in the stream. T has IsLoading(); an object whose own Load is
// still running (a reference back from inside its record) is refused, as is any other class,
// and both fail the stream. The object is not held here: the caller takes its reference.
template <typename T>
bool ReadSharedObject(Core::File* file, T*& result) {
    result = nullptr;
    Core::Object* const object = file->ReadObject();
    if (object == nullptr) return !file->Failed();
    T* const typed = dynamic_cast<T*>(object);
    if (typed == nullptr || typed->IsLoading()) {
        FailStream(file);
        return false;
    }
    if (file->Failed()) return false;
    result = typed;
    return true;
}

} // namespace Internal
} // namespace Physics2D
