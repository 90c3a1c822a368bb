#pragma once
// The few values of a game object that change in play, as its saved-game record holds them.
// Everything else an object needs (components, colliders, slots, links to other objects) is
// rebuilt by its OnStart after a load, then the record is put back. Links to other objects are
// written as their object ids and found again in the loaded level.
//
// Reading checks every value as it comes: a count out of range or a number that is not finite
// fails the record, and a failed record fails the whole load (which the framework then undoes).

#include "Core_File.h"

#include <cmath>
#include <cstdint>

namespace Brackwell {
class GameObject;
}

namespace PlayRecord {

// Marks the stream failed: a read that cannot go on ends the whole load.
inline void Fail(Core::File* file) { file->Read(nullptr, -1); }

inline void WriteFlag(Core::File* file, bool value) { file->WriteValue(static_cast<std::uint8_t>(value ? 1 : 0)); }

inline bool ReadFlag(Core::File* file, bool& value) {
    std::uint8_t byte = 0;
    if (!file->ReadValue(byte) || byte > 1) return false;
    value = byte != 0;
    return true;
}

// A finite float.
inline bool ReadFloat(Core::File* file, float& value) {
    float read = 0.0f;
    if (!file->ReadValue(read) || !std::isfinite(read)) return false;
    value = read;
    return true;
}

// An int32 within [low, high].
inline bool ReadInt(Core::File* file, std::int32_t& value, std::int32_t low, std::int32_t high) {
    std::int32_t read = 0;
    if (!file->ReadValue(read) || read < low || read > high) return false;
    value = read;
    return true;
}

inline bool ReadTime(Core::File* file, std::uint32_t& value) { return file->ReadValue(value); }

// A particle burst's record: whether it is one, and when it started. A failed read fails the
// stream.
inline void SaveBurst(Core::File* file, bool burst, std::uint32_t startTime) {
    WriteFlag(file, burst);
    file->WriteValue(startTime);
}

inline void LoadBurst(Core::File* file, bool& burst, std::uint32_t& startTime) {
    if (!ReadFlag(file, burst) || !ReadTime(file, startTime)) Fail(file);
}

// The link as its object id (0 for none).
void WriteLink(Core::File* file, const Brackwell::GameObject* object);
// A link's object id as stored (0 for none); false when it does not read or is negative.
bool ReadLinkId(Core::File* file, std::int32_t& id);
// The object of the current level with that id; null for 0 or an id no object has.
Brackwell::GameObject* FindById(std::int32_t id);

// The object of the current level with the id read; null for 0 or an id no object has (or one
// of another class). False when the id does not read.
template <typename T>
bool ReadLink(Core::File* file, T*& object) {
    std::int32_t id = 0;
    if (!ReadLinkId(file, id)) return false;
    object = dynamic_cast<T*>(FindById(id));
    return true;
}

} // namespace PlayRecord

// Bounds of what a loaded record may hold: far above anything play reaches.
constexpr std::int32_t kLargestLoadedCount = 1 << 20;
// Speeds and reaches that multiply cell distances.
constexpr std::int32_t kLargestLoadedSpeed = 1000;
// A path never holds more nodes than a 100 x 100 grid has cells.
constexpr std::int32_t kLargestLoadedPath = 100 * 100;
