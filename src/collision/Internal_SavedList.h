#pragma once
// The saved form of an ordered list of heap objects (the animations of an actor, the frames of
// an animation, the shapes of a frame): a 32-bit count, then each entry's own record.

#include "Core_File.h"
#include "Core_Memory.h"

#include <cstdint>

namespace Collision2D {
namespace Internal {

template <typename List>
bool SaveEntries(Core::File* file, const List& list) {
    if (!file->WriteValue(static_cast<std::int32_t>(list.size()))) return false;
    for (const auto& entry : list) {
        if (!entry->Save(file)) return false;
    }
    return true;
}

// Reads a count and appends that many new entries, each loaded with its own Load. A count the
// bytes left cannot meet (each entry takes at least `minimumEntryBytes`) is refused before
// anything is made; on any failure the entries appended so far are released again and the
// list is as it was.
template <typename Entry, typename List, typename Release>
bool LoadEntries(Core::File* file, List& list, std::uint64_t minimumEntryBytes, Release release) {
    std::int32_t count = 0;
    if (!file->ReadValue(count) || count < 0 ||
        static_cast<std::uint64_t>(count) * minimumEntryBytes > file->Remaining()) {
        return false;
    }
    const std::size_t before = list.size();
    for (std::int32_t i = 0; i < count; ++i) {
        list.emplace_back(CORE_NEW Entry);
        if (!list.back()->Load(file)) {
            for (std::size_t j = before; j < list.size(); ++j) release(list[j]);
            list.resize(before);
            return false;
        }
    }
    return true;
}

} // namespace Internal
} // namespace Collision2D
